// Variety with the game's own draws: groups that play one shipped category round after round,
// simulated with each category's own word and question draws and their history (a fixed seed,
// histories kept in memory only). The bar and the categories that cannot meet it yet are in
// tests/content/ContentRules.h.

#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "content/ContentRules.h"
#include "content/ShippedContent.h"
#include "engine/Log.h"

namespace tells {
namespace {

using test::Faults;

/// The share of simulated groups that see no secret word twice in their first rounds.
double ShareWithoutRepeatedWord(Category& category, int histories, int rounds) {
    int clean = 0;
    for (int h = 0; h < histories; ++h) {
        category.history = CategoryHistory{};  // a new group
        std::set<std::int32_t> seen;
        bool repeated = false;
        for (int round = 0; round < rounds && !repeated; ++round) {
            repeated = !seen.insert(category.SetRandomWord()).second;
        }
        if (!repeated) ++clean;
    }
    return static_cast<double>(clean) / histories;
}

/// The earliest round (from 1) in which a question came back in any of the simulated games of
/// `roundsPerGame` rounds of `perRound` questions; one past the last round when none did.
int FirstRoundWithARepeatedQuestion(Category& category, int games, int roundsPerGame,
                                    int perRound) {
    int earliest = roundsPerGame + 1;
    for (int game = 0; game < games; ++game) {
        category.history = CategoryHistory{};
        std::set<std::int32_t> seen;
        for (int round = 1; round < earliest; ++round) {
            category.SetRandomQuestions(perRound);
            bool repeated = false;
            for (std::int32_t question : category.currentQuestions)
                repeated = !seen.insert(question).second || repeated;
            if (repeated) earliest = round;
        }
    }
    return earliest;
}

class DrawSimulationTest : public ::testing::Test {
protected:
    DrawSimulationTest() {
        // Without a data folder the histories stay in memory: no file is written per draw, and
        // the warning each failed save logs is not printed.
        game.ctx.Context().MutableConfig().dataDir.clear();
        Log::SetPrintLevel(LogLevel::Error);
    }
    ~DrawSimulationTest() override { Log::SetPrintLevel(printLevel_); }

    const LogLevel printLevel_ = Log::PrintLevel();
    test::ShippedGame game;
};

TEST_F(DrawSimulationTest, TheListsOfCategoriesBelowTheBarNameShippedCategories) {
    auto shipped = [&](std::string_view name) {
        return std::any_of(game.categories.begin(), game.categories.end(),
                           [&](const auto& c) { return c->Name() == name; });
    };
    for (std::string_view name : test::kWordsBelowTheBarYet)
        EXPECT_TRUE(shipped(name))
            << "kWordsBelowTheBarYet lists \"" << name << "\", which is no shipped category";
    for (std::string_view name : test::kQuestionsBelowTheBarYet)
        EXPECT_TRUE(shipped(name))
            << "kQuestionsBelowTheBarYet lists \"" << name << "\", which is no shipped category";
}

// Runs on every category: a category meets the bar by growing its words, never by a change here.
TEST_F(DrawSimulationTest, AGroupSeesNoSecretWordTwiceInTwentyRounds) {
    game.ctx.GetRandom().Seed(20240601);
    Faults faults;
    for (const auto& category : game.categories) {
        // The players' category draws the players themselves: a repeat is the rule there.
        if (category->WordCount() == 0) continue;
        const double share =
            ShareWithoutRepeatedWord(*category, test::kSimulatedHistories, test::kSimulatedRounds);
        const bool meets = share >= test::kMinShareWithoutRepeatedWord;
        const bool listed = test::IsListed(test::kWordsBelowTheBarYet, category->Name());
        std::cout << category->Name() << ": " << category->WordCount() << " words, "
                  << fmt::format("{:.1f}", 100 * share) << " % of groups see no word twice in "
                  << test::kSimulatedRounds << " rounds\n";
        if (meets && listed) {
            faults.Add(
                fmt::format("{} meets the bar now ({:.1f} %): remove it from "
                            "kWordsBelowTheBarYet in tests/content/ContentRules.h",
                            category->Name(), 100 * share));
        } else if (!meets && !listed) {
            faults.Add(fmt::format(
                "{}: only {:.1f} % of simulated groups see no secret word twice in {} rounds, "
                "{:.0f} % are needed: add words to {}.txt",
                category->Name(), 100 * share, test::kSimulatedRounds,
                100 * test::kMinShareWithoutRepeatedWord, category->words.filePath));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

// Runs on every category, the players' category included.
TEST_F(DrawSimulationTest, ABigGroupAsksNoQuestionTwiceBeforeItsSixthRound) {
    game.ctx.GetRandom().Seed(20240602);
    const int perRound = test::kQuestionRoundPlayers * test::kQuestionRoundPasses;
    const int cleanRounds = test::kFirstRoundAQuestionMayRepeat - 1;
    Faults faults;
    for (const auto& category : game.categories) {
        const int first = FirstRoundWithARepeatedQuestion(*category, test::kSimulatedQuestionGames,
                                                          cleanRounds, perRound);
        const bool meets = first > cleanRounds;
        const bool listed = test::IsListed(test::kQuestionsBelowTheBarYet, category->Name());
        std::cout << category->Name() << ": " << category->questions.RowCount() << " questions, "
                  << (meets ? "no repeat in " + std::to_string(cleanRounds) + " rounds"
                            : "a repeat in round " + std::to_string(first))
                  << " of " << perRound << " questions\n";
        if (meets && listed) {
            faults.Add(
                fmt::format("{} meets the bar now: remove it from kQuestionsBelowTheBarYet "
                            "in tests/content/ContentRules.h",
                            category->Name()));
        } else if (!meets && !listed) {
            faults.Add(fmt::format(
                "{}: a round of {} players with two passes asks a question again in round {}, "
                "none may come back before round {}: add questions to {}.txt",
                category->Name(), test::kQuestionRoundPlayers, first,
                test::kFirstRoundAQuestionMayRepeat, category->questions.filePath));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

}  // namespace
}  // namespace tells
