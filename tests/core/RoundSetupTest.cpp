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
        ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        ASSERT_EQ(registry.categories.size(), 2u);
        ASSERT_TRUE(registry.currentCategory);
        gm.minGuessOptionCount = 3;
        gm.maxGuessOptionCount = 5;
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
    EXPECT_EQ(static_cast<int>(gm.currentFakeOptions.size()), gm.GuessOptionCount() - 1);
    EXPECT_EQ(
        std::count(gm.currentFakeOptions.begin(), gm.currentFakeOptions.end(), gm.currentWord), 0);
    EXPECT_EQ(gm.ActivePlayerName(), "Ann") << "the secret goes round in roster order";
    EXPECT_EQ(gm.PlayerQueue().size(), 3u);
}

TEST_F(RoundSetupTest, OptionsNeverHoldTheSecretWordOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        random.Seed(seed);
        gm.mode = seed % 3 == 0 ? GameManager::GameMode::Confused : GameManager::GameMode::Normal;
        gm.SetupRound();
        std::set<int> distinct(gm.currentFakeOptions.begin(), gm.currentFakeOptions.end());
        ASSERT_EQ(distinct.size(), gm.currentFakeOptions.size()) << "seed " << seed;
        ASSERT_EQ(distinct.count(gm.currentWord), 0u) << "seed " << seed;
    }
}

TEST_F(RoundSetupTest, ModeDrawAtExactlyTheChanceBecomesAVariantAndStays) {
    gm.randomizeMode = true;
    gm.chanceOfWeirdMode = 0;
    random.ScriptValues({0.0f});
    random.ScriptInts({1});  // mode 1 = Confused
    gm.SetupRound();
    EXPECT_EQ(gm.mode, GameManager::GameMode::Confused);
    EXPECT_NE(gm.confusedWord, gm.currentWord);
    EXPECT_EQ(Current().CurrentWordIndex(), gm.currentWord) << "the later draw is the secret word";

    random.ScriptValues({0.5f});  // a failed draw keeps the variant
    gm.SetupRound();
    EXPECT_EQ(gm.mode, GameManager::GameMode::Confused);

    gm.chanceOfWeirdMode = 1;
    for (int i = 0; i < 50; ++i) {
        gm.SetupRound();
        ASSERT_NE(gm.mode, GameManager::GameMode::Normal);
    }
}

TEST_F(RoundSetupTest, RandomizeCategoryPicksAnotherCategoryOnceAndClearsTheFlag) {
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
    EXPECT_EQ(gm.currentFakeOptions.size(), 3u);
    for (int o : gm.currentFakeOptions) EXPECT_EQ(names.count(Current().GetWord(o)), 1u);
}

class QuestionTurnsTest : public RoundSetupTest,
                          public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(QuestionTurnsTest, EveryoneAsksOnceAndIsAskedOncePerPassNeverThemself) {
    const auto [playerCount, doubleRound] = GetParam();
    gm.ResetPlayerList();
    for (int i = 0; i < playerCount; ++i) gm.NewPlayer("P" + std::to_string(i), 0);
    gm.doubleQuestionRound = doubleRound;
    const int passes = doubleRound ? 2 : 1;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        random.Seed(seed);
        gm.InitializeQuestions();
        ASSERT_EQ(static_cast<int>(gm.questions.size()), passes * playerCount);
        EXPECT_EQ(gm.currentQuestionIndex, 0);
        for (int pass = 0; pass < passes; ++pass) {
            std::map<Player*, int> asks, asked;
            for (int i = 0; i < playerCount; ++i) {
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
        // The first asker is never the second player of the roster.
        if (playerCount > 2) {
            ASSERT_NE(gm.questions[0].from, gm.players[1]) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, QuestionTurnsTest,
                         ::testing::Combine(::testing::Values(3, 4, 7, 10), ::testing::Bool()));

TEST_F(RoundSetupTest, QuestionsAreDrawnForEveryTurn) {
    gm.doubleQuestionRound = true;
    gm.InitializeQuestions();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Current().GetQuestion(i).empty()) << i;
}

TEST_F(RoundSetupTest, FirstShiftedVoterIsNeverTheSecondPlayer) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        random.Seed(seed);
        gm.InitializePlayerQueue(true, 1);
        ASSERT_NE(gm.PlayerQueue().front(), gm.players[1]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tells
