// The out reveal as it is assembled, drawn in every language: the header before the reveal and
// the result after it, for a caught out player and for a tied vote. Every text fits its box,
// the names stop on the out player, and the pictures go to the test output for a person to
// look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assembly/Motion.h"
#include "assembly/RevealTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/Layout.h"
#include "screens/RevealScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Draws and plays the assembled reveal in a real session with four players, where the second,
// Maximiliane, is the out player. A test casts its ballots with Vote, opens the screen with Open,
// then starts the reveal with Continue or PlayReveal and reads the outcome back from the canvas by
// element name. The votes decide the texts, banners and sounds, while the names must stop on
// Maximiliane whatever the votes were. The session is shared by the rounds inside one test, so
// each round votes and opens again and takes a fresh screen reference.
class RevealLayoutTest : public test::LayoutTest {
protected:
    RevealLayoutTest() : LayoutTest("screens/reveal", 1.0f) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects::Instance()->continueButton = MakeContinueButtonTemplate();
        guess = test::ScreenTemplate("Guess");
        ctx.StepFrames(1);
        for (const char* name : {"Ann", "Maximiliane", "Cy", "Bartholomew"})
            session->NewPlayer(name, 0);
        session->NewGame();
        // Set after NewGame, so nothing NewGame does can overwrite it. Roster indexes follow the
        // order above: 0 Ann, 1 Maximiliane, 2 Cy, 3 Bartholomew.
        session->players[1]->isOut = true;
    }

    /// Votes for roster indexes, one per voter in roster order, as the vote screens cast them.
    void Vote(const std::vector<int>& to) {
        // Starts a new ballot, which lets one test vote several times. With {1, 1, 1, 2} Ann,
        // Maximiliane and Cy vote for Maximiliane and Bartholomew votes for Cy. The indexes are
        // not checked, so `to` may hold at most one entry per player.
        session->InitializeVote();
        for (std::size_t i = 0; i < to.size(); ++i) {
            const PlayerRef& suspect = session->players[static_cast<std::size_t>(to[i])];
            session->SubmitVote(session->players[i], suspect);
            session->players[i]->votedFor = suspect;
        }
    }
    RevealScreen& Open() {
        // The Guess template goes in as the screen that follows the reveal; the handover test
        // looks for it by that name.
        session->OpenScreen(MakeRevealTemplate(guess), true);
        auto* screen = dynamic_cast<RevealScreen*>(session->ActiveScreen());
        if (!screen) throw std::runtime_error("no reveal screen");
        return *screen;
    }
    /// Steps until the continue button is back after the reveal (at most 20 s).
    void PlayReveal(RevealScreen& screen) {
        // Continue is sent only when the reveal has not started, because a further one after the
        // reveal would leave the screen. A test that already continued can therefore call this
        // just to wait.
        if (!screen.hasRevealed) screen.Continue();
        for (int i = 0; i < 20 * 60 && !screen.isAnimationFinished; ++i) ctx.StepFrames(1);
        // ASSERT ends this helper alone: a time-out is reported as a failure and the calling test
        // carries on with its own checks.
        ASSERT_TRUE(screen.isAnimationFinished);
    }
    // Finds inactive elements too, which the ActiveSelf checks on hidden cards and banners rely
    // on. The answer is null when no element has the name.
    Element* Named(const char* name) const { return FindDeepChild(*canvas, name); }
    std::string Text(const char* name) const {
        const Element* e = Named(name);
        const TextLabel* label = e ? e->GetComponentInChildren<TextLabel>(true) : nullptr;
        return label ? label->text : "<none>";
    }
    /// The name that stands in the middle of the name window.
    std::string NameInWindow() const {
        const Element* window = Named("NameWindow");
        const Element* strip = Named("NameStrip");
        if (!window || !strip) return "<none>";
        const float middle = Layout::WorldRect(*window).Center().x;
        for (const Element* name : strip->Children()) {
            if (std::abs(Layout::WorldRect(*name).Center().x - middle) < 1) {
                return name->GetComponentInChildren<TextGroup>(true)->text;
            }
        }
        return "<none in the middle>";
    }

    GameManager* session = nullptr;
    TemplateRef guess;
};

TEST_P(RevealLayoutTest, EveryTextFitsBeforeAndAfterTheReveal) {
    Vote({1, 1, 1, 2});
    RevealScreen& screen = Open();
    Draw("header.png");
    screen.Continue();
    ctx.StepSeconds(3.8f);
    Draw("scrolling.png");
    // The reveal is already running, so this only waits for its end.
    PlayReveal(screen);
    EXPECT_EQ(NameInWindow(), "Maximiliane");
    Draw("caught.png");
}

TEST_P(RevealLayoutTest, EveryTextFitsAfterATiedVote) {
    // Two votes each for Maximiliane and Cy. The strip still has to stop on Maximiliane, since it
    // shows who was out and not who was voted for.
    Vote({1, 2, 1, 2});
    RevealScreen& screen = Open();
    ctx.StepFrames(1);
    PlayReveal(screen);
    EXPECT_EQ(NameInWindow(), "Maximiliane");
    Draw("tie.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RevealLayoutTest,
                         ::testing::ValuesIn(test::kEveryLanguage));

/// The assembled reveal played through in English.
class RevealTemplateTest : public RevealLayoutTest {};

TEST_P(RevealTemplateTest, TheRevealNamesTheResultStopsOnTheOutPlayerAndHandsOnToTheGuess) {
    struct Case {
        const char* what;
        std::vector<int> votes;
        const char* result;
        const char* score;
        const char* sound;
    };
    // The tallies are 3 to 1 for Maximiliane, 2 to 2, and 3 to 1 for Cy. Only a clear majority for
    // the out player counts as caught; a tie lets Maximiliane get away just as a wrong choice
    // does.
    const Case cases[] = {
        {"caught", {1, 1, 1, 2}, "Most votes went to Maximiliane", "Well done!", "RevealRight"},
        {"tie", {1, 2, 1, 2}, "It's a tie!", "Maximiliane got away", "RevealWrong"},
        {"wrong player",
         {2, 2, 2, 1},
         "Most votes went to Cy",
         "Maximiliane got away",
         "RevealWrong"},
    };
    // Makes sound requests show up in the log, where LogCapture can find them.
    SoundManager::Instance()->logSounds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vote(c.votes);
        RevealScreen& screen = Open();
        ctx.StepSeconds(1);
        EXPECT_TRUE(Named("VoteRevealHeader")->ActiveSelf());
        EXPECT_FALSE(Named("VoteResultCard")->ActiveSelf())
            << "nothing of the result before the first continue";
        EXPECT_EQ(Text("ContinuePrompt"), "Tap to see the result");

        // Declared inside the loop, so a sound from an earlier case cannot satisfy this one.
        LogCapture log;
        // A double tap on the button: the second tap must not skip the reveal.
        Button* button = screen.ContinueButtonObject()->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        button->OnPointerClick(PointerEvent{});
        button->OnPointerClick(PointerEvent{});
        // The first click started the reveal and the second was swallowed: hasRevealed is set,
        // HasContinued is not.
        EXPECT_TRUE(screen.hasRevealed);
        EXPECT_FALSE(screen.HasContinued());
        for (int i = 0; i < 20 * 60 && !screen.isAnimationFinished; ++i) ctx.StepFrames(1);
        ASSERT_TRUE(screen.isAnimationFinished);
        // rfind with position 0 tests for a prefix, so "Well done!" matches a text that goes on
        // with the points. The actual text is printed on failure.
        EXPECT_EQ(Text("VoteResult").rfind(c.result, 0), 0u) << Text("VoteResult");
        EXPECT_EQ(Text("ScoreInfo").rfind(c.score, 0), 0u) << Text("ScoreInfo");
        EXPECT_TRUE(log.Contains(c.sound));
        EXPECT_EQ(NameInWindow(), "Maximiliane");
        ctx.StepSeconds(0.5f);  // the prompt comes in just after the button
        EXPECT_EQ(Text("ContinuePrompt"), "See who voted for whom");

        // With the reveal finished the same button now leaves, and the Guess screen must be active
        // within a second.
        button->OnPointerClick(PointerEvent{});
        ctx.StepSeconds(1);
        auto* next = dynamic_cast<test::ProbeScreen*>(session->ActiveScreen());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetElement().Name(), "Guess");
    }
}

TEST_P(RevealTemplateTest, TheWholeRevealIsAShowOfAtMostSixSecondsUnderADrumroll) {
    SoundManager::Instance()->logSounds = true;
    Vote({1, 1, 1, 2});
    RevealScreen& screen = Open();
    ctx.StepSeconds(1);
    LogCapture log;
    screen.Continue();
    // Counts on through both loops, so the second limit covers the whole show since Continue and
    // not just the part after the result.
    float seconds = 0;
    for (; seconds < 20 && !screen.resultShown; seconds += 1.0f / 60) ctx.StepFrames(1);
    EXPECT_TRUE(log.Contains("Drumroll")) << "under the names";
    EXPECT_TRUE(log.Contains("RevealRight"));
    EXPECT_LT(seconds, 4.5f) << "the result itself";
    for (; seconds < 20 && !screen.isAnimationFinished; seconds += 1.0f / 60) ctx.StepFrames(1);
    // isAnimationFinished is set before the button has finished moving in, so that move is added
    // to the total.
    EXPECT_LE(seconds + Motion::kInTime, 6.0f) << "the button has risen in by then";
    ctx.StepSeconds(0.5f);
    EXPECT_TRUE(Named("CaughtBanner")->ActiveSelf());
    EXPECT_EQ(Text("CaughtBanner"), "Caught!");
    EXPECT_FALSE(Named("EscapedBanner")->ActiveSelf());
    EXPECT_GT(Named("CaughtVeil")->GetComponent<CanvasGroup>()->alpha, 0.3f);
    EXPECT_EQ(Named("EscapedVeil")->GetComponent<CanvasGroup>()->alpha, 0);
    // The alpha must be exactly 0, so the flash has to end on 0 within the half second stepped
    // above, not merely come close.
    EXPECT_EQ(Named("ResultFlash")->GetComponent<CanvasGroup>()->alpha, 0) << "a flash, gone";
}

TEST_P(RevealTemplateTest, ATapWhileTheNamesRaceSkipsStraightToTheResult) {
    SoundManager::Instance()->logSounds = true;
    // Ann votes for Cy and the other three for Ann. Maximiliane gets no vote, hence RevealWrong
    // below.
    Vote({2, 0, 0, 0});  // Cy is voted for; the out player got away
    RevealScreen& screen = Open();
    ctx.StepSeconds(1);
    screen.Continue();
    ctx.StepSeconds(2);  // the names are racing
    // Makes sure the tap really lands before the result; otherwise the checks below would pass
    // without any skip.
    ASSERT_FALSE(screen.resultShown);
    LogCapture log;
    Element& stage = *Named("Stage");
    stage.GetComponent<Button>()->OnPointerClick(PointerEvent{});
    // Checked without stepping a frame: the tap itself has to show the result and ask for its
    // sound.
    EXPECT_TRUE(screen.resultShown) << "at once";
    EXPECT_TRUE(log.Contains("RevealWrong"));
    ctx.StepSeconds(0.4f);
    EXPECT_TRUE(screen.isAnimationFinished) << "and the button right after";
    EXPECT_EQ(NameInWindow(), "Maximiliane");
    EXPECT_TRUE(Named("EscapedBanner")->ActiveSelf());
    // By now 2 + 0.4 + 5 = 7.4 s have passed since Continue, more than the 6 s an unskipped show
    // may take, so a step left over from it would have run.
    ctx.StepSeconds(5);
    EXPECT_EQ(NameInWindow(), "Maximiliane") << "nothing of the skipped show runs later";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Play Sound RevealRight"));
    // Counts matching lines, because Contains cannot tell one result sound from two.
    int results = 0;
    for (const LogLine& line : log.Lines())
        results += line.text.find("RevealWrong") != std::string::npos;
    EXPECT_EQ(results, 1) << "one result sound";

    // Once the result shows, a tap on the stage does nothing more.
    stage.GetComponent<Button>()->OnPointerClick(PointerEvent{});
    EXPECT_FALSE(screen.HasContinued());
}

TEST_P(RevealTemplateTest, ThePointsTextSaysWhatEachPlayerGotAndPromisesNothingElse) {
    struct Case {
        const char* what;
        std::vector<int> votes;
        const char* score;
        const char* points;
    };
    const Case cases[] = {
        {"caught",
         {1, 0, 1, 1},
         "Well done! Everyone but Maximiliane gets +1",
         "From the vote: Ann\u00A0+2 \u00B7 Cy\u00A0+2 \u00B7 Bartholomew\u00A0+2 \u00B7 "
         "Maximiliane\u00A0+0"},
        {"got away, one vote",
         {1, 0, 0, 0},
         "Maximiliane got away and earns +2! Each vote for Maximiliane still earns +1.",
         "From the vote: Maximiliane\u00A0+2 \u00B7 Ann\u00A0+1 \u00B7 Cy\u00A0+0 \u00B7 "
         "Bartholomew\u00A0+0"},
        {"got away, no vote",
         {2, 0, 0, 0},
         "Maximiliane got away and earns +2! Nobody voted for Maximiliane.",
         "From the vote: Maximiliane\u00A0+2 \u00B7 Ann\u00A0+0 \u00B7 Cy\u00A0+0 \u00B7 "
         "Bartholomew\u00A0+0"},
    };
    // The three rounds share one session, yet the expected points do not add up from case to case:
    // the text gives this vote's points, not a running total.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vote(c.votes);
        RevealScreen& screen = Open();
        ctx.StepFrames(1);
        PlayReveal(screen);
        ctx.StepSeconds(0.5f);
        EXPECT_EQ(Text("ScoreInfo").rfind(c.score, 0), 0u) << Text("ScoreInfo");
        EXPECT_EQ(Text("VotePoints"), c.points);
    }
}

// English only, because the expected texts are written out in English. The tests of the base
// fixture are not inherited by this suite.
INSTANTIATE_TEST_SUITE_P(English, RevealTemplateTest, ::testing::Values("EN_US"));

}  // namespace
}  // namespace tells
