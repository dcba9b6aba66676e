#include "engine/sdl/SdlTextComposer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/layout/Alignment.h"
#include "engine/sdl/SdlTextShaper.h"

namespace tells {
namespace {

struct Placed {
    const SdlTextShaper::Run* run;
    int x;
    int y;
};

// Blending onto transparent pixels darkens the colour channels at the glyph edges; the text is
// tinted later, so make every pixel white and keep only the coverage.
void MakeWhite(SDL_Surface* target) {
    if (!target) return;
    SDL_LockSurface(target);
    for (int y = 0; y < target->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < target->w; ++x) row[x] |= 0x00ffffffu;
    }
    SDL_UnlockSurface(target);
}

SDL_Surface* NewTarget(int width, int height) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target) SDL_FillRect(target, nullptr, 0);
    return target;
}

void Blit(SDL_Surface* piece, SDL_Surface* target, int x, int y, SDL_BlendMode mode) {
    if (!piece || !target) return;
    SDL_Rect at{x, y, piece->w, piece->h};
    SDL_SetSurfaceBlendMode(piece, mode);
    SDL_BlitSurface(piece, nullptr, target, &at);
}

}  // namespace

SdlTextComposer::Surfaces SdlTextComposer::Compose(SdlTextShaper& shaper,
                                                   const TextRequest& request,
                                                   const TextLayout::Lines& lines) {
    Surfaces out;
    out.outlinePixels = TextLayout::OutlinePixels(request);
    const int o = out.outlinePixels;
    const int size = lines.fontSize;
    const float align = AlignmentFraction(request.horizontalAlignment);

    // Shape every line first: the block grows where a fallback face reaches beyond the lines.
    std::vector<SdlTextShaper::ShapedLine> shaped;
    std::vector<Placed> placed;
    bool anyColor = false;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        if (lines.lines[i].empty()) {
            shaped.emplace_back();
            continue;
        }
        shaped.push_back(shaper.Shape(lines.lines[i], size, false));
        out.missingGlyphs += shaped.back().missing;
    }
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        auto& runs = shaped[i].runs;
        // One run is as wide as its line; several are measured to place them side by side.
        if (runs.size() == 1) {
            runs[0].width = lines.widths[i];
        } else {
            for (auto& run : runs) run.width = shaper.MeasureWidth(run.text, size);
        }
        int x = static_cast<int>(std::lround((lines.width - lines.widths[i]) * align));
        const int top = static_cast<int>(i) * lines.lineStep;
        for (const auto& run : runs) {
            const int y = top + lines.ascent - shaper.Ascent(run, size);
            placed.push_back({&run, x, y});
            if (run.face != 0) {
                // Only other faces can reach out of the block; their height is measured.
                SDL_Surface* probe = shaper.Render(run, size, 0);
                if (probe) {
                    out.padTop = std::max(out.padTop, -y);
                    out.padBottom = std::max(out.padBottom, y + probe->h - lines.height);
                    SDL_FreeSurface(probe);
                }
            }
            anyColor = anyColor || run.color;
            x += run.width;
        }
    }

    const int width = std::max(1, lines.width + 2 * o);
    const int height = std::max(1, lines.height + 2 * o + out.padTop + out.padBottom);
    out.face = NewTarget(width, height);
    if (o > 0) out.outline = NewTarget(width, height);
    if (anyColor) {
        out.color = NewTarget(width, height);
        out.silhouette = NewTarget(width, height);
    }
    const int originY = o + out.padTop;
    for (const Placed& p : placed) {
        const SdlTextShaper::Run& run = *p.run;
        SDL_Surface* face = shaper.Render(run, size, 0);
        if (run.color) {
            // Colour glyphs are copied as they are, never blended onto the transparent target.
            Blit(face, out.color, o + p.x, originY + p.y, SDL_BLENDMODE_NONE);
            Blit(face, out.silhouette, o + p.x, originY + p.y, SDL_BLENDMODE_BLEND);
        } else {
            Blit(face, out.face, o + p.x, originY + p.y, SDL_BLENDMODE_BLEND);
        }
        if (face) SDL_FreeSurface(face);
        if (o > 0) {
            // An outlined run is `o` larger on every side than its face.
            SDL_Surface* outline = shaper.Render(run, size, o);
            Blit(outline, out.outline, p.x, originY - o + p.y, SDL_BLENDMODE_BLEND);
            if (outline) SDL_FreeSurface(outline);
        }
    }
    MakeWhite(out.face);
    MakeWhite(out.outline);
    MakeWhite(out.silhouette);
    return out;
}

}  // namespace tells
