#include "engine/layout/Canvas.h"

#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Screen.h"

namespace tells {

const Screen& Canvas::GetScreen() const {
    if (Interface* ui = GetInterface()) return Screen::Of(*ui);
    if (AppContext* ctx = AppContext::CurrentOrNull()) return Screen::Of(ctx->Ui());
    static const Screen fallback;
    return fallback;
}

float Canvas::ScaleFactor() const {
    float s = scaleFactor;
    if (const CanvasScaler* scaler = GetElement().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        s = scaler->ScaleFactorFor(GetScreen().Size());
    }
    return (s > 0 && std::isfinite(s)) ? s : 1.0f;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenSize() const { return GetScreen().Size(); }

Rect Canvas::SafeArea() const {
    const Rect px = GetScreen().SafeArea();
    const float s = ScaleFactor();
    return {px.x / s, px.y / s, px.width / s, px.height / s};
}

}  // namespace tells
