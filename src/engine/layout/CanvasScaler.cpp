#include "engine/layout/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace tells {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0))
        return 1;
    // Blending the logarithms keeps the blend fair: doubling one side and halving the other
    // balance out at 0.5, where a plain average of the ratios would not.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace tells
