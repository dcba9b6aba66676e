/*
 * Drives a hold button through simulated pointer and key input and checks its progress and its
 * events. Progress fills while the pointer is down, completes once at 1, and falls back after a
 * release. A short tap is carried on to a minimum fill, the ghost hold, before it counts as
 * released. The fixture counts both the code subscriptions and the bound listeners, and the frame
 * length is chosen so that expected values can be written as fractions of 64.
 */
#include "toolkit/buttons/HoldButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputScene.h"

namespace tells {
namespace {

// A power of two, so that the progress adds up exactly: 64 frames fill a one-second hold.
constexpr float kDt = 1.0f / 64.0f;

class HoldButtonTest : public ::testing::Test {
protected:
    HoldButtonTest()
        : element(scene.Box("Hold", 100, 100, 400, 200)),
          button(element.AddComponent<HoldButton>()) {
        button.holdTime = 1;
        // Falling from 1 to 0 takes half the hold time, so each frame takes off 2/64 where filling
        // adds 1/64.
        button.decayTime = 0.5f;
        updates = button.OnHoldUpdate.Subscribe([this](float p) { progress.push_back(p); });
        completions = button.OnHoldCompleted.Subscribe([this] { ++completed; });
        releases = button.OnHoldReleased.Subscribe([this] { ++released; });
        // The bound events are counted apart from the subscriptions above, so that a loss on
        // either path is noticed.
        button.OnHold.AddListener(button, [this] { ++boundCompleted; });
        button.EventOnHoldStarted.AddListener(button, [this] { ++boundStarted; });
        button.EventOnHoldReleased.AddListener(button, [this] { ++boundReleased; });
    }

    // The middle of the box: 100 + 400 / 2 and 100 + 200 / 2.
    void Down() { scene.Input().PointerDown(scene.Pixel({300, 200})); }
    void Up() { scene.Input().PointerUp(scene.Pixel({300, 200})); }
    void Frames(int n) { scene.ctx.StepFrames(n, kDt); }
    // With a hold time of one second, the timer reads directly as a fraction from 0 to 1.
    float Progress() const { return button.holdTimer; }

    test::InputScene scene;
    Element& element;
    HoldButton& button;
    std::vector<float> progress;
    int completed = 0, released = 0, boundCompleted = 0, boundStarted = 0, boundReleased = 0;
    // Declared after the counters and the vector that the callbacks write to, so the subscriptions
    // are destroyed before them.
    Subscription updates, completions, releases;
};

TEST_F(HoldButtonTest, HoldingForTheHoldTimeCompletesOnce) {
    Down();
    // One frame short of the full hold, to show that nothing completes early.
    Frames(63);
    EXPECT_FLOAT_EQ(Progress(), 63.0f / 64);
    EXPECT_TRUE(button.pointerDown);
    EXPECT_TRUE(button.holdStarted);
    EXPECT_EQ(boundStarted, 1);
    EXPECT_EQ(completed, 0);

    Frames(1);
    EXPECT_FLOAT_EQ(Progress(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(boundCompleted, 1);
    EXPECT_TRUE(button.HoldCompleted());
    EXPECT_FALSE(button.holdStarted);

    Frames(64);
    EXPECT_EQ(completed, 1) << "a held pointer stays at 1 without completing again";
    EXPECT_FLOAT_EQ(Progress(), 1);
    EXPECT_EQ(released, 0);
}

TEST_F(HoldButtonTest, AShortTapFillsOnToTheGhostHoldIsReleasedThereAndFallsBack) {
    Down();
    Frames(13);  // about 0.2 s
    Up();
    Frames(1);
    EXPECT_FALSE(button.pointerDown);
    EXPECT_TRUE(button.holdStarted) << "lifted early: still counts as holding";
    EXPECT_EQ(released, 0);

    // 13 + 1 + 18 = 32 frames. The fill went on after the finger was lifted.
    Frames(18);  // 32 frames in all: half the hold
    EXPECT_FLOAT_EQ(Progress(), 0.5f);
    EXPECT_EQ(released, 1) << "released once the ghost hold is reached";
    EXPECT_EQ(boundReleased, 1);
    EXPECT_FALSE(button.holdStarted);

    // At 2/64 a frame, 16 frames take off exactly the 0.5 reached.
    Frames(16);  // half of the decay time
    EXPECT_FLOAT_EQ(Progress(), 0);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(HoldButtonTest, LettingGoAboveTheGhostHoldReleasesAtOnceAndFallsFromThere) {
    Down();
    // 52/64 is about 0.81, already above the ghost hold of one half, so there is nothing left to
    // fill up to.
    Frames(52);
    Up();
    Frames(1);
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(Progress(), 52.0f / 64 - 2.0f / 64) << "falling at twice the rate it filled";
    Frames(64);
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(Progress(), 0);
}

TEST_F(HoldButtonTest, LiftingAfterCompletionReleasesOnceAndTheProgressFallsFromOne) {
    Down();
    Frames(70);
    ASSERT_EQ(completed, 1);
    Up();
    Frames(1);
    EXPECT_EQ(released, 1);
    // The fall starts in the very frame that handles the release.
    EXPECT_FLOAT_EQ(Progress(), 1 - 2.0f / 64);
    Frames(40);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(button.HoldCompleted()) << "until Reset";
}

TEST_F(HoldButtonTest, TheSpaceKeyCompletesInTheSameFrameButNotAgainWhileStillFull) {
    button.allowSpaceShortcut = true;
    scene.Input().KeyDown(Key::Space);
    Frames(1);
    EXPECT_EQ(completed, 1) << "completed without a press";
    scene.Input().KeyUp(Key::Space);
    scene.Input().KeyDown(Key::Space);
    Frames(1);
    EXPECT_EQ(completed, 1) << "the progress was still 1 at the start of the frame";
    scene.Input().KeyUp(Key::Space);
    // Three frames without the key let the progress drop below 1, which is what allows the next
    // press to complete.
    Frames(3);
    scene.Input().KeyDown(Key::Space);
    Frames(1);
    EXPECT_EQ(completed, 2);

    button.allowSpaceShortcut = false;
    scene.Input().KeyUp(Key::Space);
    // A full fall takes 32 frames, so the progress is back at 0 and only the disabled shortcut can
    // explain the missing completion.
    Frames(40);
    scene.Input().KeyDown(Key::Space);
    Frames(1);
    EXPECT_EQ(completed, 2);
}

TEST_F(HoldButtonTest, ResetDuringAHeldPressRestartsTheFillAndTheHoldCanCompleteAgain) {
    Down();
    Frames(64);
    ASSERT_EQ(completed, 1);
    // Clears the completion and the progress but not the press, so the fill starts again without a
    // new pointer event.
    button.Reset();
    EXPECT_FALSE(button.HoldCompleted());
    EXPECT_TRUE(button.pointerDown) << "the press goes on";
    Frames(32);
    EXPECT_FLOAT_EQ(Progress(), 0.5f);
    Frames(32);
    EXPECT_EQ(completed, 2);
}

TEST_F(HoldButtonTest, TheProgressIsReportedEveryFrameChangedOrNot) {
    // Nothing is pressed yet, and still each frame reports its 0.
    Frames(3);
    EXPECT_EQ(progress, (std::vector<float>{0, 0, 0}));
    Down();
    Frames(2);
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_FLOAT_EQ(progress.back(), 2.0f / 64);
}

TEST_F(HoldButtonTest, ASecondPressWhileHeldStartsNothing) {
    // The handlers are called directly, to deliver doubled events whatever the input system would
    // do with them.
    button.OnPointerDown({});
    button.OnPointerDown({});
    EXPECT_EQ(boundStarted, 1);
    button.OnPointerUp({});
    button.OnPointerUp({});
    // The tap fills to the ghost hold by frame 32 and is released there. The remaining frames
    // would reveal a second release.
    Frames(64);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace tells
