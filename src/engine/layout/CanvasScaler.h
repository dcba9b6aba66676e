#pragma once
// Scales a canvas from a reference resolution to the screen. With `matchWidthOrHeight` 0 the
// canvas is as wide as the reference; with 1 it is as tall; in between the scale blends on a
// logarithmic scale, so a screen twice as wide and half as tall as the reference keeps a scale
// of 1 at a blend of 0.5.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace tells {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    /// 0 matches the screen's width, 1 its height.
    float matchWidthOrHeight = 0;

    /// Pixels per canvas unit on a screen of `screenPixels`:
    /// 2 ^ lerp(log2(width / refWidth), log2(height / refHeight), match).
    float ScaleFactorFor(Vec2 screenPixels) const;
};

}  // namespace tells
