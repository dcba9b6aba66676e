/*
 * Holds the screen's pixel size, insets and point scale, and announces changes of shape. SetSize
 * and SetSafeAreaInsets drop input that changes nothing and otherwise end in Changed, which
 * requests a redraw before raising OnChanged. SetPixelsPerPoint stores its value without
 * announcing it.
 */
#include "engine/layout/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"

namespace tells {

Display& Display::Of(Interface& ui) {
    Element& root = ui.Root();
    if (Display* screen = root.GetComponent<Display>()) return *screen;
    if (ui.TearingDown()) {
        // Nothing new is made while the interface is being torn down.
        static Display detached;
        return detached;
    }
    return root.AddComponent<Display>();
}

Display& Display::Current() {
    return Of(AppContext::Current().Ui());
}

// Insets larger than the screen give an empty rectangle, not a negative one. On 1080 x 1920 with
// top 100 and bottom 50 the result is (0, 50, 1080, 1770).
Rect Display::SafeArea() const {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float left = std::min(insets_.left, w), bottom = std::min(insets_.bottom, h);
    return {left, bottom, std::max(0.0f, w - left - insets_.right),
            std::max(0.0f, h - bottom - insets_.top)};
}

void Display::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    Changed();
}

void Display::SetSafeAreaInsets(SafeAreaInsets insets) {
    insets.left = std::max(0.0f, insets.left);
    insets.top = std::max(0.0f, insets.top);
    insets.right = std::max(0.0f, insets.right);
    insets.bottom = std::max(0.0f, insets.bottom);
    // Compared after clamping, so -5 over a stored 0 is no change.
    if (insets == insets_) return;
    insets_ = insets;
    Changed();
}

void Display::SetPixelsPerPoint(float pixelsPerPoint) {
    // The negated comparison rejects NaN too.
    if (!(pixelsPerPoint > 0) || !std::isfinite(pixelsPerPoint)) return;
    pixelsPerPoint_ = pixelsPerPoint;
}

void Display::Changed() {
    // The whole picture is laid out and drawn again at the new shape.
    if (Interface* ui = GetInterface()) ui->Frames().RequestRedraw();
    OnChanged.Raise();
}

}  // namespace tells
