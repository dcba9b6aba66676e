/*
 * Runs whole round setups against a small set of fixture categories and checks what they leave
 * behind: the mode, the out player, the secret word, the wrong options, the secret queue and the
 * questions. SetupRound does this in one call, drawing from the shared Random, so tests either
 * script the next draws or set a seed and look for rules that hold over many rounds. Scripted
 * tests depend on the order of the draws inside the setup, and a new draw placed before an
 * existing one would shift them.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "persistence/Stats.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class RoundSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset directory has to be set before the category list is loaded from it, and the
        // list before the frame in which the registry builds its categories.
        ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // missing category.
        ASSERT_EQ(registry.categories.size(), 2u);
        ASSERT_TRUE(registry.currentCategory);
        gm.minGuessOptionCount = 3;
        gm.maxGuessOptionCount = 5;
        // Off by default, so a test gets the mode it set. Tests of the mode draw turn it on
        // themselves.
        gm.randomizeMode = false;
        for (const char* n : {"Ann", "Ben", "Cy", "Dee"}) gm.NewPlayer(n, 0);
        gm.NewGame();
    }
    Category& Current() { return *registry.currentCategory; }

    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
    Random& random = ctx.GetRandom();
};

TEST_F(RoundSetupTest, SetsUpWordOptionsAndTheSecretQueue) {
    int started = 0;
    auto sub = gm.OnRoundStarted.Subscribe([&] { ++started; });
    gm.SetupRound();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gm.mode, GameManager::GameMode::Normal);
    ASSERT_NE(gm.OutPlayer(), nullptr);
    EXPECT_GE(gm.currentWord, 0);
    EXPECT_EQ(Current().CurrentWordIndex(), gm.currentWord);
    // The secret word is one of the options shown, so the wrong ones number one less than the full
    // count.
    EXPECT_EQ(static_cast<int>(gm.currentFakeOptions.size()), gm.GuessOptionCount() - 1);
    EXPECT_EQ(
        std::count(gm.currentFakeOptions.begin(), gm.currentFakeOptions.end(), gm.currentWord), 0);
    EXPECT_EQ(gm.ActivePlayerName(), "Ann") << "the secret goes round in roster order";
    // Four players were queued and Ann has already been popped as the active one, which leaves
    // three.
    EXPECT_EQ(gm.PlayerQueue().size(), 3u);
}

TEST_F(RoundSetupTest, OptionsNeverHoldTheSecretWordOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // A fixed seed for each round makes a failure repeatable from the number in the message.
        random.Seed(seed);
        gm.mode = seed % 3 == 0 ? GameManager::GameMode::Confused : GameManager::GameMode::Normal;
        gm.SetupRound();
        std::set<int> distinct(gm.currentFakeOptions.begin(), gm.currentFakeOptions.end());
        // A set drops duplicates, so equal sizes mean that no wrong option appears twice.
        ASSERT_EQ(distinct.size(), gm.currentFakeOptions.size()) << "seed " << seed;
        ASSERT_EQ(distinct.count(gm.currentWord), 0u) << "seed " << seed;
    }
}

TEST_F(RoundSetupTest, EveryRoundDrawsItsOwnMode) {
    gm.randomizeMode = true;
    gm.chanceOfWeirdMode = 0.25f;
    struct Case {
        float draw;
        int variant;  // the draw of the variant's number, when there is one
        GameManager::GameMode mode;
    };
    // In order: a variant, a failed draw right after it (back to Normal), the other variant, a
    // draw at exactly the chance (a variant) and one just above it.
    const Case cases[] = {
        {0.1f, 1, GameManager::GameMode::Confused},   {0.9f, -1, GameManager::GameMode::Normal},
        {0.0f, 2, GameManager::GameMode::OneIn},      {0.25f, 1, GameManager::GameMode::Confused},
        {0.2501f, -1, GameManager::GameMode::Normal},
    };
    for (const Case& c : cases) {
        // Drops draws that the case before left unused, which would otherwise feed this one.
        random.ClearScript();
        random.ScriptValues({c.draw});
        // A second draw takes place only for a variant, where 1 stands for Confused and 2 for
        // OneIn. Normal needs none, hence the -1 in the table.
        if (c.variant > 0) random.ScriptInts({c.variant});
        gm.SetupRound();
        EXPECT_EQ(gm.mode, c.mode) << c.draw;
    }

    // Without the random modes, the mode set (by a script or a developer) stays.
    gm.randomizeMode = false;
    gm.mode = GameManager::GameMode::OneIn;
    gm.SetupRound();
    EXPECT_EQ(gm.mode, GameManager::GameMode::OneIn);
}

TEST_F(RoundSetupTest, ModeDrawAtExactlyTheChanceBecomesAVariant) {
    gm.randomizeMode = true;
    // The draw becomes a variant when it is at most the chance, so a chance of 0 still gives one
    // for a draw of exactly 0.
    gm.chanceOfWeirdMode = 0;
    random.ScriptValues({0.0f});
    random.ScriptInts({1});  // mode 1 = Confused
    gm.SetupRound();
    EXPECT_EQ(gm.mode, GameManager::GameMode::Confused);
    // A Confused round draws two different words. The other word comes first and the secret one
    // last, so the category's current word index ends on the secret one.
    EXPECT_NE(gm.confusedWord, gm.currentWord);
    EXPECT_EQ(Current().CurrentWordIndex(), gm.currentWord) << "the later draw is the secret word";

    // No draw exceeds a chance of 1, so Normal cannot come up in any of these rounds.
    gm.chanceOfWeirdMode = 1;
    for (int i = 0; i < 50; ++i) {
        gm.SetupRound();
        ASSERT_NE(gm.mode, GameManager::GameMode::Normal);
    }
}

TEST_F(RoundSetupTest, AConfusedRoundGivesTheOtherWordToOneInsiderAtRandom) {
    gm.mode = GameManager::GameMode::Confused;
    std::map<Player*, int> confused;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        random.Seed(seed);
        gm.SetupRound();
        ASSERT_NE(gm.confusedPlayer, nullptr) << "seed " << seed;
        ASSERT_FALSE(gm.confusedPlayer->isOut) << "seed " << seed;
        ASSERT_GE(gm.GetPlayerIndex(gm.confusedPlayer), 0);
        ++confused[gm.confusedPlayer.get()];
    }
    // All four can appear because the out player changes between rounds, so nobody is barred for
    // the whole run.
    EXPECT_EQ(confused.size(), 4u) << "any insider may be the one";

    // The draw skips the out player: with Ben out, the second of the others is Cy.
    for (const PlayerRef& p : gm.players) p->isOut = p == gm.players[1];
    random.ClearScript();
    random.ScriptInts({1});
    LogCapture log;
    gm.ChooseConfusedPlayer();
    EXPECT_EQ(gm.confusedPlayer, gm.players[2]);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cy has the other word"));

    for (GameManager::GameMode mode :
         {GameManager::GameMode::Normal, GameManager::GameMode::OneIn}) {
        // Cy is still the confused player from the call above when the first of these rounds
        // begins, so null shows that the setup clears the old choice.
        gm.mode = mode;
        gm.SetupRound();
        EXPECT_EQ(gm.confusedPlayer, nullptr) << "only a Confused round has the other word";
    }
}

TEST_F(RoundSetupTest, RandomizeCategoryPicksAnotherCategoryOnceAndClearsTheFlag) {
    // With two categories in the fixture, picking another one leaves a single candidate, so no
    // draw needs to be scripted.
    gm.randomizeCategory = true;
    gm.SetupRound();
    EXPECT_FALSE(gm.randomizeCategory);
    EXPECT_EQ(Current().Name(), "Who");
}

TEST_F(RoundSetupTest, PlayersAreTheWordsOfACategoryWithoutWords) {
    registry.ChooseCategory("Who");
    gm.SetupRound();
    std::set<std::string> names{"Ann", "Ben", "Cy", "Dee"};
    EXPECT_EQ(names.count(Current().GetWord()), 1u);
    EXPECT_EQ(gm.GuessOptionCount(), 4) << "capped by the players";
    // The limits are 3 and 5, and four players give four options: the secret name and the three
    // others.
    EXPECT_EQ(gm.currentFakeOptions.size(), 3u);
    for (int o : gm.currentFakeOptions) EXPECT_EQ(names.count(Current().GetWord(o)), 1u);
}

// Adds a player count and the double round switch as parameters. The inherited SetUp still
// registers its four players, so the test has to reset the roster before building its own.
class QuestionTurnsTest : public RoundSetupTest,
                          public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(QuestionTurnsTest, EveryoneAsksOnceAndIsAskedOncePerPassNeverThemself) {
    const auto [playerCount, doubleRound] = GetParam();
    gm.ResetPlayerList();
    for (int i = 0; i < playerCount; ++i) gm.NewPlayer("P" + std::to_string(i), 0);
    gm.doubleQuestionRound = doubleRound;
    const int passes = doubleRound ? 2 : 1;
    std::set<Player*> firstAskers;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        random.Seed(seed);
        gm.InitializeQuestions();
        ASSERT_EQ(static_cast<int>(gm.questions.size()), passes * playerCount);
        EXPECT_EQ(gm.currentQuestionIndex, 0);
        for (int pass = 0; pass < passes; ++pass) {
            // Counted afresh for each pass. A pass has as many questions as players, so finding
            // every player among the keys means that each asks once and is asked once.
            std::map<Player*, int> asks, asked;
            for (int i = 0; i < playerCount; ++i) {
                // The passes lie one after the other in a single list: with 4 players, the third
                // question of the second pass is at 1 * 4 + 2 = 6.
                const Question& q = gm.questions[static_cast<std::size_t>(pass * playerCount + i)];
                EXPECT_EQ(q.questionIndex, pass * playerCount + i);
                ASSERT_NE(q.from, q.to) << "seed " << seed;
                ++asks[q.from.get()];
                ++asked[q.to.get()];
                // Both passes keep the asking order.
                EXPECT_EQ(q.from, gm.questions[static_cast<std::size_t>(i)].from);
            }
            EXPECT_EQ(static_cast<int>(asks.size()), playerCount);
            EXPECT_EQ(static_cast<int>(asked.size()), playerCount);
        }
        firstAskers.insert(gm.questions[0].from.get());
    }
    // The seeds are fixed, so this result is the same on every run, even for ten players and only
    // 60 rounds.
    EXPECT_EQ(static_cast<int>(firstAskers.size()), playerCount) << "any player may ask first";
}

// Four player counts with the switch off and on make eight runs.
INSTANTIATE_TEST_SUITE_P(PlayerCounts, QuestionTurnsTest,
                         ::testing::Combine(::testing::Values(3, 4, 7, 10), ::testing::Bool()));

TEST_F(RoundSetupTest, QuestionsAreDrawnForEveryTurn) {
    gm.doubleQuestionRound = true;
    gm.InitializeQuestions();
    // Four players asking twice take eight turns, numbered 0 to 7.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Current().GetQuestion(i).empty()) << i;
}

TEST_F(RoundSetupTest, AnyPlayerMayVoteFirstOrAskFirst) {
    // The last shift of the range makes the second player of the roster the first.
    random.ScriptInts({3});
    // Turning four players to the right by 3 gives Ben, Cy, Dee, Ann.
    gm.InitializePlayerQueue(true, 1);
    EXPECT_EQ(gm.PlayerQueue().front(), gm.players[1]);
    // Scripted again because the queue used up the first draw; the asking order takes its shift
    // from the same kind of draw.
    random.ScriptInts({3});
    gm.InitializeQuestions();
    EXPECT_EQ(gm.questions[0].from, gm.players[1]);
}

}  // namespace
}  // namespace tells
