// The window's frames on demand, with the whole game assembled as the binary assembles it and
// drawn on the offscreen driver: once a screen's animations end it steps, draws and presents
// nothing, while its time still passes, and input or a timed action wakes it.
#include "app/FrameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/ScriptDriver.h"
#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Interface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "support/TestContext.h"
#include "toolkit/TimeTools.h"

namespace tells {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Ok()) << window.Error();
        renderer = std::make_unique<SdlRenderer>(window.NativeRenderer(), ctx.Context().AssetDir());
        frames = std::make_unique<FrameRunner>(
            ctx.Ui(), window, *renderer,
            FrameSettings{.draw = true, .onDemand = true, .safeArea = {}, .report = nullptr});
        frames->UpdateDisplay();
        StartServices(ctx.Context());
        BuildInterface(ctx.Context());
    }

    /// Runs the loop for `seconds` of stepped time, one 1/60 s frame (or skipped frame) at a
    /// time, as the window's loop does.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            frames->RunFrame(kFrame);
    }

    /// Runs until no frame is needed; false when that never happens within `limit` seconds.
    bool RunUntilAtRest(float limit = 20) {
        for (float t = 0; t < limit; t += kFrame) {
            if (!ctx.Ui().Frames().NeedsFrame()) return true;
            frames->RunFrame(kFrame);
        }
        return false;
    }

    /// The registration screen open, its animations and the background's drift over.
    void OpenFirstScreenAndLetItRest() {
        Run(2);
        GameManager* session = GameManager::Instance();
        ASSERT_TRUE(session && session->ActiveScreen()) << "the first screen is open";
        ASSERT_TRUE(RunUntilAtRest()) << "the screen never comes to rest";
    }

    test::TestContext ctx;
    SdlWindow window{WindowOptions{.headless = true}};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<FrameRunner> frames;
};

TEST_F(FrameLoopTest, AScreenAtRestStepsDrawsAndPresentsNothingWhileItsTimePasses) {
    OpenFirstScreenAndLetItRest();
    EXPECT_GT(frames->FramesPresented(), 0);
    const int run = frames->FramesRun(), presented = frames->FramesPresented();
    const int skipped = frames->FramesSkipped();
    const double before = ctx.GetClock().UnscaledTime();

    Run(1);
    EXPECT_EQ(frames->FramesRun(), run) << "a frame was stepped at rest";
    EXPECT_EQ(frames->FramesPresented(), presented) << "a frame was presented at rest";
    EXPECT_EQ(frames->FramesSkipped(), skipped + 60);
    EXPECT_NEAR(ctx.GetClock().UnscaledTime() - before, 1.0, 1e-3) << "its time passes";
    EXPECT_TRUE(std::isinf(ctx.Ui().Frames().SecondsToNextFrame()))
        << "nothing waits: a window may sleep until input";
}

TEST_F(FrameLoopTest, ATapWakesItAndTheScreenAnswers) {
    OpenFirstScreenAndLetItRest();
    const int run = frames->FramesRun(), presented = frames->FramesPresented();
    ScriptHost host;
    host.ui = &ctx.Ui();
    host.stepFrame = [this] { frames->RunFrame(kFrame); };
    // The how-to button opens the menu, which slides in over the screen.
    const ScriptResult tap = ScriptDriver(std::move(host)).Run("tap HowToButton\n");
    ASSERT_TRUE(tap.ok) << tap.message;
    Run(0.5f);
    EXPECT_GT(frames->FramesRun(), run + 10) << "the menu's slide ran frame by frame";
    EXPECT_GT(frames->FramesPresented(), presented + 10) << "and was shown";
    EXPECT_TRUE(RunUntilAtRest()) << "and the screen comes to rest again";
}

TEST_F(FrameLoopTest, ATimedActionWakesItOnTime) {
    TimeTools* tools = TimeTools::Instance();  // made now: a new service is a change to draw
    ASSERT_NE(tools, nullptr);
    OpenFirstScreenAndLetItRest();
    bool fired = false;
    tools->DoAfter(
        *GameManager::Instance(), [&] { fired = true; }, 0.5f);
    EXPECT_NEAR(ctx.Ui().Frames().SecondsToNextFrame(), 0.5, 1e-3);
    const int run = frames->FramesRun();

    Run(0.45f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(frames->FramesRun(), run) << "no frame before the action is due";
    Run(0.1f);
    EXPECT_TRUE(fired) << "the action ran when its half second was up";
    EXPECT_GT(frames->FramesRun(), run);
}

}  // namespace
}  // namespace tells
