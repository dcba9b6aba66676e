/*
 * Checks how coroutines started on a component are run by the frame loop. StartRoutine runs the
 * body up to its first wait; after that StepFrames moves game time on and resumes whatever has
 * come due. Stopping the handle, destroying the element or deactivating it ends the routine. The
 * Stepper's log shows how far a body got.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class Stepper : public Component {
public:
    std::vector<std::string> log;

    // Covers a timed wait, a one-frame wait and a nested routine. A caller resumes in the same
    // frame in which the routine it awaits ends.
    Routine Steps() {
        log.push_back("begin");
        co_await WaitSeconds{0.5f};
        log.push_back("half");
        co_await NextFrame{};
        log.push_back("frame");
        co_await Inner();
        log.push_back("end");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await WaitSeconds{0.1f};
        log.push_back("inner-done");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    test::TestContext ctx;
    // Declared after ctx because its initializer builds the element in that context.
    Stepper& stepper = ctx.Ui().Root().CreateChild("S").AddComponent<Stepper>();
};

TEST_F(RoutineTest, RunsUntilItsFirstWaitAtOnceThenFollowsGameTime) {
    auto h = stepper.StartRoutine(stepper.Steps());
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"begin"}));
    ctx.StepFrames(29);  // 29/60 s
    EXPECT_EQ(stepper.log.size(), 1u);
    ctx.StepFrames(1);  // 0.5 s
    EXPECT_EQ(stepper.log.back(), "half");
    ctx.StepFrames(1);
    // One step gives both entries: awaiting Inner runs it at once up to its own wait, without
    // costing a frame.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"begin", "half", "frame", "inner"}));
    // Six frames of 1/60 s cover Inner's 0.1 s.
    ctx.StepFrames(6);
    EXPECT_EQ(stepper.log.back(), "end");
    EXPECT_TRUE(h.Finished());
}

TEST_F(RoutineTest, ZeroWaitStillWaitsForALaterFrame) {
    int runs = 0;
    // The counter is a parameter because the coroutine frame keeps its parameters, while a capture
    // would live in the lambda object, which a routine can outlive.
    auto body = [](int& runs) -> Routine {
        co_await WaitSeconds{0};
        ++runs;
    };
    stepper.StartRoutine(body(runs));
    EXPECT_EQ(runs, 0);
    ctx.StepFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, TimeScaleShortensWaits) {
    ctx.GetClock().SetTimeScale(4);
    stepper.StartRoutine(stepper.Steps());
    ctx.StepFrames(8);  // 8 frames x 1/60 x 4 > 0.5 s
    // Seven frames would reach only 0.467 s. The check is a minimum, since the routine may already
    // be past "half".
    EXPECT_GE(stepper.log.size(), 2u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    auto h = stepper.StartRoutine(stepper.Steps());
    h.Stop();
    ctx.StepFrames(120);
    EXPECT_EQ(stepper.log.size(), 1u);
    EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
    stepper.StartRoutine(stepper.Steps());
    stepper.GetElement().Destroy();
    ctx.StepFrames(120);  // ASan reports any resume into the freed component
    // Asks the context and not stepper, whose component is gone by now.
    EXPECT_EQ(ctx.Ui().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirElementIsDeactivated) {
    stepper.StartRoutine(stepper.Steps());
    stepper.GetElement().SetActive(false);
    ctx.StepFrames(60);
    EXPECT_EQ(stepper.log.size(), 1u);
}

TEST_F(RoutineTest, WaitsThatEndInTheSameFrameResumeInTheOrderTheyEnd) {
    std::vector<int> order;
    auto body = [](std::vector<int>& order, int id, float wait) -> Routine {
        co_await WaitSeconds{wait};
        order.push_back(id);
    };
    stepper.StartRoutine(body(order, 1, 0.30f));
    stepper.StartRoutine(body(order, 2, 0.20f));
    stepper.StartRoutine(body(order, 3, 0.25f));
    // A single frame of 0.3 s ends all three waits, so the order has to come from their end times:
    // 0.20, 0.25, 0.30.
    ctx.StepFrames(1, 0.3f);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace tells
