#include "toolkit/layout/ScrollView.h"

#include <gtest/gtest.h>

#include "toolkit/layout/ScrollHint.h"

#include "../../engine/input/InputScene.h"
#include "engine/draw/Mask.h"
#include "engine/input/Button.h"

namespace tells {
namespace {

// A 600-high window at the bottom of the screen over a 1500-high list hanging from its top,
// with a button on the list's first row.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        Element& viewport = scene.Box("Viewport", 0, 0, 1080, 600);
        viewport.AddComponent<Mask>();
        Element& content = viewport.CreateChild("Content");
        RectTransform& r = content.Rect();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {1080, 1500};
        Element& button = scene.Box(content, "RowButton", 100, 1300, 400, 150);
        clicks = &button.AddComponent<Button>();
        subscription = clicks->onClick.AddListener([this] { ++clicked; });
        scroll = &viewport.AddComponent<ScrollView>();
        scroll->content = content.GetHandle();
        scene.ctx.StepFrames(1);
    }

    test::InputScene scene;
    ScrollView* scroll = nullptr;
    Button* clicks = nullptr;
    Subscription subscription;
    int clicked = 0;
};

TEST_F(ScrollViewTest, DraggingUpScrollsTheListAndDoesNotClickTheButtonItStartedOn) {
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 900);
    scene.Down({300, 500});
    scene.Move({300, 520});
    scene.Move({300, 560});  // past the threshold: the list follows the finger from 520 on
    scene.Move({300, 760});
    scene.Up({300, 760});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 240);
    EXPECT_EQ(clicked, 0);
}

TEST_F(ScrollViewTest, TheListStopsAtItsEnds) {
    scene.Down({300, 100});
    scene.Move({300, 150});
    scene.Move({300, 2000});
    scene.Up({300, 2000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 900);
    scene.Down({300, 500});
    scene.Move({300, 450});
    scene.Move({300, -3000});
    scene.Up({300, -3000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    auto wheel = [this](Vec2 at, float notches) {
        scene.Input().PointerScroll(scene.Pixel(at), {0, notches});
        scene.ctx.StepFrames(1);
    };
    wheel({300, 450}, -2);  // over the button on the first row: the list under it scrolls
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 2 * scroll->wheelStep);
    wheel({300, 300}, 1);  // towards the player's top: back up
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), scroll->wheelStep);
    wheel({300, 300}, -50);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 900);
    wheel({300, 300}, 0.5f);  // a trackpad turns by fractions
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 900 - 0.5f * scroll->wheelStep);
    wheel({300, 1700}, -5);  // above the window: nothing there scrolls
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 900 - 0.5f * scroll->wheelStep);
    EXPECT_EQ(clicked, 0);
}

TEST_F(ScrollViewTest, ATapOrASmallWobbleStillClicks) {
    scene.Tap({300, 500});
    EXPECT_EQ(clicked, 1);
    scene.Down({300, 500});
    scene.Move({300, 510});
    scene.Move({300, 505});
    scene.Up({300, 505});
    EXPECT_EQ(clicked, 2);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, AListShorterThanTheWindowDoesNotMove) {
    scroll->content->Rect().sizeDelta.y = 400;
    scene.Down({300, 300});
    scene.Move({300, 350});
    scene.Move({300, 700});
    scene.Up({300, 700});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, TheHintShowsWhileThereIsMoreBelowAndScrollsOnByMostOfAWindow) {
    Element& sign = scene.Box("MoreBelow", 500, 0, 80, 80);
    ScrollHint& hint = scroll->GetElement().AddComponent<ScrollHint>();
    hint.sign = sign.GetHandle();
    scene.ctx.StepFrames(1);
    EXPECT_TRUE(sign.ActiveSelf());
    hint.ScrollOn();
    scene.ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 480) << "0.8 of the 600-high window";
    EXPECT_TRUE(sign.ActiveSelf());
    hint.ScrollOn();
    scene.ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 900) << "no further than the end";
    EXPECT_FALSE(sign.ActiveSelf());

    // Back up, the sign returns; a list that fits needs none.
    scroll->ScrollTo(0);
    scene.ctx.StepFrames(1);
    EXPECT_TRUE(sign.ActiveSelf());
    scroll->content->Rect().sizeDelta.y = 400;
    scene.ctx.StepFrames(1);
    EXPECT_FALSE(sign.ActiveSelf());

    // Dismissed as its list leaves, it stays away.
    scroll->content->Rect().sizeDelta.y = 1500;
    hint.Dismiss();
    scene.ctx.StepFrames(2);
    EXPECT_FALSE(sign.ActiveSelf());
}

}  // namespace
}  // namespace tells
