/*
 * Turns an image's settings into one Shape for the renderer. Draw folds colour, material colour
 * and inherited opacity into four corner colours; a sprite takes the place of the gradient.
 * NaturalSize needs no renderer, since it reads a PNG's dimensions from the file's header.
 */
#include "engine/draw/Image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/AppContext.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Renderer.h"

namespace tells {
namespace {

// Every emoji of the colour emoji font is a bitmap of this size.
constexpr Vec2 kEmojiSize{136, 128};

// A PNG's width and height from its header (signature, then the IHDR chunk).
Vec2 PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A short or unreadable file ends here with 0 x 0.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {0, 0};
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) return {0, 0};
    }
    auto be32 = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    // Width and height are big-endian, after the 8-byte signature and the chunk's length and type:
    // bytes 0, 0, 1, 0 give 256.
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace

Color Image::EffectiveColor() const {
    return material ? Multiply(color, material->color) : color;
}

Color Image::EffectiveGradientColor() const {
    return gradientMaterial ? Multiply(gradientColor, gradientMaterial->color) : gradientColor;
}

Material& Image::MaterialInstance() {
    // Assigning another material since the last call also lands here, so the new one is copied
    // rather than edited in place for everyone sharing it.
    if (!instance_ || material != instance_) {
        instance_ = std::make_shared<Material>(material ? *material : Material{});
        material = instance_;
    }
    return *instance_;
}

Vec2 Image::NaturalSize(const Sprite& sprite) {
    if (sprite.Empty()) return {0, 0};
    if (sprite.kind == Sprite::Kind::Emoji) return kEmojiSize;
    if (sprite.kind == Sprite::Kind::Pattern) {
        const std::size_t width = sprite.source.find('\n');
        // Rows are newlines plus one and the width is the first row's: "ab\ncd" gives 2 x 2. A
        // trailing newline would count as another row.
        const std::size_t rows = std::count(sprite.source.begin(), sprite.source.end(), '\n') + 1;
        return {static_cast<float>(width == std::string::npos ? sprite.source.size() : width),
                static_cast<float>(rows)};
    }
    std::filesystem::path path = sprite.source;
    if (AppContext* ctx = AppContext::CurrentOrNull()) path = ctx->AssetDir() / path;
    return PngSize(path);
}

void Image::Draw(const DrawContext& context) {
    const Color start = WithAlpha(EffectiveColor(), context.alpha);
    Shape shape;
    shape.toScreen = context.toScreen;
    shape.rect = context.rect;
    shape.cornerRadius = cornerRadius;
    if (!sprite.Empty()) {
        shape.sprite = &sprite;
        shape.preserveAspect = preserveAspect;
        shape.silhouette = silhouette;
        for (Color& c : shape.colors) c = start;
    } else {
        const Color end =
            gradient == Gradient::None ? start : WithAlpha(EffectiveGradientColor(), context.alpha);
        // Corners run bottom-left, bottom-right, top-right, top-left. Without a gradient `end`
        // equals `start`, so the vertical branch gives a flat fill.
        if (gradient == Gradient::Horizontal) {
            shape.colors[0] = start, shape.colors[1] = end, shape.colors[2] = end,
            shape.colors[3] = start;
        } else {
            shape.colors[0] = start, shape.colors[1] = start, shape.colors[2] = end,
            shape.colors[3] = end;
        }
    }
    // One corner with some opacity is enough, so a gradient that fades to nothing is still drawn.
    bool visible = false;
    for (const Color& c : shape.colors) visible = visible || c.a > 0;
    if (!visible || context.rect.width <= 0 || context.rect.height <= 0) return;
    context.renderer.DrawShape(shape);
}

}  // namespace tells
