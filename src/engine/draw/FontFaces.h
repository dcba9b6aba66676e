#pragma once
// The font faces text falls back on, in the order they are tried after the game's own face:
// Noto Sans (Latin, Greek, Cyrillic), the Noto faces of other scripts, the CJK face, the
// Arabic and Hebrew faces, then Noto Color Emoji. The text shaper picks a face for each run
// of characters: the game's face when it has them, else the first face made for their script,
// else the first that has them.
//
// A face is opened only when a character needs it, so start-up never pays for the large ones
// (the CJK face is 20 MB), and a face that is missing (or on the web, not fetched yet) is
// skipped: its characters draw as empty boxes until it arrives.

#include <string>
#include <vector>

namespace tells {

struct FontFace {
    std::string name;
    /// The file name, looked for in the asset folder's fonts/ and the system's font folders.
    std::string file;
    /// The face within a font collection (.ttc).
    int collectionIndex = 0;
    /// The scripts it is made for (ISO 15924 codes as HarfBuzz writes them, "Hebr").
    std::vector<std::string> scripts;
    /// Colour bitmap glyphs (emoji) at one fixed size, scaled to the text.
    bool color = false;
    /// The Debian package that installs it, for the log line when it is missing.
    std::string package;
    /// Tried for characters of any script that the faces before it lack.
    bool general = false;
};

/// The faces after the game's own, in the order they are tried.
const std::vector<FontFace>& FallbackFaces();

}  // namespace tells
