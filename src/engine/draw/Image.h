#pragma once
// A filled rectangle or a picture: a solid colour, a rounded rectangle, a vertical or
// horizontal gradient, a PNG picture or an emoji. Its colour is `color` times its material's
// colour (when it has one), so recolouring a shared material repaints every image using it.

#include <memory>

#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Material.h"

namespace tells {

class Image : public Graphic {
public:
    enum class Gradient { None, Vertical, Horizontal };

    /// A picture drawn tinted by the colour; empty draws a plain fill.
    Sprite sprite;
    MaterialRef material;
    /// In local units; 0 for square corners.
    float cornerRadius = 0;
    /// Vertical: `color` at the bottom, `gradientColor` at the top; horizontal: left to right.
    Gradient gradient = Gradient::None;
    Color gradientColor{1, 1, 1, 1};
    /// Multiplies `gradientColor` when set (a style's gradient colour).
    MaterialRef gradientMaterial;
    /// Keep a picture's proportions inside the rectangle.
    bool preserveAspect = false;
    /// Draw only the picture's shape, filled with the colour (for tinted background icons).
    bool silhouette = false;

    /// The colour drawn at the start (or everywhere, without a gradient) before opacity.
    Color EffectiveColor() const;
    Color EffectiveGradientColor() const;

    /// A material of its own, copied from the shared one the first time, so changing it
    /// recolours only this image.
    Material& MaterialInstance();

    /// The picture's size in pixels as drawn at scale 1: a PNG's own size, an emoji's size in
    /// the emoji font; 0 x 0 without a picture or when the file cannot be read.
    static Vec2 NaturalSize(const Sprite& sprite);
    Vec2 NaturalSize() const { return NaturalSize(sprite); }

    void Draw(const DrawContext& context) override;

private:
    MaterialRef instance_;
};

}  // namespace tells
