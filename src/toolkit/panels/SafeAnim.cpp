#include "toolkit/panels/SafeAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/motion/SmoothDamp.h"

namespace tells {
namespace {

// The damped step only nears its goal; this close (a hundred-thousandth of the way) it is there.
constexpr float kSettled = 1e-5f;

}  // namespace

void SafeAnim::Awake() {
    ReadSafeArea();
    if (safe) {
        alpha = 1;
        target = 1;
        PlacePanel();
    }
}

void SafeAnim::ReadSafeArea() {
    // The screen and its safe area, in the units the panel's parent is laid out in.
    Rect screen;
    Rect area;
    if (const Canvas* canvas = Layout::CanvasOf(GetElement())) {
        const Vec2 size = canvas->Size();
        screen = {0, 0, size.x, size.y};
        area = canvas->SafeArea();
    } else {
        const Display& display = Display::Current();
        screen = {0, 0, static_cast<float>(display.Width()), static_cast<float>(display.Height())};
        area = display.SafeArea();
    }
    const Element* parent = GetElement().Parent();
    const Rect room = parent ? Layout::WorldRect(*parent) : screen;
    if (room.width <= 0 || room.height <= 0 || screen.width <= 0 || screen.height <= 0) {
        // Nothing to measure: the safe area is the whole screen.
        screenMin = {0, 0};
        screenMax = {1, 1};
        safeMin = screenMin;
        safeMax = screenMax;
        return;
    }
    // As anchors inside the parent: a parent that already keeps to the safe area (the screens'
    // own parent does) gets (0, 0)-(1, 1) for it, and the full screen reaches beyond it, so the
    // safe area is applied once whatever the panel hangs from.
    auto anchor = [&room](float x, float y) {
        return Vec2{(x - room.x) / room.width, (y - room.y) / room.height};
    };
    screenMin = anchor(screen.x, screen.y);
    screenMax = anchor(screen.XMax(), screen.YMax());
    const Vec2 low = anchor(area.x, area.y);
    const Vec2 high = anchor(area.XMax(), area.YMax());
    safeMin = {minX ? low.x : screenMin.x, minY ? low.y : screenMin.y};
    safeMax = {maxX ? high.x : screenMax.x, maxY ? high.y : screenMax.y};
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
        ReadSafeArea();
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
