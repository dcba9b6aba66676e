#pragma once
// Lays a label's text out on any font: wraps it at spaces inside the box, cuts a word too long
// for any line between its characters, and with auto-size picks the largest whole pixel size
// at which the text fits. It knows the font only through FontMetrics, so the desktop and the
// web build lay text out the same way and tests need no SDL.

#include <string>
#include <vector>

#include "engine/draw/FontMetrics.h"
#include "engine/draw/TextImage.h"

namespace tells {

class TextLayout {
public:
    struct Lines {
        int fontSize = 0;
        std::vector<std::string> lines;
        std::vector<int> widths;
        /// The distance between two baselines, the height of one line and its ascent, in pixels.
        int lineStep = 0;
        int lineHeight = 0;
        int ascent = 0;
        int width = 0;
        int height = 0;
        bool fits = true;
    };

    /// Wraps `request.text` at `fontSize` pixels. With `breakLongWords`, a word wider than the
    /// box is cut between characters; otherwise it stays whole (and the text does not fit).
    static Lines Wrap(FontMetrics& metrics, const TextRequest& request, int fontSize,
                      bool breakLongWords);
    /// The final layout: the request's size, or with auto-size the largest that fits.
    static Lines Fit(FontMetrics& metrics, const TextRequest& request);
    /// The request's outline width in whole pixels (0 without an outline, at least 1 with one).
    static int OutlinePixels(const TextRequest& request);
};

}  // namespace tells
