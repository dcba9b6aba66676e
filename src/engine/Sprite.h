#pragma once
// A picture an Image can draw, named by where it comes from: an emoji rendered from the colour
// emoji font, a PNG file under the asset folder, or a pattern of square cells made by the game
// (a QR code), drawn one pixel per cell and scaled without smoothing so its edges stay sharp.
// Plain data: loading and caching belong to the renderer.

#include <string>

namespace tells {

struct Sprite {
    enum class Kind { None, Emoji, File, Pattern };

    Kind kind = Kind::None;
    /// The emoji's UTF-8 text, the file path relative to the asset folder, or the pattern's
    /// rows, top first, each a line of '#' (black) and '.' (white) cells.
    std::string source;

    static Sprite Emoji(std::string text) { return {Kind::Emoji, std::move(text)}; }
    static Sprite File(std::string path) { return {Kind::File, std::move(path)}; }
    static Sprite Pattern(std::string rows) { return {Kind::Pattern, std::move(rows)}; }
    bool Empty() const { return kind == Kind::None || source.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace tells
