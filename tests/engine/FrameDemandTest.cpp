/*
 * Checks when the main loop must run a frame and how long it may rest otherwise. Demand comes from
 * component updates, changes to the tree, routines, requested moments, input and tweens, and
 * FrameDemand gathers it into NeedsFrame and SecondsToNextFrame. Most tests first step until
 * nothing is needed, so that later demand can come only from what they do next. Ambient motion is
 * the special case: it keeps frames coming only for a while after other activity.
 */
#include "engine/FrameDemand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/Tween.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// Asks for a frame on each of its updates while `moving`; or only for looks, when `ambient`.
class Mover : public Component {
public:
    bool moving = true;
    bool ambient = false;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        if (!moving) return;
        if (ambient) {
            GetInterface()->Frames().RequestAmbientFrame();
        } else {
            RequestFrame();
        }
    }
};

class FrameDemandTest : public ::testing::Test {
protected:
    FrameDemand& Frames() { return ctx.Ui().Frames(); }

    /// Steps frames while one is needed, at most `limit`; answers how many ran.
    int StepWhileNeeded(int limit = 1000) {
        int ran = 0;
        // The limit keeps demand that never ends from hanging the test.
        while (Frames().NeedsFrame() && ran < limit) {
            ctx.StepFrames(1);
            ++ran;
        }
        return ran;
    }

    test::TestContext ctx;
};

TEST_F(FrameDemandTest, AStillTreeNeedsItsFirstFrameAndOneMoreThenNothing) {
    EXPECT_TRUE(Frames().NeedsFrame()) << "the first frame always runs";
    EXPECT_EQ(StepWhileNeeded(), 2) << "the frame that was needed, and the one after it";
    // Infinity means that no moment is set, so the loop may rest until something else asks for a
    // frame.
    EXPECT_TRUE(std::isinf(Frames().SecondsToNextFrame()));
}

TEST_F(FrameDemandTest, SomethingMovingKeepsFramesComingUntilItStops) {
    Mover& mover = ctx.Ui().Root().CreateChild("Mover").AddComponent<Mover>();
    ctx.StepFrames(30);
    EXPECT_TRUE(Frames().NeedsFrame());
    mover.moving = false;
    EXPECT_EQ(StepWhileNeeded(), 2) << "the frame it stopped in, then one more";
    EXPECT_FALSE(Frames().NeedsFrame());
}

TEST_F(FrameDemandTest, ChangesToTheTreeNeedAFrameButAreNoActivity) {
    StepWhileNeeded();
    Element& added = ctx.Ui().Root().CreateChild("Added");
    EXPECT_TRUE(Frames().NeedsFrame()) << "a new element is drawn and started";
    // Each change is allowed to settle first, so that the next NeedsFrame answers for the next
    // change alone.
    StepWhileNeeded();
    added.SetActive(false);
    EXPECT_TRUE(Frames().NeedsFrame()) << "a hidden one is drawn away";
    StepWhileNeeded();
    added.Destroy();
    EXPECT_TRUE(Frames().NeedsFrame()) << "a destroyed one is freed in a frame";
    StepWhileNeeded();
    EXPECT_FALSE(Frames().NeedsFrame());
}

TEST_F(FrameDemandTest, TimedWaitsGiveTheNextMomentInRealTime) {
    StepWhileNeeded();
    bool fired = false;
    auto owner = std::make_shared<int>(0);
    // The coroutine reads its captures from this closure object, so the closure has to stay a
    // named local for as long as the routine runs.
    auto wait = [&]() -> Routine {
        co_await WaitSeconds{2};
        fired = true;
    };
    ctx.Ui().Routines().Start(wait(), owner);
    // The wait counts game time and the answer is in real time: 2 seconds take 2 / 4 = 0.5 at four
    // times the speed, and forever at scale 0.
    EXPECT_NEAR(Frames().SecondsToNextFrame(), 2.0, 1e-6);
    ctx.GetClock().SetTimeScale(4);  // the developer's fast clock
    EXPECT_NEAR(Frames().SecondsToNextFrame(), 0.5, 1e-6);
    ctx.GetClock().SetTimeScale(0);
    EXPECT_TRUE(std::isinf(Frames().SecondsToNextFrame())) << "a stopped clock never gets there";
    ctx.GetClock().SetTimeScale(1);

    // The loop rests most of the way; the game time still moves on, and the wait ends on time.
    ctx.Ui().Idle(1.9);
    EXPECT_FALSE(fired);
    EXPECT_NEAR(Frames().SecondsToNextFrame(), 0.1, 1e-6);
    // Together the two rests make up the full 2 seconds. The wait is then due, but the routine
    // goes on only in the next frame.
    ctx.Ui().Idle(0.1);
    EXPECT_TRUE(Frames().NeedsFrame());
    ctx.StepFrames(1);
    EXPECT_TRUE(fired);
    // Two frames from settling at the start and one that ended the wait; Idle adds none.
    EXPECT_EQ(ctx.GetClock().FrameCount(), 3) << "resting counts no frames";
}

TEST_F(FrameDemandTest, ARoutineWaitingForTheNextFrameNeedsIt) {
    StepWhileNeeded();
    int steps = 0;
    auto owner = std::make_shared<int>(0);
    auto everyFrame = [&]() -> Routine {
        for (; steps < 5; ++steps) co_await NextFrame{};
    };
    ctx.Ui().Routines().Start(everyFrame(), owner);
    // Each of the five waits needs a frame of its own. The bound is open above because trailing
    // frames may follow.
    EXPECT_GE(StepWhileNeeded(), 5);
    EXPECT_EQ(steps, 5);
}

TEST_F(FrameDemandTest, AMomentAskedForWakesTheLoopThen) {
    StepWhileNeeded();
    const double now = ctx.GetClock().UnscaledTime();
    // Moments are given on the unscaled clock, so the time scale does not shift them.
    Frames().RequestFrameAt(now + 0.3);
    Frames().RequestFrameAt(now + 0.7);  // the earlier one counts
    EXPECT_NEAR(Frames().SecondsToNextFrame(), 0.3, 1e-6);
    ctx.Ui().Idle(0.3);
    EXPECT_TRUE(Frames().NeedsFrame());
    StepWhileNeeded();
    EXPECT_TRUE(std::isinf(Frames().SecondsToNextFrame())) << "a moment, once served, is gone";
}

TEST_F(FrameDemandTest, AmbientMotionRunsOnlyWhileOtherActivityIsRecent) {
    Mover& drift = ctx.Ui().Root().CreateChild("Drift").AddComponent<Mover>();
    drift.ambient = true;
    Frames().ambientSeconds = 1.0;
    const int ran = StepWhileNeeded();
    // A frame lasts 1/60 second, so about 60 frames fit into the ambient second, give or take 3.
    EXPECT_NEAR(ran * (1.0 / 60.0), 1.0, 3.0 / 60.0) << "the drift runs about a second, then rests";
    EXPECT_FALSE(Frames().NeedsFrame());

    // A tap is activity: the drift goes on for another second.
    InputSystem::Of(ctx.Ui()).PointerDown({10, 10});
    InputSystem::Of(ctx.Ui()).PointerUp({10, 10});
    EXPECT_TRUE(Frames().NeedsFrame());
    // Taken after the tap, so that the difference below counts only the second it granted. About
    // 60 updates are expected, and 50 leaves room.
    const int updates = drift.updates;
    StepWhileNeeded();
    EXPECT_GT(drift.updates - updates, 50);
}

TEST_F(FrameDemandTest, InputWakesTheLoopButAPointerJustPassingDoesNot) {
    InputSystem& input = InputSystem::Of(ctx.Ui());
    StepWhileNeeded();
    input.PointerMove({5, 5});
    EXPECT_FALSE(Frames().NeedsFrame()) << "a mouse over the window changes nothing";
    input.KeyDown(Key::Space);
    EXPECT_TRUE(Frames().NeedsFrame());
    // More than the two frames that a single event would bring, so demand that is still there
    // comes from the key being held.
    ctx.StepFrames(3);
    EXPECT_TRUE(Frames().NeedsFrame()) << "a held key is read every frame";
    input.KeyUp(Key::Space);
    StepWhileNeeded();
    EXPECT_FALSE(Frames().NeedsFrame());

    input.PointerDown({5, 5});
    // Capped at 5 because the held pointer keeps asking, and the loop would otherwise run all 1000
    // frames.
    StepWhileNeeded(5);
    EXPECT_TRUE(Frames().NeedsFrame()) << "so is a finger held down";
    input.PointerMove({50, 5});
    input.PointerUp({50, 5});
    StepWhileNeeded();
    EXPECT_FALSE(Frames().NeedsFrame());
}

TEST_F(FrameDemandTest, ATweenNeedsFramesUntilItEnds) {
    StepWhileNeeded();
    Element& moving = ctx.Ui().Root().CreateChild("Moving");
    bool done = false;
    Tween::MoveAnchored(moving, {100, 0}, 0.5f, Ease::Default(), [&] { done = true; });
    const int ran = StepWhileNeeded();
    EXPECT_TRUE(done);
    // 0.5 seconds at 60 frames a second are 30 frames, with room for the first and the trailing
    // ones.
    EXPECT_NEAR(ran, 30, 3) << "half a second of frames, and no more";
}

TEST_F(FrameDemandTest, ARedrawIsTakenOnce) {
    StepWhileNeeded();
    Frames().RequestRedraw();
    EXPECT_TRUE(Frames().NeedsFrame());
    // Taking the redraw also clears it, so the second call answers false.
    EXPECT_TRUE(Frames().TakeRedraw());
    EXPECT_FALSE(Frames().TakeRedraw());
}

}  // namespace
}  // namespace tells
