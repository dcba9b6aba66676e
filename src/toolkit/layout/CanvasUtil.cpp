/*
 * Measures how far the screen's proportions depart from the reference resolution of the enclosing
 * canvas. The two scale functions take the ratio from GetReferenceAspectRatio, work out the width
 * or height the screen would have at that ratio, and divide the real one by it. Nothing is cached,
 * so each call sees the current screen and scaler.
 */
#include "toolkit/layout/CanvasUtil.h"

#include "engine/AppContext.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"

namespace tells {
namespace {

Vec2 ScreenPixels(const Component& component) {
    if (Interface* ui = component.GetInterface()) return Display::Of(*ui).Size();
    return Display::Current().Size();
}

float ScreenAspect(Vec2 screen) {
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

}  // namespace

float CanvasUtil::GetReferenceAspectRatio(const Component& component) {
    const CanvasScaler* scaler = component.GetElement().GetComponentInParent<CanvasScaler>();
    // A reference with a zero or negative side counts as no scaler, which also keeps the division
    // below from a zero divisor. With the screen's own ratio as the reference, both scales come
    // out at about 1.
    if (!scaler || !(scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0)) {
        Log::Warning("No canvas scaler above {}: using the screen's own shape",
                     component.GetElement().Path());
        return ScreenAspect(ScreenPixels(component));
    }
    return scaler->referenceResolution.x / scaler->referenceResolution.y;
}

float CanvasUtil::GetWidthScale(const Component& component) {
    const Vec2 screen = ScreenPixels(component);
    const float reference = GetReferenceAspectRatio(component);
    // With a reference of 1080 x 1920 (0.5625), a 1000 x 2000 screen has a reference width of 1125
    // and a scale of about 0.89.
    const float referenceWidth = reference * screen.y;
    return referenceWidth > 0 ? screen.x / referenceWidth : 1.0f;
}

float CanvasUtil::GetHeightScale(const Component& component) {
    const Vec2 screen = ScreenPixels(component);
    const float reference = GetReferenceAspectRatio(component);
    // The same 1000 x 2000 screen has a reference height of about 1778, so the scale is 1.125.
    const float referenceHeight = reference > 0 ? screen.x / reference : 0.0f;
    return referenceHeight > 0 ? screen.y / referenceHeight : 1.0f;
}

}  // namespace tells
