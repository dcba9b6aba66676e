#pragma once
// Places the active children of its element in a grid of equal cells, row by row from the top
// left, like a table of cards. Each child's anchors and pivot are set to the top-left of its
// parent and its size to `cellSize`; the block of cells is aligned inside the padded rectangle.
//
// It arranges in LateUpdate (after everything moved this frame, before drawing); Arrange()
// places the children at once. With `fitHeight` the element's own height follows the block
// of cells, for a grid that scrolls inside a window (its vertical anchors must meet).

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/layout/Alignment.h"

namespace tells {

class GridLayout : public Component {
public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// Cells per row; 0 or less fits as many as the padded width holds (at least one).
    int columnCount = 0;
    Padding padding;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    /// The element is made as tall as its active children's block of cells (padding included).
    bool fitHeight = false;

    void Arrange();
    /// The columns used for the current width and settings.
    int ColumnsInUse() const;
    /// The width and height of the whole block of cells for `childCount` children (padding
    /// included), for containers that size themselves to the grid.
    Vec2 PreferredSize(int childCount) const;

protected:
    void LateUpdate() override { Arrange(); }
    void OnEnable() override { Arrange(); }
};

}  // namespace tells
