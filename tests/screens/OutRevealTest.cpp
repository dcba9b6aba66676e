// The out reveal: the two-step reveal screen, the name strip that stops on the out player, the
// flipping name, the texts that switch to their tie and escape wording, and the result sound.
#include "screens/OutRevealScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assembly/ScreenTemplates.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "screens/OutPlayerReveal.h"
#include "screens/OutRevealNameSetter.h"
#include "screens/OutRevealSoundTrigger.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "screens/VoteResultText.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

// Checks the out reveal in a session of four players where Ben, at roster index 1, is out. A test
// casts its votes first, because the most voted player and the wording are settled when a screen
// opens or a trigger fires, then calls the code under test and steps the clock. Fake transitions
// count how often they were sent in and out and keep the time of the last entry, which makes both
// order and delays measurable. The screen is tested as a whole, then the vote texts, the sound,
// the name strip and the flipping name are each built alone on the same fixture.
constexpr const char* kResultKey = "AssembledResult";
constexpr const char* kTieKey = "AssembledTie";
constexpr const char* kScoreKey = "AssembledScore";
constexpr const char* kEvadeKey = "AssembledEvade";
constexpr float kFrame = 1.0f / 60.0f;

double Now() {
    return AppContext::Current().GetClock().Time();
}

/// Remembers when it was last sent in.
class TimedTransition : public test::FakeTransition {
public:
    // Stays negative until the first entry, so a transition that was never sent in also fails the
    // timing checks.
    double inAt = -1;
    // Takes the time, then lets the base class do its counting. A second entry overwrites the
    // first, which is how the prompt's return is timed although it already came in at opening.
    float In() override {
        inAt = Now();
        return FakeTransition::In();
    }
};

TimedTransition& AddTimed(Element& parent, const std::string& name) {
    TimedTransition& t = parent.CreateChild(name).AddComponent<TimedTransition>();
    t.outAnswer = 0.25f;
    return t;
}

Handle<Transition> H(Transition& t) {
    return t.GetHandle<Transition>();
}

TextSetter& AddSetter(Element& parent, const std::string& name, const char* key) {
    TextSetter& setter = parent.CreateChild(name).AddComponent<TextSetter>();
    setter.stringKey = key;
    return setter;
}

/// Ann, Ben, Cy, Dee with Ben out, a sound service that logs what it plays, and the votes set
/// per test.
class OutRevealTest : public ::testing::Test {
protected:
    OutRevealTest() {
        s.session.players[1]->isOut = true;
        s.ctx.StepFrames(1);
    }

    /// Votes for roster indexes, one entry per voter in roster order.
    void Vote(const std::vector<int>& to) {
        // Starts a fresh vote on each call, so one test can run several cases in the same session.
        // The position in the list is the voter and the value the player voted for: {1, 1, 1, 2}
        // means Ann, Ben and Cy vote for Ben, and Dee votes for Cy. The list must not be longer
        // than the roster.
        s.session.InitializeVote();
        for (std::size_t i = 0; i < to.size(); ++i) {
            s.session.SubmitVote(s.session.players[i],
                                 s.session.players[static_cast<std::size_t>(to[i])]);
        }
    }
    PlayerRef Out() const { return s.session.players[1]; }

    test::QuestionSession s;
};

/// Three vote outcomes with Ben (index 1) out.
struct VoteCase {
    const char* what;
    std::vector<int> votes;
    bool tie;
    bool caught;
};

// Counted out: the first case gives Ben and Cy two votes each; the second gives Ben two, Cy one
// and Dee one, so the tie below the top does not matter; the third gives Cy three and Ben one,
// which is neither a tie nor a catch.
const VoteCase kVoteCases[] = {
    {"a tie at the top", {1, 2, 1, 2}, true, false},
    {"a tie lower down, Ben clearly first", {1, 2, 1, 3}, false, true},
    {"Cy most voted, not the out player", {2, 2, 2, 1}, false, false},
};

// --- the screen ---

class OutRevealScreenTest : public OutRevealTest {
protected:
    OutRevealScreenTest() {
        next = test::ScreenTemplate("Guess");
        // The builder captures the fixture and runs when the screen is opened, not here. That is
        // why a test can still change voteRevealCount or ownButton, as long as it does so before
        // Open.
        screenTemplate = Template::Make("OutReveal", [this](Element& root) {
            OutRevealScreen& screen = root.AddComponent<OutRevealScreen>();
            screen.nextScreen = next;
            screen.showContinueButton = ownButton;
            // Everything else is sequenced by the screen, not sent in with it.
            screen.transitions = {H(AddTimed(root, "Stage"))};
            screen.voteRevealHeader = H(AddTimed(root, "Header"));
            for (int i = 0; i < voteRevealCount; ++i)
                screen.voteReveal.push_back(H(AddTimed(root, "Result" + std::to_string(i))));
            screen.preReveal = {H(AddTimed(root, "Pre0")), H(AddTimed(root, "Pre1"))};
            screen.postReveal = {H(AddTimed(root, "Post0"))};
            TimedTransition& prompt = AddTimed(root, "Prompt");
            // The key starts empty, so whatever PromptKey returns later was put there by the
            // screen.
            AddSetter(prompt.GetElement(), "PromptText", "");
            screen.continuePrompt = H(prompt);
            screen.voteResultSetter =
                AddSetter(root, "VoteResult", kResultKey).GetHandle<TextSetter>();
            screen.tieKey = kTieKey;
            screen.scoreInfoSetter =
                AddSetter(root, "ScoreInfo", kScoreKey).GetHandle<TextSetter>();
            screen.scoreInfoEvadeKey = kEvadeKey;
            // The shortest of these delays is 0.25 s, far above the two-frame tolerance of about
            // 0.03 s used below, so a skipped delay shows up as a failure.
            screen.voteRevealDelay = 0.5f;
            screen.voteRevealCascade = 0.25f;
            screen.postVoteRevealDelay = 1;
            screen.postVoteRevealCascade = 0.5f;
            screen.textDelay = 0.4f;
            screen.continueButtonDelay = 0.6f;
        });
    }

    OutRevealScreen& Open() { return s.Open<OutRevealScreen>(screenTemplate); }
    TimedTransition& T(const char* name) { return *s.Named(name)->GetComponent<TimedTransition>(); }
    std::string PromptKey() { return s.Named("PromptText")->GetComponent<TextSetter>()->stringKey; }

    int voteRevealCount = 2;
    bool ownButton = false;
    TemplateRef next;
    TemplateRef screenTemplate;
};

TEST_F(OutRevealScreenTest, OpeningNamesTheOutAndTheMostVotedPlayerAndSwitchesTheTexts) {
    for (const VoteCase& c : kVoteCases) {
        SCOPED_TRACE(c.what);
        Vote(c.votes);
        OutRevealScreen& screen = Open();
        EXPECT_EQ(s.session.activePlayer, Out());
        // In a tie there is no single most voted player, so the target is null; the line after
        // this one pins that down.
        EXPECT_EQ(s.session.targetPlayer, s.session.GetMostVotedPlayer());
        EXPECT_EQ(s.session.targetPlayer == nullptr, c.tie);
        EXPECT_EQ(screen.voteResultSetter->stringKey, c.tie ? kTieKey : kResultKey);
        EXPECT_EQ(screen.scoreInfoSetter->stringKey, c.caught ? kScoreKey : kEvadeKey);
        // The screen swaps only the key and useKey ends up false in all three cases.
        // VoteResultText, tested further down, does change the flag.
        EXPECT_FALSE(screen.voteResultSetter->useKey);
    }
}

TEST_F(OutRevealScreenTest, OpeningShowsOnlyTheHeaderAndTheButton) {
    Vote({1, 1, 1, 2});
    Open();
    EXPECT_EQ(T("Header").ins, 1);
    EXPECT_EQ(T("Stage").ins, 1);
    EXPECT_EQ(T("Prompt").ins, 1);
    // These wait for Continue or for the end of the reveal; seeing one now would give the result
    // away early.
    for (const char* hidden : {"Result0", "Result1", "Pre0", "Pre1", "Post0"})
        EXPECT_EQ(T(hidden).ins, 0) << hidden;
    EXPECT_EQ(PromptKey(), OutRevealScreen::kProgressKey);
}

TEST_F(OutRevealScreenTest, TheFirstContinueCascadesTheResultThenTheWayToTheReveal) {
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    const double start = Now();
    screen.Continue();
    EXPECT_TRUE(screen.hasRevealed);
    // Both leave within the Continue call itself, before any frame has run.
    EXPECT_EQ(T("Header").outs, 1);
    EXPECT_EQ(T("Prompt").outs, 1);
    s.Step(3);
    // Seconds after Continue. The results come at 0.5 and 0.5 + 0.25 = 0.75. The wait then counts
    // one cascade step for each result, so the first pre-reveal part is due at 0.5 + 2 × 0.25 + 1
    // = 2.0 and the next one 0.5 later. The three seconds stepped above cover all four.
    const std::pair<const char*, double> expected[] = {
        {"Result0", 0.5}, {"Result1", 0.75}, {"Pre0", 2.0}, {"Pre1", 2.5}};
    for (const auto& [name, at] : expected)
        EXPECT_NEAR(T(name).inAt - start, at, 2 * kFrame) << name;
    EXPECT_EQ(T("Post0").ins, 0) << "not before the reveal has ended";
    EXPECT_EQ(s.Active<OutRevealScreen>(), &screen);
}

TEST_F(OutRevealScreenTest, WithoutAVoteResultTheRevealStartsAfterBothDelays) {
    // Must be set before Open, which builds the screen. With no results the cascade adds nothing,
    // but the delay before it still counts: 0.5 + 0 + 1 = 1.5 for the first part, then 2.0.
    voteRevealCount = 0;
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    const double start = Now();
    screen.Continue();
    s.Step(3);
    EXPECT_NEAR(T("Pre0").inAt - start, 0.5 + 1.0, 2 * kFrame);
    EXPECT_NEAR(T("Pre1").inAt - start, 2.0, 2 * kFrame);
}

TEST_F(OutRevealScreenTest, TheEndOfTheRevealBringsThePointsTextThenTheButton) {
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    screen.Continue();
    s.Step(3);
    const double shown = Now();
    // Called by hand, since no reveal animation runs in this screen to report its end.
    screen.ShowContinueButton();
    EXPECT_EQ(PromptKey(), OutRevealScreen::kConfirmKey) << "at once";
    // The wording changes at once while the prompt is still away; its single entry so far is the
    // one from opening.
    EXPECT_EQ(T("Prompt").ins, 1);
    s.Step(1.5f);
    EXPECT_NEAR(T("Post0").inAt - shown, 0.4, 2 * kFrame);
    // The button's delay is added to that of the points text: 0.4 + 0.6 = 1.0.
    EXPECT_NEAR(T("Prompt").inAt - shown, 1.0, 2 * kFrame);
    EXPECT_EQ(T("Prompt").ins, 2);
}

TEST_F(OutRevealScreenTest, TheSecondContinueLeavesOnceAndFurtherContinuesAreIgnored) {
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    screen.Continue();
    s.Step(3);
    screen.ShowContinueButton();
    s.Step(1.5f);
    screen.Continue();
    EXPECT_TRUE(screen.HasContinued());
    // Header is not in this list because it already left on the first Continue; the later check
    // includes it to show that it is not sent out again.
    for (const char* name : {"Pre0", "Pre1", "Post0", "Stage"}) EXPECT_EQ(T(name).outs, 1) << name;
    screen.Continue();
    screen.Continue();
    for (const char* name : {"Pre0", "Pre1", "Post0", "Stage", "Header"})
        EXPECT_EQ(T(name).outs, 1) << name;
    s.Step(1);
    test::ProbeScreen* guess = s.Active<test::ProbeScreen>();
    ASSERT_NE(guess, nullptr);
    EXPECT_EQ(guess->GetElement().Name(), "Guess");
    // One initialisation shows that the two extra calls did not open the next screen again.
    EXPECT_EQ(guess->inits, 1);
}

TEST_F(OutRevealScreenTest, TapsCountOnlyWhileTheButtonIsBack) {
    ownButton = true;
    // Both this template and ownButton have to be in place before Open, because the button is made
    // along with the screen.
    ScreenObjects::Instance()->continueButton = MakeContinueButtonTemplate();
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    Button* button = screen.ContinueButtonObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // No frame runs between the two clicks, so the first one alone has to block the second. Only
    // after ShowContinueButton and its delays, 1.0 s in total, does a click count again.
    button->OnPointerClick(PointerEvent{});
    button->OnPointerClick(PointerEvent{});  // a double tap
    EXPECT_TRUE(screen.hasRevealed);
    EXPECT_FALSE(screen.HasContinued()) << "the second tap must not skip the reveal";
    screen.ShowContinueButton();
    s.Step(1.5f);
    button->OnPointerClick(PointerEvent{});
    EXPECT_TRUE(screen.HasContinued());
}

TEST_F(OutRevealScreenTest, ARevealCutShortTouchesNothingOfTheDestroyedScreen) {
    Vote({1, 1, 1, 2});
    OutRevealScreen& screen = Open();
    // Two sequences are now pending, one from each call. The latest step is due 2.5 s after this
    // point, so the five seconds below run past every one of them after the screen is gone.
    screen.Continue();
    screen.ShowContinueButton();
    s.session.OpenScreen(next, true);  // a forced change while everything is still scheduled
    s.Step(5);
    ASSERT_NE(s.Active<test::ProbeScreen>(), nullptr);
    EXPECT_EQ(s.Named("Header"), nullptr);
}

// --- the texts ---

TEST_F(OutRevealTest, VoteResultTextSwitchesItsTextsWhenAScreenOpens) {
    for (const VoteCase& c : kVoteCases) {
        SCOPED_TRACE(c.what);
        Vote(c.votes);
        Element& e = s.ctx.Ui().Root().CreateChild("Texts");
        VoteResultText& texts = e.AddComponent<VoteResultText>();
        TextSetter& result = AddSetter(e, "Result", kResultKey);
        // Starts as true so that a tie, which must turn it off, can be told from a component that
        // leaves the flag alone.
        result.useKey = true;
        TextSetter& score = AddSetter(e, "Score", kScoreKey);
        texts.voteResultSetter = result.GetHandle<TextSetter>();
        texts.tieKey = kTieKey;
        texts.scoreInfoSetter = score.GetHandle<TextSetter>();
        texts.scoreInfoEvadeKey = kEvadeKey;
        // Gives the new component a frame to start. It must do no more than wait for the event
        // until then.
        s.ctx.StepFrames(1);
        EXPECT_EQ(result.stringKey, kResultKey) << "nothing before a screen opens";

        s.session.OnScreenOpened.Raise();
        EXPECT_EQ(result.stringKey, c.tie ? kTieKey : kResultKey);
        EXPECT_EQ(result.useKey, !c.tie) << "the tie text is looked up";
        EXPECT_EQ(score.stringKey, c.caught ? kScoreKey : kEvadeKey);
        // Removed before the next case, so that the next event reaches only the new component. The
        // frame after it lets the destruction take effect.
        e.Destroy();
        s.ctx.StepFrames(1);
    }
    s.session.OnScreenOpened.Raise();  // no listener left behind
}

// --- the sound ---

TEST_F(OutRevealTest, TheResultSoundIsRightOnlyWhenTheGroupCaughtTheOutPlayer) {
    OutRevealSoundTrigger& trigger =
        s.ctx.Ui().Root().CreateChild("Result").AddComponent<OutRevealSoundTrigger>();
    trigger.rightSound = "RevealRight";
    trigger.wrongSound = "RevealWrong";
    // The session's sound service has no table here: every name it is asked for is logged.
    ASSERT_NE(SoundManager::Instance(), nullptr);
    SoundManager::Instance()->logSounds = true;
    // One trigger serves all the cases, so it has to judge the vote at each call and cannot keep
    // an earlier answer.
    for (const VoteCase& c : kVoteCases) {
        SCOPED_TRACE(c.what);
        Vote(c.votes);
        // A new capture for each case; a name logged in an earlier one would otherwise satisfy or
        // break the checks.
        LogCapture log;
        trigger.Trigger();
        EXPECT_TRUE(log.Contains(c.caught ? "RevealRight" : "RevealWrong"));
        EXPECT_FALSE(log.Contains(c.caught ? "RevealWrong" : "RevealRight"));
    }
}

// --- the name strip ---

class NameStripTest : public OutRevealTest {
protected:
    static constexpr float kWidth = 300;

    // Builds a strip 300 wide and resting at y = 40, which lets a test see that scrolling moves it
    // sideways only. The transition sits on the same element and is marked as in before the strip
    // is added. The frame at the end runs before the caller starts the reveal.
    OutPlayerReveal& MakeStrip(int minNameCount) {
        Element& e = s.ctx.Ui().Root().CreateChild("Strip");
        e.Rect().sizeDelta = {kWidth, 100};
        e.Rect().anchoredPosition = {0, 40};
        TweenTransition& move = e.AddComponent<TweenTransition>();
        move.isIn = true;
        OutPlayerReveal& strip = e.AddComponent<OutPlayerReveal>();
        strip.playerNameObject = Template::Make(
            "Name", [](Element& root) { root.CreateChild("Label").AddComponent<TextGroup>(); });
        strip.minNameCount = minNameCount;
        strip.time = 2;
        s.ctx.StepFrames(1);
        return strip;
    }
    // Reads the names in child order, which is also their order from left to right on the strip.
    static std::vector<std::string> Names(const OutPlayerReveal& strip) {
        std::vector<std::string> out;
        for (const Element* name : strip.GetElement().Children()) {
            out.push_back(name->GetComponentInChildren<TextGroup>(true)->text);
        }
        return out;
    }
};

// Passes are rounded up to reach the minimum: 10 names for 4 players take 3 passes, which makes 12
// names. The out player goes second to last, at index 10, so one more name is still visible behind
// the place where the strip stops.
TEST_F(NameStripTest, FourPlayersAndTenNamesGiveThreePassesWithTheOutPlayerEleventh) {
    OutPlayerReveal& strip = MakeStrip(10);
    LogCapture log;
    strip.StartReveal();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "3 passes"));
    const std::vector<std::string> names = Names(strip);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[10], "Ben");
    for (int pass = 0; pass < 3; ++pass) {
        // The order inside a pass is left open, so a sorted copy is compared: each group of four
        // must hold every player once, even the last one, where Ben's place is fixed.
        std::vector<std::string> one(names.begin() + pass * 4, names.begin() + pass * 4 + 4);
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"})) << "pass " << pass;
    }
    const auto children = strip.GetElement().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_FLOAT_EQ(children[i]->Rect().anchoredPosition.x, static_cast<float>(i) * kWidth);
    }
    EXPECT_FLOAT_EQ(strip.GetElement().GetComponent<TweenTransition>()->outPosition.x, -2 * kWidth);

    // Just over the strip's two seconds. Index 10 starts at 10 × 300 = 3000, so the strip has to
    // end at x = -3000 to bring that name to the origin.
    s.Step(2.1f);
    // The out player's name stands where the first name began, the last name behind it.
    EXPECT_NEAR(strip.GetElement().Rect().anchoredPosition.x, -10 * kWidth, 0.01);
    EXPECT_FLOAT_EQ(strip.GetElement().Rect().anchoredPosition.y, 40);
}

TEST_F(NameStripTest, NoMoreNamesThanPlayersGiveOnePassWithTheOutPlayerSecondToLast) {
    for (int minNameCount : {4, 1, 0}) {
        SCOPED_TRACE(minNameCount);
        // Repeated because chance could put Ben third in a single run. At one in four, eight such
        // runs in a row would happen about once in 65,000 tries.
        for (int run = 0; run < 8; ++run) {
            OutPlayerReveal& strip = MakeStrip(minNameCount);
            strip.StartReveal();
            const std::vector<std::string> names = Names(strip);
            ASSERT_EQ(names.size(), 4u);
            EXPECT_EQ(names[2], "Ben");
            strip.GetElement().Destroy();
            s.ctx.StepFrames(1);
        }
    }
}

TEST_F(NameStripTest, AStripDestroyedWhileItScrollsIsLeftAlone) {
    OutPlayerReveal& strip = MakeStrip(10);
    strip.StartReveal();
    // A quarter of the way through the scroll; the two seconds after the destruction run past the
    // time it would have ended.
    s.Step(0.5f);
    strip.GetElement().Destroy();
    s.Step(2);
    EXPECT_EQ(s.Named("Strip"), nullptr);
}

// --- the flipping name ---

TEST_F(OutRevealTest, TheFlippingNameNeverRepeatsANameAndEndsOnTheOutPlayer) {
    auto built = std::make_unique<Element>("FlipName");
    TextLabel& face1 = built->CreateChild("Name1").AddComponent<TextLabel>();
    TextLabel& face2 = built->CreateChild("Name2").AddComponent<TextLabel>();
    OutRevealNameSetter& setter = built->AddComponent<OutRevealNameSetter>();
    // The faces are linked while the element is still detached. Adding it to the tree makes it
    // active, and that already writes a first name, to the second face. The references stay valid
    // because the move hands over ownership without relocating the elements.
    setter.name1 = face1.GetHandle<TextLabel>();
    setter.name2 = face2.GetHandle<TextLabel>();
    s.ctx.Ui().Root().AddChild(std::move(built));
    ASSERT_NE(setter.lastRandomPlayer, nullptr);
    EXPECT_EQ(face2.text, setter.lastRandomPlayer->name) << "a first name when it becomes active";

    std::vector<int> seen(4, 0);
    for (int i = 0; i < 60; ++i) {
        // Kept from before the call, since SetName replaces it. Two equal names in a row would
        // look as if the card had not changed.
        const PlayerRef before = setter.lastRandomPlayer;
        const int side = i % 3;  // 0 is the first face, any other value the second
        setter.SetName(side);
        ASSERT_NE(setter.lastRandomPlayer, nullptr);
        EXPECT_NE(setter.lastRandomPlayer, before) << "turn " << i;
        EXPECT_EQ((side == 0 ? face1 : face2).text, setter.lastRandomPlayer->name);
        // Counts by roster position. Over sixty turns an even pick among the other players leaves
        // practically no chance of missing anyone.
        ++seen[static_cast<std::size_t>(s.session.GetPlayerIndex(setter.lastRandomPlayer))];
    }
    for (int count : seen) EXPECT_GT(count, 0) << "every player comes up";

    // The final name is not random: it goes on the face asked for, and Ben is also remembered as
    // the last player shown.
    setter.SetNameFinal(0);
    EXPECT_EQ(face1.text, "Ben");
    EXPECT_EQ(setter.lastRandomPlayer, Out());
}

}  // namespace
}  // namespace tells
