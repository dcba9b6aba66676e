#pragma once
// Moves a panel between the device's safe area and the full screen. The panel's anchors blend
// from the full screen (alpha 0) to the safe area (alpha 1) with a critically damped step, so
// switching `safe` eases the panel over instead of jumping. The safe area is read afresh each
// time the panel is asked to fit it again, so a rotated or resized screen is picked up.
//
// Each of the four edges can be kept at the screen's edge (minX, minY, maxX, maxY cleared),
// for panels whose background should run under a notch on one side only.
//
// Both places are anchors inside the panel's parent, measured from the parent's rectangle, so
// the safe area counts once even when the parent already keeps to it.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace tells {

class SafeAnim : public Component {
public:
    /// Smoothing time of the easing, in seconds.
    float time = 0.25f;
    /// The panel should fit the safe area.
    bool safe = true;
    /// Which of the panel's edges follow the safe area (left, bottom, right, top).
    bool minX = true;
    bool minY = true;
    bool maxX = true;
    bool maxY = true;

    // --- state ---
    float velocity = 0;
    /// 0: full screen, 1: safe area.
    float alpha = 0;
    float target = 0;
    /// The full screen's anchors, as fractions of the parent's rectangle.
    Vec2 screenMin{0, 0};
    Vec2 screenMax{1, 1};
    /// The safe area's anchors, as fractions of the parent's rectangle.
    Vec2 safeMin{0, 0};
    Vec2 safeMax{1, 1};

    void MakeSafe(bool isSafe) { safe = isSafe; }

    /// Reads the screen and its safe area into screenMin / screenMax and safeMin / safeMax.
    void ReadSafeArea();
    /// Sets the panel's anchors for the current alpha.
    void PlacePanel();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tells
