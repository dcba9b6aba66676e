#pragma once
// Draws laid-out lines (TextLayout) into surfaces: every run of every line through the text
// shaper, the lines aligned in their block, each run on the UI face's baseline. The face and
// the outline are white coverage that the renderer tints when drawing; colour glyphs (emoji)
// go to a surface of their own in their colours, and to a white silhouette for labels that
// draw them in one colour (a shadow).

#include "engine/draw/TextLayout.h"

struct SDL_Surface;

namespace tells {

class SdlTextShaper;

class SdlTextComposer {
public:
    /// The caller frees every surface that is not null.
    struct Surfaces {
        SDL_Surface* face = nullptr;
        SDL_Surface* outline = nullptr;
        SDL_Surface* color = nullptr;
        SDL_Surface* silhouette = nullptr;
        int outlinePixels = 0;
        /// Rows added above and below the text block for glyphs of other faces that reach
        /// beyond the UI face's lines (0 for text in the UI face).
        int padTop = 0;
        int padBottom = 0;
        int missingGlyphs = 0;
    };
    static Surfaces Compose(SdlTextShaper& shaper, const TextRequest& request,
                            const TextLayout::Lines& lines);
};

}  // namespace tells
