/*
 * Follows a screen from its opening to the request for the next one, using probe screens with fake
 * transitions that count their ins and outs. Continue marks the screen, raises OnContinue, sends
 * its transitions out and schedules the opening of nextScreen after the longest wait. The session
 * records the new template in lastScreenOpened when the opening is requested, while the change
 * itself takes a further pause. The other paths meet here too: the back key, a forced exit through
 * TransitionAllOut, and OpenScreen buttons. Time moves only when a test steps it.
 */
#include "core/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "screens/OpenScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

using test::FakeTransition;
using test::ProbeScreen;
using test::ScreenTemplate;

// A power of two has an exact float value, so sums of frames do not drift: the pause below is
// exactly 16 frames.
constexpr float kDt = 1.0f / 64.0f;
constexpr float kPause = 0.25f;

// Sets up a session with a known pause between screens and a sound service that writes to the log,
// which is how tests notice that a sound was played. Everything runs on stepped frames, so the
// waits in the tests are exact to within a few of them.
class ScreenBaseTest : public ::testing::Test {
protected:
    ScreenBaseTest() {
        test::MakeSoundService(ctx, {{"OpenScreen", 0.05f}, {"Hello", 0.05f}, {"Bye", 0.05f}}, 4)
            .logSounds = true;
        session.screenTransitionDelay = kPause;
        Step(kDt);
    }

    // Opens a screen and returns it as the active one at once, without a step in between. The
    // template has to build a ProbeScreen, and the reference is good only as long as that screen
    // lives.
    ProbeScreen& Open(const TemplateRef& screen) {
        session.OpenScreen(screen, true);
        auto* active = dynamic_cast<ProbeScreen*>(session.ActiveScreen());
        EXPECT_NE(active, nullptr);
        return *active;
    }
    // The index is that of the child element, in the same order as the out times given to
    // ScreenTemplate.
    static FakeTransition& Part(const Screen& screen, int index) {
        return *screen.GetElement()
                    .Child(static_cast<std::size_t>(index))
                    ->GetComponent<FakeTransition>();
    }
    void Step(float seconds) { ctx.StepSeconds(seconds, kDt); }

    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    TemplateRef next = ScreenTemplate("Next");
};

TEST_F(ScreenBaseTest, AScreenContinuesOnce) {
    ProbeScreen& screen =
        Open(ScreenTemplate("First", {0.25f}, [this](ProbeScreen& s) { s.nextScreen = next; }));
    int continues = 0;
    Subscription counting = screen.OnContinue.Subscribe([&] { ++continues; });
    int openings = 0;
    Subscription opened = session.OnScreenOpened.Subscribe([&] { ++openings; });

    screen.Continue();
    screen.Continue();
    // Asking for a longer wait after the screen has continued must not move the opening already
    // scheduled.
    screen.Continue(2);
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(Part(screen, 0).outs, 1);

    // Covers the out time of 0.25, the pause and a few frames of slack for work that runs on a
    // later frame.
    Step(0.25f + kPause + 4 * kDt);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(session.lastScreenOpened, next);
    // Long enough for an opening from the second or third call to show up.
    Step(2);
    EXPECT_EQ(openings, 1) << "no second opening was scheduled";
}

TEST_F(ScreenBaseTest, TheScreenLeavesAfterTheLongestOutTimeOrTheTimeItAskedFor) {
    struct Case {
        std::vector<float> outTimes;
        float asked;
        float expected;
    };
    // The wait is the larger of the longest out time and the time asked for: 0.8 beats 0.5, then
    // 0.5 beats 0.2, and with neither there is no wait.
    const std::vector<Case> cases = {
        {{0.2f, 0.8f}, 0.5f, 0.8f}, {{0.1f, 0.2f}, 0.5f, 0.5f}, {{}, 0, 0}};
    for (const Case& c : cases) {
        const TemplateRef first =
            ScreenTemplate("First", c.outTimes, [this](ProbeScreen& s) { s.nextScreen = next; });
        ProbeScreen& screen = Open(first);
        screen.Continue(c.asked);
        if (c.expected > 0) {
            // Stops two frames short of the expected moment, and the three frames below then end
            // one frame past it. A wait of zero has no moment before it to check.
            Step(c.expected - 2 * kDt);
            EXPECT_EQ(session.lastScreenOpened, first)
                << "still waiting at " << c.expected - 2 * kDt;
        }
        Step(3 * kDt);
        EXPECT_EQ(session.lastScreenOpened, next) << "opened after " << c.expected;
        // Lets the pause run out, so that the next case does not open its screen in the middle of
        // a change.
        Step(kPause + kDt);
    }
}

TEST_F(ScreenBaseTest, ContinuedAndToldBeforeTheNextScreenIsRequestedEvenWithoutAWait) {
    ProbeScreen& screen =
        Open(ScreenTemplate("First", {}, [this](ProbeScreen& s) { s.nextScreen = next; }));
    bool toldFirst = false;
    // Looks at the session from inside the event, which is the one place where the order of
    // telling and requesting can be seen.
    Subscription told =
        screen.OnContinue.Subscribe([&] { toldFirst = session.lastScreenOpened != next; });
    screen.Continue();
    EXPECT_TRUE(toldFirst);
    EXPECT_NE(session.lastScreenOpened, next) << "the opening runs on a later frame";
    Step(kDt);
    EXPECT_EQ(session.lastScreenOpened, next);
}

TEST_F(ScreenBaseTest, InitSendsTheTransitionsInAndPlaysTheInitSound) {
    LogCapture log;
    ProbeScreen& screen = Open(ScreenTemplate("First", {0.1f, 0.1f}, [](ProbeScreen& s) {
        s.initSound = "Hello";
        s.initSoundDelay = 0.125f;
    }));
    EXPECT_EQ(Part(screen, 0).ins, 1);
    EXPECT_EQ(Part(screen, 1).ins, 1);
    EXPECT_EQ(screen.Listed().size(), 2u) << "collected from the screen's own elements";
    EXPECT_FALSE(log.Contains("Play Sound Hello"));
    // The delay of 0.125 is 8 frames, and the extra one lets the sound that is due be played.
    Step(0.125f + kDt);
    EXPECT_TRUE(log.Contains("Play Sound Hello"));

    ProbeScreen& manual =
        Open(ScreenTemplate("Manual", {0.1f}, [](ProbeScreen& s) { s.autoTransition = false; }));
    EXPECT_EQ(Part(manual, 0).ins, 0)
        << "without autoTransition the screen brings nothing in by itself";
}

// Supplies a button template before any screen is opened. The button carries a transition of its
// own, so a screen can list it and move it in and out with its other parts.
class ScreenContinueButtonTest : public ScreenBaseTest {
protected:
    ScreenContinueButtonTest() {
        ScreenObjects::Instance()->continueButton =
            Template::Make("ContinueButton", [](Element& root) {
                root.AddComponent<ContinueButton>();
                root.AddComponent<FakeTransition>();
            });
    }
};

TEST_F(ScreenContinueButtonTest, AScreenWithTwoListedTransitionsEndsWithThreeTheButtonLast) {
    ProbeScreen& screen = Open(ScreenTemplate("First", {0.1f, 0.1f}, [](ProbeScreen& s) {
        s.showContinueButton = true;
        // Filling the list by hand means the screen does not collect its elements, so the button
        // has to be appended: 2 + 1 = 3.
        for (Element* part : s.GetElement().Children())
            s.transitions.push_back(part->GetComponent<FakeTransition>()->GetHandle<Transition>());
    }));
    const std::vector<Transition*> listed = screen.Listed();
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_NE(screen.ContinueButtonObject(), nullptr);
    EXPECT_EQ(screen.ContinueButtonObject()->Parent(), &screen.GetElement())
        << "the copy is placed inside the screen";
    EXPECT_EQ(listed.back(), screen.ContinueButtonTransition());
    EXPECT_EQ(static_cast<FakeTransition*>(listed.back())->ins, 1) << "it comes in with the screen";
}

TEST_F(ScreenContinueButtonTest, WithAnEmptyListTheButtonIsFoundAmongTheScreensElements) {
    ProbeScreen& screen =
        Open(ScreenTemplate("First", {0.1f}, [](ProbeScreen& s) { s.showContinueButton = true; }));
    const std::vector<Transition*> listed = screen.Listed();
    // One part and the button. A count of 3 would mean that the button was collected from the
    // elements and then appended as well.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), screen.ContinueButtonTransition()),
              listed.end());

    // A repeated call has to notice the copy that is already there.
    screen.AddContinueButton();
    EXPECT_EQ(screen.GetElement().GetComponentsInChildren<ContinueButton>().size(), 1u)
        << "one copy only";
}

TEST_F(ScreenContinueButtonTest, AScreenWithoutItsOwnButtonTakesTheOneLiveInTheInterface) {
    // Placed at the root of the interface, outside any screen, so it can be found only by a search
    // beyond the screen's own elements.
    Element& shared = ScreenObjects::Instance()->continueButton->Instantiate(ctx.Ui().Root());
    ProbeScreen& screen = Open(ScreenTemplate("First"));
    EXPECT_EQ(screen.ContinueButtonObject(), &shared);
    EXPECT_EQ(screen.ContinueButtonTransition(), shared.GetComponent<FakeTransition>());

    shared.Destroy();
    // Gives the destroyed button a frame to go away before the next screen searches for one.
    Step(kDt);
    ProbeScreen& alone = Open(ScreenTemplate("Alone"));
    EXPECT_EQ(alone.ContinueButtonObject(), nullptr) << "none found: the fields stay empty";
    EXPECT_EQ(alone.ContinueButtonTransition(), nullptr);
}

TEST_F(ScreenBaseTest, TheBackKeyQuitsGoesBackOrDoesNothingAsTheScreenSays) {
    const TemplateRef back = ScreenTemplate("Back");
    // Both ways out are set, so the result shows which one takes precedence.
    ProbeScreen& quitting = Open(ScreenTemplate("Quitting", {}, [back](ProbeScreen& s) {
        s.quitOnBackButton = true;
        s.previousScreen = back;
    }));
    quitting.BackButtonPressed();
    EXPECT_TRUE(InputSystem::Of(ctx.Ui()).QuitRequested()) << "quitting wins over going back";
    EXPECT_FALSE(quitting.HasContinued());

    // Neither quitting nor a previous screen is set, so the key must leave the screen as it is,
    // even after a second.
    ProbeScreen& stuck = Open(ScreenTemplate("Stuck"));
    stuck.BackButtonPressed();
    Step(1);
    EXPECT_FALSE(stuck.HasContinued());
    EXPECT_EQ(session.ActiveScreen(), &stuck);

    // Going back is an ordinary continue with previousScreen as its destination: the screen goes
    // through its out time of 0.1 first.
    ProbeScreen& returning = Open(
        ScreenTemplate("Returning", {0.1f}, [back](ProbeScreen& s) { s.previousScreen = back; }));
    returning.BackButtonPressed();
    EXPECT_TRUE(returning.HasContinued());
    Step(0.1f + kPause + 4 * kDt);
    EXPECT_EQ(session.lastScreenOpened, back);
}

TEST_F(ScreenBaseTest, TransitionAllOutSendsEveryActiveElementOutAndOpensNothing) {
    ProbeScreen& screen = Open(ScreenTemplate("First", {0.2f, 0.6f, 0.4f}, [this](ProbeScreen& s) {
        s.nextScreen = next;
        s.autoTransition = false;
        s.GetElement().Child(2)->SetActive(false);
    }));
    // Lists only the first part, whose out time is 0.2. A result of 0.6 therefore has to come from
    // the second part, which was not on the list.
    screen.transitions = {Part(screen, 0).GetHandle<Transition>()};
    int continues = 0;
    Subscription counting = screen.OnContinue.Subscribe([&] { ++continues; });

    EXPECT_FLOAT_EQ(screen.TransitionAllOut(), 0.6f)
        << "collected afresh; the hidden element does not count";
    EXPECT_EQ(Part(screen, 1).outs, 1);
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_EQ(continues, 0);
    Step(1);
    EXPECT_EQ(session.ActiveScreen(), &screen) << "a forced change is the session's to make";
    // Does nothing now, because the forced exit has already marked the screen as continued,
    // although OnContinue was not raised.
    screen.Continue();
    EXPECT_EQ(Part(screen, 0).outs, 1) << "a screen sent out counts as continued";
}

TEST_F(ScreenBaseTest, AScreenDestroyedBeforeItsOpeningOpensNothing) {
    ProbeScreen& screen =
        Open(ScreenTemplate("First", {0.5f}, [this](ProbeScreen& s) { s.nextScreen = next; }));
    const TemplateRef first = session.lastScreenOpened;
    screen.Continue();
    // Half of the out time of 0.5, so the opening is still pending when the screen is destroyed.
    // The second that follows goes well past the moment it was due.
    Step(0.25f);
    screen.GetElement().Destroy();
    Step(1);  // the scheduled opening was tied to the screen (ASan checks the rest)
    EXPECT_EQ(session.lastScreenOpened, first);
}

TEST_F(ScreenBaseTest, AScreenContinuedWithoutASuccessorSaysSoAndKeepsTheGameWhereItIs) {
    ProbeScreen& screen = Open(ScreenTemplate("First"));
    LogCapture log;
    screen.Continue();
    // The missing successor is noticed when the opening is due, on a later frame, and not inside
    // Continue.
    Step(kDt * 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "continued without a next screen"));
    EXPECT_EQ(session.ActiveScreen(), &screen);
}

// Adds buttons that change the screen from outside it, so these tests reach the session and the
// active screen through OpenScreen and not by calling the screen themselves.
class OpenScreenTest : public ScreenBaseTest {
protected:
    // Builds the button at the root of the interface, so it does not go away with the screen it
    // closes. Nothing happens until the test calls Open on it.
    OpenScreen& Button(const TemplateRef& target, bool goBack, bool forceOpen) {
        OpenScreen& open = ctx.Ui().Root().CreateChild("OpenButton").AddComponent<OpenScreen>();
        open.screen = target;
        open.goBack = goBack;
        open.forceOpen = forceOpen;
        return open;
    }
};

TEST_F(OpenScreenTest, GoBackOpensTheTemplateOpenedBeforeTheCurrentScreen) {
    const TemplateRef a = ScreenTemplate("A"), b = ScreenTemplate("B", {0.1f});
    Open(a);
    // Opening B after A makes A the template to return to. Once the way back is requested, B
    // becomes the previous one in turn.
    ProbeScreen& current = Open(b);
    Button(nullptr, true, false).Open();
    EXPECT_TRUE(current.HasContinued());
    // The out time and a few frames are enough, without the pause, because the session records the
    // template as soon as the opening is requested.
    Step(0.1f + 3 * kDt);
    EXPECT_EQ(session.lastScreenOpened, a);
    EXPECT_EQ(session.PreviousScreen(), b);
}

TEST_F(OpenScreenTest, TheActiveScreenLeavesTheNormalWayOrIsForcedOut) {
    const TemplateRef target = ScreenTemplate("Target");
    ProbeScreen& normal = Open(ScreenTemplate("Normal", {0.25f}));
    Button(target, false, false).Open();
    // The normal way writes the target into the screen and then continues it, so its listeners are
    // told as usual.
    EXPECT_EQ(normal.nextScreen, target);
    EXPECT_TRUE(normal.HasContinued());
    Step(0.25f + kPause + 4 * kDt);
    EXPECT_EQ(session.lastScreenOpened, target);

    // Opening another screen here also moves lastScreenOpened off the target, so the last check
    // cannot pass on the result of the first half.
    ProbeScreen& forced = Open(ScreenTemplate("Forced", {0.25f}));
    int continues = 0;
    Subscription counting = forced.OnContinue.Subscribe([&] { ++continues; });
    Button(target, false, true).Open();
    EXPECT_TRUE(forced.HasContinued());
    EXPECT_EQ(continues, 0) << "forced out, not continued";
    EXPECT_EQ(Part(forced, 0).outs, 1);
    Step(0.25f + kPause + 4 * kDt);
    EXPECT_EQ(session.lastScreenOpened, target);
}

TEST_F(OpenScreenTest, NothingToOpenIsToldAndChangesNothing) {
    ProbeScreen& first = Open(ScreenTemplate("First"));
    LogCapture log;
    // With no target and nothing to go back to, the button logs a warning and leaves the active
    // screen uncontinued, so it can still be left later.
    Button(nullptr, true, false).Open();  // no screen was opened before this one
    EXPECT_FALSE(first.HasContinued());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no screen to open"));
}

}  // namespace
}  // namespace tells
