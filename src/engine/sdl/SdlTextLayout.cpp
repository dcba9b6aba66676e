/*
 * Turns a text request into measured lines and then into white surfaces. Fit chooses a font size
 * by calling Wrap at trial sizes, and the Lines it returns go to Compose, which renders them at
 * that size and aligns them by the measured widths. The font's size and outline are state shared
 * by these steps: Wrap and Compose set both before using them, so a call may leave the font at
 * another size than it found.
 */
#include "engine/sdl/SdlTextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"
#include "engine/layout/Alignment.h"

namespace tells {
namespace {

// Measures at the font's current size and outline, so the caller sets those first. Empty text and
// a failed measurement both count as 0.
int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Starts with one paragraph, so empty text still gives one empty line. Dropping '\r' makes Windows
// line ends work: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == '\n') {
            out.emplace_back();
        } else if (ch != '\r') {
            out.back() += ch;
        }
    }
    return out;
}

// Runs of spaces and tabs yield no empty words, so a blank paragraph gives an empty list.
std::vector<std::string> SplitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : paragraph) {
        if (ch == ' ' || ch == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Cuts `word` into pieces no wider than `maxWidth` (at least one character each).
std::vector<std::string> BreakWord(TTF_Font* font, const std::string& word, int maxWidth) {
    std::vector<std::string> pieces;
    std::string piece;
    std::size_t at = 0;
    while (at < word.size()) {
        std::size_t length = 1;
        Utf8::Decode(word, at, &length);
        const std::string ch = word.substr(at, length);
        // The check for an empty piece puts at least one character in each piece, even when that
        // character alone is wider than the limit; without it an empty piece would be stored.
        if (!piece.empty() && TextWidth(font, piece + ch) > maxWidth) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
        piece += ch;
        at += length;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// Sizes beyond these make textures no device can hold; clamping also keeps every float to
// int conversion in range.
constexpr float kMaxFontPixels = 1024;
constexpr float kMaxOutlinePixels = 64;
constexpr float kMaxBoxPixels = 16384;

int ClampedPixels(float value, float max) {
    return static_cast<int>(std::floor(std::clamp(std::isfinite(value) ? value : 0.0f, -max, max)));
}

int OutlinePixels(const TextRequest& request) {
    // Written as a negation so that NaN also means no outline. A thin outline such as 0.3 would
    // round to 0 and is raised to 1 pixel.
    if (!(request.outlineWidth > 0)) return 0;
    return std::max(
        1, static_cast<int>(std::lround(std::min(request.outlineWidth, kMaxOutlinePixels))));
}

}  // namespace

SdlTextLayout::Lines SdlTextLayout::Wrap(TTF_Font* font, const TextRequest& request, int fontSize,
                                         bool breakLongWords) {
    Lines out;
    out.fontSize = std::max(1, fontSize);
    // An outline left on the font would enlarge the measurements; its margin is subtracted from
    // the box below instead.
    TTF_SetFontOutline(font, 0);
    TTF_SetFontSize(font, out.fontSize);
    out.lineHeight = TTF_FontHeight(font);
    const float spacing =
        std::isfinite(request.lineSpacing) ? std::clamp(request.lineSpacing, 0.1f, 10.0f) : 1.0f;
    out.lineStep = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing)));

    const int outline = OutlinePixels(request);
    // The outline takes room on both sides: a box 200 wide with a 3 pixel outline leaves 194 for
    // the text.
    const int maxWidth = ClampedPixels(request.box.x, kMaxBoxPixels) - 2 * outline;
    const int maxHeight = ClampedPixels(request.box.y, kMaxBoxPixels) - 2 * outline;
    const bool wrap = request.wordWrap && maxWidth > 0;

    // Keeps `widths` and `lines` in step, index by index; the line is measured before it is moved
    // away.
    auto addLine = [&](std::string line) {
        out.widths.push_back(TextWidth(font, line));
        out.lines.push_back(std::move(line));
    };
    for (const std::string& paragraph : SplitParagraphs(request.text)) {
        if (!wrap) {
            addLine(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : SplitWords(paragraph)) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (TextWidth(font, candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty()) addLine(std::move(line));
            line.clear();
            // A word too wide for the box stays whole when breaking is off. It then makes `fits`
            // false, which is how Fit rejects a size that would cut words.
            if (TextWidth(font, word) <= maxWidth || !breakLongWords) {
                line = word;
                continue;
            }
            auto pieces = BreakWord(font, word, maxWidth);
            // The last piece stays open as the current line, so the next word can still join it.
            // There is always a last piece, since SplitWords gives no empty words.
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) addLine(std::move(pieces[i]));
            line = std::move(pieces.back());
        }
        // Added even when empty, so that a blank paragraph keeps its height.
        addLine(std::move(line));
    }

    for (int w : out.widths) out.width = std::max(out.width, w);
    const int count = static_cast<int>(out.lines.size());
    // The last line counts with its full height, the others with the step: three lines of height
    // 20 and step 24 make 20 + 2 * 24 = 68.
    out.height = count == 0 ? 0 : out.lineHeight + (count - 1) * out.lineStep;
    out.fits = out.width <= maxWidth && out.height <= maxHeight;
    return out;
}

SdlTextLayout::Lines SdlTextLayout::Fit(TTF_Font* font, const TextRequest& request) {
    const float largest =
        std::clamp(std::isfinite(request.fontSize) ? request.fontSize : 1.0f, 1.0f, kMaxFontPixels);
    if (!request.autoSize) return Wrap(font, request, static_cast<int>(std::lround(largest)), true);

    const float smallest =
        std::clamp(std::isfinite(request.minFontSize) ? request.minFontSize : 1.0f, 1.0f, largest);
    // The small tolerance keeps float error from losing a whole size: 23.9995 still gives 24.
    const int high = std::max(1, static_cast<int>(std::floor(largest + 1e-3f)));
    // The clamp to `high` matters when no whole size lies in the range: 10.2 to 10.5 gives high 10
    // and low 11, brought back to 10.
    const int low = std::clamp(static_cast<int>(std::ceil(smallest - 1e-3f)), 1, high);
    // Most labels fit at their largest size: try it first, then search downwards.
    if (Wrap(font, request, high, false).fits) return Wrap(font, request, high, true);
    // Stays at the smallest size if nothing fits; the final Wrap then cuts words that are too
    // wide.
    int best = low;
    int lo = low, hi = high - 1;
    // Binary search, taking it that a size above one that fails fails too. With sizes 10 to 19
    // left and 15 the largest that fits, it tries 14, 17, 15 and 16, and keeps 15.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Wrap(font, request, mid, false).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return Wrap(font, request, best, true);
}

SdlTextLayout::Surfaces SdlTextLayout::Compose(TTF_Font* font, const TextRequest& request,
                                               const Lines& lines) {
    Surfaces out;
    out.outlinePixels = OutlinePixels(request);
    const int o = out.outlinePixels;
    // Room for the outline on every side, and at least one pixel so that empty text still gets a
    // surface.
    const int width = std::max(1, lines.width + 2 * o);
    const int height = std::max(1, lines.height + 2 * o);
    const SDL_Color white{255, 255, 255, 255};
    const float align = AlignmentFraction(request.horizontalAlignment);

    // Called once for the face and once for the outline. Both targets have the same size and
    // origin, so they line up when drawn over each other: with o = 3 the first face line starts at
    // y 3 and its outline at y 0.
    auto compose = [&](int outline) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target) return target;
        SDL_FillRect(target, nullptr, 0);
        // Set again because the font may have been used at another size since these lines were
        // measured.
        TTF_SetFontSize(font, lines.fontSize);
        TTF_SetFontOutline(font, outline);
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            if (lines.lines[i].empty()) continue;
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines.lines[i].c_str(), white);
            if (!line) continue;
            // An outlined glyph run is `outline` larger on every side than the face run.
            SDL_Rect at{o - outline +
                            static_cast<int>(std::lround((lines.width - lines.widths[i]) * align)),
                        o - outline + static_cast<int>(i) * lines.lineStep, line->w, line->h};
            // Blending keeps the line above where lines overlap, as they do when the step is
            // smaller than the line height; a plain copy would overwrite it with transparent
            // pixels.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(line, nullptr, target, &at);
            SDL_FreeSurface(line);
        }
        TTF_SetFontOutline(font, 0);
        // Blending onto transparent pixels darkens the colour channels at the glyph edges;
        // the text is tinted later, so make every pixel white and keep only the coverage.
        SDL_LockSurface(target);
        for (int y = 0; y < target->h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
            for (int x = 0; x < target->w; ++x) row[x] |= 0x00ffffffu;
        }
        SDL_UnlockSurface(target);
        return target;
    };
    out.face = compose(0);
    if (o > 0) out.outline = compose(o);
    return out;
}

}  // namespace tells
