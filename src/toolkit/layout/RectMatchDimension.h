#pragma once
// Keeps one side of its element's rectangle equal to the other, each frame: with `width` the
// height follows the width (a square that grows with its column), with `height` the width
// follows the height.
//
// The game does not place it: the templates size their rectangles themselves. Kept with its tests;
// mend it only once a template uses it.

#include <cstdint>

#include "engine/Component.h"

namespace tells {

struct RectTransform;

class RectMatchDimension : public Component {
public:
    enum class Side : std::int32_t { width = 0, height = 1 };

    /// The side that leads; the other one is set to it.
    Side followSide = Side::width;
    /// Its own rectangle, looked up when created.
    RectTransform* rTransform = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tells
