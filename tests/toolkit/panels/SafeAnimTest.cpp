// The safe-area panel on the default 1080 x 1920 screen with a notch inset, frames stepped.
#include "toolkit/panels/SafeAnim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Element.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/layout/SafeAreaFitter.h"
#include "support/TestContext.h"

namespace tells {
namespace {

constexpr float kW = 1080;
constexpr float kH = 1920;

class SafeAnimTest : public ::testing::Test {
protected:
    SafeAnim& MakePanel(bool safe, bool minX = true) {
        // Built apart and then attached, as a template's copy is, so that the settings are in
        // place when the panel comes alive.
        auto e = std::make_unique<Element>("SafePanel");
        e->Rect().anchorMin = {0, 0};
        e->Rect().anchorMax = {1, 1};
        auto& anim = e->AddComponent<SafeAnim>();
        anim.safe = safe;
        anim.minX = minX;
        anim.time = 0.2f;
        panel = &ctx.Ui().Root().AddChild(std::move(e));
        return anim;
    }
    void SetInsets(float left, float top, float right, float bottom) {
        Display::Current().SetSafeAreaInsets({left, top, right, bottom});
    }

    test::TestContext ctx;
    Element* panel = nullptr;
};

TEST_F(SafeAnimTest, FitsTheSafeAreaFromTheStartAndKeepsClearedEdgesAtTheScreen) {
    struct Case {
        bool minX;
        float expectedLeft;
    };
    SetInsets(100, 80, 0, 40);
    for (const Case& c : {Case{true, 100 / kW}, Case{false, 0}}) {
        SCOPED_TRACE(c.minX);
        SafeAnim& anim = MakePanel(true, c.minX);
        ctx.StepFrames(1);
        EXPECT_FLOAT_EQ(anim.alpha, 1);
        EXPECT_NEAR(panel->Rect().anchorMin.x, c.expectedLeft, 1e-5);
        EXPECT_NEAR(panel->Rect().anchorMin.y, 40 / kH, 1e-5);
        EXPECT_NEAR(panel->Rect().anchorMax.x, 1, 1e-5);
        EXPECT_NEAR(panel->Rect().anchorMax.y, (kH - 80) / kH, 1e-5);
    }
}

TEST_F(SafeAnimTest, ClearingSafeEasesOutAndSettingItAgainReadsTheAreaAfresh) {
    SetInsets(0, 120, 0, 0);
    SafeAnim& anim = MakePanel(true);
    ctx.StepFrames(1);
    const float top = (kH - 120) / kH;
    EXPECT_NEAR(panel->Rect().anchorMax.y, top, 1e-5);

    anim.MakeSafe(false);
    ctx.StepFrames(3);
    const float partway = panel->Rect().anchorMax.y;
    EXPECT_GT(partway, top);  // moving, not jumping
    EXPECT_LT(partway, 1);
    ctx.StepSeconds(2);
    EXPECT_NEAR(anim.alpha, 0, 1e-3);
    EXPECT_NEAR(panel->Rect().anchorMax.y, 1, 1e-4);

    // The notch moved meanwhile (the device turned): the new area is read when it fits again.
    SetInsets(0, 0, 0, 200);
    anim.MakeSafe(true);
    ctx.StepSeconds(2);
    EXPECT_NEAR(anim.alpha, 1, 1e-3);
    EXPECT_NEAR(panel->Rect().anchorMin.y, 200 / kH, 1e-4);
    EXPECT_NEAR(panel->Rect().anchorMax.y, 1, 1e-4);
}

TEST_F(SafeAnimTest, AFullScreenPanelStaysPutUntilAskedToFit) {
    SetInsets(60, 0, 60, 0);
    SafeAnim& anim = MakePanel(false);
    ctx.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(anim.alpha, 0);
    EXPECT_FLOAT_EQ(panel->Rect().anchorMin.x, 0);  // the template's own anchors
    anim.MakeSafe(true);
    ctx.StepSeconds(2);
    EXPECT_NEAR(panel->Rect().anchorMin.x, 60 / kW, 1e-4);
    EXPECT_NEAR(panel->Rect().anchorMax.x, (kW - 60) / kW, 1e-4);
}

// The screens hang from a canvas child that already keeps to the safe area; a panel there
// must not take the insets off a second time.
TEST_F(SafeAnimTest, APanelInsideTheSafeAreaCountsTheInsetsOnce) {
    SetInsets(0, 80, 0, 40);
    Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    Element& safeArea = canvas.CreateChild("SafeArea");
    safeArea.AddComponent<SafeAreaFitter>();
    ctx.StepFrames(1);

    auto e = std::make_unique<Element>("SafePanel");
    e->Rect().anchorMin = {0, 0};
    e->Rect().anchorMax = {1, 1};
    e->Rect().sizeDelta = {0, 0};
    SafeAnim& anim = e->AddComponent<SafeAnim>();
    anim.time = 0.2f;
    Element& safePanel = safeArea.AddChild(std::move(e));
    ctx.StepFrames(1);
    Rect r = Layout::WorldRect(safePanel);
    EXPECT_NEAR(r.YMax(), kH - 80, 0.5) << "the top inset once, not twice";
    EXPECT_NEAR(r.y, 40, 0.5);
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.XMax(), kW, 0.5);

    // Full screen means the whole screen, beyond the parent's safe area.
    anim.MakeSafe(false);
    ctx.StepSeconds(2);
    r = Layout::WorldRect(safePanel);
    EXPECT_NEAR(r.y, 0, 0.5);
    EXPECT_NEAR(r.YMax(), kH, 0.5);

    anim.MakeSafe(true);
    ctx.StepSeconds(2);
    r = Layout::WorldRect(safePanel);
    EXPECT_NEAR(r.YMax(), kH - 80, 0.5);
    EXPECT_NEAR(r.y, 40, 0.5);
}

}  // namespace
}  // namespace tells
