/*
 * Recomputes the grid's cell width each frame from the container's current width and child count,
 * so added or removed children need no notification; without a GridLayout found in Awake, Update
 * does nothing.
 */
#include "toolkit/layout/FlexGrid.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/layout/GridLayout.h"
#include "engine/layout/Layout.h"

namespace tells {

void FlexGrid::Awake() {
    rTransform = &GetElement().Rect();
    if (GridLayout* layout = GetElement().GetComponent<GridLayout>()) {
        grid = layout->GetHandle<GridLayout>();
    } else {
        Log::Warning("FlexGrid on {} has no grid layout beside it", GetElement().Path());
    }
}

void FlexGrid::Update() {
    GridLayout* layout = grid.Get();
    if (!layout) return;
    const auto children = static_cast<std::int64_t>(GetElement().ChildCount());
    const float width = Layout::Size(GetElement()).x;
    // At a width of 600 with the default settings, four children get cells of 600 and a fifth
    // brings them to 300.
    layout->cellSize.x = children > maxRows ? width * halfSize : width;
}

}  // namespace tells
