// The reveal of the guess: the stages coming in one after another, the tie wording of the vote
// result, the flipping word, the line that explains the out player's points and the result
// sound, and leaving.
#include "assembly/GuessTemplate.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/TextLabel.h"
#include "engine/motion/AnimatorController.h"
#include "screens/GuessResultText.h"
#include "screens/GuessRevealScreen.h"
#include "screens/GuessRevealSoundTrigger.h"
#include "screens/GuessRevealWordSetter.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tells {
namespace {

// Tests the reveal in two forms: a small template with three stages of fake transitions, where the
// test asks for the stages itself, and the assembled template, where the animations ask for them.
// The session supplies the secret word, the guess and the votes, which are set before the screen
// opens. Opening brings in the first stage and settles the vote result, later stages wait for a
// delay, and Continue sends them out before the next screen opens. The parts for the result line,
// the flipping word and the sound are also tried alone.
constexpr float kStageDelay = 0.4f;
constexpr std::int32_t kSecret = 2;
// None of these equals the secret word, so any of them serves as a wrong guess and the list of
// flipping words has no duplicates.
const std::vector<std::int32_t> kDecoys = {5, 0, 7};
constexpr const char* kVoteResult = "RevealVoteResult";
constexpr const char* kTie = "RevealVoteTie";

// Each test gets a session with four players at hand, of whom player 1 is the out player, and a
// guess that is right unless the test changes it. The template only records how to build the
// screen; it is opened by the test through Open(), after votes and guess are in place.
class GuessRevealTest : public ::testing::Test {
protected:
    GuessRevealTest() {
        next = test::ScreenTemplate("RoundEnd");
        // Answers 0.2 s for going out, less than the slowest stage, so the button does not decide
        // how long leaving takes.
        ScreenObjects::Instance()->continueButton = Template::Make(
            "ContinueButton",
            [](Element& root) { root.AddComponent<test::FakeTransition>().outAnswer = 0.2f; });
        reveal = Template::Make("GuessRevealScreen", [this](Element& root) {
            GuessRevealScreen& screen = root.AddComponent<GuessRevealScreen>();
            screen.showContinueButton = true;
            screen.nextScreen = next;
            screen.transitionStageDelay = kStageDelay;
            // The key for a tie. The setter created next starts with a different key, so a test
            // can tell whether the screen switched it.
            screen.voteResultKey = kTie;
            TextSetter& result = root.CreateChild("VoteResult").AddComponent<TextSetter>();
            result.stringKey = kVoteResult;
            screen.voteResultSetter = result.GetHandle<TextSetter>();
            for (int stage = 0; stage < 3; ++stage) {
                GuessRevealScreen::TransitionStage entry;
                for (int part = 0; part < 2; ++part) {
                    // The last argument is the time a part answers for going out: 0.3 s for stage
                    // 0, 0.4 s for stage 1 and 0.5 s for stage 2. The stages differ so that a test
                    // can tell which one the screen waits for.
                    test::FakeTransition& t = test::AddFakeTransition(
                        root, "Stage" + std::to_string(stage) + "Part" + std::to_string(part),
                        0.3f + 0.1f * static_cast<float>(stage));
                    entry.transitions.push_back(t.GetHandle<Transition>());
                }
                screen.transitionStages.push_back(entry);
            }
            // Listed, so that the screen's own collection leaves the stages alone.
            screen.transitions = {
                test::AddFakeTransition(root, "Title", 0.1f).GetHandle<Transition>()};
        });
        for (std::size_t i = 0; i < 4; ++i) players.push_back(s.session.players[i]);
        players[1]->isOut = true;
        s.session.currentWord = kSecret;
        s.session.currentFakeOptions = kDecoys;
        s.session.guessedWord = kSecret;
    }

    // Takes pairs of voter and chosen player, as indexes into players. The vote is initialised
    // first, so calling this repeatedly does not add up votes. An empty list gives a vote in which
    // nobody voted.
    void Votes(const std::vector<std::pair<int, int>>& votes) {
        s.session.InitializeVote();
        for (const auto& [from, to] : votes) {
            s.session.SubmitVote(players[static_cast<std::size_t>(from)],
                                 players[static_cast<std::size_t>(to)]);
        }
    }
    GuessRevealScreen& Open() {
        GuessRevealScreen& screen = s.Open<GuessRevealScreen>(reveal);
        s.ctx.StepFrames(1);
        return screen;
    }
    // The part must exist, as the lookup is not checked. Once the screen is gone, look its parts
    // up with Named instead.
    test::FakeTransition& Part(int stage, int part) {
        return *s.Named("Stage" + std::to_string(stage) + "Part" + std::to_string(part))
                    ->GetComponent<test::FakeTransition>();
    }
    bool StageIn(int stage) { return Part(stage, 0).isIn && Part(stage, 1).isIn; }
    // Not the opposite of StageIn: with one part in and the other out, both are false. A
    // half-moved stage therefore fails either check.
    bool StageOut(int stage) { return !Part(stage, 0).isIn && !Part(stage, 1).isIn; }

    test::QuestionSession s;
    std::vector<PlayerRef> players;
    TemplateRef next;
    TemplateRef reveal;
};

TEST_F(GuessRevealTest, TheFirstStageComesInAtOnceAndTheOthersWhenAskedFor) {
    // Player 1 gets two votes and player 0 gets one, so there is a single target and no tie.
    Votes({{0, 1}, {2, 1}, {1, 0}});
    GuessRevealScreen& screen = Open();
    EXPECT_EQ(s.session.targetPlayer, players[1]);
    EXPECT_EQ(screen.voteResultSetter->stringKey, kVoteResult) << "no tie: the assembled key stays";
    EXPECT_TRUE(StageIn(0));
    EXPECT_TRUE(StageOut(1));
    // Stage 0 has been started by opening the screen, and the counter already points at the next
    // one.
    EXPECT_EQ(screen.currentTransitionStage, 1);
    ASSERT_NE(screen.ContinueButtonTransition(), nullptr);
    EXPECT_FALSE(screen.ContinueButtonTransition()->isIn);

    // The counter moves on at once, while the transitions of the stage start only after the delay
    // of 0.4 s. The steps below look at 0.35 s, when nothing has moved, and at 0.45 s, when stage
    // 1 is in.
    screen.NextTransitionStage(true);
    EXPECT_EQ(screen.currentTransitionStage, 2);
    s.Step(kStageDelay - 0.05f);
    EXPECT_TRUE(StageOut(1)) << "a stage waits for the delay";
    s.Step(0.1f);
    EXPECT_TRUE(StageIn(1));
    EXPECT_TRUE(StageOut(2));

    screen.NextTransitionStage(true);
    // The button waits for the same delay as the stage requested just before it, so the two come
    // in together.
    screen.ShowContinueButton();
    s.Step(kStageDelay - 0.05f);
    EXPECT_FALSE(screen.ContinueButtonTransition()->isIn);
    s.Step(0.1f);
    EXPECT_TRUE(StageIn(2));
    EXPECT_TRUE(screen.ContinueButtonTransition()->isIn);
}

TEST_F(GuessRevealTest, StagesOutOfRangeDoNothing) {
    GuessRevealScreen& screen = Open();
    // With stages 0 to 2, the value 3 is the first past the end, 7 is far past it and -1 lies
    // before the start. For all three the counter must stay as it was, with either argument.
    for (std::int32_t index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        screen.currentTransitionStage = index;
        screen.NextTransitionStage(false);
        screen.NextTransitionStage(true);
        EXPECT_EQ(screen.currentTransitionStage, index);
    }
    // Longer than the stage delay, so a stage started by mistake would have come in by now. The
    // count for stage 0 stays at the one entry made on opening.
    s.Step(1);
    EXPECT_TRUE(StageOut(1));
    EXPECT_TRUE(StageOut(2));
    EXPECT_EQ(Part(0, 0).ins, 1);
}

TEST_F(GuessRevealTest, ATieSwitchesTheVoteResultAndLeavesNoTarget) {
    // Four players with one vote each, so nobody leads.
    Votes({{0, 2}, {2, 0}, {1, 3}, {3, 1}});
    // A leftover target, set on purpose, so that the null below proves that the screen cleared it.
    s.session.targetPlayer = players[0];
    GuessRevealScreen& screen = Open();
    EXPECT_EQ(s.session.targetPlayer, nullptr);
    EXPECT_EQ(screen.voteResultSetter->stringKey, kTie);
    EXPECT_FALSE(screen.voteResultSetter->useKey);
}

TEST_F(GuessRevealTest, LeavingSendsEveryStageOutAndWaitsForTheSlowest) {
    GuessRevealScreen& screen = Open();
    screen.NextTransitionStage(true);
    s.Step(kStageDelay + 0.05f);
    screen.NextTransitionStage(true);  // asked for, but the screen leaves first
    screen.Continue();
    EXPECT_TRUE(StageOut(0));
    EXPECT_TRUE(StageOut(1));
    // At 0.45 s the 0.4 s delay of the pending stage has run out. If leaving had not cancelled the
    // request, stage 2 would come in now.
    s.Step(kStageDelay + 0.05f);
    EXPECT_TRUE(StageOut(2)) << "nothing comes back in once the screen has left";
    EXPECT_EQ(Part(2, 0).ins, 0);

    // The slowest stage answers 0.5 s; the first 0.45 s have passed.
    EXPECT_FALSE(s.Named("RoundEnd"));
    // Brings the time since Continue to 0.55 s, just past the 0.5 s of the slowest stage.
    s.Step(0.1f);
    EXPECT_TRUE(s.Named("RoundEnd"));
}

TEST_F(GuessRevealTest, TheResultLineFollowsTheVoteAndTheGuess) {
    struct Case {
        const char* name;
        bool right;
        std::vector<std::pair<int, int>> votes;
        const char* key;
    };
    // The out player is player 1. A right guess gives the spoiler line only when player 1 alone
    // has the most votes; another target, a tie or no votes at all gives the bonus. A wrong guess
    // gives the fail line whatever the vote was.
    const Case cases[] = {
        {"right, caught", true, {{0, 1}, {2, 1}, {3, 0}}, "Spoiler"},
        {"right, wrong vote", true, {{0, 2}, {1, 2}, {3, 0}}, "Bonus"},
        {"right, tie", true, {{0, 1}, {1, 0}}, "Bonus"},
        {"right, no votes", true, {}, "Bonus"},
        {"wrong, caught", false, {{0, 1}, {2, 1}}, "Fail"},
        {"wrong, wrong vote", false, {{0, 2}}, "Fail"},
        {"wrong, tie", false, {{0, 1}, {1, 0}}, "Fail"},
    };
    Element& line = s.ctx.Ui().Root().CreateChild("ResultLine");
    line.AddComponent<TextLabel>();
    TextSetter& setter = line.AddComponent<TextSetter>();
    setter.stringKey = "Assembled";
    GuessResultText& result = line.AddComponent<GuessResultText>();
    result.spoilerKey = "Spoiler";
    result.bonusKey = "Bonus";
    result.failKey = "Fail";
    // The component finds the text setter on its own element, which is why the setter is added
    // before it.
    ASSERT_EQ(result.guessTextSetter.Get(), &setter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.session.guessedWord = c.right ? kSecret : kDecoys[1];
        Votes(c.votes);
        // Raises the event the component listens to, without opening a screen. The same component
        // is used for all cases, so it has to work out the key afresh each time and not only once.
        s.session.OnScreenOpened.Raise();
        EXPECT_EQ(setter.stringKey, c.key);
    }
}

TEST_F(GuessRevealTest, TheResultLineWaitsForAScreenToOpen) {
    Element& line = s.ctx.Ui().Root().CreateChild("ResultLine");
    TextSetter& setter = line.AddComponent<TextSetter>();
    setter.stringKey = "Assembled";
    GuessResultText& result = line.AddComponent<GuessResultText>();
    result.failKey = "Fail";
    s.session.guessedWord = kDecoys[0];
    // Adding the component must not change the key yet. The vote and the guess are read when a
    // screen opens.
    EXPECT_EQ(setter.stringKey, "Assembled");
    s.Open<GuessRevealScreen>(reveal);
    EXPECT_EQ(setter.stringKey, "Fail");
}

TEST_F(GuessRevealTest, TheFlippingWordNeverRepeatsAndLandsOnTheSecretWord) {
    s.session.guessedWord = kDecoys[2];  // a wrong guess
    Element& card = s.ctx.Ui().Root().CreateChild("Card", 0);
    // The card is inactive while it is being put together, because the component reads the words
    // and sets its first text when it becomes active. Both labels have to be connected before
    // that.
    card.SetActive(false);
    TextLabel& front = card.CreateChild("Word1").AddComponent<TextLabel>();
    TextLabel& back = card.CreateChild("Word2").AddComponent<TextLabel>();
    GuessRevealWordSetter& setter = card.AddComponent<GuessRevealWordSetter>();
    setter.word1 = front.GetHandle<TextLabel>();
    setter.word2 = back.GetHandle<TextLabel>();
    EXPECT_TRUE(setter.words.empty()) << "read when it first becomes active";
    card.SetActive(true);

    // The secret word comes first, followed by the decoys in their order. lastRandomWord is a
    // position in this list, not a word index: position 1 stands for word 5.
    EXPECT_EQ(setter.words, (std::vector<std::int32_t>{kSecret, 5, 0, 7}));
    ASSERT_GE(setter.lastRandomWord, 0);
    ASSERT_LT(setter.lastRandomWord, 4);
    const Category& category = s.CurrentCategory();
    EXPECT_EQ(back.text,
              category.GetWord(setter.words[static_cast<std::size_t>(setter.lastRandomWord)]));

    std::vector<int> shown(4, 0);
    std::int32_t previous = setter.lastRandomWord;
    for (int flip = 0; flip < 400; ++flip) {
        // Side 0 writes to the front label and any other side to the back. Alternating them
        // imitates a turning card, and comparing with the previous pick catches a word that
        // repeats across a turn.
        const std::int32_t side = flip % 2;
        setter.SetName(side);
        ASSERT_NE(setter.lastRandomWord, previous) << "flip " << flip;
        previous = setter.lastRandomWord;
        ++shown[static_cast<std::size_t>(previous)];
        const TextLabel& face = side != 0 ? back : front;
        ASSERT_EQ(face.text, category.GetWord(setter.words[static_cast<std::size_t>(previous)]));
    }
    // 400 flips over four words make about 100 each, so a floor of 60 leaves wide room for chance
    // and still catches a word that is hardly ever picked.
    for (int count : shown) EXPECT_GT(count, 60) << "every word turns up";

    // Both ways of ending, the final call and the extra argument of SetName, must give the secret
    // word even though the guess was wrong.
    setter.SetNameFinal(0);
    EXPECT_EQ(front.text, category.GetWord(kSecret));
    setter.SetName(1, true);
    EXPECT_EQ(back.text, category.GetWord(kSecret));
}

TEST_F(GuessRevealTest, WithoutDecoysTheFlippingWordIsTheSecretWord) {
    // Only one word is left, so the rule against repeating cannot be kept. SetName still has to
    // return and show that word.
    s.session.currentFakeOptions.clear();
    Element& card = s.ctx.Ui().Root().CreateChild("Card");
    card.SetActive(false);
    TextLabel& front = card.CreateChild("Word1").AddComponent<TextLabel>();
    GuessRevealWordSetter& setter = card.AddComponent<GuessRevealWordSetter>();
    setter.word1 = front.GetHandle<TextLabel>();
    card.SetActive(true);
    setter.SetName(0);
    EXPECT_EQ(front.text, s.CurrentCategory().GetWord(kSecret));
}

TEST_F(GuessRevealTest, TheResultSoundFollowsTheGuess) {
    // The session's sound service has no table here: it names each sound it is asked for.
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->logSounds = true;
    GuessRevealSoundTrigger& trigger =
        s.ctx.Ui().Root().CreateChild("Sound").AddComponent<GuessRevealSoundTrigger>();
    trigger.rightSound = "RightSound";
    trigger.wrongSound = "WrongSound";
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        s.session.guessedWord = right ? kSecret : kDecoys[0];
        // A new capture for each case, so that the sound named in the first round of the loop is
        // not found again in the second.
        LogCapture log;
        trigger.Trigger();
        EXPECT_EQ(log.Contains("Invalid sound key RightSound"), right);
        EXPECT_EQ(log.Contains("Invalid sound key WrongSound"), !right);
    }
}

TEST_F(GuessRevealTest, AScreenReplacedWhileStagesWaitTouchesNothingFreed) {
    GuessRevealScreen& screen = Open();
    screen.NextTransitionStage(true);
    screen.ShowContinueButton();
    // Replaces the screen while a stage and the continue button are still waiting for their delay.
    // The step afterwards runs past 0.4 s, the moment at which a leftover delayed call would reach
    // the destroyed parts.
    s.session.OpenScreen(test::ScreenTemplate("Elsewhere"), true);
    s.Step(kStageDelay + 0.2f);
    EXPECT_TRUE(s.Named("Elsewhere"));
    EXPECT_FALSE(s.Named("Stage1Part0"));
}

TEST_F(GuessRevealTest, TheAssembledRevealTurnsToTheSecretWordAndPlaysTheResult) {
    EXPECT_TRUE(MakeGuessTimelineController()->Problems().empty());
    EXPECT_TRUE(MakeAnswerSpinController()->Problems().empty());
    SoundManager::Instance()->logSounds = true;
    // Has to be set before the template is made, which takes its next screen from here.
    ScreenObjects::Instance()->roundEndScreen = next;
    s.session.guessedWord = kDecoys[0];  // a wrong guess
    LogCapture log;
    GuessRevealScreen& screen = s.Open<GuessRevealScreen>(MakeGuessRevealTemplate());
    EXPECT_EQ(screen.nextScreen, next);
    EXPECT_EQ(screen.currentTransitionStage, 1);
    // The test never asks for a stage itself, so a counter of 3 after this step can only come from
    // the animations. This checks that their events reach the screen.
    s.Step(8);
    EXPECT_EQ(screen.currentTransitionStage, 3) << "the animations asked for both further stages";
    EXPECT_TRUE(screen.ContinueButtonTransition()->isIn);
    const Element* face1 = s.Named("Word1");
    const Element* face2 = s.Named("Word2");
    ASSERT_TRUE(face1 && face2);
    EXPECT_NE(face1->ActiveSelf(), face2->ActiveSelf()) << "one face shows";
    const Element* shown = face1->ActiveSelf() ? face1 : face2;
    // The guess was wrong, yet the card must end on the secret word, while the sound and the
    // result line follow the guess.
    EXPECT_EQ(shown->GetComponent<TextLabel>()->text, s.CurrentCategory().GetWord(kSecret));
    EXPECT_TRUE(log.Contains("Invalid sound key RevealWrong"));
    EXPECT_FALSE(log.Contains("Invalid sound key RevealRight"));
    EXPECT_EQ(s.Named("ResultText")->GetComponent<TextSetter>()->stringKey, "GuessResultFail");

    screen.Continue();
    s.Step(1);
    EXPECT_TRUE(s.Named("RoundEnd"));
}

TEST_F(GuessRevealTest, TheAssembledRevealColoursTheScreenAsTheGuessWentOnceTheCardLands) {
    ScreenObjects::Instance()->roundEndScreen = next;
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "a right guess" : "a wrong guess");
        s.session.guessedWord = right ? kSecret : kDecoys[0];
        LogCapture log;  // the fixture has no sound clips
        GuessRevealScreen& screen = s.Open<GuessRevealScreen>(MakeGuessRevealTemplate());
        s.Step(0.5f);
        // A veil may be present but transparent, so the check uses the alpha left after all canvas
        // groups above it, and counts a missing element as not shown.
        const auto shown = [this](const char* name) {
            const Element* e = s.Named(name);
            return e && CanvasGroup::EffectiveAlpha(*e) > 0.01f;
        };
        EXPECT_FALSE(shown("RightVeil")) << "nothing tells before the card lands";
        EXPECT_FALSE(shown("WrongVeil"));
        s.Step(8);
        EXPECT_EQ(shown("RightVeil"), right);
        EXPECT_EQ(shown("WrongVeil"), !right);
        // Leaves through the next screen, so that the second round of the loop opens a new reveal
        // with nothing left over from the first.
        screen.Continue();
        s.Step(1);
        EXPECT_TRUE(s.Named("RoundEnd"));
    }
}

TEST_F(GuessRevealTest, TheAssembledRevealReplacedMidTurnTouchesNothingFreed) {
    s.Open<GuessRevealScreen>(MakeGuessRevealTemplate());
    s.Step(2.8f);  // the answer card is turning
    // Makes sure the card exists at this point. Otherwise its absence at the end would prove
    // nothing.
    ASSERT_TRUE(s.Named("AnswerCard"));
    s.session.OpenScreen(test::ScreenTemplate("Elsewhere"), true);
    // Runs to 7.8 s after opening, beyond the point where the timeline would have asked for its
    // remaining stages.
    s.Step(5);
    EXPECT_TRUE(s.Named("Elsewhere"));
    EXPECT_FALSE(s.Named("AnswerCard"));
}

}  // namespace
}  // namespace tells
