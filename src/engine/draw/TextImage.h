#pragma once
// A label's text as the renderer laid it out and rendered it: kept by the label and drawn
// again every frame until the text, its size or its box change. Colours are applied when
// drawing, so a colour change costs no new rendering. Images are never changed once made, so
// labels that ask for the same text share one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Vec2.h"
#include "engine/layout/Alignment.h"

namespace tells {

/// What to lay out: everything that changes the rendered pixels. Sizes are in pixels.
struct TextRequest {
    std::string text;
    /// The size, or with `autoSize` the largest size tried.
    float fontSize = 40;
    bool autoSize = false;
    float minFontSize = 10;
    /// The label's box; text wraps at its width (less the outline) when `wordWrap`.
    Vec2 box{0, 0};
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    /// A multiple of the font's line height.
    float lineSpacing = 1;
    bool wordWrap = true;
    float outlineWidth = 0;
    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextRequestHash {
    std::size_t operator()(const TextRequest& r) const {
        std::size_t h = std::hash<std::string>{}(r.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (float f : {r.fontSize, r.minFontSize, r.box.x, r.box.y, r.lineSpacing, r.outlineWidth})
            mix(std::hash<float>{}(f));
        mix(static_cast<std::size_t>(r.horizontalAlignment) * 8 +
            static_cast<std::size_t>(r.verticalAlignment) * 2 + (r.autoSize ? 1 : 0));
        mix(r.wordWrap ? 1 : 0);
        return h;
    }
};

class TextImage {
public:
    TextImage() : serial(NextSerial()) {}
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;
    virtual ~TextImage() = default;

    /// Unique for the life of the process: two frames that draw the same serial drew the same
    /// pixels, even where a new image took the memory of an old one.
    const std::uint64_t serial;

    /// The renderer that made it; another renderer renders the label again.
    std::uint64_t rendererId = 0;
    /// The font size chosen, in pixels.
    float fontSize = 0;
    int lineCount = 0;
    /// The laid-out text block (outline included), in pixels.
    Vec2 size{0, 0};
    /// The block's top-left corner relative to the box's top-left corner, in pixels (x right,
    /// y down).
    Vec2 offset{0, 0};
    /// Whether the text fits its box at the chosen size.
    bool fits = true;
    /// Characters drawn without a font that has them (as empty boxes, or not at all).
    int missingGlyphs = 0;
    /// The renderer's font generation when it was made: an image with missing glyphs is made
    /// again once a font has arrived since (see Renderer::FontGeneration).
    std::uint64_t fontGeneration = 0;
    /// Whether it holds colour glyphs (emoji), drawn in their own colours or as silhouettes.
    bool hasColorGlyphs = false;
    /// About how much memory its pixels take.
    std::size_t memoryBytes = 0;

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
};

}  // namespace tells
