#pragma once
// A line or paragraph of UTF-8 text in the UI font, wrapped at word boundaries inside the
// element's rectangle and aligned in it. With `autoSize` it takes the largest size between
// `minFontSize` and `maxFontSize` at which the text fits the rectangle.
//
// The rendered text is cached: while the text, sizes, box and outline width stay the same,
// drawing the label again renders nothing new. Colours are applied at draw time, so changing
// `color` or the material's colours costs no new rendering either.
//
// Colours: the face is `color` times the material's face colour; the outline is the
// material's outline colour and width, or `outlineColor` and `outlineWidth` without a material.
//
// Any script draws (the renderer falls back on other faces per character); a text drawn while
// a face it needs was not available is rendered again once the renderer has new fonts.

#include <memory>
#include <string>

#include "engine/Vec2.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/TextImage.h"
#include "engine/draw/TextMaterial.h"
#include "engine/layout/Alignment.h"

namespace tells {

class TextLabel : public Graphic {
public:
    std::string text;
    /// In canvas units; used when `autoSize` is off.
    float fontSize = 54;
    bool autoSize = false;
    float minFontSize = 36;
    float maxFontSize = 72;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    /// A multiple of the font's line height.
    float lineSpacing = 1;
    bool wordWrap = true;
    /// Emoji in their own colours; off, they take the face colour like any letter (a shadow).
    bool colorGlyphs = true;
    /// Drawn only to set another label off (its shadow, its outline): it has nothing of its
    /// own to read, so readability checks pass over it.
    bool decorative = false;
    Color outlineColor{0, 0, 0, 1};
    /// In canvas units; 0 draws no outline.
    float outlineWidth = 0;
    TextMaterialRef material;

    Color FaceColor() const;
    Color EffectiveOutlineColor() const;
    float EffectiveOutlineWidth() const;

    /// After a draw: the font size chosen, in canvas units (0 before the first draw).
    float RenderedFontSize() const;
    /// After a draw: the laid-out text's width and height in canvas units.
    Vec2 RenderedTextSize() const;
    int LineCount() const { return image_ ? image_->lineCount : 0; }
    /// After a draw: whether the text fit its rectangle at the chosen size.
    bool Fits() const { return !image_ || image_->fits; }
    /// How many times this label's text has been rendered (not merely drawn).
    int RenderCount() const { return renderCount_; }

    void Draw(const DrawContext& context) override;

private:
    std::shared_ptr<const TextImage> image_;
    TextRequest request_;
    float renderedScale_ = 1;
    int renderCount_ = 0;
};

}  // namespace tells
