#pragma once
// A picture an Image can draw, named by where it comes from: an emoji rendered from the colour
// emoji font, or a PNG file under the asset folder. Plain data: loading and caching belong to
// the renderer.

#include <string>

namespace tells {

struct Sprite {
    enum class Kind { None, Emoji, File };

    Kind kind = Kind::None;
    /// The emoji's UTF-8 text, or the file path relative to the asset folder.
    std::string source;

    static Sprite Emoji(std::string text) { return {Kind::Emoji, std::move(text)}; }
    static Sprite File(std::string path) { return {Kind::File, std::move(path)}; }
    bool Empty() const { return kind == Kind::None || source.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace tells
