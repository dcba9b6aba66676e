#pragma once
// Lays text out for a label with SDL_ttf: wraps it at word boundaries inside the box, picks
// the largest size that fits when auto-sizing, and composes the lines (and their outline)
// into white surfaces that the renderer tints when drawing.

#include <string>
#include <vector>

#include "engine/draw/TextImage.h"

struct _TTF_Font;
struct SDL_Surface;

namespace tells {

class SdlTextLayout {
public:
    struct Lines {
        int fontSize = 0;
        std::vector<std::string> lines;
        std::vector<int> widths;
        /// The distance between two baselines and the height of one line, in pixels.
        int lineStep = 0;
        int lineHeight = 0;
        int width = 0;
        int height = 0;
        bool fits = true;
    };

    /// Wraps `request.text` at `fontSize` pixels. With `breakLongWords`, a word wider than the
    /// box is cut between characters; otherwise it stays whole (and the text does not fit).
    static Lines Wrap(_TTF_Font* font, const TextRequest& request, int fontSize,
                      bool breakLongWords);
    /// The final layout: the request's size, or with auto-size the largest that fits.
    static Lines Fit(_TTF_Font* font, const TextRequest& request);

    /// White text on transparent pixels, the lines aligned; the outline surface (when the
    /// request has an outline) covers the same area. The caller frees both.
    struct Surfaces {
        SDL_Surface* face = nullptr;
        SDL_Surface* outline = nullptr;
        int outlinePixels = 0;
    };
    static Surfaces Compose(_TTF_Font* font, const TextRequest& request, const Lines& lines);
};

}  // namespace tells
