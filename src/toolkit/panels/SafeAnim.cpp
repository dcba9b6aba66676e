#include "toolkit/panels/SafeAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/layout/Display.h"
#include "engine/motion/SmoothDamp.h"

namespace tells {
namespace {

// The damped step only nears its goal; this close (a hundred-thousandth of the way) it is there.
constexpr float kSettled = 1e-5f;

}  // namespace

void SafeAnim::Awake() {
    screenMin = {0, 0};
    screenMax = {1, 1};
    if (safe) {
        ReadSafeArea();
        alpha = 1;
        target = 1;
        PlacePanel();
    }
}

void SafeAnim::ReadSafeArea() {
    const Display& display = Display::Current();
    const float w = static_cast<float>(display.Width());
    const float h = static_cast<float>(display.Height());
    if (w <= 0 || h <= 0) {
        // No screen to measure: the safe area is the whole screen.
        safeMin = screenMin;
        safeMax = screenMax;
        return;
    }
    const Rect area = display.SafeArea();
    safeMin = {minX ? area.x / w : 0.0f, minY ? area.y / h : 0.0f};
    safeMax = {maxX ? area.XMax() / w : 1.0f, maxY ? area.YMax() / h : 1.0f};
}

void SafeAnim::PlacePanel() {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    RectTransform& panel = GetElement().Rect();
    panel.anchorMin = screenMin + (safeMin - screenMin) * a;
    panel.anchorMax = screenMax + (safeMax - screenMax) * a;
}

void SafeAnim::Update() {
    if (safe && target == 0) {
        ReadSafeArea();
        target = 1;
    } else if (!safe && target == 1) {
        target = 0;
    }
    if (alpha != target) {
        alpha = SmoothDamp(alpha, target, velocity, time, kNoSpeedLimit,
                           AppContext::Current().GetClock().DeltaTime());
        if (std::fabs(alpha - target) < kSettled) {
            alpha = target;
            velocity = 0;
        }
        PlacePanel();
        RequestFrame();
    }
}

}  // namespace tells
