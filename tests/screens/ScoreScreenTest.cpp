// The score screen's timeline: the rows in the standings before the round, the pops of the
// round's points and of the totals, the glide into the new standings, the round indicator,
// the winner reveal at the game's end, the continue button's text, and leaving (the round
// ends; after the last round the scores are cleared and the end-of-game screen opens).
#include "screens/ScoreScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "assembly/ScoreTemplate.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Platform.h"
#include "engine/draw/TextLabel.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleBurst.h"
#include "screens/LerpList.h"
#include "screens/ScreenTestKit.h"
#include "screens/VoteCountEntry.h"
#include "support/TestContext.h"
#include "text/TextSetter.h"

namespace tells {
namespace {

// Step length for the timing tests. The delays below go into the screen template and also into the
// expected times, so both change together. They are short but mostly different, so a delay applied
// in the wrong place tends to shift a checked time.
constexpr float kFrame = 0.01f;
constexpr float kListDelay = 0.4f;
constexpr float kCascadeIn = 0.1f;
constexpr float kScoreDelay = 0.5f;
constexpr float kTotalScoreDelay = 0.7f;
constexpr float kReorderDelay = 0.3f;
constexpr float kUpDelay = 0.5f;
constexpr float kRevealDelay = 0.6f;
constexpr float kButtonDelay = 0.4f;
constexpr float kOutInterval = 0.1f;
constexpr float kOutTime = 0.25f;
constexpr float kOutDelay = 0.2f;
// The text key the template puts on the winner text. The screen replaces it when one player wins;
// in a tie it must still be there, which the shared-top test checks.
constexpr const char* kSharedKey = "WinnerRevealShared";

/// Every named part of a test copy of the score screen.
struct Parts {
    test::FakeTransition* header = nullptr;
    test::FakeTransition* indicator = nullptr;
    test::FakeTransition* feedback = nullptr;
    test::FakeTransition* prompt = nullptr;
};

// The fixture builds a small score screen from code, with fake transitions that count and report
// their moves. A test sets up players, votes and limits first and then calls Open(), because
// opening the screen already adds the round's points and raises the round count.
class ScoreScreenTest : public ::testing::Test {
protected:
    ScoreScreenTest() {
        // The creation settings are written before Instance() is called here. English is chosen
        // because tests compare finished texts such as "Ann wins!" and "Round 2 of 3".
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        // Without a delay of its own from the session, the time until the next screen depends only
        // on the score screen's out cascade and outDelay.
        session.screenTransitionDelay = 0;
        // With the votes of SetUpFivePlayers, voting for the out player gives 1 + 1 = 2 and the
        // group's catch alone gives Cy 1. Other values here would change nearly all the expected
        // scores below.
        session.pointsForIndividualVote = 1;
        session.pointsForGroupVote = 1;
        session.pointsForDodge = 2;
        session.pointsForGuess = 2;
        next = test::ScreenTemplate("NextRound");
        gameOver = test::ScreenTemplate("GameOver");
        editPlayers = test::ScreenTemplate("Registration");
        // Rows are copies of this template. Their fake transition answers kOutTime when sent out,
        // the same value as the screen's outCascadeTransitionTime.
        row = Template::Make("Row", [](Element& root) {
            root.Rect().anchorMin = root.Rect().anchorMax = {0.5f, 1};
            VoteCountEntry& entry = root.AddComponent<VoteCountEntry>();
            root.AddComponent<test::FakeTransition>().outAnswer = kOutTime;
            entry.nameText =
                root.CreateChild("Name").AddComponent<TextLabel>().GetHandle<TextLabel>();
            entry.scoreText =
                root.CreateChild("Score").AddComponent<TextLabel>().GetHandle<TextLabel>();
            // The pop animation needs a target for its scale, but the value is dropped: the tests
            // follow a pop through the label's text and visibility, not its size.
            root.AddComponent<Animator>(MakeScorePopController())
                .BindFloat("ScoreScale", [](float) {});
        });
        // This builder runs again for each opened screen and reads the fixture's members through
        // `this`. A test can therefore change a member such as feedbackURL between two calls of
        // Open() and the next screen picks it up.
        score = Template::Make("ScoreScreen", [this](Element& root) {
            ScoreScreen& screen = root.AddComponent<ScoreScreen>();
            screen.nextScreen = next;
            screen.gameOverScreen = gameOver;
            screen.playerEntry = row;
            // Each screen built here shares the fixture's record, so a test can read the winners
            // without going through the screen.
            screen.winnerRecord = record;
            screen.listDelay = kListDelay;
            screen.cascadeIntervalIn = kCascadeIn;
            screen.scoreDelay = kScoreDelay;
            screen.totalScoreDelay = kTotalScoreDelay;
            screen.scoreCascade = scoreCascade;
            screen.maxScoreCascadeTime = maxScoreCascadeTime;
            screen.listReorderDelay = kReorderDelay;
            screen.listUpDelay = kUpDelay;
            screen.winnerRevealDelay = kRevealDelay;
            screen.continueButtonDelay = kButtonDelay;
            screen.outCascadeInterval = kOutInterval;
            screen.outCascadeTransitionTime = kOutTime;
            screen.outDelay = kOutDelay;
            // The button's switch is derived from the address, so a test controls both with the
            // one member feedbackURL.
            screen.showFeedbackButton = !feedbackURL.empty();
            screen.feedbackURL = feedbackURL;

            test::FakeTransition& header = test::AddFakeTransition(root, "Header", 0.25f);
            screen.header = header.GetHandle<Transition>();
            screen.transitions = {screen.header};
            test::FakeTransition& indicator =
                test::AddFakeTransition(root, "RoundIndicator", 0.25f);
            TextSetter& round =
                indicator.GetElement().CreateChild("Text").AddComponent<TextSetter>();
            // The round text holds tags for its numbers, so replacement has to be on for the label
            // to read "Round 2 of 3".
            round.replaceTags = true;
            indicator.GetElement().Child(0)->AddComponent<TextLabel>();
            screen.roundIndicator = indicator.GetHandle<Transition>();
            screen.feedbackButton =
                test::AddFakeTransition(root, "FeedbackButton", 0.25f).GetHandle<Transition>();
            screen.editPlayersButton =
                test::AddFakeTransition(root, "EditPlayersButton", 0.25f).GetHandle<Transition>();
            screen.editPlayersScreen = editPlayers;
            test::FakeTransition& prompt = test::AddFakeTransition(root, "ContinuePrompt", 0.25f);
            prompt.GetElement().AddComponent<TextLabel>();
            // The prompt starts with the key for another round; the screen must change it to
            // kNewGameKey itself when the game has ended.
            prompt.GetElement().AddComponent<TextSetter>().stringKey = ScoreScreen::kNextRoundKey;
            screen.continuePrompt = prompt.GetHandle<Transition>();

            Element& frame = root.CreateChild("PlayerList");
            frame.AddComponent<Animator>(MakeListUpController());
            screen.playerList = frame.GetHandle();
            Element& rows = frame.CreateChild("Rows");
            rows.Rect().anchorMin = rows.Rect().anchorMax = {0.5f, 1};
            // The rows sit at the top centre of a fixed-size list, so their positions run
            // downwards from 0: with a spacing of 100, row i comes to rest at y = -100 * i.
            rows.Rect().sizeDelta = {900, 1000};
            LerpList& lerp = rows.AddComponent<LerpList>();
            lerp.spacing = 100;
            lerp.speed = 2000;
            screen.lerpList = lerp.GetHandle<LerpList>();

            Element& reveal = root.CreateChild("WinnerReveal");
            screen.winnerRevealAnimator =
                reveal.AddComponent<Animator>(MakeWinnerRevealController()).GetHandle<Animator>();
            Element& winner = reveal.CreateChild("WinnerText");
            winner.AddComponent<TextLabel>();
            TextSetter& winnerText = winner.AddComponent<TextSetter>();
            // The shared key is set here and not by the screen, so a test can tell whether the
            // screen touched the text.
            winnerText.stringKey = kSharedKey;
            winnerText.replaceTags = true;
            screen.winnerText = winnerText.GetHandle<TextSetter>();
            screen.gameOverParticles = root.CreateChild("Confetti")
                                           .AddComponent<ParticleBurst>()
                                           .GetHandle<ParticleBurst>();
        });
        ctx.StepFrames(1);  // the session starts on the first frame
    }

    /// Ann 3, Ben 2, Cy 1, Dee 0, Eve 0; Dee is out and caught, Cy voted for Ann: the round
    /// gives Ann, Ben and Eve 2, Cy 1 and Dee nothing.
    void SetUpFivePlayers() {
        // The roster is already in order of points, and Dee and Eve tie at 0, so the old standings
        // equal the order of registration.
        const std::vector<std::pair<std::string, int>> roster = {
            {"Ann", 3}, {"Ben", 2}, {"Cy", 1}, {"Dee", 0}, {"Eve", 0}};
        for (const auto& [name, points] : roster) session.NewPlayer(name, points);
        Player& dee = *Named("Dee");
        dee.isOut = true;
        // Three of five votes fall on Dee, which catches the out player. Cy's wrong vote earns
        // nothing for himself, but he still shares in the group's point.
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"Ann", "Dee"}, {"Ben", "Dee"}, {"Cy", "Ann"}, {"Dee", "Ann"}, {"Eve", "Dee"}}) {
            // A vote is recorded twice, in the session and on the voter's own votedFor. Keep the
            // two in step when changing the votes.
            session.SubmitVote(Named(from), Named(to));
            Named(from)->votedFor = Named(to);
        }
        // The guess differs from the word, so Dee gets no pointsForGuess; being caught, she gets
        // no pointsForDodge either and ends the round with +0.
        session.currentWord = 1;
        session.guessedWord = 2;
    }

    // Returns the first player with that name, or null when there is none. Most callers
    // dereference the result at once, so pass only names that are in the session.
    PlayerRef Named(const std::string& name) {
        for (const PlayerRef& p : session.players) {
            if (p->name == name) return p;
        }
        return nullptr;
    }

    // Opens a new copy of the score screen at once and returns it. Scores, votes and limits must
    // be set before, since this call already scores the round.
    ScoreScreen& Open() {
        session.OpenScreen(score, true);
        auto* screen = dynamic_cast<ScoreScreen*>(session.ActiveScreen());
        // A gtest ASSERT needs a function returning void, so a helper that returns a reference
        // throws instead; gtest reports the exception as a failure of the test.
        if (!screen) throw std::runtime_error("no score screen");
        return *screen;
    }

    // Reads the order of the rows as children of the list, not their places on the screen; a row
    // may still be gliding when the order has already changed.
    std::vector<std::string> RowOrder(const ScoreScreen& screen) const {
        std::vector<std::string> names;
        for (const Element* child : screen.lerpList->GetElement().Children()) {
            names.push_back(child->GetComponent<VoteCountEntry>()->player->name);
        }
        return names;
    }
    const TextLabel& ScoreLabel(const ScoreScreen& screen, const std::string& name) {
        return *screen.EntryOf(Named(name))->scoreText.Get();
    }
    /// The time of every change of the players' score texts (shown, or a new text), frame by
    /// frame, for `seconds`.
    std::map<std::string, std::vector<float>> RecordPops(const ScoreScreen& screen, float seconds) {
        std::map<std::string, std::vector<float>> pops;
        // Visibility and text are compared as a pair. The first pop only shows a label whose text
        // is already set, the second only changes the text, so neither alone would catch both.
        std::map<std::string, std::pair<bool, std::string>> last;
        // The state before the first step is the baseline, so what the screen set up while opening
        // does not count as a pop.
        for (const PlayerRef& p : session.players) {
            const TextLabel& label = ScoreLabel(screen, p->name);
            last[p->name] = {label.GetElement().ActiveSelf(), label.text};
        }
        // The small allowance keeps the last frame from being lost to rounding when many steps of
        // 0.01 are added up. Times count from the call, so call this right after Open() to compare
        // with the timeline.
        for (float t = kFrame; t <= seconds + 1e-4f; t += kFrame) {
            ctx.StepFrames(1, kFrame);
            for (const PlayerRef& p : session.players) {
                const TextLabel& label = ScoreLabel(screen, p->name);
                const std::pair<bool, std::string> now{label.GetElement().ActiveSelf(), label.text};
                // Both changes within one frame count once. A player whose label never changes
                // gets no entry, so a lookup with at() throws and fails the test.
                if (now != last[p->name]) pops[p->name].push_back(t);
                last[p->name] = now;
            }
        }
        return pops;
    }

    // Members are built in this order: the context must exist before the session is fetched, and
    // it is destroyed after the templates and the record.
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    TemplateRef next, gameOver, editPlayers, row, score;
    std::shared_ptr<ScoreScreen::WinnerRecord> record =
        std::make_shared<ScoreScreen::WinnerRecord>();
    // Defaults for the pop cascade: with up to three players the full 0.3 s applies, and from four
    // on the maximum of 1 s shared among them is shorter.
    float scoreCascade = 0.3f;
    float maxScoreCascadeTime = 1.0f;
    std::string feedbackURL;
};

TEST_F(ScoreScreenTest, PopsAreTheCascadeApartAndASeriesNeverTakesLongerThanTheMaximum) {
    struct Case {
        std::vector<std::string> names;
        float interval;
    };
    // Five pops at 0.3 s would take 1.5 s, over the maximum of 1 s, so they are squeezed to 1 / 5
    // = 0.2 s. Two take 0.6 s and keep the full 0.3 s.
    for (const Case& c :
         {Case{{"Ann", "Ben", "Cy", "Dee", "Eve"}, 0.2f}, Case{{"Ann", "Ben"}, 0.3f}}) {
        SCOPED_TRACE(c.names.size());
        // The session outlives the screen, so the five players of the first case must go before
        // the two of the second are added.
        session.ResetPlayerList();
        for (const std::string& name : c.names) session.NewPlayer(name, 0);
        ScoreScreen& screen = Open();
        EXPECT_FLOAT_EQ(screen.PopInterval(c.names.size()), c.interval);

        const auto pops = RecordPops(screen, 5);
        const float n = static_cast<float>(c.names.size());
        // For five players the first pop comes at 0.4 + 5 x 0.1 + 0.5 = 1.4 s and the first total
        // at 1.4 + 5 x 0.2 + 0.7 = 3.1 s; the last total, at 3.9 s, lies well inside the 5 s
        // recorded.
        const float first = kListDelay + n * kCascadeIn + kScoreDelay;
        const float firstTotal = first + n * c.interval + kTotalScoreDelay;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto& times = pops.at(c.names[i]);
            ASSERT_EQ(times.size(), 2u) << c.names[i] << ": the round's points, then the total";
            // A pop can only be seen on a whole frame, so one and a half frames of difference are
            // allowed.
            EXPECT_NEAR(times[0], first + static_cast<float>(i) * c.interval, kFrame * 1.5f);
            EXPECT_NEAR(times[1], firstTotal + static_cast<float>(i) * c.interval, kFrame * 1.5f);
        }
    }
}

TEST_F(ScoreScreenTest, RowsComeInByTheOldStandingsAndEndByTheNew) {
    SetUpFivePlayers();
    ScoreScreen& screen = Open();
    EXPECT_EQ(RowOrder(screen), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee", "Eve"}));
    EXPECT_EQ(Named("Ann")->score, 5) << "the points are added when the screen opens";
    ASSERT_EQ(screen.entryTransitions.size(), 5u);
    // The rows exist from the start, but wait outside until the list delay has passed.
    EXPECT_FALSE(screen.entryTransitions[0]->isIn);

    // The last of the five rows is in by 0.4 + 5 x 0.1 = 0.9 s; the extra 0.05 s covers frame
    // rounding.
    ctx.StepSeconds(kListDelay + 5 * kCascadeIn + 0.05f, kFrame);
    for (const auto& row : screen.entryTransitions) EXPECT_TRUE(row->isIn);

    // The timeline without a reveal ends at about 5.3 s, so by now the glide is over and the exact
    // resting positions can be compared.
    ctx.StepSeconds(8, kFrame);
    // Cy and Eve both end on 2: Cy stays ahead, as before the round.
    EXPECT_EQ(RowOrder(screen), (std::vector<std::string>{"Ann", "Ben", "Cy", "Eve", "Dee"}));
    const auto rows = screen.lerpList->GetElement().Children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->Rect().anchoredPosition.y, -100.0f * static_cast<float>(i))
            << "row " << i;
    }
    EXPECT_EQ(screen.playerList->GetComponent<Animator>()->CurrentStateName(), "Raised");
    EXPECT_EQ(screen.lerpList->GetElement().Child(0)->Name(), "ScoreRow1");
}

TEST_F(ScoreScreenTest, ARoundWithoutPointsShowsPlusZeroBeforeTheTotal) {
    SetUpFivePlayers();
    // Dee starts on 4 and earns nothing, so her total stays the same. She must still pop twice,
    // because "+0" and "4" are different texts.
    Named("Dee")->score = 4;
    ScoreScreen& screen = Open();
    const TextLabel& dee = ScoreLabel(screen, "Dee");
    EXPECT_FALSE(dee.GetElement().ActiveSelf()) << "hidden until it pops";
    // The text is set while the label is still hidden, so the first pop has only to show it.
    EXPECT_EQ(dee.text, "+0");
    EXPECT_EQ(ScoreLabel(screen, "Ann").text, "+2");

    const auto pops = RecordPops(screen, 8);
    EXPECT_EQ(pops.at("Dee").size(), 2u);
    EXPECT_TRUE(dee.GetElement().ActiveSelf());
    EXPECT_EQ(dee.text, "4");
    EXPECT_EQ(ScoreLabel(screen, "Ann").text, "5");
}

TEST_F(ScoreScreenTest, TheRoundIndicatorShowsTheRaisedCount) {
    SetUpFivePlayers();
    struct Case {
        int roundLimit;
        std::string text;
    };
    for (const Case& c : {Case{3, "Round 2 of 3"}, Case{0, "Round 2"}}) {
        // A roundLimit of 0 means no limit and drops the "of 3" part. The scoreLimit is 0 too, so
        // no target is added to the text.
        session.roundLimit = c.roundLimit;
        session.scoreLimit = 0;
        // Opening raises the count, so it is set back to 1 for each case.
        session.roundsPlayed = 1;
        ScoreScreen& screen = Open();
        EXPECT_EQ(session.roundsPlayed, 2);
        const TextLabel* label =
            screen.roundIndicator->GetElement().GetComponentInChildren<TextLabel>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.text);
        EXPECT_FALSE(screen.roundIndicator->isIn) << "it comes in with the continue button";
    }
}

TEST_F(ScoreScreenTest, AtTheGamesEndTheWinnerIsRevealedAndContinuingStartsOver) {
    SetUpFivePlayers();
    // Ann goes from 3 to 5 and is the only one to reach the limit; Ben ends on 4.
    session.scoreLimit = 5;
    session.roundsPlayed = 2;
    const PlayerRef ann = Named("Ann");
    int roundsEnded = 0;
    Subscription ended = session.OnRoundEnded.Subscribe([&] { ++roundsEnded; });

    ScoreScreen& screen = Open();
    // The winner becomes the active player as soon as the screen opens, long before the reveal
    // shows the name. The winner text's {name} is thus ready from the start.
    EXPECT_EQ(session.activePlayer, ann);
    EXPECT_EQ(screen.winnerText->stringKey, ScoreScreen::kWinnerRevealKey);
    EXPECT_EQ(screen.winnerText->text->text, "Ann wins!");
    EXPECT_EQ(*record, std::vector<PlayerRef>{ann});
    Animator& reveal = *screen.winnerRevealAnimator.Get();
    EXPECT_EQ(reveal.CurrentStateName(), "Hidden");

    // The whole timeline with a reveal takes 4.1 + 0.3 + 0.5 + 0.6 + 0.4 = 5.9 s.
    ctx.StepSeconds(10, kFrame);
    EXPECT_TRUE(reveal.GetBool(ScoreScreen::kIsInBool));
    EXPECT_EQ(reveal.CurrentStateName(), "Shown");
    EXPECT_TRUE(screen.gameOverParticles->IsPlaying() || screen.isAnimationFinished);
    ASSERT_TRUE(screen.isAnimationFinished);
    auto* prompt = screen.continuePrompt->GetElement().GetComponent<TextSetter>();
    EXPECT_EQ(prompt->stringKey, ScoreScreen::kNewGameKey);
    EXPECT_TRUE(screen.continuePrompt->isIn);
    EXPECT_TRUE(screen.roundIndicator->isIn);

    // Ending the round and clearing the scores happen inside this call, with no frame stepped,
    // while the game-over screen opens only after the rows have gone out.
    screen.Continue();
    EXPECT_EQ(roundsEnded, 1);
    EXPECT_EQ(session.activePlayer, Named("Dee")) << "the out player";
    for (const PlayerRef& p : session.players) {
        EXPECT_EQ(p->score, 0) << p->name;
        EXPECT_EQ(p->scoreThisRound, 0) << p->name;
    }
    EXPECT_EQ(session.roundsPlayed, 0);
    ctx.StepSeconds(2, kFrame);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "GameOver");
}

TEST_F(ScoreScreenTest, AtTheGamesEndTheRevealFollowsTheListsRiseAndTheButtonFollowsTheReveal) {
    SetUpFivePlayers();
    session.scoreLimit = 5;
    ScoreScreen& screen = Open();
    // t after the totals: 0.4 + 5 x 0.1 + 0.5 + 5 x 0.2 + 0.7 + 5 x 0.2 = 4.1.
    const float up = 4.1f + kReorderDelay + kUpDelay;
    const float revealAt = up + kRevealDelay;
    // The reveal is due at 4.1 + 0.3 + 0.5 + 0.6 = 5.5 s. The checks at 5.45 s and 5.55 s put a
    // narrow bracket around it.
    ctx.StepSeconds(revealAt - 0.05f, kFrame);
    EXPECT_FALSE(screen.winnerRevealAnimator->GetBool(ScoreScreen::kIsInBool));
    EXPECT_FALSE(screen.gameOverParticles->IsPlaying());
    ctx.StepSeconds(0.1f, kFrame);
    EXPECT_TRUE(screen.winnerRevealAnimator->GetBool(ScoreScreen::kIsInBool));
    EXPECT_TRUE(screen.gameOverParticles->IsPlaying());
    EXPECT_FALSE(screen.isAnimationFinished);
    // The button is due at 5.9 s and this step reaches 5.95 s.
    ctx.StepSeconds(kButtonDelay, kFrame);
    EXPECT_TRUE(screen.isAnimationFinished);
}

TEST_F(ScoreScreenTest, WithoutAGameEndTheScoresStayAndTheNextRoundOpens) {
    SetUpFivePlayers();
    session.roundsPlayed = 4;
    ScoreScreen& screen = Open();
    // t after the totals is 4.1 s; the button comes 0.4 s after the list's rise, no reveal.
    ctx.StepSeconds(4.1f + kReorderDelay + kUpDelay + kButtonDelay - 0.05f, kFrame);
    EXPECT_FALSE(screen.isAnimationFinished);
    // This moves from 5.25 s to 5.35 s, across the 5.3 s at which the button is due.
    ctx.StepSeconds(0.1f, kFrame);
    ASSERT_TRUE(screen.isAnimationFinished);
    EXPECT_EQ(screen.continuePrompt->GetElement().GetComponent<TextSetter>()->stringKey,
              ScoreScreen::kNextRoundKey);
    EXPECT_EQ(screen.winnerRevealAnimator->CurrentStateName(), "Hidden");
    EXPECT_TRUE(record->empty());

    screen.Continue();
    screen.Continue();  // a second tap changes nothing
    EXPECT_EQ(Named("Ann")->score, 5);
    EXPECT_EQ(session.roundsPlayed, 5);
    // Five rows go out 0.1 s apart and take 0.25 s: the next screen opens 0.75 + 0.2 s later.
    ctx.StepSeconds(0.9f, kFrame);
    EXPECT_EQ(session.ActiveScreen(), &screen);
    // The next screen is due 0.95 s after leaving, so the old one must still be active at 0.9 s
    // and gone at 1.0 s.
    ctx.StepSeconds(0.1f, kFrame);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "NextRound");
}

TEST_F(ScoreScreenTest, BetweenRoundsThePlayersCanLeaveToEditThemAndKeepTheirScores) {
    SetUpFivePlayers();
    int roundsEnded = 0;
    Subscription ended = session.OnRoundEnded.Subscribe([&] { ++roundsEnded; });
    ScoreScreen& screen = Open();
    Transition& edit = *screen.editPlayersButton.Get();
    EXPECT_FALSE(edit.isIn);
    screen.EditPlayers();  // before the standings are shown nothing is offered yet
    EXPECT_FALSE(screen.HasContinued());

    ctx.StepSeconds(10, kFrame);
    ASSERT_TRUE(screen.isAnimationFinished);
    EXPECT_TRUE(edit.isIn) << "offered with the continue button";
    screen.EditPlayers();
    // Editing the players sets the same flag as continuing, so the screen is left only once,
    // whichever button is used.
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_FALSE(edit.isIn);
    EXPECT_EQ(roundsEnded, 1) << "the round ends as it does on continue";
    EXPECT_EQ(Named("Ann")->score, 5);
    EXPECT_EQ(session.roundsPlayed, 1);
    ctx.StepSeconds(2, kFrame);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "Registration");
}

TEST_F(ScoreScreenTest, AFinishedGameOffersNoEditAndGoesOnToItsEnd) {
    SetUpFivePlayers();
    session.scoreLimit = 5;
    ScoreScreen& screen = Open();
    ctx.StepSeconds(10, kFrame);
    // The timeline is done, so the refusal below comes from the game having ended and not from a
    // call made too early.
    ASSERT_TRUE(screen.isAnimationFinished);
    EXPECT_FALSE(screen.editPlayersButton->isIn);
    screen.EditPlayers();
    EXPECT_FALSE(screen.HasContinued());
    screen.Continue();
    ctx.StepSeconds(2, kFrame);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "GameOver");
}

TEST_F(ScoreScreenTest, LeavingSendsTheRowsOutInTheNewOrderOneAfterAnother) {
    SetUpFivePlayers();
    ScoreScreen& screen = Open();
    ctx.StepSeconds(8, kFrame);
    std::vector<test::FakeTransition*> rows;
    // The rows are collected after the glide, so index 0 is the new leader; the fake transitions
    // count how often each was sent out.
    for (const Element* child : screen.lerpList->GetElement().Children()) {
        rows.push_back(child->GetComponent<test::FakeTransition>());
    }
    screen.Continue();
    // The header, prompt and indicator leave within the call itself; only the rows wait for
    // frames.
    EXPECT_FALSE(screen.header->isIn);
    EXPECT_FALSE(screen.continuePrompt->isIn);
    EXPECT_FALSE(screen.roundIndicator->isIn);
    ctx.StepFrames(1, kFrame);
    EXPECT_EQ(rows[0]->outs, 1);
    EXPECT_EQ(rows[1]->outs, 0);
    ctx.StepSeconds(0.1f, kFrame);
    EXPECT_EQ(rows[1]->outs, 1);
    EXPECT_EQ(rows[4]->outs, 0);
    // About 0.46 s have passed since leaving, and the fifth row goes out after four intervals, at
    // about 0.4 s.
    ctx.StepSeconds(0.35f, kFrame);
    EXPECT_EQ(rows[4]->outs, 1);
}

TEST_F(ScoreScreenTest, TwoPlayersSharingTheTopAreNotNamedAsTheWinner) {
    SetUpFivePlayers();
    Named("Ben")->score = 3;  // Ann and Ben both end on 5
    session.scoreLimit = 5;
    const PlayerRef before = Named("Cy");
    // A player who is not a winner is made active, so any change by the screen would show.
    session.activePlayer = before;

    ScoreScreen& screen = Open();
    EXPECT_EQ(session.activePlayer, before);
    EXPECT_EQ(screen.winnerText->stringKey, kSharedKey);
    EXPECT_EQ(*record, (std::vector<PlayerRef>{Named("Ann"), Named("Ben")}));
    ctx.StepSeconds(10, kFrame);
    EXPECT_EQ(screen.winnerRevealAnimator->CurrentStateName(), "Shown") << "the reveal still runs";
    EXPECT_EQ(screen.winnerText->stringKey, kSharedKey);
}

TEST_F(ScoreScreenTest, AutoContinueWaitsForTheTimelineAndAFifthOfASecond) {
    SetUpFivePlayers();
    ScoreScreen& screen = Open();
    // The routine runs on the screen itself and polls nothing here; the loop below only steps
    // frames and watches for the result.
    screen.StartRoutine(screen.AutoContinue());
    float finishedAt = -1;
    float t = 0;
    // The limit of 20 s makes a routine that never continues fail the test instead of hanging it.
    while (!screen.HasContinued() && t < 20) {
        ctx.StepFrames(1, kFrame);
        t += kFrame;
        if (screen.isAnimationFinished && finishedAt < 0) finishedAt = t;
    }
    ASSERT_GT(finishedAt, 0);
    ASSERT_TRUE(screen.HasContinued());
    // Two and a half frames are allowed, since the end of the timeline and the end of the wait are
    // each noticed only on a frame.
    EXPECT_NEAR(t - finishedAt, 0.2f, kFrame * 2.5f);
}

TEST_F(ScoreScreenTest, TheFeedbackButtonIsOfferedOnlyWithAnAddress) {
    SetUpFivePlayers();
    {
        ScoreScreen& screen = Open();
        ctx.StepSeconds(8, kFrame);
        EXPECT_FALSE(screen.feedbackButton->GetElement().ActiveSelf());
        EXPECT_FALSE(screen.feedbackButton->isIn);
    }
    feedbackURL = "https://example.com/feedback";
    // The test double records the opened addresses, so the test can compare them afterwards.
    Platform::TestDouble device;
    ScoreScreen& screen = Open();
    ctx.StepSeconds(8, kFrame);
    EXPECT_TRUE(screen.feedbackButton->GetElement().ActiveSelf());
    EXPECT_TRUE(screen.feedbackButton->isIn);
    screen.OpenFeedbackPage();
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{feedbackURL});
}

TEST_F(ScoreScreenTest, AScreenReplacedMidwayLeavesNothingBehind) {
    SetUpFivePlayers();
    session.scoreLimit = 5;
    Open();
    // At 1.5 s the pops of the round's points have just begun, so totals, glide, reveal and button
    // are all still to come.
    ctx.StepSeconds(1.5f, kFrame);
    session.OpenScreen(next, true);  // a forced change while the timeline runs
    // Longer than the whole timeline of 5.9 s, so anything still running from the replaced screen
    // would have had time to reset the scores or open another screen.
    ctx.StepSeconds(12, kFrame);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "NextRound");
    EXPECT_EQ(Named("Ann")->score, 5) << "scored once, never reset by the gone screen";
}

}  // namespace
}  // namespace tells
