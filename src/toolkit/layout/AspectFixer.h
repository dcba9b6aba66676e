#pragma once
// Sets how the canvas scaler on its element follows the screen, by the screen's aspect ratio:
// tall phones (aspect 0.5 or narrower) match the width, tablets (0.75 or wider) match the
// height, and the blend rises linearly in between. It is set when the component is created
// and again whenever the screen's shape changes (a phone turned on its side, a window
// resized), so the screens keep their designed room in any shape.

#include "engine/Component.h"

namespace tells {

class AspectFixer : public Component {
public:
    /// The blend for a screen of `aspect` (width / height): clamp((aspect - 0.5) * 4, 0, 1).
    static float BlendFor(float aspect);

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    float aspect_ = -1;
};

}  // namespace tells
