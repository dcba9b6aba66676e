/*
 * Turns a label's fields into a pixel-sized request, has the renderer make an image of it when
 * needed, and draws that image. Draw keeps the image, the request and the scale it was made at
 * together, and the getters read from these, so they describe the last rendering and not fields
 * changed since.
 */
#include "engine/draw/TextLabel.h"

#include "engine/draw/ColorMath.h"
#include "engine/draw/Renderer.h"

#include <cmath>

namespace tells {

Color TextLabel::FaceColor() const {
    return material ? Multiply(color, material->faceColor) : color;
}

Color TextLabel::EffectiveOutlineColor() const {
    return material ? material->outlineColor : outlineColor;
}

float TextLabel::EffectiveOutlineWidth() const {
    return material ? material->outlineWidth : outlineWidth;
}

// Divides by the scale the image was made at, which the canvas may have left since: 80 pixels made
// at scale 2 are 40 units.
float TextLabel::RenderedFontSize() const {
    return image_ ? image_->fontSize / renderedScale_ : 0;
}

Vec2 TextLabel::RenderedTextSize() const {
    return image_ ? image_->size / renderedScale_ : Vec2{0, 0};
}

void TextLabel::Draw(const DrawContext& context) {
    if (text.empty()) {
        image_.reset();
        return;
    }
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1;
    TextRequest request;
    request.text = text;
    request.autoSize = autoSize;
    request.fontSize = (autoSize ? maxFontSize : fontSize) * scale;
    request.minFontSize = minFontSize * scale;
    request.box = {context.rect.width * scale, context.rect.height * scale};
    request.horizontalAlignment = horizontalAlignment;
    request.verticalAlignment = verticalAlignment;
    request.lineSpacing = lineSpacing;
    request.wordWrap = wordWrap;
    request.outlineWidth = EffectiveOutlineWidth() * scale;
    // This comes before the cache comparison because a NaN never equals itself, so such a request
    // would be rendered anew on every draw. The earlier image stays in place.
    if (!std::isfinite(request.box.x) || !std::isfinite(request.box.y) ||
        !std::isfinite(request.fontSize) || !std::isfinite(request.minFontSize) ||
        !std::isfinite(request.outlineWidth)) {
        return;  // a broken layout (a size animated to infinity) draws nothing rather than garbage
    }

    // The text is laid out at the canvas' scale, not the element's own scale or rotation: a
    // label that pops or turns keeps its rendering and is only stretched while it moves.
    Renderer& renderer = context.renderer;
    const bool fontsArrived =
        image_ && image_->missingGlyphs > 0 && image_->fontGeneration != renderer.FontGeneration();
    if (!image_ || image_->rendererId != renderer.Id() || !(request == request_) || fontsArrived) {
        image_ = renderer.RenderText(request);
        request_ = std::move(request);
        renderedScale_ = scale;
        ++renderCount_;
    }
    const Color face = WithAlpha(FaceColor(), context.alpha);
    const Color outline = WithAlpha(EffectiveOutlineColor(), context.alpha);
    // Checked only after rendering, so a fully transparent label still has current measurements.
    if (face.a <= 0 && outline.a <= 0) return;
    const float unitsPerPixel = 1 / scale;
    // The image's offset runs down from the top while canvas y runs up, hence the subtraction: 10
    // pixels at scale 2 put the text 5 units below the rectangle's top.
    const Vec2 topLeft{context.rect.x + image_->offset.x * unitsPerPixel,
                       context.rect.YMax() - image_->offset.y * unitsPerPixel};
    renderer.DrawText(*image_, context.toScreen, topLeft, unitsPerPixel, face, outline,
                      colorGlyphs);
}

}  // namespace tells
