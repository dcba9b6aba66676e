/*
 * Checks how the session moves from screen to screen: at start-up, by delayed, immediate and
 * forced openings, and through the back key and the menu. A delayed opening has two halves: the
 * copy of the template is created halfway through the pause, and it is initialised, made active
 * and announced at the end. The tests step the clock to just before or just after those moments
 * and look at what exists. Probe screens count the calls they get, while the fake menu parts write
 * to one shared journal, so the order of calls across them can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "toolkit/panels/BackKeyCloser.h"
#include "toolkit/panels/MenuControl.h"
#include "toolkit/panels/MenuList.h"
#include "toolkit/panels/MenuPanelControl.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

using test::ProbeScreen;
using test::ScreenTemplate;

// Both times are exact binary fractions, so adding up frames brings no rounding error: the pause
// is 16 frames, its half is 8, and a check one frame before or after a limit is reliable.
constexpr float kDt = 1.0f / 64.0f;
constexpr float kPause = 0.25f;

// Shared by the fakes through a raw pointer, which a test has to set before a fake is called.
struct Journal {
    std::vector<std::string> lines;
};

// Writes the element's name, so a test can tell which of several close buttons was pressed. Close
// does not hide anything; the test does that itself.
class FakeCloseButton : public Component, public BackKeyCloser {
public:
    Journal* journal = nullptr;
    void Close() override { journal->lines.push_back("close " + GetElement().Name()); }
};

// `open` is public so a test can start with an open menu without an "open menu" line in the
// journal. Close clears it, which lets the next back key go past the menu to the screen.
class FakeMenuPanel : public Component, public MenuPanelControl {
public:
    Journal* journal = nullptr;
    bool open = false;
    bool IsOpen() const override { return open; }
    void Open() override {
        open = true;
        journal->lines.push_back("open menu");
    }
    void Close() override {
        open = false;
        journal->lines.push_back("close menu");
    }
};

// The list is recognised by its address, so showing the wrong one leaves a different line in the
// journal.
class FakeMenu : public Component, public MenuControl {
public:
    Journal* journal = nullptr;
    const MenuList* howTo = nullptr;
    void OpenMenuList(MenuList& list, bool quick) override {
        journal->lines.push_back(std::string(&list == howTo ? "show how-to" : "show another list") +
                                 (quick ? " quickly" : ""));
    }
};

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() {
        // With logSounds on, a played sound can be found in the log as "Play Sound OpenScreen",
        // which shows when an opening is completed.
        test::MakeSoundService(ctx, {{"OpenScreen", 0.05f}}, 4).logSounds = true;
        session.screenTransitionDelay = kPause;
    }

    // Null both when no screen is active and when the active one is not a probe screen.
    ProbeScreen* Active() const { return dynamic_cast<ProbeScreen*>(session.ActiveScreen()); }
    void Step(float seconds) { ctx.StepSeconds(seconds, kDt); }
    // Press and release get a frame each, so the key is seen going down and is up again before the
    // next call.
    void PressBack() {
        InputSystem::Of(ctx.Ui()).KeyDown(Key::Back);
        ctx.StepFrames(1, kDt);
        InputSystem::Of(ctx.Ui()).KeyUp(Key::Back);
        ctx.StepFrames(1, kDt);
    }
    /// Opens `screen` through the normal, delayed opening and waits for it to be active.
    ProbeScreen& OpenAndWait(const TemplateRef& screen) {
        session.OpenScreen(screen, false);
        // One frame more than the pause, so the opening is over and not just due.
        Step(kPause + kDt);
        EXPECT_NE(Active(), nullptr);
        return *Active();
    }

    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    Journal journal;
};

TEST_F(NavigationTest, AtStartUpTheFirstScreenBecomesActiveAfterThePause) {
    session.firstScreen = ScreenTemplate("First");
    // Set to another value first, so that the 60 found after one frame must come from the
    // session's start-up.
    ctx.GetClock().SetTargetFrameRate(30);
    LogCapture log;
    ctx.StepFrames(1, kDt);
    EXPECT_EQ(ctx.GetClock().TargetFrameRate(), 60);
    EXPECT_EQ(session.ActiveScreen(), nullptr);

    Step(kPause * 0.5f);
    // A new copy is added as the root's last child.
    Element* copy = ctx.Ui().Root().Child(ctx.Ui().Root().ChildCount() - 1);
    ASSERT_EQ(copy->Name(), "First") << "created halfway through the pause";
    EXPECT_EQ(copy->GetComponent<ProbeScreen>()->inits, 0) << "but not yet initialised";
    EXPECT_EQ(session.ActiveScreen(), nullptr);
    EXPECT_FALSE(log.Contains("Play Sound OpenScreen"));

    Step(kPause * 0.5f);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->inits, 1);
    EXPECT_EQ(session.PreviousScreen(), nullptr);
    EXPECT_EQ(session.lastScreenOpened, session.firstScreen);
    EXPECT_TRUE(log.Contains("Play Sound OpenScreen"));
}

TEST_F(NavigationTest, PreviousScreenIsTheTemplateOpenedBeforeTheActiveOne) {
    const TemplateRef a = ScreenTemplate("A"), b = ScreenTemplate("B"), c = ScreenTemplate("C");
    OpenAndWait(a);
    EXPECT_EQ(session.PreviousScreen(), nullptr);
    OpenAndWait(b);
    OpenAndWait(c);
    // Compared as templates, because the copy made from B is gone by the time C is active.
    EXPECT_EQ(session.PreviousScreen(), b);
    EXPECT_EQ(session.lastScreenOpened, c);
    EXPECT_EQ(ctx.Ui().Root().GetComponentsInChildren<ProbeScreen>().size(), 1u)
        << "one screen lives at a time";
}

TEST_F(NavigationTest, AnImmediateOpeningIsActiveAndAnnouncedWithinTheCall) {
    OpenAndWait(ScreenTemplate("Before"));
    bool activeWhenTold = false;
    // The flag is set inside the announcement, so it shows that the screen was already active and
    // initialised when listeners were told, not merely once OpenScreen had returned.
    Subscription told = session.OnScreenOpened.Subscribe(
        [&] { activeWhenTold = Active() && Active()->inits == 1; });
    session.OpenScreen(ScreenTemplate("Now"), true);
    EXPECT_TRUE(activeWhenTold);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetElement().Name(), "Now");
}

TEST_F(NavigationTest, BetweenTwoScreensNothingIsActiveSoTapsAndKeysCannotStartASecondChange) {
    const TemplateRef next = ScreenTemplate("Next");
    ProbeScreen& first =
        OpenAndWait(ScreenTemplate("First", {}, [next](ProbeScreen& s) { s.nextScreen = next; }));
    // This screen has no out-time, so one frame is enough for it to go. The three requests that
    // follow fall into the gap before Next is active, and none of them may start another opening
    // or reach Next later.
    first.Continue();
    Step(kDt);
    ASSERT_EQ(session.ActiveScreen(), nullptr);
    session.Continue();
    session.ForceOpenScreen(ScreenTemplate("Elsewhere"));
    PressBack();
    Step(kPause);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(session.lastScreenOpened, next);
    EXPECT_EQ(Active()->backs, 0);
}

TEST_F(NavigationTest, TheBackKeyPressesAnOpenCloseButtonThenClosesTheMenuThenAsksTheScreen) {
    Element& popup = ctx.Ui().Root().CreateChild("Popup");
    FakeCloseButton& close = popup.CreateChild("PopupClose").AddComponent<FakeCloseButton>();
    FakeCloseButton& hidden =
        ctx.Ui().Root().CreateChild("HiddenClose").AddComponent<FakeCloseButton>();
    hidden.GetElement().SetActive(false);
    close.journal = hidden.journal = &journal;
    FakeMenuPanel& panel = ctx.Ui().Root().CreateChild("Menu").AddComponent<FakeMenuPanel>();
    panel.journal = &journal;
    session.menuPanel = Handle<MenuPanelControl>(&panel, panel.Life());
    session.firstScreen = ScreenTemplate("First");
    Step(kPause + 2 * kDt);  // start-up collects the close buttons, inactive ones too
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(session.androidCloseButtons.size(), 2u);

    // The popup and the menu are now both open, and a single press may close no more than the
    // button. Setting the field directly keeps the journal empty until then.
    panel.open = true;
    PressBack();
    EXPECT_EQ(journal.lines, std::vector<std::string>{"close PopupClose"})
        << "only the open close button";
    EXPECT_EQ(Active()->backs, 0);

    // The fake button leaves its popup showing, so the popup is hidden by hand; its button is then
    // inactive and the key falls through to the menu, which is still open.
    popup.SetActive(false);
    PressBack();
    EXPECT_EQ(journal.lines.back(), "close menu") << "no open close button: the menu closes";
    EXPECT_EQ(Active()->backs, 0);

    const std::size_t before = journal.lines.size();
    PressBack();
    EXPECT_EQ(journal.lines.size(), before);
    EXPECT_EQ(Active()->backs, 1) << "nothing else to close: the screen decides";
}

TEST_F(NavigationTest, TheBackKeyWorksWithNoMenuAndNoCloseButtonsAssembled) {
    ProbeScreen& screen = OpenAndWait(ScreenTemplate("Only"));
    PressBack();
    EXPECT_EQ(screen.backs, 1);
}

TEST_F(NavigationTest, AForcedOpeningComesAfterTheLongestOutTimePlusThePause) {
    // The longest out-time counts, not the sum: 0.5 s is 32 frames, and the pause adds 16, so the
    // target is due at frame 48. The checks are made at frames 31 (old screen still active), 33
    // (gone), 47 (nothing yet) and 49 (target active).
    const TemplateRef current = ScreenTemplate("Current", {0.25f, 0.5f});
    const TemplateRef target = ScreenTemplate("Target");
    ProbeScreen& screen = OpenAndWait(current);

    session.ForceOpenScreen(current);
    EXPECT_FALSE(screen.HasContinued()) << "the template already open is ignored";

    // The screen is marked as continued at once but stays active through its out-time. That mark
    // is what makes the second request be ignored.
    session.ForceOpenScreen(target);
    EXPECT_TRUE(screen.HasContinued());
    session.ForceOpenScreen(ScreenTemplate("Another"));  // already leaving: ignored

    Step(0.5f - kDt);
    EXPECT_EQ(session.ActiveScreen(), &screen);
    Step(2 * kDt);
    EXPECT_EQ(session.ActiveScreen(), nullptr) << "the old screen goes after the longest out-time";
    Step(kPause - 2 * kDt);
    EXPECT_EQ(session.ActiveScreen(), nullptr);
    Step(2 * kDt);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(session.lastScreenOpened, target);
    EXPECT_EQ(session.PreviousScreen(), current);
    // Time enough for the ignored request to show itself if it had been queued.
    Step(1);
    EXPECT_EQ(session.lastScreenOpened, target) << "one opening only";
}

TEST_F(NavigationTest, AForcedOpeningIsDroppedWhenItsScreenWasReplacedMeanwhile) {
    ProbeScreen& screen = OpenAndWait(ScreenTemplate("Current", {0.5f}));
    session.ForceOpenScreen(ScreenTemplate("Target"));
    // Halfway through the out-time, so the forced opening is still waiting when Branch replaces
    // its screen. The later second goes past the 0.75 s at which Target would have appeared.
    Step(0.25f);
    const TemplateRef branch = ScreenTemplate("Branch");
    session.OpenScreen(branch, true);
    EXPECT_NE(session.ActiveScreen(), &screen);
    Step(1);
    EXPECT_EQ(session.lastScreenOpened, branch);
}

TEST_F(NavigationTest, ATemplateWithoutAScreenStillOpensAndGoesWithTheNextOpening) {
    // Without a screen component there is nothing to make active, yet the opening is still
    // announced and its sound played. The copy cannot be found through ActiveScreen, so the
    // session has to remember it in some other way to remove it at the next opening.
    const TemplateRef bare =
        Template::Make("Bare", [](Element& root) { root.CreateChild("Picture"); });
    int openings = 0;
    Subscription counted = session.OnScreenOpened.Subscribe([&] { ++openings; });
    LogCapture log;
    session.OpenScreen(bare, true);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(session.ActiveScreen(), nullptr);
    EXPECT_TRUE(log.Contains("Play Sound OpenScreen"));
    PressBack();  // nothing to ask

    OpenAndWait(ScreenTemplate("After"));
    std::size_t bareCopies = 0;
    for (Element* e : ctx.Ui().Root().Children()) bareCopies += e->Name() == "Bare" ? 1 : 0;
    EXPECT_EQ(bareCopies, 0u) << "the screenless copy does not stay behind";
}

TEST_F(NavigationTest, ANewOpeningEndsAPendingOneAndItsHalfMadeCopy) {
    session.OpenScreen(ScreenTemplate("Slow"), false);
    // Three quarters of the pause is 12 frames: after the copy is made at 8 and before it is
    // initialised at 16.
    Step(kPause * 0.75f);  // the copy exists, not yet initialised
    const TemplateRef fast = ScreenTemplate("Fast");
    session.OpenScreen(fast, true);
    Step(1);
    const auto screens = ctx.Ui().Root().GetComponentsInChildren<ProbeScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens.front()->GetElement().Name(), "Fast");
    // Slow was never active but still counts as the previous template, so an opening is recorded
    // before it is complete.
    EXPECT_EQ(session.PreviousScreen()->Name(), "Slow");
}

TEST_F(NavigationTest, ACopyDestroyedDuringTheSecondHalfIsNeverInitialised) {
    session.OpenScreen(ScreenTemplate("Doomed"), false);
    Step(kPause * 0.75f);
    Element* copy = ctx.Ui().Root().Child(ctx.Ui().Root().ChildCount() - 1);
    ASSERT_EQ(copy->Name(), "Doomed");
    int openings = 0;
    Subscription counted = session.OnScreenOpened.Subscribe([&] { ++openings; });
    // The copy goes between its creation and its initialisation, so the opening has to end
    // quietly: no announcement and no active screen.
    copy->Destroy();
    Step(1);  // the routine must not touch the freed copy (ASan checks)
    EXPECT_EQ(openings, 0);
    EXPECT_EQ(session.ActiveScreen(), nullptr);
}

TEST_F(NavigationTest, NoTemplateToOpenKeepsTheCurrentScreen) {
    ProbeScreen& screen = OpenAndWait(ScreenTemplate("Kept"));
    LogCapture log;
    session.OpenScreen(nullptr, false);
    // A full second shows that no delayed opening was started, as one would have replaced the
    // screen by then.
    Step(1);
    EXPECT_EQ(session.ActiveScreen(), &screen);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a screen template"));
}

TEST_F(NavigationTest, ContinueForwardsToTheActiveScreen) {
    ProbeScreen& screen = OpenAndWait(ScreenTemplate(
        "Current", {}, [](ProbeScreen& s) { s.nextScreen = ScreenTemplate("Next"); }));
    session.Continue();
    EXPECT_TRUE(screen.HasContinued());
}

TEST_F(NavigationTest, HowToOpensTheMenuAndShowsTheHowToListAtOnce) {
    session.OpenHowTo();  // nothing assembled: nothing happens
    FakeMenuPanel& panel = ctx.Ui().Root().CreateChild("Panel").AddComponent<FakeMenuPanel>();
    FakeMenu& menu = ctx.Ui().Root().CreateChild("Menu").AddComponent<FakeMenu>();
    MenuList& howTo = ctx.Ui().Root().CreateChild("HowTo").AddComponent<MenuList>();
    panel.journal = menu.journal = &journal;
    menu.howTo = &howTo;
    session.menuPanel = Handle<MenuPanelControl>(&panel, panel.Life());
    session.menu = Handle<MenuControl>(&menu, menu.Life());
    session.howToList = howTo.GetHandle<MenuList>();
    // The journal fixes both the order, panel first and then the list, and that the list is asked
    // for with `quick` set.
    session.OpenHowTo();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"open menu", "show how-to quickly"}));
}

// Tab alone gives fastTime, and LeftShift held with it gives superFastTime. A frame is stepped
// after each change because the keys take effect as a frame runs. Tab is released before devMode
// is switched on, so the next KeyDown is a new press.
TEST_F(NavigationTest, TheFastKeysSpeedTheClockUpOnlyInADevelopmentRun) {
    session.fastTime = 4;
    session.superFastTime = 12;
    InputSystem& input = InputSystem::Of(ctx.Ui());
    input.KeyDown(Key::Tab);
    ctx.StepFrames(1, kDt);
    EXPECT_EQ(ctx.GetClock().TimeScale(), 1) << "not a development run";
    input.KeyUp(Key::Tab);
    ctx.StepFrames(1, kDt);

    ctx.Context().MutableConfig().devMode = true;
    input.KeyDown(Key::Tab);
    ctx.StepFrames(1, kDt);
    EXPECT_EQ(ctx.GetClock().TimeScale(), 4);
    input.KeyDown(Key::LeftShift);
    ctx.StepFrames(1, kDt);
    EXPECT_EQ(ctx.GetClock().TimeScale(), 12);
    input.KeyUp(Key::LeftShift);
    input.KeyUp(Key::Tab);
    ctx.StepFrames(1, kDt);
    EXPECT_EQ(ctx.GetClock().TimeScale(), 1);
}

TEST_F(NavigationTest, AScreenLiveAtStartUpIsTakenAsActiveWithTheTestPlayers) {
    session.testPlayers = {"Ann", "Bob", "Cy"};
    // No first screen is set; the probe is already in the tree when the first frame runs. Start-up
    // then initialises it once and makes it active without the pause, and fills the roster from
    // testPlayers, since no registration has run. It also asks for a category, which gives the
    // error expected below.
    Element& live = ctx.Ui().Root().CreateChild("Tried");
    live.AddComponent<ProbeScreen>();
    LogCapture log;
    ctx.StepFrames(1, kDt);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->inits, 1);
    EXPECT_EQ(session.PlayerCount(), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Category Food not found")) << "no content here";
}

}  // namespace
}  // namespace tells
