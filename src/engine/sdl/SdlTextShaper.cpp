/*
 * Text goes through two stages here: Itemize turns UTF-8 into code points, resolves direction
 * levels and groups the characters into stretches of bytes, then Shape copies those stretches into
 * runs and puts them in screen order. Measuring and drawing start from a finished run and fetch
 * its font again through fonts_, the one piece of state the methods share. Because direction and
 * script are settings on the font object, Prepared has to come before SDL_ttf measures or draws a
 * run. Colour runs take a side path through the surface helpers, which scale the glyphs and build
 * their outline. CountNotdefGlyphs shapes the same runs with HarfBuzz directly.
 */
#include "engine/sdl/SdlTextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/Unicode.h"
#include "engine/Utf8.h"
#include "engine/sdl/SdlFonts.h"

namespace tells {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

hb_script_t ScriptOf(char32_t c) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

// Neutral characters, such as spaces, digits and combining marks, fit in with any script, so they
// neither split a run nor fix its script.
bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Pictographs below U+1F000 that show as emoji without a presentation selector.
bool HasEmojiPresentation(char32_t c) {
    if (c >= 0x1F000) return Unicode::IsExtendedPictographic(c);
    // Both ends of a pair are included, so a single character is written twice. The scan is linear
    // and does not rely on the order.
    static constexpr char32_t kRanges[][2] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
        {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
        {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
        {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
        {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
        {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
    for (const auto& range : kRanges) {
        if (c >= range[0] && c <= range[1]) return true;
    }
    return false;
}

// Whether a user-perceived character shows as a colour emoji.
bool IsEmoji(const std::vector<char32_t>& cluster) {
    // The last test reads cluster[0], so an empty cluster has to leave here.
    if (cluster.empty()) return false;
    bool joinsPictograph = false;
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        const char32_t c = cluster[i];
        // The first selector met decides: U+231A is in the table above, yet U+231A U+FE0E returns
        // false here, while U+2764 U+FE0F returns true although U+2764 is not in the table.
        if (c == kTextPresentation) return false;
        if (c == kEmojiPresentation || c == kKeycap || Unicode::IsEmojiModifier(c)) return true;
        // A joiner counts only with a pictograph right after it, since joiners also occur inside
        // ordinary words. The answer is held back until the loop ends because a text selector may
        // still follow.
        if (c == kZeroWidthJoiner && i + 1 < cluster.size() &&
            Unicode::IsExtendedPictographic(cluster[i + 1]))
            joinsPictograph = true;
    }
    return joinsPictograph || Unicode::IsRegionalIndicator(cluster[0]) ||
           HasEmojiPresentation(cluster[0]);
}

// Characters a face need not have: shaping hides them (joiners, selectors, tags).
bool NeedsNoGlyph(char32_t c) {
    return Unicode::IsDefaultIgnorable(c) || (c >= 0xE0020 && c <= 0xE007F);
}

// Itemize runs the bidi algorithm only when some character passes this test. Arabic digits are
// listed because they are not strong right-to-left characters, yet they still affect the levels.
bool IsRightToLeft(FriBidiCharType type) {
    return FRIBIDI_IS_RTL(type) || type == FRIBIDI_TYPE_AN || type == FRIBIDI_TYPE_RLE ||
           type == FRIBIDI_TYPE_RLO || type == FRIBIDI_TYPE_RLI;
}

// Premultiplied, so that averaging pixels never darkens the edges of a glyph.
void Premultiply(SDL_Surface* s, bool undo) {
    // Works in place and expects 32-bit ARGB8888, with alpha in the top byte. Rows are stepped by
    // pitch, as they may be padded.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            auto channel = [&](int shift) {
                const Uint32 v = (p >> shift) & 0xFF;
                // The 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100.
                // Undoing it gives 25564 / 128 = 199, so a round trip may lose a step.
                if (!undo) return (v * a + 127) / 255;
                // Zero alpha leaves no colour to recover and would divide by zero. The cap at 255
                // keeps a channel from spilling into its neighbour's bits.
                return a == 0 ? 0u : std::min<Uint32>(255, (v * 255 + a / 2) / a);
            };
            row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    SDL_UnlockSurface(s);
}

// Sizes below 1 become 1, and the pixels start fully transparent. The caller owns the result,
// which is null when SDL cannot allocate it.
SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// A colour glyph run scaled by `factor`: halved while it is more than twice too large, so that
// every source pixel counts, then stretched linearly to its size.
SDL_Surface* ScaleColor(SDL_Surface* source, double factor) {
    // The conversion makes a copy, so `source` is left unchanged and still belongs to the caller.
    // It also gives the stretch the same 32-bit format on both sides.
    SDL_Surface* current = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!current) return nullptr;
    Premultiply(current, false);
    const int width = std::max(1, static_cast<int>(std::lround(source->w * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(source->h * factor)));
    // With a 136 by 136 source and a factor of 0.2 the target is 27: 136 halves to 68 and then 34,
    // where 34 < 54 stops the loop, and the last stretch goes from 34 to 27. Both sides must be
    // large enough, so neither drops below its target.
    while (current->w >= 2 * width && current->h >= 2 * height) {
        SDL_Surface* half = NewSurface(current->w / 2, current->h / 2);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            if (half) SDL_FreeSurface(half);
            // A failed halving is not fatal: `current` is still valid, and the final stretch goes
            // on from it.
            break;
        }
        SDL_FreeSurface(current);
        current = half;
    }
    SDL_Surface* scaled = NewSurface(width, height);
    if (scaled && SDL_SoftStretchLinear(current, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(current);
    if (scaled) Premultiply(scaled, true);
    return scaled;
}

// The coverage of `source` grown by `radius` pixels on every side, in white.
SDL_Surface* Dilate(SDL_Surface* source, int radius) {
    // The maximum over a square is taken in two passes, along rows into `wide` and then along
    // columns, which costs far less than visiting the whole square for each pixel. With radius 2,
    // a lone opaque pixel at (0, 0) lands at (2, 2) and fills columns and rows 0 to 4.
    const int w = source->w + 2 * radius, h = source->h + 2 * radius;
    std::vector<Uint8> alpha(static_cast<std::size_t>(w) * h, 0), wide(alpha.size(), 0);
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(source->pixels) + y * source->pitch);
        for (int x = 0; x < source->w; ++x)
            alpha[static_cast<std::size_t>(y + radius) * w + x + radius] =
                static_cast<Uint8>(row[x] >> 24);
    }
    SDL_UnlockSurface(source);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8 m = 0;
            for (int dx = std::max(0, x - radius); dx <= std::min(w - 1, x + radius); ++dx)
                m = std::max(m, alpha[static_cast<std::size_t>(y) * w + dx]);
            wide[static_cast<std::size_t>(y) * w + x] = m;
        }
    }
    SDL_Surface* out = NewSurface(w, h);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            Uint8 m = 0;
            for (int dy = std::max(0, y - radius); dy <= std::min(h - 1, y + radius); ++dy)
                m = std::max(m, wide[static_cast<std::size_t>(dy) * w + x]);
            // Transparent pixels are white too, so filtering the edges later does not mix in
            // black.
            row[x] = (static_cast<Uint32>(m) << 24) | 0x00ffffffu;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

// Colour glyphs are made at kEmojiPointSize whatever size is asked for. Render, MeasureRun and
// Ascent must share this factor, or a run's picture, width and baseline would disagree.
double ColorScale(int pixelSize) {
    return static_cast<double>(pixelSize) / SdlFonts::kEmojiPointSize;
}

}  // namespace

std::string SdlTextShaper::ScriptName(std::uint32_t script) {
    // hb_tag_to_string writes four characters and no terminator; the fifth byte stays zero and
    // ends the string.
    char tag[5] = {0, 0, 0, 0, 0};
    hb_tag_to_string(hb_script_to_iso15924_tag(static_cast<hb_script_t>(script)), tag);
    return tag;
}

// One character without a glyph rejects the face for the whole cluster, so a base letter and its
// marks are never split between faces. Characters that need no glyph are passed over.
bool SdlTextShaper::Covers(int face, const std::vector<char32_t>& cluster) {
    if (!fonts_.Available(face)) return false;
    for (char32_t c : cluster) {
        if (!NeedsNoGlyph(c) && !fonts_.Provides(face, c)) return false;
    }
    return true;
}

// Tries the choices from most to least specific and returns -1 when no face fits. `previousFace`
// is -1 when there is no run to stay with.
int SdlTextShaper::ChooseFace(const std::vector<char32_t>& cluster, std::uint32_t script,
                              bool emoji, int previousFace) {
    const int color = fonts_.ColorFace();
    // Only the first character is looked up here; joining the rest of the sequence is left to
    // shaping. IsEmoji is false for an empty cluster, so cluster[0] exists when `emoji` is set.
    if (emoji && color >= 0 && fonts_.Available(color) && fonts_.Provides(color, cluster[0]))
        return color;
    const bool neutral = IsNeutralScript(static_cast<hb_script_t>(script));
    // Spaces and punctuation stay in the run they are in.
    if (neutral && previousFace > 0 && previousFace != color && Covers(previousFace, cluster))
        return previousFace;
    if (Covers(SdlFonts::kUiFace, cluster)) return SdlFonts::kUiFace;
    const std::string name = ScriptName(script);
    // Faces are tried in index order, so where two are made for the same script the lower index
    // wins.
    for (int face = 1; face < fonts_.FaceCount(); ++face) {
        const FontFace& faceInfo = fonts_.Face(face);
        if (faceInfo.color) continue;
        const bool madeFor = std::find(faceInfo.scripts.begin(), faceInfo.scripts.end(), name) !=
                             faceInfo.scripts.end();
        if (madeFor && Covers(face, cluster)) return face;
    }
    for (int face = 1; face < fonts_.FaceCount(); ++face) {
        const FontFace& faceInfo = fonts_.Face(face);
        // A symbol of no script may be in any face; a letter only in the faces for its script.
        if (!faceInfo.color && (faceInfo.general || neutral) && Covers(face, cluster)) return face;
    }
    // The last resort, for characters that are not emoji but that only the colour face has.
    if (color >= 0 && Covers(color, cluster)) return color;
    return -1;
}

// Returns runs in reading order as byte ranges of `line`. `missing` is added to, not reset.
std::vector<SdlTextShaper::Item> SdlTextShaper::Itemize(std::string_view line, int& missing) {
    std::vector<char32_t> points;
    std::vector<std::size_t> offsets;
    bool ascii = true;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(line, at, &length);
        // A zero length would keep `at` in place and loop forever.
        if (length == 0) break;
        points.push_back(c);
        offsets.push_back(at);
        ascii = ascii && c < 0x80;
        at += length;
    }
    // One extra entry closes the last character, so offsets[end] is valid even when end equals
    // points.size(). For "aé" the offsets are 0, 1 and 3.
    offsets.push_back(line.size());
    std::vector<Item> items;
    if (points.empty()) return items;

    // The common case: plain ASCII that the UI face has is one run.
    if (ascii && std::all_of(points.begin(), points.end(), [&](char32_t c) {
            return c < 0x20 || fonts_.Provides(SdlFonts::kUiFace, c);
        })) {
        items.push_back({SdlFonts::kUiFace, 0, line.size(), 0, HB_SCRIPT_LATIN, false});
        return items;
    }

    const auto count = static_cast<FriBidiStrIndex>(points.size());
    std::vector<FriBidiLevel> levels(points.size(), 0);
    std::vector<FriBidiChar> chars(points.begin(), points.end());
    std::vector<FriBidiCharType> types(points.size());
    fribidi_get_bidi_types(chars.data(), count, types.data());
    if (std::any_of(types.begin(), types.end(), IsRightToLeft)) {
        const bool anyLeftToRight = std::any_of(types.begin(), types.end(), [](FriBidiCharType t) {
            return t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_LRE || t == FRIBIDI_TYPE_LRO ||
                   t == FRIBIDI_TYPE_LRI;
        });
        // Digits do not count as left-to-right letters. Hebrew with "12" in it therefore gets a
        // right-to-left paragraph, with the Hebrew at level 1 and the digits at level 2.
        FriBidiParType direction = anyLeftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
        std::vector<FriBidiBracketType> brackets(points.size());
        fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction,
                                                 levels.data())) {
            // If FriBidi fails, the levels may be partly written; zeroing them leaves the line in
            // reading order, left to right.
            std::fill(levels.begin(), levels.end(), 0);
        }
    }

    std::vector<char32_t> cluster;
    Unicode::GraphemeBreaker breaker;
    std::size_t start = 0;
    // Takes the characters from `start` up to `end` as one cluster, extends the last item or adds
    // a new one, then moves `start` on. Calls must therefore come with rising ends.
    auto flush = [&](std::size_t end) {
        cluster.assign(points.begin() + static_cast<std::ptrdiff_t>(start),
                       points.begin() + static_cast<std::ptrdiff_t>(end));
        // The first character with a script of its own decides for the cluster, so an accent takes
        // the script of its base letter.
        hb_script_t script = HB_SCRIPT_COMMON;
        for (char32_t c : cluster) {
            const hb_script_t s = ScriptOf(c);
            if (!IsNeutralScript(s)) {
                script = s;
                break;
            }
        }
        const bool emoji = IsEmoji(cluster);
        const int level = levels[start];
        // Spaces and punctuation keep to the run before them only where they read the same way.
        const int previous = items.empty() || items.back().level != level ? -1 : items.back().face;
        int face = ChooseFace(cluster, script, emoji, previous);
        if (face < 0) {
            // Drawn with the UI face: an empty box says something is there.
            if (std::any_of(cluster.begin(), cluster.end(),
                            [](char32_t c) { return !NeedsNoGlyph(c) && c != U' '; }))
                ++missing;
            // At an unchanged level the cluster joins the face of the run before it; at the start
            // of a line or a change of level it gets the UI face.
            face = previous >= 0 ? previous : SdlFonts::kUiFace;
        }
        const bool color = face == fonts_.ColorFace();
        Item* last = items.empty() ? nullptr : &items.back();
        // A run may hold only one face, one level and one real script. In "1 Б", all in the UI
        // face, the digit and the space start a neutral run, which the letter then joins and makes
        // Cyrillic.
        if (last && last->face == face && last->level == level &&
            (IsNeutralScript(static_cast<hb_script_t>(last->script)) || IsNeutralScript(script) ||
             last->script == static_cast<std::uint32_t>(script))) {
            last->end = offsets[end];
            if (IsNeutralScript(static_cast<hb_script_t>(last->script))) last->script = script;
        } else {
            items.push_back({face, offsets[start], offsets[end], level,
                             static_cast<std::uint32_t>(script), color});
        }
        start = end;
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (breaker.BreaksBetween(points[i - 1], points[i])) flush(i);
    }
    // No pair follows the last cluster, so the loop above cannot close it.
    flush(points.size());
    // A run of spaces or digits alone takes the script of the run after it, if any.
    for (std::size_t i = items.size(); i-- > 0;) {
        // Going backwards lets a script pass through several neutral runs in a row. A neutral run
        // at the end of the line stays neutral.
        if (IsNeutralScript(static_cast<hb_script_t>(items[i].script)) && i + 1 < items.size())
            items[i].script = items[i + 1].script;
    }
    return items;
}

SdlTextShaper::ShapedLine SdlTextShaper::Shape(std::string_view line, int pixelSize, bool measure) {
    ShapedLine out;
    const std::vector<Item> items = Itemize(line, out.missing);
    for (const Item& item : items) {
        Run run;
        run.face = item.face;
        run.text.assign(line.substr(item.begin, item.end - item.begin));
        // In the Unicode bidi algorithm odd levels read right to left and even ones left to right.
        run.rightToLeft = item.level % 2 == 1;
        run.script = ScriptName(item.script);
        run.color = item.color;
        if (measure) run.width = MeasureRun(run, pixelSize);
        out.runs.push_back(std::move(run));
    }
    // Visual order: from the highest level down to the lowest odd one, reverse every stretch
    // of runs at that level or above.
    std::vector<int> levels;
    // Levels stay below 127, so a line without an odd level never enters the loop below.
    int highest = 0, lowestOdd = 127;
    for (const Item& item : items) {
        levels.push_back(item.level);
        highest = std::max(highest, item.level);
        if (item.level % 2 == 1) lowestOdd = std::min(lowestOdd, item.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        // For runs a B 1 C d at levels 0 1 2 1 0, level 2 turns only the "1" around, then level 1
        // reverses B 1 C, giving a C 1 B d.
        for (std::size_t i = 0; i < levels.size();) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < levels.size() && levels[j] >= level) ++j;
            const auto from = static_cast<std::ptrdiff_t>(i), to = static_cast<std::ptrdiff_t>(j);
            std::reverse(out.runs.begin() + from, out.runs.begin() + to);
            // The levels move with their runs, or the next lower level would pick the wrong
            // stretches.
            std::reverse(levels.begin() + from, levels.begin() + to);
            i = j;
        }
    }
    return out;
}

TTF_Font* SdlTextShaper::Prepared(const Run& run, int pixelSize, int outline) {
    TTF_Font* font = fonts_.Font(run.face, pixelSize, outline);
    if (!font) return nullptr;
    // SDL_ttf keeps both settings in the font object, so they are set for each use; otherwise a
    // run could be shaped with those of the run before it.
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.c_str());
    return font;
}

// An empty run, a font that cannot be had and a failed measurement all give 0. The outline is not
// included.
int SdlTextShaper::MeasureRun(const Run& run, int pixelSize) {
    TTF_Font* font = Prepared(run, pixelSize, 0);
    int w = 0, h = 0;
    if (!font || run.text.empty() || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    if (run.color) return static_cast<int>(std::lround(w * ColorScale(pixelSize)));
    return w;
}

SDL_Surface* SdlTextShaper::Render(const Run& run, int pixelSize, int outline) {
    if (run.text.empty()) return nullptr;
    // Colour glyphs are fetched without an outline; theirs is made by Dilate after scaling, so its
    // width is in final pixels.
    TTF_Font* font = Prepared(run, pixelSize, run.color ? 0 : outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255});
    if (!surface || !run.color) return surface;
    SDL_Surface* scaled = ScaleColor(surface, ColorScale(pixelSize));
    SDL_FreeSurface(surface);
    // Each step frees the surface it replaces, so only the returned one is left for the caller.
    // The grown outline is 2 * `outline` pixels wider and higher than the scaled glyphs.
    if (!scaled || outline <= 0) return scaled;
    SDL_Surface* grown = Dilate(scaled, outline);
    SDL_FreeSurface(scaled);
    return grown;
}

// The outline is not counted: Dilate adds `outline` rows on top, so the baseline of a grown colour
// surface lies that much lower.
int SdlTextShaper::Ascent(const Run& run, int pixelSize) {
    TTF_Font* font = fonts_.Font(run.face, pixelSize, 0);
    if (!font) return 0;
    if (run.color)
        return static_cast<int>(std::lround(TTF_FontAscent(font) * ColorScale(pixelSize)));
    return TTF_FontAscent(font);
}

int SdlTextShaper::MeasureWidth(std::string_view text, int pixelSize) {
    const ShapedLine line = Shape(text, pixelSize, true);
    int width = 0;
    // Colour runs are rounded one by one in MeasureRun, so the sum matches the widths that Shape
    // reports.
    for (const Run& run : line.runs) width += run.width;
    return width;
}

LineMetrics SdlTextShaper::Line(int pixelSize) {
    TTF_Font* font = fonts_.Font(SdlFonts::kUiFace, pixelSize, 0);
    if (!font) return {};
    return {TTF_FontHeight(font), TTF_FontLineSkip(font), TTF_FontAscent(font)};
}

int SdlTextShaper::CountNotdefGlyphs(std::string_view text) {
    // A character no face has is shaped with the UI face: it counts as that face's notdef.
    const ShapedLine line = Shape(text, 40, false);
    int notdef = 0;
    for (const Run& run : line.runs) {
        const std::span<const unsigned char> bytes = fonts_.Bytes(run.face);
        if (bytes.empty()) continue;
        // The blob points at the face's bytes without copying them, so they must stay in place
        // until it is destroyed below.
        hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<unsigned>(bytes.size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face =
            hb_face_create(blob, static_cast<unsigned>(fonts_.CollectionIndex(run.face)));
        hb_font_t* font = hb_font_create(face);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, run.text.data(), static_cast<int>(run.text.size()), 0, -1);
        hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, hb_script_from_string(run.script.c_str(), -1));
        // Fills in only what is still unset, so the direction and script chosen above are kept.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned length = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &length);
        // After shaping, `codepoint` holds a glyph index rather than a character, and index 0 is
        // .notdef.
        for (unsigned i = 0; i < length; ++i) notdef += glyphs[i].codepoint == 0 ? 1 : 0;
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    return notdef;
}

}  // namespace tells
