// The reveal in two cascades and a card flip: when each element comes in, the flip, the result
// sound, the continue button's return, leaving once, and the automatic play.
#include "screens/RevealScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ContinueButton.h"
#include "engine/AppContext.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "screens/OutRevealSoundTrigger.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

// One step of the clock. StepUntil looks at the state once per frame, so the tolerances below are
// given in frames.
constexpr float kFrame = 1.0f / 60.0f;

// Engine time, which moves with the frames a test steps, so the measured delays do not depend on
// how fast the machine is.
double Now() {
    return AppContext::Current().GetClock().Time();
}

/// Remembers when it was last sent in and out.
class TimedTransition : public test::FakeTransition {
public:
    // -1 means not sent yet. A later call overwrites the time: the prompt comes in twice, and its
    // inAt is then that of the second time.
    double inAt = -1;
    double outAt = -1;
    float In() override {
        inAt = Now();
        return FakeTransition::In();
    }
    float Out() override {
        outAt = Now();
        return FakeTransition::Out();
    }
};

// `outTime` is what the fake answers as its time to leave. The element owns the transition, so the
// reference lasts as long as the element does.
TimedTransition& AddTimed(Element& parent, const std::string& name, float outTime = 0.25f) {
    TimedTransition& t = parent.CreateChild(name).AddComponent<TimedTransition>();
    t.outAnswer = outTime;
    return t;
}

Handle<Transition> H(Transition& t) {
    return t.GetHandle<Transition>();
}

// A card that goes from Back to Front on the screen's trigger and has no way back, so being in
// Front proves that the flip was fired.
std::shared_ptr<const AnimatorController> FlipController() {
    auto flip = std::make_shared<AnimatorController>("Flip");
    flip->AddTrigger(RevealScreen::kFlipTrigger);
    flip->AddState("Back", 0);
    flip->AddState("Front", 0);
    flip->AddTransition("Back", "Front").When(RevealScreen::kFlipTrigger);
    return flip;
}

// Builds a bare reveal screen out of fakes, with delays chosen so that each moment of the show can
// be worked out by adding them up.
class RevealScreenTest : public ::testing::Test {
protected:
    RevealScreenTest() {
        // The second player is out and gets every vote, including their own, so RevealRight is the
        // sound to expect.
        s.session.players[1]->isOut = true;
        s.session.InitializeVote();
        for (const PlayerRef& voter : s.session.players)
            s.session.SubmitVote(voter, s.session.players[1]);
        SoundManager::Instance()->logSounds =
            true;  // no table here: every name asked for is logged
        s.ctx.StepFrames(1);

        next = test::ScreenTemplate("Guess");
        // This builder runs when the screen is opened, not here. A test can therefore still change
        // firstCount and secondCount before it calls Open.
        screenTemplate = Template::Make("Reveal", [this](Element& root) {
            RevealScreen& screen = root.AddComponent<RevealScreen>();
            screen.nextScreen = next;
            // The out-times differ on purpose: 0.1 s here, 0.25 s by default and 0.3 s for the
            // prompt, which is the longest of the screen's own.
            screen.transitions = {H(AddTimed(root, "Stage", 0.1f))};
            screen.preReveal = {H(AddTimed(root, "Pre0"))};
            for (int i = 0; i < firstCount; ++i)
                screen.firstReveal.push_back(H(AddTimed(root, "First" + std::to_string(i))));
            for (int i = 0; i < secondCount; ++i)
                screen.secondReveal.push_back(H(AddTimed(root, "Second" + std::to_string(i))));
            screen.postReveal = {H(AddTimed(root, "Post0"))};
            TimedTransition& prompt = AddTimed(root, "Prompt", 0.3f);
            prompt.GetElement().CreateChild("PromptText").AddComponent<TextSetter>();
            screen.continuePrompt = H(prompt);
            // Each delay counts on from the step before. With three and two elements the first
            // cascade comes at 0.5, 0.7 and 0.9 s, the second at 0.9 + 0.6 = 1.5 and 1.8 s, and
            // the flip at 1.8 + 0.4 = 2.2 s.
            screen.firstRevealDelay = 0.5f;
            screen.firstRevealCascade = 0.2f;
            screen.secondRevealDelay = 0.6f;
            screen.secondRevealCascade = 0.3f;
            screen.flipStartDelay = 0.4f;
            screen.resultSoundDelay = 0.3f;
            screen.postRevealDelay = 0.5f;
            screen.continueButtonDelay = 0.5f;
            screen.firstContinueKey = "FirstKey";
            screen.secondContinueKey = "SecondKey";
            Element& card = root.CreateChild("Card");
            screen.flipAnimator =
                card.AddComponent<Animator>(FlipController()).GetHandle<Animator>();
            OutRevealSoundTrigger& sound = root.AddComponent<OutRevealSoundTrigger>();
            sound.rightSound = "RevealRight";
            sound.wrongSound = "RevealWrong";
        });
    }

    RevealScreen& Open() { return s.Open<RevealScreen>(screenTemplate); }
    TimedTransition& T(const std::string& name) {
        return *s.Named(name)->GetComponent<TimedTransition>();
    }
    std::string PromptKey() { return s.Named("PromptText")->GetComponent<TextSetter>()->stringKey; }
    Animator& Card() { return *s.Named("Card")->GetComponent<Animator>(); }

    /// Steps frames until `done`, at most `limit` seconds; answers the time it took.
    double StepUntil(const std::function<bool()>& done, float limit = 6) {
        // Answers 0 when `done` already holds. Running into the limit fails nothing by itself, so
        // callers check the time or the state afterwards.
        const double start = Now();
        while (!done() && Now() - start < limit) s.ctx.StepFrames(1);
        return Now() - start;
    }

    int firstCount = 3;
    int secondCount = 2;
    test::QuestionSession s;
    TemplateRef next;
    TemplateRef screenTemplate;
};

TEST_F(RevealScreenTest, OpeningNamesThePlayersAndShowsThePreReveal) {
    Open();
    EXPECT_EQ(s.session.activePlayer, s.session.players[1]);
    EXPECT_EQ(s.session.targetPlayer, s.session.players[1]);
    EXPECT_EQ(T("Pre0").ins, 1);
    EXPECT_EQ(T("Stage").ins, 1);
    // Nothing of the cascades may come in before the first continue.
    EXPECT_EQ(T("First0").ins, 0);
    EXPECT_EQ(PromptKey(), "FirstKey");
}

TEST_F(RevealScreenTest, TheCascadesComeInTurnThenTheCardFlipsAndTheSoundPlays) {
    RevealScreen& screen = Open();
    const double start = Now();
    LogCapture log;
    screen.Continue();
    EXPECT_TRUE(screen.hasRevealed);
    // Both are sent out within Continue itself, before any frame is stepped.
    EXPECT_EQ(T("Pre0").outs, 1);
    EXPECT_EQ(T("Prompt").outs, 1);

    const double flip = StepUntil([this] { return Card().IsInState("Front"); });
    // That is 2.2 s; a cascade of n elements adds n - 1 gaps.
    EXPECT_NEAR(flip, 0.5 + 2 * 0.2 + 0.6 + 0.3 + 0.4, 2 * kFrame);
    EXPECT_EQ(PromptKey(), "SecondKey") << "set with the flip";
    const std::pair<const char*, double> expected[] = {
        {"First0", 0.5}, {"First1", 0.7}, {"First2", 0.9}, {"Second0", 1.5}, {"Second1", 1.8}};
    for (const auto& [name, at] : expected)
        EXPECT_NEAR(T(name).inAt - start, at, 2 * kFrame) << name;
    EXPECT_FALSE(log.Contains("RevealRight"));

    // Measured from the flip, since this StepUntil starts where the last one ended.
    const double sound = StepUntil([&log] { return log.Contains("RevealRight"); });
    EXPECT_NEAR(sound, 0.3, 2 * kFrame);
    EXPECT_FALSE(log.Contains("RevealWrong"));

    StepUntil([&screen] { return screen.isAnimationFinished; });
    // Post0 and the prompt are timed from the flip and not from the sound: 2.2 + 0.5 = 2.7 s, then
    // another 0.5 s for the button, 3.2 s in all.
    EXPECT_NEAR(T("Post0").inAt - start, 2.2 + 0.5, 2 * kFrame);
    EXPECT_NEAR(T("Prompt").inAt - start, 2.2 + 1.0, 2 * kFrame);
    EXPECT_EQ(T("Prompt").ins, 2);
}

TEST_F(RevealScreenTest, WithoutCascadesTheFlipComesAfterTheDelaysAlone) {
    // Has to come before Open, which reads the counts while building the screen.
    firstCount = 0;
    secondCount = 0;
    RevealScreen& screen = Open();
    screen.Continue();
    const double flip = StepUntil([this] { return Card().IsInState("Front"); });
    // 1.5 s: an empty cascade adds no gaps, but the delay in front of it still counts.
    EXPECT_NEAR(flip, 0.5 + 0.6 + 0.4, 2 * kFrame);
}

TEST_F(RevealScreenTest, TheSecondContinueSendsEverythingOutAndLeavesOnce) {
    // A continue button in the interface, slower to leave than the screen's own elements.
    auto built = std::make_unique<Element>("Button");
    built->AddComponent<ContinueButton>();
    TimedTransition& button = built->AddComponent<TimedTransition>();
    button.outAnswer = 0.5f;
    // Added before Open so that the screen finds it. Moving the pointer leaves the element where
    // it is in memory, so `button` stays valid.
    s.ctx.Ui().Root().AddChild(std::move(built));
    RevealScreen& screen = Open();
    ASSERT_EQ(screen.ContinueButtonTransition(), &button);
    screen.Continue();
    StepUntil([&screen] { return screen.isAnimationFinished; });
    // The first of these two calls leaves; the second must change nothing, which the single outs
    // and the single init below confirm.
    screen.Continue();
    screen.Continue();
    for (const char* name : {"First0", "First2", "Second1", "Post0", "Stage"})
        EXPECT_EQ(T(name).outs, 1) << name;
    // Once when the reveal started and once on leaving. The continue button makes the same two
    // trips.
    EXPECT_EQ(T("Prompt").outs, 2);
    const double opened = StepUntil([this] { return s.Active<test::ProbeScreen>() != nullptr; });
    // The button's out-time, not the shorter out-time of the screen's own elements; opening
    // itself takes a frame or two.
    EXPECT_GE(opened, 0.5 - kFrame);
    EXPECT_LE(opened, 0.5 + 3 * kFrame);
    EXPECT_EQ(button.outs, 2);
    EXPECT_EQ(s.Active<test::ProbeScreen>()->inits, 1);
}

TEST_F(RevealScreenTest, AutoContinueRevealsWaitsForTheButtonAndLeaves) {
    RevealScreen& screen = Open();
    screen.StartRoutine(screen.AutoContinue());
    // Gives the routine time to start and send the first continue. These two frames are missing
    // from the time measured below, which the tolerance of four frames allows for.
    s.ctx.StepFrames(2);
    EXPECT_TRUE(screen.hasRevealed);
    EXPECT_FALSE(screen.HasContinued());
    const double left = StepUntil([&screen] { return screen.HasContinued(); });
    // The button returns 3.2 s after the reveal; the second continue follows 0.2 s later.
    EXPECT_NEAR(left, 3.4, 4 * kFrame);
    StepUntil([this] { return s.Active<test::ProbeScreen>() != nullptr; });
    ASSERT_NE(s.Active<test::ProbeScreen>(), nullptr);
}

TEST_F(RevealScreenTest, ARevealCutShortTouchesNothingOfTheDestroyedScreen) {
    RevealScreen& screen = Open();
    screen.StartRoutine(screen.AutoContinue());
    s.Step(1);
    // Replaces the screen while its reveal and AutoContinue still have delays to wait out. Both
    // routines must end with the screen; one that lived on would reach for the card and the prompt
    // of a screen that is gone. The steps that follow give it the chance to do so.
    s.session.OpenScreen(next, true);
    s.Step(5);
    ASSERT_NE(s.Active<test::ProbeScreen>(), nullptr);
    EXPECT_EQ(s.Named("Card"), nullptr);
}

}  // namespace
}  // namespace tells
