/*
 * Checks that a tap on the continue button reaches the active screen through the session, and that
 * the button's fill starts collapsed and is renewed when the category changes. The fixture opens a
 * probe screen at once, so there is something to count continues on before a button exists. Each
 * test then builds its own button on the scene's canvas and works it by taps, by Reset or by
 * raising the registry's event. The session and the registry are shared instances, and the button
 * is linked to them by no more than their calls and events.
 */
#include "core/ContinueButton.h"

#include <gtest/gtest.h>

#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/Button.h"
#include "engine/input/InputScene.h"
#include "screens/ScreenTestKit.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

class ContinueButtonTest : public ::testing::Test {
protected:
    // Opening a screen plays the OpenScreen sound, so the sound service is made first. The
    // immediate opening makes the screen active within the call, which is why it can be read on
    // the next line.
    ContinueButtonTest() {
        test::MakeSoundService(scene.ctx, {{"OpenScreen", 0.05f}}, 2);
        session.OpenScreen(test::ScreenTemplate("Current"), true);
        screen = dynamic_cast<test::ProbeScreen*>(session.ActiveScreen());
    }

    /// A continue button of 600 x 150 at the bottom of the canvas, with a fill of 600 x 150.
    ContinueButton& MakeButton(bool horizontal = false, bool dontContinue = false) {
        auto e = std::make_unique<Element>("ContinueButton");
        // With anchors and pivot at zero, the button spans 100 to 700 across and 100 to 250 up, so
        // Tap at (400, 175) hits its centre.
        e->Rect().anchorMin = e->Rect().anchorMax = e->Rect().pivot = {0, 0};
        e->Rect().anchoredPosition = {100, 100};
        e->Rect().sizeDelta = {600, 150};
        e->AddComponent<Image>();
        Element& fill = e->CreateChild("Fill");
        fill.Rect().sizeDelta = {600, 150};
        ContinueButton& button = e->AddComponent<ContinueButton>();
        button.mask = fill.GetHandle();
        // The renewed fill is made from this template after a category change, so it has the same
        // full size as the first one.
        button.maskTemplate = Template::Make("Fill", [](Element& root) {
            root.Rect().sizeDelta = {600, 150};
        });
        button.isHorizontal = horizontal;
        button.dontContinue = dontContinue;
        // The fields are set before the element joins the canvas, because the tests expect the
        // fill to be collapsed as soon as this method returns. Moving the unique_ptr hands over
        // ownership without moving the element, so `button` stays valid.
        scene.canvas->AddChild(std::move(e));
        return button;
    }
    void Tap() { scene.Tap({400, 175}); }

    test::InputScene scene;
    GameManager& session = *GameManager::Instance();
    test::ProbeScreen* screen = nullptr;
};

TEST_F(ContinueButtonTest, EveryTapAsksTheSessionToContinue) {
    ASSERT_NE(screen, nullptr);
    ContinueButton& button = MakeButton();
    LogCapture log;
    Tap();
    Tap();
    scene.ctx.StepFrames(1);
    EXPECT_EQ(screen->continues, 2) << "the screen itself makes sure it leaves once";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "it left once (for no next screen)";
    const Button* tap = button.GetElement().GetComponent<Button>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->pressedScale, 1) << "no press look";
}

TEST_F(ContinueButtonTest, AButtonThatDoesNotContinueDoesNothingWhenTapped) {
    MakeButton(false, true);
    Tap();
    EXPECT_EQ(screen->continues, 0);
    EXPECT_FALSE(screen->HasContinued());
}

TEST_F(ContinueButtonTest, TheFillStartsCollapsedInHeightOrInWidth) {
    ContinueButton& tall = MakeButton();
    EXPECT_EQ(tall.mask->Rect().sizeDelta, (Vec2{600, 0.01f}));
    ContinueButton& wide = MakeButton(true);
    EXPECT_EQ(wide.mask->Rect().sizeDelta, (Vec2{0.01f, 150}));

    // A partly filled state: Reset has to bring the height back to 0.01 from wherever it stands.
    tall.mask->Rect().sizeDelta.y = 80;
    tall.Reset();
    EXPECT_EQ(tall.mask->Rect().sizeDelta.y, 0.01f);
}

TEST_F(ContinueButtonTest, TheFillIsRenewedAfterEveryCategoryChange) {
    LogCapture log;  // the registry here has no categories, and says so when it starts
    QuestionMaster& registry = *QuestionMaster::Instance();
    ContinueButton& button = MakeButton();
    // Kept for comparison alone. The new fill is in place as soon as the event returns, while the
    // old one is expected to be gone only after a frame.
    Element* old = button.mask.Get();
    registry.OnPostCategoryChanged.Raise();
    Element* fresh = button.mask.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->Parent(), &button.GetElement());
    EXPECT_EQ(fresh->SiblingIndex(), 0) << "in the old one's place";
    EXPECT_EQ(fresh->Rect().sizeDelta.y, 0.01f) << "and collapsed";
    scene.ctx.StepFrames(1);
    EXPECT_EQ(button.GetElement().ChildCount(), 1u) << "the old fill is gone";

    button.GetElement().Destroy();
    scene.ctx.StepFrames(1);
    registry.OnPostCategoryChanged.Raise();  // the destroyed button no longer listens
}

}  // namespace
}  // namespace tells
