#pragma once
// The fonts the interface draws with: the UI face (Quicksand Bold, with DejaVu Sans Bold as
// the fallback) and the colour emoji face. Each is found at run time in the asset folder or
// the system's font folders; a missing face is reported once and the caller draws without it.
//
// An emoji the first emoji face lacks, when that face is a cut with a whole face on demand,
// is drawn from the whole face once the platform has brought it.
//
// The environment variable TELLS_FONT_DIR, when set, replaces all of those places with one
// folder (holding Quicksand-Bold.ttf, DejaVuSans-Bold.ttf and NotoColorEmoji.ttf, or fewer):
// a test points it at an empty or partial folder to see the game without a font.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace tells {

class SdlFonts {
public:
    struct Candidates {
        /// Tried in order; the first that opens is the UI font.
        std::vector<std::filesystem::path> ui;
        /// Tried when none of `ui` opens.
        std::vector<std::filesystem::path> uiFallback;
        std::vector<std::filesystem::path> emoji;
        /// The whole emoji face, when `emoji` is a cut of it that the platform completes on
        /// demand (the browser build ships the emoji the game draws and fetches the rest).
        std::filesystem::path emojiOnDemand;
    };

    static constexpr const char* kFontDirVariable = "TELLS_FONT_DIR";
    static constexpr const char* kUiFontFile = "Quicksand-Bold.ttf";
    static constexpr const char* kUiFallbackFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kEmojiFontFile = "NotoColorEmoji.ttf";

    /// The usual places: the asset folder's fonts/, then the system's font folders; only the
    /// folder named by TELLS_FONT_DIR when that is set.
    static Candidates DefaultCandidates(const std::filesystem::path& assetDir);

    explicit SdlFonts(Candidates candidates);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// The UI font, or nullptr when no candidate opens (text then draws nothing).
    _TTF_Font* Ui();
    /// The emoji font, or nullptr.
    _TTF_Font* Emoji();
    /// The emoji font that draws `text`: the first one, or the whole face once it has come
    /// on demand. Nullptr while the whole face is still on its way (nothing is drawn until
    /// Platform::OnDemandArrivals() moves), and when there is no emoji font.
    _TTF_Font* EmojiFor(std::string_view text);
    /// The characters of `text` the UI font has no glyph for (all of them without a font).
    std::u32string MissingGlyphs(std::string_view text);
    /// The path the UI font was opened from (empty when none opens).
    const std::filesystem::path& UiPath() {
        Ui();
        return uiPath_;
    }

    /// The emoji font's bitmap size: every emoji is rendered at this size.
    static constexpr int kEmojiPointSize = 109;

private:
    _TTF_Font* Open(const std::vector<std::filesystem::path>& paths, int size,
                    std::filesystem::path& opened);

    Candidates candidates_;
    _TTF_Font* ui_ = nullptr;
    _TTF_Font* emoji_ = nullptr;
    _TTF_Font* wholeEmoji_ = nullptr;
    bool uiTried_ = false;
    bool emojiTried_ = false;
    std::filesystem::path uiPath_;
    std::filesystem::path emojiPath_;
};

}  // namespace tells
