/*
 * Checks where GridLayout puts the children of an element and how high it makes that element. The
 * canvas has no scaler, so one canvas unit is one pixel of the 1080 x 1920 display. Tests of
 * placement add the grid, set its fields, add cells and step a frame before they read rectangles
 * back through Layout. Those rectangles have y growing upwards, so lower rows have smaller y
 * values.
 */
#include "engine/layout/GridLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display::Of(ctx.Ui()).SetSize(1080, 1920);
        Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        container = &canvas.CreateChild("Grid");
        // With both anchors and the pivot in the canvas's bottom-left corner, the position is the
        // container's own bottom-left corner and sizeDelta its full size: x from 100 to 740, y
        // from 200 to 1200.
        container->Rect().anchorMin = {0, 0};
        container->Rect().anchorMax = {0, 0};
        container->Rect().pivot = {0, 0};
        container->Rect().anchoredPosition = {100, 200};
        container->Rect().sizeDelta = {640, 1000};
    }

    std::vector<Element*> AddCells(int count) {
        std::vector<Element*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(&container->CreateChild("Cell" + std::to_string(i)));
        return out;
    }

    test::TestContext ctx;
    // Set in SetUp and owned by the tree inside ctx, like the cells that AddCells returns.
    Element* container = nullptr;
};

TEST_F(GridLayoutTest, FillsRowsFromTheTopLeft) {
    GridLayout& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {200, 100};
    grid.spacing = {10, 20};
    grid.columnCount = 3;
    auto cells = AddCells(7);
    ctx.StepFrames(1);

    // The container's top edge. A rectangle's y is its bottom edge, so the first row starts at
    // 1200 - 100 = 1100 and each further row lies 100 + 20 lower.
    const float top = 200 + 1000;
    const Rect expected[] = {
        {100, top - 100, 200, 100}, {310, top - 100, 200, 100}, {520, top - 100, 200, 100},
        {100, top - 220, 200, 100}, {310, top - 220, 200, 100}, {520, top - 220, 200, 100},
        {100, top - 340, 200, 100},
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Layout::WorldRect(*cells[i]), expected[i]) << "cell " << i;
    }
    // Seven cells in three columns need three rows: 3 * 200 + 2 * 10 = 620 wide and 3 * 100 + 2 *
    // 20 = 340 high.
    EXPECT_EQ(grid.PreferredSize(7), (Vec2{620, 340}));
}

TEST_F(GridLayoutTest, WithoutAColumnCountFitsAsManyAsTheWidthHolds) {
    GridLayout& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {200, 100};
    grid.spacing = {20, 0};
    grid.padding.left = 10;
    EXPECT_EQ(grid.ColumnsInUse(), 2);  // 10 + 200 + 20 + 200 + 20 + 200 = 650 > 640
    grid.padding.left = 0;
    EXPECT_EQ(grid.ColumnsInUse(), 3);  // exactly 640
    grid.cellSize = {2000, 100};
    EXPECT_EQ(grid.ColumnsInUse(), 1);  // always at least one
}

TEST_F(GridLayoutTest, SkipsInactiveChildrenAndCentresTheBlock) {
    GridLayout& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {200, 100};
    grid.columnCount = 2;
    grid.horizontalAlignment = HorizontalAlignment::Center;
    grid.verticalAlignment = VerticalAlignment::Middle;
    auto cells = AddCells(3);
    cells[1]->SetActive(false);
    cells[0]->Rect().pivot = {0.5f, 0.5f};  // children keep their pivots
    ctx.StepFrames(1);

    // Two visible cells in one row of 400 x 100 centred in 640 x 1000.
    EXPECT_EQ(Layout::WorldRect(*cells[0]), (Rect{100 + 120, 200 + 450, 200, 100}));
    // The free space of 240 x 900 is halved into offsets of 120 and 450. The inactive cell leaves
    // no gap, so this one takes the second column, 200 further right.
    EXPECT_EQ(Layout::WorldRect(*cells[2]), (Rect{100 + 320, 200 + 450, 200, 100}));
    EXPECT_EQ(cells[0]->Rect().pivot, (Vec2{0.5f, 0.5f}));
}

TEST_F(GridLayoutTest, PlacesCellsAddedAfterItStarted) {
    GridLayout& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {300, 50};
    grid.columnCount = 2;
    // The grid goes through a frame with no children first, so the cells below must be picked up
    // by a later layout.
    ctx.StepFrames(1);
    auto cells = AddCells(3);
    ctx.StepFrames(1);
    EXPECT_EQ(Layout::WorldRect(*cells[2]), (Rect{100, 1200 - 100, 300, 50}));
}

TEST_F(GridLayoutTest, AGridThatFitsItsHeightGrowsAndShrinksWithItsCells) {
    GridLayout& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {300, 100};
    grid.spacing = {0, 20};
    grid.columnCount = 2;
    grid.padding.top = 5;
    grid.fitHeight = true;
    auto cells = AddCells(5);
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Layout::Size(*container).y, 5 + 3 * 100 + 2 * 20) << "three rows";
    // Four active cells fill two rows exactly, which leaves one gap of 20 between them.
    cells[4]->SetActive(false);
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Layout::Size(*container).y, 5 + 2 * 100 + 20);
    for (Element* cell : cells) cell->SetActive(false);
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Layout::Size(*container).y, 5) << "nothing but the padding";
}

}  // namespace
}  // namespace tells
