/*
 * Checks the continue button that a screen receives when it asks for one. A probe screen is opened
 * through the session, its button is followed from below the screen to its resting place, and a
 * tap there must reach the screen's continue handler and send the button out again. The templates
 * have to be assembled before the screen opens.
 */
#include "assembly/ScreenTemplates.h"

#include <gtest/gtest.h>

#include "assembly/Motion.h"
#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/input/InputScene.h"
#include "engine/layout/Layout.h"
#include "screens/ScreenTestKit.h"
#include "toolkit/sound/SoundTestService.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

class ContinueButtonTemplateTest : public ::testing::Test {
protected:
    ContinueButtonTemplateTest() {
        test::MakeSoundService(
            scene.ctx, {{"OpenScreen", 0.05f}, {"TapButtonDown", 0.05f}, {"TapButtonUp", 0.05f}},
            4);
        AssembleScreenObjects(*ScreenObjects::Instance());
    }
    test::InputScene scene;
};

TEST_F(ContinueButtonTemplateTest,
       AScreenThatShowsTheButtonGetsOneThatRisesInAfterItsContentAndContinues) {
    const TemplateRef first = test::ScreenTemplate("First", {}, [](test::ProbeScreen& s) {
        s.showContinueButton = true;
        // Anchors at both corners and no extra size stretch the screen over its parent, so the
        // button's margins are measured from the full canvas.
        s.GetElement().Rect().anchorMin = {0, 0};
        s.GetElement().Rect().anchorMax = {1, 1};
        s.GetElement().Rect().sizeDelta = {0, 0};
    });
    GameManager& session = *GameManager::Instance();
    session.screenParent = scene.canvas->GetHandle();
    session.OpenScreen(first, true);
    auto* screen = dynamic_cast<test::ProbeScreen*>(session.ActiveScreen());
    ASSERT_NE(screen, nullptr);

    Element* button = screen->ContinueButtonObject();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<ContinueButton>(), nullptr);
    ContinueButton& cont = *button->GetComponent<ContinueButton>();
    ASSERT_NE(cont.mask.Get(), nullptr);
    EXPECT_FLOAT_EQ(cont.mask->Rect().sizeDelta.y, 0.01f) << "the fill stays collapsed";

    const Rect start = Layout::WorldRect(*button);
    EXPECT_LT(start.YMax(), 0) << "it waits below the screen";
    // Waits out the delay and the rise, plus a small margin, so the position is read at rest.
    scene.ctx.StepSeconds(Motion::kContinueButtonDelay + Motion::kInTime + 0.05f);
    const Rect placed = Layout::WorldRect(*button);
    EXPECT_FLOAT_EQ(placed.x, 64);
    // 64 units stay free on either side: 1080 - 128 = 952.
    EXPECT_FLOAT_EQ(placed.width, 1080 - 2 * 64);
    EXPECT_FLOAT_EQ(placed.y, 48);

    scene.Tap(placed.Center());
    EXPECT_EQ(screen->continues, 1);
    EXPECT_TRUE(screen->HasContinued());
    EXPECT_FALSE(button->GetComponent<TweenTransition>()->isIn) << "it leaves with the screen";
}

}  // namespace
}  // namespace tells
