/*
 * Checks how Layout turns anchors, pivot, position and size into rectangles, and how points
 * convert between screen pixels, canvas units and an element's own space. The first tests call
 * Layout::Place on bare transforms. The fixture's tests build elements under a canvas shown at
 * half its reference size, so that mixing up pixels and units shows as a factor of two. The last
 * ones cover Display itself and elements without a canvas. Results are read straight after the
 * tree changes: no test here steps a frame.
 */
#include "engine/layout/Layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/layout/SafeAreaFitter.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Compares with a small absolute tolerance, since rotation and scaling do not give exact floats.
// The label names the failing row when a table of cases is checked.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

struct PlaceCase {
    const char* name;
    RectTransform transform;
    Rect expected;  // in the parent's units
};

// Scale and rotation keep their defaults; tests that need them set them afterwards.
RectTransform Make(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    RectTransform t;
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = sizeDelta;
    return t;
}

TEST(LayoutPlaceTest, AnchorsPivotsPositionsAndStretchPlaceTheRectangle) {
    const Rect parent{0, 0, 1000, 2000};
    // A point anchor gives the place of the pivot, so the first case starts at 500 - 100 and 1000
    // - 50. Where the anchors differ, sizeDelta is added to the span between them: 1000 - 128 =
    // 872, with the centred pivot leaving 64 on either side.
    const PlaceCase cases[] = {
        {"centred point anchor",
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
         {400, 950, 200, 100}},
        {"moved by the anchored position",
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}),
         {430, 910, 200, 100}},
        {"top-left anchor, top-left pivot",
         Make({0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}),
         {10, 1880, 200, 100}},
        {"bottom-right anchor, pivot at the right",
         Make({1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}),
         {800, 0, 200, 100}},
        {"full stretch", Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {0, 0, 1000, 2000}},
        {"stretch with margins",
         Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-128, -96}),
         {64, 48, 872, 1904}},
        {"horizontal stretch at the bottom",
         Make({0, 0}, {1, 0}, {0.5f, 0}, {0, 64}, {-128, 150}),
         {64, 64, 872, 150}},
        {"stretch shifted, pivot off-centre",
         Make({0, 0}, {1, 1}, {0, 0}, {10, 20}, {0, 0}),
         {10, 20, 1000, 2000}},
    };
    for (const auto& c : cases) {
        const Layout::Placement p = Layout::Place(c.transform, parent);
        // The placed rectangle is in the element's own space, with the pivot at zero, so its
        // corner has to go through toParent first. The size can be compared as it is because no
        // case scales or rotates.
        const Vec2 bottomLeft = p.toParent.Apply({p.rect.x, p.rect.y});
        ExpectRect({bottomLeft.x, bottomLeft.y, p.rect.width, p.rect.height}, c.expected, c.name);
    }
}

TEST(LayoutPlaceTest, ThePivotIsTheLocalOrigin) {
    const Layout::Placement p = Layout::Place(
        Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {200, 100}), {0, 0, 1000, 1000});
    // A pivot at a quarter of the width and the full height leaves 50 of the 200 units to its left
    // and all 100 below it.
    ExpectRect(p.rect, {-50, -100, 200, 100});
    const Vec2 origin = p.toParent.Apply({0, 0});
    EXPECT_FLOAT_EQ(origin.x, 500);
    EXPECT_FLOAT_EQ(origin.y, 500);
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display::Of(ctx.Ui()).SetSize(540, 960);
        canvasElement = &ctx.Ui().Root().CreateChild("Canvas");
        canvas = &canvasElement->AddComponent<Canvas>();
        CanvasScaler& scaler = canvasElement->AddComponent<CanvasScaler>();
        // Both 540 / 1080 and 960 / 1920 are 0.5, so the scale is 0.5 whatever the blend between
        // width and height.
        scaler.referenceResolution = {1080, 1920};
    }

    Element& Child(Element& parent, const RectTransform& t, const char* name = "Child") {
        Element& e = parent.CreateChild(name);
        // Replaces the whole transform, so scale and rotation are reset along with the anchors.
        e.Rect() = t;
        return e;
    }

    test::TestContext ctx;
    Element* canvasElement = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, ACanvasCoversTheScreenInReferenceUnits) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1920);
    ExpectRect(Layout::WorldRect(*canvasElement), {0, 0, 1080, 1920});
    EXPECT_EQ(Layout::CanvasOf(*canvasElement), canvas);
}

TEST_F(LayoutTest, NestedElementsAddUpInCanvasUnits) {
    Element& card =
        Child(*canvasElement, Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-128, -400}), "Card");
    Element& button =
        Child(card, Make({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 48}, {360, 150}), "Button");
    // The card is 1080 - 128 by 1920 - 400 with its margins split evenly. The button hangs from
    // the middle of the card's bottom edge, at x = 64 + 476 = 540, and 48 above it: 200 + 48 =
    // 248.
    ExpectRect(Layout::WorldRect(card), {64, 200, 952, 1520});
    ExpectRect(Layout::WorldRect(button), {540 - 180, 248, 360, 150});
    EXPECT_EQ(Layout::CanvasOf(button), canvas);
}

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivot) {
    Element& box =
        Child(*canvasElement, Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}));
    box.Rect().localScale = {2, 2};
    ExpectRect(Layout::WorldRect(box), {540 - 200, 960 - 100, 400, 200});

    box.Rect().localScale = {1, 1};
    box.Rect().rotation = 90;
    // WorldRect gives the upright bounding box, so a quarter turn swaps width and height around
    // the same centre.
    ExpectRect(Layout::WorldRect(box), {540 - 50, 960 - 100, 100, 200});
    // Counter-clockwise: the local right edge now points up.
    const auto corners = Layout::CanvasCorners(box);
    // This corner is at (100, -50) from the pivot; turned by 90 degrees it is at (50, 100), which
    // added to the centre (540, 960) gives (590, 1060).
    EXPECT_NEAR(corners[1].x, 590, 1e-3);  // bottom-right corner
    EXPECT_NEAR(corners[1].y, 1060, 1e-3);
}

TEST_F(LayoutTest, HitTestingFollowsTheTurnedRectangleNotItsBoundingBox) {
    Element& box =
        Child(*canvasElement, Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}));
    box.Rect().rotation = 45;
    const Rect bounds = Layout::WorldRect(box);
    EXPECT_TRUE(Layout::ContainsCanvasPoint(box, {540, 960}));
    EXPECT_TRUE(bounds.Contains({bounds.x + 2, bounds.y + 2}));
    // The turned square touches its bounding box only at the middle of each side, so a point just
    // inside the box's corner lies outside the square.
    EXPECT_FALSE(Layout::ContainsCanvasPoint(box, {bounds.x + 2, bounds.y + 2}));
    EXPECT_TRUE(Layout::ContainsCanvasPoint(box, {540, 960 + 140}));  // the top corner reaches 1101
}

TEST_F(LayoutTest, AnElementScaledToNothingCatchesNoPointer) {
    Element& box =
        Child(*canvasElement, Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}));
    box.Rect().localScale = {0, 0};
    // The point tested is the pivot itself, the one place a box of no size still covers. A zero
    // scale cannot be inverted, so the conversion below must still give finite numbers instead of
    // dividing by zero.
    EXPECT_FALSE(Layout::ContainsCanvasPoint(box, {540, 960}));
    const Vec2 local = Layout::ScreenToLocal(box, {270, 480});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

TEST_F(LayoutTest, ScreenPixelsMapToCanvasUnitsWithYUp) {
    // Screen pixels count down from the top left, canvas units up from the bottom left, so the
    // first pixel row maps to the full height of 1920.
    const Vec2 topLeft = Layout::ScreenToCanvas(*canvas, {0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1920);
    const Vec2 bottomRight = Layout::ScreenToCanvas(*canvas, {540, 960});
    EXPECT_FLOAT_EQ(bottomRight.x, 1080);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    const Vec2 back = Layout::CanvasToScreen(*canvas, {100, 200});
    EXPECT_FLOAT_EQ(back.x, 50);
    // 200 units up are 100 pixels at a scale of 0.5, taken from the bottom edge at 960.
    EXPECT_FLOAT_EQ(back.y, 960 - 100);

    Element& button = Child(*canvasElement, Make({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100}));
    EXPECT_TRUE(Layout::ContainsScreenPoint(button, {10, 10}));
    EXPECT_FALSE(Layout::ContainsScreenPoint(button, {10, 60}));  // 120 units down
    // Pixel (50, 25) is 100 units right of and 50 below the top-left corner. The pivot sits in
    // that corner, so the local y is negative.
    const Vec2 local = Layout::ScreenToLocal(button, {50, 25});
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, -50, 1e-3);
}

TEST_F(LayoutTest, TheSafeAreaIsInCanvasUnitsAndAFitterCoversIt) {
    // A notched phone: 88 pixels at the top, 68 at the bottom, on a 540 x 960 screen at 0.5.
    Display::Of(ctx.Ui()).SetSafeAreaInsets({0, 88, 0, 68});
    // Insets are doubled from pixels to units: 68 becomes 136 at the bottom, where the rectangle
    // starts, and 88 becomes 176 at the top.
    ExpectRect(canvas->SafeArea(), {0, 136, 1080, 1920 - 176 - 136});

    Element& safe =
        Child(*canvasElement, Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "SafeArea");
    safe.AddComponent<SafeAreaFitter>();
    ExpectRect(Layout::WorldRect(safe), canvas->SafeArea());
}

TEST_F(LayoutTest, ANestedCanvasIsLaidOutInsideTheOuterOne) {
    Element& panel =
        Child(*canvasElement, Make({0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}), "Panel");
    panel.AddComponent<Canvas>();
    Element& inner = Child(panel, Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Inner");
    // The outer canvas is the answer even though the panel has a Canvas of its own. The panel is
    // laid out like any other child, as half the outer canvas in each direction.
    EXPECT_EQ(Layout::CanvasOf(inner), canvas);
    ExpectRect(Layout::WorldRect(inner), {0, 0, 540, 960});
}

TEST(ScreenTest, IgnoresAnEmptySizeAndClampsInsets) {
    test::TestContext ctx;
    Display& screen = Display::Of(ctx.Ui());
    EXPECT_EQ(&Display::Current(), &screen);
    int changes = 0;
    Subscription s = screen.OnChanged.Subscribe([&] { ++changes; });
    screen.SetSize(720, 1280);
    screen.SetSize(0, 0);  // a minimised window
    EXPECT_EQ(screen.Width(), 720);
    EXPECT_EQ(screen.Height(), 1280);
    screen.SetSafeAreaInsets({-5, 40, 0, 900});
    screen.SetSafeAreaInsets({-5, 40, 0, 900});
    // Only the 720 x 1280 size and the first insets count as changes; the empty size and the
    // repeated insets notify nobody.
    EXPECT_EQ(changes, 2);
    const Rect safe = screen.SafeArea();
    // The negative left inset counts as 0, and the height left is 1280 - 40 - 900 = 340.
    EXPECT_FLOAT_EQ(safe.x, 0);
    EXPECT_FLOAT_EQ(safe.y, 900);
    EXPECT_FLOAT_EQ(safe.height, 340);
}

TEST(ScreenTest, ElementsOutsideACanvasUseScreenPixels) {
    test::TestContext ctx;
    Display::Of(ctx.Ui()).SetSize(400, 800);
    Element& loose = ctx.Ui().Root().CreateChild("Loose");
    loose.Rect().anchorMin = {0, 0};
    loose.Rect().anchorMax = {1, 1};
    loose.Rect().sizeDelta = {0, 0};
    EXPECT_EQ(Layout::CanvasOf(loose), nullptr);
    ExpectRect(Layout::WorldRect(loose), {0, 0, 400, 800});
    // Pixel row 1 is near the top, so this also checks that y is flipped when there is no canvas
    // to convert with.
    EXPECT_TRUE(Layout::ContainsScreenPoint(loose, {399, 1}));
}

}  // namespace
}  // namespace tells
