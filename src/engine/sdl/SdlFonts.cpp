#include "engine/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Utf8.h"

namespace tells {
namespace {
// System font folders of the desktop platforms, for the font packages' usual file names.
const char* const kSystemFontDirs[] = {
    "/usr/share/fonts/truetype/quicksand",
    "/usr/share/fonts/opentype/quicksand",
    "/usr/share/fonts/quicksand",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
    "/Library/Fonts",
    "C:/Windows/Fonts",
};
}  // namespace

SdlFonts::Candidates SdlFonts::DefaultCandidates(const std::filesystem::path& assetDir) {
    Candidates c;
    if (const char* only = std::getenv(kFontDirVariable); only && *only) {
        const std::filesystem::path dir(only);
        c.ui = {dir / kUiFontFile};
        c.uiFallback = {dir / kUiFallbackFile};
        c.emoji = {dir / kEmojiFontFile};
        return c;
    }
    c.ui.push_back(assetDir / "fonts" / kUiFontFile);
    for (const char* dir : kSystemFontDirs)
        c.ui.push_back(std::filesystem::path(dir) / kUiFontFile);
    c.uiFallback = {assetDir / "fonts" / "DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    c.emoji = {assetDir / "fonts" / "NotoColorEmoji.ttf",
               "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
               "/usr/share/fonts/noto/NotoColorEmoji.ttf",
               "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf"};
#ifdef __EMSCRIPTEN__
    // The site ships the emoji the game draws; the whole face waits on the server.
    c.emojiOnDemand = "/ondemand/fonts/NotoColorEmoji.ttf";
#endif
    return c;
}

SdlFonts::SdlFonts(Candidates candidates) : candidates_(std::move(candidates)) {}

SdlFonts::~SdlFonts() {
    if (ui_) TTF_CloseFont(ui_);
    if (emoji_) TTF_CloseFont(emoji_);
    if (wholeEmoji_) TTF_CloseFont(wholeEmoji_);
}

TTF_Font* SdlFonts::Open(const std::vector<std::filesystem::path>& paths, int size,
                         std::filesystem::path& opened) {
    for (const auto& path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (TTF_Font* font = TTF_OpenFont(path.string().c_str(), size)) {
            opened = path;
            return font;
        }
        Log::Warning("Unable to load font {}: {}", path.string(), TTF_GetError());
    }
    return nullptr;
}

TTF_Font* SdlFonts::Ui() {
    if (uiTried_) return ui_;
    uiTried_ = true;
    ui_ = Open(candidates_.ui, 40, uiPath_);
    if (!ui_) {
        ui_ = Open(candidates_.uiFallback, 40, uiPath_);
        if (ui_) {
            Log::Error("UI font Quicksand Bold not found ({}; install fonts-quicksand); using {}",
                       kUiFontFile, uiPath_.string());
        } else {
            Log::Error("No UI font found ({} or {}; install fonts-quicksand); text is not drawn",
                       kUiFontFile, kUiFallbackFile);
        }
    }
    if (ui_) TTF_SetFontHinting(ui_, TTF_HINTING_LIGHT);
    return ui_;
}

std::u32string SdlFonts::MissingGlyphs(std::string_view text) {
    TTF_Font* font = Ui();
    std::u32string missing;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        at += length;
        if (c == U' ' || c == U'\n') continue;
        if (!font || !TTF_GlyphIsProvided32(font, c)) missing += c;
    }
    return missing;
}

TTF_Font* SdlFonts::Emoji() {
    if (emojiTried_) return emoji_;
    emojiTried_ = true;
    emoji_ = Open(candidates_.emoji, kEmojiPointSize, emojiPath_);
    if (!emoji_) {
        Log::Error(
            "Colour emoji font not found ({}; install fonts-noto-color-emoji); emoji are not drawn",
            kEmojiFontFile);
    }
    return emoji_;
}

TTF_Font* SdlFonts::EmojiFor(std::string_view text) {
    TTF_Font* first = Emoji();
    if (wholeEmoji_ || candidates_.emojiOnDemand.empty()) return wholeEmoji_ ? wholeEmoji_ : first;
    bool covered = first != nullptr;
    for (std::size_t at = 0; covered && at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        at += length;
        // Joiners and presentation selectors shape sequences; they need no glyph of their own.
        if (c == 0x200D || c == 0xFE0E || c == 0xFE0F) continue;
        covered = TTF_GlyphIsProvided32(first, c) != 0;
    }
    if (covered) return first;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidates_.emojiOnDemand, ec)) {
        wholeEmoji_ = TTF_OpenFont(candidates_.emojiOnDemand.string().c_str(), kEmojiPointSize);
        if (!wholeEmoji_)
            Log::Warning("Unable to load font {}: {}", candidates_.emojiOnDemand.string(),
                         TTF_GetError());
        return wholeEmoji_ ? wholeEmoji_ : first;
    }
    return Platform::FetchOnDemand(candidates_.emojiOnDemand) ? nullptr : first;
}

}  // namespace tells
