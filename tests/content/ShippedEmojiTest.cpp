// The emoji every shipped category shows, its icon and the pictures that scroll behind it, come
// from the colour emoji font: each code point has a glyph there, and each emoji renders as one
// picture (a sequence the font cannot join would come out as several pictures side by side).
// A category needs at least five background pictures.

#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/CategoryConfig.h"
#include "content/ShippedContent.h"
#include "engine/Utf8.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlLibraries.h"

namespace tells {
namespace {

constexpr std::size_t kMinBackgroundPictures = 5;

/// Code points that shape an emoji without being a picture of their own: the emoji
/// presentation selector and the zero-width joiner.
bool IsJoiner(char32_t c) {
    return c == 0xFE0F || c == 0x200D;
}

std::string CodePoints(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        at += length;
        out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", static_cast<unsigned>(c));
    }
    return out;
}

/// What is wrong with `sprite` (the field `field` of categories/`name`.json) drawn with `font`;
/// "" when it draws as one emoji.
std::string EmojiFault(TTF_Font* font, const std::string& name, const std::string& field,
                       const Sprite& sprite) {
    const std::string where = fmt::format("categories/{}.json, {}", name, field);
    if (sprite.kind == Sprite::Kind::File) {
        return std::filesystem::is_regular_file(test::ShippedAssetDir() / sprite.source)
                   ? ""
                   : fmt::format("{}: the picture {} does not exist", where, sprite.source);
    }
    if (sprite.Empty()) return fmt::format("{}: no picture", where);
    const std::string& text = sprite.source;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        at += length;
        if (IsJoiner(c) || TTF_GlyphIsProvided32(font, c)) continue;
        return fmt::format(
            "{}: \"{}\" ({}) has no glyph for U+{:04X} in the colour emoji font, so it would not "
            "be drawn: choose another emoji",
            where, text, CodePoints(text), static_cast<unsigned>(c));
    }
    SDL_Surface* picture =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!picture) {
        return fmt::format("{}: \"{}\" ({}) does not render: {}", where, text, CodePoints(text),
                           TTF_GetError());
    }
    const int width = picture->w, height = picture->h;
    SDL_FreeSurface(picture);
    if (width * 2 > height * 3) {
        return fmt::format(
            "{}: \"{}\" ({}) renders {} x {} pixels, several pictures side by side rather than one "
            "emoji: use a single emoji",
            where, text, CodePoints(text), width, height);
    }
    return "";
}

TEST(ShippedEmojiTest, EveryCategoryEmojiIsOnePictureOfTheColourEmojiFont) {
    SdlLibraries libraries;
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    SdlFonts fonts(SdlFonts::DefaultCandidates(test::ShippedAssetDir()));
    TTF_Font* font = fonts.Emoji();
    ASSERT_NE(font, nullptr) << "the colour emoji font NotoColorEmoji.ttf"
                             << " is missing: scripts/deps installs fonts-noto-color-emoji";

    const CategoryList list = CategoryList::Load(test::ShippedAssetDir());
    ASSERT_FALSE(list.categoryConfigs.empty()) << "no category loads from categories.json";
    std::vector<std::string> faults;
    int emojiChecked = 0;
    for (const auto& config : list.categoryConfigs) {
        std::vector<std::pair<std::string, Sprite>> sprites{
            {"iconForeground", config->iconForeground}, {"iconBackground", config->iconBackground}};
        for (std::size_t i = 0; i < config->spriteSet.size(); ++i)
            sprites.emplace_back(fmt::format("spriteSet[{}]", i), config->spriteSet[i]);
        if (config->spriteSet.size() < kMinBackgroundPictures) {
            faults.push_back(fmt::format(
                "categories/{}.json: \"spriteSet\" has {} pictures; the scrolling background needs "
                "at least {}",
                config->name, config->spriteSet.size(), kMinBackgroundPictures));
        }
        for (const auto& [field, sprite] : sprites) {
            if (sprite.kind == Sprite::Kind::Emoji) ++emojiChecked;
            if (std::string fault = EmojiFault(font, config->name, field, sprite); !fault.empty())
                faults.push_back(std::move(fault));
        }
    }
    EXPECT_GT(emojiChecked, 0) << "no shipped category uses an emoji";
    std::string message;
    for (const auto& fault : faults) message += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):" << message;
}

// The check itself: an emoji the font has passes, a code point it lacks and two emoji in one
// picture fail.
TEST(ShippedEmojiTest, TheCheckTellsOneEmojiFromAMissingOrDoubleOne) {
    SdlLibraries libraries;
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    SdlFonts fonts(SdlFonts::DefaultCandidates(test::ShippedAssetDir()));
    TTF_Font* font = fonts.Emoji();
    ASSERT_NE(font, nullptr) << "the colour emoji font NotoColorEmoji.ttf"
                             << " is missing: scripts/deps installs fonts-noto-color-emoji";

    EXPECT_EQ(EmojiFault(font, "Test", "icon", Sprite::Emoji("🍕")), "");
    EXPECT_NE(EmojiFault(font, "Test", "icon", Sprite::Emoji("A")).find("no glyph for U+0041"),
              std::string::npos);
    EXPECT_NE(EmojiFault(font, "Test", "icon", Sprite::Emoji("🍕🍕")).find("side by side"),
              std::string::npos);
    EXPECT_NE(EmojiFault(font, "Test", "icon", Sprite{}).find("no picture"), std::string::npos);
}

}  // namespace
}  // namespace tells
