#pragma once
// The view of the interface: the colour the screen is cleared to before the canvases are
// drawn. The first active camera in the tree counts.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace tells {

class Camera : public Component {
public:
    Color backgroundColor{0.11f, 0.12f, 0.16f, 1};
};

}  // namespace tells
