/*
 * Computes a table of equal cells and writes the result into the children's RectTransforms.
 * Arrange collects the active children, optionally resizes its own element, then measures the
 * block with PreferredSize and places each child by its index. ColumnsInUse supplies the column
 * count to both, so measuring and placing agree.
 */
#include "engine/layout/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Element.h"
#include "engine/layout/Layout.h"

namespace tells {
namespace {
std::vector<Element*> ActiveChildren(const Element& e) {
    std::vector<Element*> out;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) {
        Element* c = e.Child(i);
        if (c->ActiveSelf() && !c->IsDestroying()) out.push_back(c);
    }
    return out;
}
}  // namespace

int GridLayout::ColumnsInUse() const {
    if (columnCount > 0) return columnCount;
    const float inner = Layout::Size(GetElement()).x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // A row of n cells has n - 1 gaps, so adding one gap to the width makes a plain division count
    // the cells: width 320, cells 100 and gap 10 give 330 / 110 = 3. The small addend stops float
    // rounding just below a whole number from costing a column.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayout::PreferredSize(int childCount) const {
    // Fewer children than columns narrow the block, so a short single row is aligned by its real
    // width.
    const int columns = std::clamp(childCount, 1, ColumnsInUse());
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = childCount <= 0 ? 0 : (childCount + columns - 1) / columns;
    const float width = columns * cellSize.x + (columns - 1) * spacing.x;
    const float height = rows <= 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

void GridLayout::Arrange() {
    const std::vector<Element*> children = ActiveChildren(GetElement());
    // Must come before the size is read, so that alignment uses the new height. It also runs with
    // no children, leaving just the padding.
    if (fitHeight) {
        GetElement().Rect().sizeDelta.y = PreferredSize(static_cast<int>(children.size())).y;
    }
    if (children.empty()) return;
    const Vec2 size = Layout::Size(GetElement());
    const int columns = ColumnsInUse();
    const Vec2 block = PreferredSize(static_cast<int>(children.size())) -
                       Vec2{padding.left + padding.right, padding.top + padding.bottom};
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    // Offsets of the block's top-left corner from the element's top-left corner.
    const float left =
        padding.left + (innerWidth - block.x) * AlignmentFraction(horizontalAlignment);
    // The fraction counts from the bottom but this offset runs down from the top, hence 1 -
    // fraction: with 100 units spare, Top adds 0 and Bottom 100.
    const float top =
        padding.top + (innerHeight - block.y) * (1 - AlignmentFraction(verticalAlignment));

    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float x = left + column * (cellSize.x + spacing.x);
        const float y = top + row * (cellSize.y + spacing.y);
        RectTransform& t = children[i]->Rect();
        t.anchorMin = {0, 1};
        t.anchorMax = {0, 1};
        t.sizeDelta = cellSize;
        // The child keeps its pivot, so it can still scale or turn about its own centre.
        t.anchoredPosition = {x + t.pivot.x * cellSize.x, -(y + (1 - t.pivot.y) * cellSize.y)};
    }
}

}  // namespace tells
