#pragma once
// What laying text out needs to know of a font: how wide a line of text is and how tall lines
// are, at a size in pixels. The SDL text shaper answers on the desktop and on the web; tests
// answer with metrics of their own, so wrapping and auto-size are tested without SDL.

#include <string_view>

namespace tells {

struct LineMetrics {
    /// The height of one line, from the top of the tallest letter to the bottom of the lowest.
    int height = 0;
    /// The distance between the baselines of two lines.
    int lineSkip = 0;
    /// From the top of a line to its baseline.
    int ascent = 0;
    friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// The advance width of one line of `text` (no line breaks) at `pixelSize`, in pixels.
    virtual int MeasureWidth(std::string_view text, int pixelSize) = 0;
    virtual LineMetrics Line(int pixelSize) = 0;
};

}  // namespace tells
