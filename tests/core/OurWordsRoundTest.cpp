// A round of a category of the players' own words, from the smallest (8 words) to the largest
// (300): the secret word and the guess options come from its words, the questions from the
// general set with their reminders, and the words come round evenly over many rounds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Loco.h"
#include "content/OurWords.h"
#include "content/OurWordsFiles.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "support/TestContext.h"

namespace tells {
namespace {

OurWordsRecord Words(int count) {
    OurWordsRecord record;
    record.name = "Ours " + std::to_string(count);
    record.emoji = "🎲";
    record.language = "EN_US";
    for (int i = 0; i < count; ++i)
        record.words.push_back({"Thing " + std::to_string(i), "hint " + std::to_string(i), {}});
    return record;
}

class OurWordsRoundTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        ASSERT_TRUE(OurWordsFiles::Save(1, Words(GetParam())));
        // Only the group's category: the shipped ones play elsewhere.
        ctx.StepFrames(1);
        ASSERT_EQ(registry.categories.size(), 1u);
        registry.ChooseCategory(registry.categories[0]);
        gm.minGuessOptionCount = 4;
        gm.maxGuessOptionCount = 6;
        gm.randomizeMode = false;
        for (const char* n : {"Ann", "Ben", "Cy", "Dee", "Eve", "Flo"}) gm.NewPlayer(n, 0);
        gm.NewGame();
    }
    Category& Current() { return *registry.currentCategory; }
    int WordCount() const { return GetParam(); }

    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
};

TEST_P(OurWordsRoundTest, TheSecretAndTheOptionsAreTheGroupsWords) {
    for (int round = 0; round < 30; ++round) {
        gm.mode = round % 3 == 1 ? GameManager::GameMode::Confused : GameManager::GameMode::Normal;
        gm.SetupRound();
        ASSERT_GE(gm.currentWord, 0);
        ASSERT_LT(gm.currentWord, WordCount());
        EXPECT_EQ(Current().GetWord(), "Thing " + std::to_string(gm.currentWord));
        EXPECT_EQ(Current().GetDescription(), "hint " + std::to_string(gm.currentWord));
        EXPECT_EQ(static_cast<int>(gm.currentFakeOptions.size()), gm.GuessOptionCount() - 1);
        std::set<int> options(gm.currentFakeOptions.begin(), gm.currentFakeOptions.end());
        EXPECT_EQ(options.size(), gm.currentFakeOptions.size()) << "no option twice";
        EXPECT_EQ(options.count(gm.currentWord), 0u) << "never the secret word";
        for (int option : options) {
            EXPECT_GE(option, 0);
            EXPECT_LT(option, WordCount());
        }
    }
}

TEST_P(OurWordsRoundTest, EveryTurnGetsAGeneralQuestionWithAShortReminderInEveryLanguage) {
    gm.doubleQuestionRound = true;
    gm.SetupRound();
    gm.InitializeQuestions();
    ASSERT_EQ(Current().currentQuestions.size(), 12u);
    for (const char* language : {"EN_US", "FR", "DE", "ES", "PT_BR"}) {
        Loco::Instance()->SetLanguage(language);
        for (int turn = 0; turn < 12; ++turn) {
            const std::string question = Current().GetQuestion(turn);
            EXPECT_FALSE(question.empty()) << language << " turn " << turn;
            EXPECT_EQ(question.find('%'), std::string::npos) << question;
            EXPECT_FALSE(Current().GetQuestionReminder(turn, 21).empty()) << question;
        }
    }
}

TEST_P(OurWordsRoundTest, NoWordComesBackUntilMostHaveBeenPlayed) {
    // As many rounds as the category has words, capped for the largest one.
    const int rounds = std::min(WordCount(), 60);
    std::vector<int> drawn;
    for (int round = 0; round < rounds; ++round) {
        gm.SetupRound();
        // The five words played last never come back; an older one may, one draw in five.
        for (std::size_t back = 1; back <= 5 && back <= drawn.size(); ++back)
            EXPECT_NE(gm.currentWord, drawn[drawn.size() - back]) << "round " << round;
        drawn.push_back(gm.currentWord);
    }
    const std::set<int> different(drawn.begin(), drawn.end());
    EXPECT_GE(static_cast<int>(different.size()), rounds * 3 / 4) << "of " << rounds;
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, OurWordsRoundTest, ::testing::Values(8, 300),
                         [](const auto& info) { return std::to_string(info.param) + "Words"; });

}  // namespace
}  // namespace tells
