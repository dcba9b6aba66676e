// The automatic player on the real interface (stepping the clock) and on probe screens.
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "content/QuestionMaster.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "persistence/SavedState.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/GuessScreen.h"
#include "screens/QuestionScreen.h"
#include "screens/RegistrationScreen.h"
#include "screens/RevealScreen.h"
#include "screens/ScoreScreen.h"
#include "screens/ScreenTestKit.h"
#include "screens/SecretScreen.h"
#include "screens/VoteScreen.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Game time per step: the 600 seconds allowed for a whole round come to about 18,000 frames.
constexpr float kFrame = 1.0f / 30.0f;

// The whole game, as the binary builds it, with the automatic player on.
class AutoPlayGameTest : public ::testing::Test {
protected:
    // The services and the interface are built before the session is looked up, and autoPlay is
    // set before the first frame is stepped. From then on the subscription notes the kind of each
    // screen as it opens, which gives the tests a history to count and order. An opening can be
    // announced with no active screen, when the template has none, hence the null check.
    void SetUp() override {
        StartServices(ctx.Context());
        BuildInterface(ctx.Context());
        session = GameManager::Instance();
        ASSERT_NE(session, nullptr);
        session->autoPlay = true;
        opened = session->OnScreenOpened.Subscribe([this] {
            if (Screen* screen = session->ActiveScreen()) kinds.push_back(KindOf(*screen));
        });
    }

    // The Confused vote gets a name of its own, so counting "Vote" or "Guess" never includes it. A
    // dynamic_cast also matches derived classes, so a screen class derived from another in this
    // chain would have to be tested before its base. A screen of another class goes by its
    // element's name.
    static std::string KindOf(const Screen& screen) {
        if (dynamic_cast<const RegistrationScreen*>(&screen)) return "Registration";
        if (dynamic_cast<const SecretScreen*>(&screen)) return "Secret";
        if (dynamic_cast<const QuestionScreen*>(&screen)) return "Question";
        if (dynamic_cast<const VoteScreen*>(&screen)) return "Vote";
        if (dynamic_cast<const ConfusedGuessScreen*>(&screen)) return "ConfusedVote";
        if (dynamic_cast<const RevealScreen*>(&screen)) return "Reveal";
        if (dynamic_cast<const GuessScreen*>(&screen)) return "Guess";
        if (dynamic_cast<const ScoreScreen*>(&screen)) return "Score";
        return screen.GetElement().Name();
    }

    /// Steps until `done` holds or `seconds` of game time have passed; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // Steps first and asks afterwards, so the state after the last frame is still checked, and
        // a game that is stuck ends in false instead of an endless loop.
        for (float t = 0; t < seconds; t += kFrame) {
            ctx.StepFrames(1, kFrame);
            if (done()) return true;
        }
        return false;
    }

    bool ScoreScreenActive() const {
        // Between two screens there is no active one, so null is a normal answer here and means
        // "not yet".
        const Screen* screen = session->ActiveScreen();
        return screen && dynamic_cast<const ScoreScreen*>(screen);
    }

    int Count(const std::string& kind) const {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }

    /// Index of the first opening of `kind`, or -1.
    int First(const std::string& kind) const {
        // The -1 lets `First(kind) >= 0` serve as "has opened" in the conditions given to
        // StepUntil.
        const auto it = std::find(kinds.begin(), kinds.end(), kind);
        return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
    }

    // Declared first, so the context exists before the other members and is destroyed after the
    // subscription.
    test::TestContext ctx;
    GameManager* session = nullptr;
    Subscription opened;
    std::vector<std::string> kinds;
};

TEST_F(AutoPlayGameTest, AnEmptyRosterIsFilledAndTheRoundRunsThroughEveryPhase) {
    LogCapture log;
    // With the random choice of mode off, the round stays in the mode it has, which the exact
    // counts of "Vote" and "Guess" screens depend on.
    session->randomizeMode = false;
    ASSERT_TRUE(session->players.empty());
    ASSERT_TRUE(StepUntil([this] { return ScoreScreenActive(); }, 600))
        << "stuck after " << kinds.size() << " screens";

    // The counts below follow from these three made-up players: three secrets, three questions and
    // three votes. A second pass of questions would make six.
    ASSERT_EQ(session->PlayerCount(), 3);
    EXPECT_EQ(session->players[0]->name, "Player1");
    EXPECT_EQ(session->players[1]->name, "Player2");
    EXPECT_EQ(session->players[2]->name, "Player3");
    EXPECT_EQ(session->roundsPlayed, 1);

    EXPECT_EQ(Count("Secret"), 3) << "one secret screen per player";
    EXPECT_EQ(Count("Question"), 3) << "the overview clears the double round: one pass";
    EXPECT_EQ(Count("Vote"), 3) << "one vote screen per voter";
    EXPECT_EQ(session->votes.size(), 3u);
    // A kind that never opened has index -1, which would pass as "earlier" in the order checks
    // below, so presence is checked separately.
    for (const char* kind :
         {"Registration", "Secret", "Question", "Vote", "Reveal", "Guess", "Score"}) {
        EXPECT_GE(First(kind), 0) << kind;
    }
    EXPECT_LT(First("Registration"), First("Secret"));
    EXPECT_LT(First("Secret"), First("Question"));
    EXPECT_LT(First("Question"), First("Vote"));
    EXPECT_LT(First("Vote"), First("Reveal"));
    EXPECT_LT(First("Reveal"), First("Guess"));
    EXPECT_LT(First("Guess"), First("Score"));
    // A finished round is not enough: a warning or an error logged since the start of the test
    // fails it too. Lines logged during SetUp came before this capture.
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
    }
}

TEST_F(AutoPlayGameTest, TheConfusedVoteChainCompletes) {
    session->randomizeMode = false;
    session->mode = GameManager::GameMode::Confused;
    // The players join before the first frame, so the registration finds a roster of four and
    // makes up no names; the four votes below depend on that.
    for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session->NewPlayer(name, 0);
    ASSERT_TRUE(StepUntil([this] { return ScoreScreenActive(); }, 600))
        << "stuck after " << kinds.size() << " screens";

    EXPECT_EQ(Count("ConfusedVote"), 4) << "every player votes on the Confused vote screen";
    EXPECT_EQ(Count("Vote"), 0);
    ASSERT_EQ(session->votes.size(), 4u);
    for (const PlayerRef& p : session->players) {
        EXPECT_TRUE(p->hasBeenPicked) << p->name;
        // votedFor is a weak reference: lock() gives null both when no player was chosen and when
        // that player is gone. The second check shows that the first answer offered is not the
        // voter.
        const PlayerRef votedFor = p->votedFor.lock();
        ASSERT_NE(votedFor, nullptr) << p->name << " chose the first answer, a player";
        EXPECT_NE(votedFor, p);
    }
}

// Content without a "Food" category, whose first category is not the first listed.
class AutoPlayOtherContentTest : public AutoPlayGameTest {
protected:
    // The content directory has to change before the base SetUp starts the services. contentErrors
    // is a member, so it is already capturing when that happens.
    void SetUp() override {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2");
        AutoPlayGameTest::SetUp();
    }
    // The content holds broken entries on purpose (the loader's own tests read them).
    LogCapture contentErrors;
};

TEST_F(AutoPlayOtherContentTest, TheFirstCategoryAPlayerCouldPickIsChosen) {
    LogCapture log;
    // By the first secret screen the category is settled, so there is no need to play the round to
    // its end.
    ASSERT_TRUE(StepUntil([this] { return First("Secret") >= 0; }, 120))
        << "stuck after " << kinds.size() << " screens";
    QuestionMaster* registry = QuestionMaster::Instance();
    ASSERT_NE(registry->currentCategory, nullptr);
    EXPECT_EQ(registry->currentCategory->Name(), "Ten") << "the list starts with Five";
    EXPECT_FALSE(log.Contains("not found!")) << "no category is asked for by a fixed name";
}

TEST_F(AutoPlayGameTest, MadeUpNamesNeverRepeatANameAlreadyOnTheList) {
    // The saved name differs from "Player2" in case alone and still blocks it. Numbering goes by
    // the place in the list, not from 1: the second place finds 2 taken and becomes Player3, then
    // the third finds 3 taken and becomes Player4.
    SavedState::Instance()->data.playerNames = std::vector<std::string>{"player2"};
    ASSERT_TRUE(StepUntil([this] { return First("Secret") >= 0; }, 60))
        << "the registration did not continue";
    ASSERT_EQ(session->PlayerCount(), 3);
    EXPECT_EQ(session->players[0]->name, "player2");
    EXPECT_EQ(session->players[1]->name, "Player3");
    EXPECT_EQ(session->players[2]->name, "Player4");
}

// The automatic player on probe screens, without the rest of the game.
class AutoPlayStepTest : public ::testing::Test {
protected:
    test::TestContext ctx;
    // Initialised after ctx, in order of declaration, so the instance is looked up with a context
    // in place.
    GameManager& session = *GameManager::Instance();
};

TEST_F(AutoPlayStepTest, AScreenReplacedDuringTheWaitIsNotActedOn) {
    LogCapture log;
    session.autoPlay = true;
    test::ProbeScreen* first = nullptr;
    test::ProbeScreen* second = nullptr;
    const TemplateRef a = test::ScreenTemplate("A", {}, [&](test::ProbeScreen& s) { first = &s; });
    const TemplateRef b = test::ScreenTemplate("B", {}, [&](test::ProbeScreen& s) { second = &s; });
    session.OpenScreen(a, true);
    ASSERT_NE(first, nullptr);
    ctx.StepSeconds(0.5f, kFrame);
    session.OpenScreen(b, true);
    ASSERT_NE(second, nullptr);

    // A's step ends now; B is active but was not the screen that step was started for.
    ctx.StepSeconds(0.7f, kFrame);
    ASSERT_EQ(session.ActiveScreen(), second);
    EXPECT_EQ(second->continues, 0);
    // B's own step, a second after B opened.
    ctx.StepSeconds(0.5f, kFrame);
    EXPECT_EQ(second->continues, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen 'B' continued without a next screen"));
}

TEST_F(AutoPlayStepTest, WithoutAutoPlayNothingMoves) {
    test::ProbeScreen* screen = nullptr;
    session.OpenScreen(test::ScreenTemplate("A", {}, [&](test::ProbeScreen& s) { screen = &s; }),
                       true);
    // Three seconds is well past the one-second wait after which a step would have continued the
    // screen.
    ctx.StepSeconds(3, kFrame);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->continues, 0);
}

TEST_F(AutoPlayStepTest, AScreenGoneDuringTheWaitEndsTheStep) {
    session.autoPlay = true;
    session.OpenScreen(test::ScreenTemplate("A"), true);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    // The screen goes while its step is still waiting, so the step has to find out that it is gone
    // when the wait ends, not use a pointer kept from the start.
    session.ActiveScreen()->GetElement().Destroy();
    ctx.StepSeconds(1.5f, kFrame);
    EXPECT_EQ(session.ActiveScreen(), nullptr);
}

}  // namespace
}  // namespace tells
