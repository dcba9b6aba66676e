/*
 * Checks a group of small layout components and helpers: scaling by screen shape, grid cells that
 * narrow, sides that follow each other, and buttons that move or swap faces. Each test builds a
 * small tree under the context's root and then reads the resulting fields. Elements are mostly
 * assembled while detached and added when configured, so the components go live with their final
 * settings. Where a result depends on layout or input, a frame is stepped before it is read.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/draw/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/layout/GridLayout.h"
#include "support/TestContext.h"
#include "toolkit/layout/AspectFixer.h"
#include "toolkit/layout/ButtonAnim.h"
#include "toolkit/layout/CanvasUtil.h"
#include "toolkit/layout/FlexGrid.h"
#include "toolkit/layout/RectMatchDimension.h"
#include "toolkit/layout/SelectableButton.h"

namespace tells {
namespace {

class LayoutHelpersTest : public ::testing::Test {
protected:
    // Called before a canvas is built in these tests, or followed by a frame, so that the new size
    // is taken up.
    void SetScreen(int width, int height) { Display::Of(ctx.Ui()).SetSize(width, height); }

    /// A live canvas with a 1080 x 1920 scaler, and optionally an AspectFixer beside it.
    Element& ScaledCanvas(bool fixer) {
        // Built detached, so that the scaler has its reference resolution before the fixer goes to
        // work. The first fixer test reads the blend right after this call, without stepping a
        // frame.
        auto e = std::make_unique<Element>("Canvas");
        e->AddComponent<Canvas>();
        e->AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        if (fixer) e->AddComponent<AspectFixer>();
        return ctx.Ui().Root().AddChild(std::move(e));
    }

    test::TestContext ctx;
};

TEST_F(LayoutHelpersTest, AspectFixerBlendsFromWidthToHeightWithTheScreensShape) {
    struct Case {
        int width;
        int height;
        float blend;
    };
    // The aspects are 0.5625, 0.45, 0.75 and about 1.78. The expected blends fit a straight line
    // from 0 at aspect 0.5 to 1 at 0.75, held at those ends outside it: (0.5625 - 0.5) / 0.25 =
    // 0.25.
    for (const Case c :
         {Case{1080, 1920, 0.25f}, Case{1080, 2400, 0}, Case{1536, 2048, 1}, Case{1920, 1080, 1}}) {
        SetScreen(c.width, c.height);
        LogCapture log;
        Element& canvas = ScaledCanvas(true);
        EXPECT_FLOAT_EQ(canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight, c.blend)
            << c.width << "x" << c.height;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Aspect is "));
        // Removed and stepped away, so that the next size starts without the old canvas.
        canvas.Destroy();
        ctx.StepFrames(1);
    }
    SetScreen(1080, 1920);
    LogCapture log;
    ScaledCanvas(true);
    EXPECT_TRUE(log.Contains("Aspect is 0.5625"));
}

TEST_F(LayoutHelpersTest, AspectFixerFollowsAScreenTurnedOnItsSide) {
    // Half of 1080 x 1920 in both directions: the blend stays 0.25 because only the shape counts.
    SetScreen(540, 960);
    Element& canvas = ScaledCanvas(true);
    const CanvasScaler& scaler = *canvas.GetComponent<CanvasScaler>();
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.25f);
    // Started after the first blend was set, so the line logged for it is not counted below.
    LogCapture log;
    SetScreen(1280, 800);  // the window resized, or the phone turned
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1) << "landscape matches the height";
    EXPECT_TRUE(log.Contains("Aspect is 1.6"));
    // Frames without a change of size must not log again.
    ctx.StepFrames(3);
    EXPECT_EQ(log.Lines().size(), 1u) << "logged once per change";
}

TEST_F(LayoutHelpersTest, TheWidthAndHeightScalesCompareTheScreenWithTheReferenceShape) {
    struct Case {
        int width;
        int height;
        float widthScale;
        float heightScale;
    };
    // The width scale is the screen's aspect over the reference aspect, and the height scale is
    // its inverse. For 1080 x 2340 that is 0.4615 / 0.5625 = 0.8205, and 1 / 0.8205 = 1.2187.
    for (const Case c : {Case{1080, 2340, 0.8205f, 1.2187f}, Case{1080, 1920, 1, 1},
                         Case{1536, 2048, 1.3333f, 0.75f}}) {
        SetScreen(c.width, c.height);
        Element& canvas = ScaledCanvas(false);
        // The probe sits two levels below the canvas, so the helper has to look further up than
        // the direct parent.
        Element& entry = canvas.CreateChild("Row").CreateChild("Entry");
        Component& probe = entry.AddComponent<Image>();
        // 1080 / 1920, taken from the scaler's reference and therefore the same for every screen
        // size in the table.
        EXPECT_FLOAT_EQ(CanvasUtil::GetReferenceAspectRatio(probe), 0.5625f);
        EXPECT_NEAR(CanvasUtil::GetWidthScale(probe), c.widthScale, 1e-4f)
            << c.width << "x" << c.height;
        EXPECT_NEAR(CanvasUtil::GetHeightScale(probe), c.heightScale, 1e-4f)
            << c.width << "x" << c.height;
        canvas.Destroy();
        ctx.StepFrames(1);
    }
}

TEST_F(LayoutHelpersTest, FlexGridHalvesItsCellsOnceThereAreMoreChildrenThanRows) {
    Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    auto e = std::make_unique<Element>("Grid");
    e->Rect().sizeDelta = {800, 1200};
    GridLayout& grid = e->AddComponent<GridLayout>();
    // The width of 10 is there to be replaced, while the height of 150 must survive.
    grid.cellSize = {10, 150};
    FlexGrid& flex = e->AddComponent<FlexGrid>();
    flex.maxRows = 4;
    flex.halfSize = 0.5f;
    Element& container = canvas.AddChild(std::move(e));
    for (int n = 1; n <= 6; ++n) {
        container.CreateChild("Cell" + std::to_string(n));
        // A frame after each new child gives the grid the chance to react to the new count.
        ctx.StepFrames(1);
        // Up to four children the cell takes the full 800. From the fifth on it is 800 * 0.5 =
        // 400.
        EXPECT_EQ(grid.cellSize, (Vec2{n > 4 ? 400.0f : 800.0f, 150})) << n << " children";
    }
}

TEST_F(LayoutHelpersTest, RectMatchDimensionMakesTheOtherSideFollow) {
    Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    auto wide = std::make_unique<Element>("FollowsWidth");
    wide->Rect().anchorMin = {0, 0};
    wide->Rect().anchorMax = {0.5f, 0};  // 540 wide from its anchors alone
    // The size delta says 0 for the width, so the component has to use the width worked out from
    // the anchors.
    wide->Rect().sizeDelta = {0, 10};
    wide->AddComponent<RectMatchDimension>().followSide = RectMatchDimension::Side::width;
    auto tall = std::make_unique<Element>("FollowsHeight");
    tall->Rect().sizeDelta = {10, 333};
    tall->AddComponent<RectMatchDimension>().followSide = RectMatchDimension::Side::height;
    Element& w = canvas.AddChild(std::move(wide));
    Element& h = canvas.AddChild(std::move(tall));
    ctx.StepFrames(1);
    // followSide names the side that is read; the other one is written. The height becomes 540 and
    // the width entry keeps its 0.
    EXPECT_EQ(w.Rect().sizeDelta, (Vec2{0, 540}));
    // Here the height of 333 is read, and the width changes from 10 to match.
    EXPECT_EQ(h.Rect().sizeDelta, (Vec2{333, 333}));
}

TEST_F(LayoutHelpersTest, ButtonAnimNudgesItsTargetOncePerPressUntilTheRelease) {
    Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    auto e = std::make_unique<Element>("Button");
    e->Rect().anchoredPosition = {10, 20};
    e->Rect().sizeDelta = {300, 150};
    e->AddComponent<Image>();
    Element& graphic = e->CreateChild("Graphic");
    // A start away from zero shows that the offset is added to the position and does not replace
    // it.
    graphic.Rect().anchoredPosition = {1, 2};
    ButtonAnim& anim = e->AddComponent<ButtonAnim>();
    anim.offset = {0, -12};
    anim.target = graphic.GetHandle();
    canvas.AddChild(std::move(e));
    ctx.StepFrames(1);

    InputSystem& input = InputSystem::Of(ctx.Ui());
    // The button lies 10 right of and 20 above the middle of a 1080 x 1920 window. Its own y
    // points up, hence the minus.
    const Vec2 centre{540 + 10, 960 - 20};  // window pixels, y down
    input.PointerDown(centre);
    ctx.StepFrames(1);
    // 2 - 12 = -10, with x unchanged.
    EXPECT_EQ(graphic.Rect().anchoredPosition, (Vec2{1, -10}));
    // A second press whose release was lost moves nothing more.
    input.PointerDown(centre);
    ctx.StepFrames(1);
    // Puts a repeated press to the component itself, whatever the input system made of the second
    // pointer event.
    anim.OnPointerDown({});
    EXPECT_EQ(graphic.Rect().anchoredPosition, (Vec2{1, -10}));
    input.PointerUp(centre);
    ctx.StepFrames(1);
    // The offset is taken back once, although several presses came before.
    EXPECT_EQ(graphic.Rect().anchoredPosition, (Vec2{1, 2}));
    anim.OnPointerUp({});
    EXPECT_EQ(graphic.Rect().anchoredPosition, (Vec2{1, 2}))
        << "a release without a press takes nothing away";
}

TEST_F(LayoutHelpersTest, ButtonAnimMovesItsOwnElementWithoutATarget) {
    auto e = std::make_unique<Element>("Button");
    ButtonAnim& anim = e->AddComponent<ButtonAnim>();
    // No target is set, so the offset must land on the element that holds the component.
    anim.offset = {4, -8};
    Element& button = ctx.Ui().Root().AddChild(std::move(e));
    ctx.StepFrames(1);
    anim.OnPointerDown({});
    EXPECT_EQ(button.Rect().anchoredPosition, (Vec2{4, -8}));
    anim.OnPointerUp({});
    EXPECT_EQ(button.Rect().anchoredPosition, (Vec2{0, 0}));
}

TEST_F(LayoutHelpersTest, SelectableButtonShowsExactlyOneFace) {
    Element& button = ctx.Ui().Root().CreateChild("Selectable");
    Element& on = button.CreateChild("Selected");
    Element& off = button.CreateChild("Unselected");
    auto& selectable = button.AddComponent<SelectableButton>();
    selectable.selected = on.GetHandle();
    selectable.unselected = off.GetHandle();
    // The sequence covers a switch in each direction, and both faces are checked each time so that
    // they never show or hide together.
    for (bool state : {true, false, true}) {
        selectable.SetSelected(state);
        EXPECT_EQ(on.ActiveSelf(), state);
        EXPECT_EQ(off.ActiveSelf(), !state);
    }
}

}  // namespace
}  // namespace tells
