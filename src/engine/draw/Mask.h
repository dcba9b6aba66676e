#pragma once
// Clips the drawing of its element's children to the element's rectangle (its bounding box in
// window pixels when rotated). The element's own graphic is drawn unclipped, or not at all
// when `showMaskGraphic` is off.

#include "engine/Component.h"

namespace tells {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace tells
