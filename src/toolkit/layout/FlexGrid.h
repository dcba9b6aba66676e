#pragma once
// Sizes the cells of the grid layout beside it to the container's width, each frame: full-width
// cells (one column) while there are at most `maxRows` children, cells of `halfSize` of the
// width (two columns at 0.5) once there are more. The cell height stays as set.
//
// The game does not place it: the templates size their grids themselves. Kept with its tests; mend
// it only once a template uses it.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class GridLayout;
struct RectTransform;

class FlexGrid : public Component {
public:
    /// The most children that still get full-width cells.
    std::int32_t maxRows = 4;
    /// The share of the width a cell gets when there are more children.
    float halfSize = 0.5f;
    /// The container's rectangle and its grid layout, looked up when created.
    RectTransform* rTransform = nullptr;
    Handle<GridLayout> grid;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tells
