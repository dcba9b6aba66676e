/*
 * Checks when delayed actions run, by scheduling lambdas and then stepping the context's frames by
 * hand. The actions are scheduled with or without an owner component, and that decides whether
 * they survive the destruction of the element they were meant for.
 */
#include "toolkit/TimeTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestContext.h"

namespace tells {
namespace {

class TimeToolsTest : public ::testing::Test {
protected:
    test::TestContext ctx;
    // Must stay below ctx: members are initialized in declaration order, and the service is
    // fetched from the context.
    TimeTools& tools = *TimeTools::Instance();
};

TEST_F(TimeToolsTest, ZeroDelayRunsOnTheNextFrameNotDuringTheCall) {
    int runs = 0;
    tools.DoAfter([&] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    ctx.StepFrames(1);
    EXPECT_EQ(runs, 1);
    ctx.StepFrames(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimeToolsTest, RunsAfterItsDelayInScaledTime) {
    int runs = 0;
    tools.DoAfter([&] { ++runs; }, 1.0f);
    ctx.StepSeconds(0.9f);
    EXPECT_EQ(runs, 0);
    // 0.9 s have passed. At ten times the speed a single frame is expected to cover the 0.1 s that
    // are left.
    ctx.GetClock().SetTimeScale(10);
    ctx.StepFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimeToolsTest, StoppedBeforeItsDelayNeverRuns) {
    int runs = 0;
    auto routine = tools.DoAfterEnumerator([&] { ++runs; }, 0.5f);
    ctx.StepSeconds(0.25f);
    routine.Stop();
    ctx.StepSeconds(1);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimeToolsTest, ActionsRunInTheOrderTheirDelaysEnd) {
    std::vector<int> order;
    tools.DoAfter([&] { order.push_back(3); }, 0.3f);
    tools.DoAfter([&] { order.push_back(1); }, 0.1f);
    tools.DoAfter([&] { order.push_back(2); }, 0.2f);
    // One frame of 0.5 s passes all three delays at once, so the order has to come from the
    // delays, not from separate frames or the order of scheduling.
    ctx.StepFrames(1, 0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimeToolsTest, UnownedActionOutlivesTheComponentThatScheduledIt) {
    int runs = 0;
    auto& e = ctx.Ui().Root().CreateChild("Screen");
    // No owner is passed, so nothing ties the action to the element destroyed next.
    tools.DoAfter([&] { ++runs; }, 0.2f);
    e.Destroy();
    ctx.StepSeconds(0.5f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimeToolsTest, OwnedActionOfADestroyedComponentDoesNothing) {
    class Screenish : public Component {
    public:
        int hits = 0;
    };
    auto& screen = ctx.Ui().Root().CreateChild("Screen").AddComponent<Screenish>();
    // The action touches the component: after its destruction that would be a use-after-free.
    tools.DoAfter(
        screen, [s = &screen] { ++s->hits; }, 0.2f);
    screen.GetElement().Destroy();
    ctx.StepSeconds(0.5f);
    SUCCEED() << "no access to the destroyed component (ASan checks)";
    // The routine itself must be gone too, not merely skip its action.
    EXPECT_EQ(ctx.Ui().Routines().RunningCount(), 0u);
}

TEST_F(TimeToolsTest, OwnedActionRunsWhileItsOwnerLives) {
    class Owner : public Component {
    public:
        int hits = 0;
    };
    auto& owner = ctx.Ui().Root().CreateChild("Owner").AddComponent<Owner>();
    tools.DoAfter(
        owner, [o = &owner] { ++o->hits; }, 0.2f);
    ctx.StepSeconds(0.3f);
    EXPECT_EQ(owner.hits, 1);
}

}  // namespace
}  // namespace tells
