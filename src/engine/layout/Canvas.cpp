/*
 * Derives a canvas' scale, size and safe area from the display on each call and keeps no copy.
 * Size and SafeArea divide by ScaleFactor, so a 1080 x 1920 screen at scale 2 measures 540 x 960
 * units.
 */
#include "engine/layout/Canvas.h"

#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"

namespace tells {

const Display& Canvas::GetDisplay() const {
    if (Interface* ui = GetInterface()) return Display::Of(*ui);
    if (AppContext* ctx = AppContext::CurrentOrNull()) return Display::Of(ctx->Ui());
    static const Display fallback;
    return fallback;
}

float Canvas::ScaleFactor() const {
    float s = scaleFactor;
    if (const CanvasScaler* scaler = GetElement().GetComponent<CanvasScaler>();
        scaler && scaler->Enabled()) {
        s = scaler->ScaleFactorFor(GetDisplay().Size());
    }
    // Other methods divide by this factor, so zero, negative, infinite and NaN values are all
    // replaced by 1.
    return (s > 0 && std::isfinite(s)) ? s : 1.0f;
}

Vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

Vec2 Canvas::ScreenSize() const {
    return GetDisplay().Size();
}

Rect Canvas::SafeArea() const {
    const Rect px = GetDisplay().SafeArea();
    const float s = ScaleFactor();
    return {px.x / s, px.y / s, px.width / s, px.height / s};
}

}  // namespace tells
