#pragma once
// Sets, once, how the canvas scaler on its element follows the screen, by the screen's aspect
// ratio: tall phones (aspect 0.5 or narrower) match the width, tablets (0.75 or wider) match
// the height, and the blend rises linearly in between.

#include "engine/Component.h"

namespace tells {

class AspectFixer : public Component {
public:
    /// The blend for a screen of `aspect` (width / height): clamp((aspect - 0.5) * 4, 0, 1).
    static float BlendFor(float aspect);

protected:
    void Awake() override;
};

}  // namespace tells
