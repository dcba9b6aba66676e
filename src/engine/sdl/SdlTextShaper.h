#pragma once
// Cuts a line of text into runs that SDL_ttf can shape and draw, and measures them: each run
// is one face, one script and one direction.
//
// For every user-perceived character it picks a face (SdlFonts): the colour emoji face for
// emoji, else the UI face when it has the character, else the first face made for its script,
// else the first general face that has it; spaces and punctuation stay with the run they are
// in. Right-to-left text (Hebrew, Arabic) gets its embedding levels from GNU FriBidi, and the
// runs come back in visual order, left to right; each run is shaped by SDL_ttf's HarfBuzz in
// its own direction and script, so Arabic letters join and Devanagari marks sit where they
// belong. A paragraph reads left to right unless it has no left-to-right letter at all.
//
// Colour emoji are shaped at their face's bitmap size and scaled to the text's size.
//
// As FontMetrics it measures a line as the sum of its runs, and gives the UI face's line
// heights (the fallback faces sit on its baseline).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/FontMetrics.h"

struct SDL_Surface;
struct _TTF_Font;

namespace tells {

class SdlFonts;

class SdlTextShaper final : public FontMetrics {
public:
    explicit SdlTextShaper(SdlFonts& fonts) : fonts_(fonts) {}
    SdlTextShaper(const SdlTextShaper&) = delete;
    SdlTextShaper& operator=(const SdlTextShaper&) = delete;

    struct Run {
        int face = 0;
        std::string text;
        bool rightToLeft = false;
        /// ISO 15924, as SDL_ttf takes it ("Arab").
        std::string script;
        bool color = false;
        /// At the size asked for (0 when not measured).
        int width = 0;
    };
    struct ShapedLine {
        /// In visual order, left to right.
        std::vector<Run> runs;
        /// Characters no available face has (drawn with the UI face: an empty box or nothing).
        int missing = 0;
    };

    /// The runs of one line (no line breaks); with `measure`, each run's width at `pixelSize`.
    ShapedLine Shape(std::string_view line, int pixelSize, bool measure);
    /// White glyphs on transparent pixels (a colour run: its own colours, scaled), with an
    /// outline of `outline` pixels when asked (a colour run: its silhouette grown). The caller
    /// frees it; null for nothing to draw.
    SDL_Surface* Render(const Run& run, int pixelSize, int outline);
    /// From the top of a run's surface to its baseline.
    int Ascent(const Run& run, int pixelSize);
    /// How many glyphs of the line HarfBuzz shapes as the missing glyph (.notdef) with the faces
    /// this shaper picks, characters that no face has counted too. For tests and checks.
    int CountNotdefGlyphs(std::string_view line);

    int MeasureWidth(std::string_view text, int pixelSize) override;
    LineMetrics Line(int pixelSize) override;

private:
    struct Item {
        int face = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        int level = 0;
        /// A HarfBuzz script (a four-letter tag).
        std::uint32_t script = 0;
        bool color = false;
    };

    std::vector<Item> Itemize(std::string_view line, int& missing);
    /// The run's font with its direction and script set.
    _TTF_Font* Prepared(const Run& run, int pixelSize, int outline);
    int MeasureRun(const Run& run, int pixelSize);
    int ChooseFace(const std::vector<char32_t>& cluster, std::uint32_t script, bool emoji,
                   int previousFace);
    bool Covers(int face, const std::vector<char32_t>& cluster);
    static std::string ScriptName(std::uint32_t script);

    SdlFonts& fonts_;
};

}  // namespace tells
