#pragma once
// The fonts the interface draws with: the UI face (Quicksand Bold, with DejaVu Sans Bold as
// the fallback), then the faces of FallbackFaces() (other scripts, CJK, emoji). Each is found
// at run time in the asset folder or the system's font folders, read once into memory when a
// character first needs it (a large file is mapped rather than read), and every font of it is
// opened from that one copy.
//
// One font is kept open per face, pixel size and outline in use (at most `kMaxOpenFonts`,
// the least recently used closed first), so laying out at many sizes never changes the size
// or outline of a shared font and never throws its glyph cache away. A missing face is
// reported once and skipped; RetryMissingFaces() looks again (on the web a face arrives
// later) and bumps Generation() when one opens, so texts drawn without it are drawn again.
//
// The environment variable TELLS_FONT_DIR, when set, replaces all of those places with one
// folder (holding Quicksand-Bold.ttf, DejaVuSans-Bold.ttf and the other faces' files, or
// fewer): a test points it at an empty or partial folder to see the game without a font.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/draw/FontFaces.h"

struct _TTF_Font;

namespace tells {

class SdlFonts {
public:
    struct FaceCandidates {
        FontFace face;
        /// Tried in order; the first that opens is the face.
        std::vector<std::filesystem::path> paths;
        /// When none of `paths` opens: a file the platform brings on first need
        /// (Platform::FetchOnDemand; the browser build fetches its big faces so). The face is
        /// skipped until it has come, then RetryMissingFaces() opens it.
        std::filesystem::path onDemand;
    };
    struct Candidates {
        /// Tried in order; the first that opens is the UI font.
        std::vector<std::filesystem::path> ui;
        /// Tried when none of `ui` opens.
        std::vector<std::filesystem::path> uiFallback;
        /// The faces tried after the UI face, in order.
        std::vector<FaceCandidates> fallbacks;
    };

    static constexpr const char* kFontDirVariable = "TELLS_FONT_DIR";
    static constexpr const char* kUiFontFile = "Quicksand-Bold.ttf";
    static constexpr const char* kUiFallbackFile = "DejaVuSans-Bold.ttf";
    /// The colour emoji face's bitmap size: its glyphs are rendered at this size and scaled.
    static constexpr int kEmojiPointSize = 109;
    static constexpr int kUiFace = 0;
    static constexpr std::size_t kMaxOpenFonts = 64;
    /// Faces of files larger than this keep fewer sizes open (each costs more memory).
    static constexpr std::size_t kLargeFaceBytes = 4u << 20;
    static constexpr std::size_t kMaxOpenFontsOfALargeFace = 6;

    /// The usual places: the asset folder's fonts/, then the system's font folders; only the
    /// folder named by TELLS_FONT_DIR when that is set.
    static Candidates DefaultCandidates(const std::filesystem::path& assetDir);

    explicit SdlFonts(Candidates candidates);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// The UI face first, then the fallbacks.
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    const FontFace& Face(int face) const;
    /// Reads the face the first time it is asked for; false when it is missing.
    bool Available(int face);
    /// Whether the face has been read already (asks nothing of it).
    bool IsLoaded(int face) const;
    /// The face of that name, or -1.
    int FindFace(std::string_view name) const;
    /// Whether the face has a glyph for `c` (false when it is missing).
    bool Provides(int face, char32_t c);
    /// The colour emoji face, or -1.
    int ColorFace() const { return colorFace_; }
    /// A font of the face at `pixelSize` with an outline of `outline` pixels (a colour face
    /// always at its bitmap size, without outline), or nullptr when the face is missing. Valid
    /// until the next call of Font().
    _TTF_Font* Font(int face, int pixelSize, int outline = 0);
    /// The face's file as read (or mapped) into memory; empty when missing.
    std::span<const unsigned char> Bytes(int face);
    int CollectionIndex(int face) const;

    /// Counts up each time a face that was missing becomes available.
    std::uint64_t Generation() const { return generation_; }
    /// Looks again for every missing face; true when one opened.
    bool RetryMissingFaces();

    /// The UI font, or nullptr when no candidate opens (text then draws nothing).
    _TTF_Font* Ui();
    /// The colour emoji font at its bitmap size, or nullptr.
    _TTF_Font* Emoji();
    /// The characters of `text` the UI font has no glyph for (all of them without a font).
    std::u32string MissingGlyphs(std::string_view text);
    /// The path the UI font was opened from (empty when none opens).
    const std::filesystem::path& UiPath();
    /// Fonts open now, and fonts opened so far (each face, size and outline once while kept).
    std::size_t OpenFonts() const { return fonts_.size(); }
    std::int64_t FontsOpened() const { return fontsOpened_; }

private:
    struct FaceState;
    using Key = std::tuple<int, int, int>;
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::list<Key>::iterator recent;
    };

    FaceState* Loaded(int face);
    bool Load(FaceState& face);
    _TTF_Font* OpenFrom(FaceState& face, int pixelSize);
    void Close(std::map<Key, OpenFont>::iterator it);
    void Evict(int face);

    std::vector<std::unique_ptr<FaceState>> faces_;
    std::map<Key, OpenFont> fonts_;
    /// Most recently used first.
    std::list<Key> recent_;
    int colorFace_ = -1;
    std::uint64_t generation_ = 0;
    std::int64_t fontsOpened_ = 0;
};

}  // namespace tells
