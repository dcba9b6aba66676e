// The ways back to the names in the middle of a game, through the real binary: the score
// screen's edit button between rounds, the category picker's back button and the back key. The
// test reads the registration on each visit from the script's dumps: the names as they were
// left and the points of the players who stayed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/DumpReader.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

/// The named entries of the registration in `dump`: each name with the points it shows.
Entries NamedEntries(const test::Json& dump, const std::string& what) {
    Entries entries;
    for (int i = 1;; ++i) {
        const std::string entry = "/NameEntry" + std::to_string(i) + "/Card/";
        const test::Json* field = test::ActiveElement(dump, entry + "NameField");
        if (!field || field->value("text", "").empty()) break;
        entries.emplace_back(field->value("text", ""),
                             test::TextOf(dump, entry + "Score/Value", what));
    }
    return entries;
}

TEST(EditPlayersScriptTest, TheNamesComeBackWithThePointsOfThePlayersWhoStay) {
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/edit-players.tells";
    const std::filesystem::path out = test::OutputPath("screens/edit-players");
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--seed", "1", "--skip-to", "Score", "--script", script.string()}, out);
    std::ofstream(out / "log.txt") << run.Output();
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_EQ(run.Output().find("[warning]"), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("[error]"), std::string::npos) << run.Output();

    // The made-up round's standings, as the score screen showed them.
    const test::Json score = test::ReadDump(out / "score.json");
    Entries standings;
    for (int row = 1; row <= 3; ++row) {
        const std::string card = "/ScoreRow" + std::to_string(row) + "/Card/";
        standings.emplace_back(test::TextOf(score, card + "Name", "score"),
                               test::TextOf(score, card + "Score", "score"));
    }
    ASSERT_EQ(standings.size(), 3u);
    ASSERT_NE(standings[1].second, "0") << "the script renames a player who has points";

    // From the score screen: every player with their points.
    EXPECT_EQ(NamedEntries(test::ReadDump(out / "edit.json"), "edit"), standings);

    // Player1 left, Player2 became Ben with their points, Zoë joined with none.
    const Entries edited = {
        {"Ben", standings[1].second}, {"Player3", standings[2].second}, {"Zoë", "0"}};
    EXPECT_EQ(NamedEntries(test::ReadDump(out / "edited.json"), "edited"), edited);
    // Registered, then back from the picker by its button and by the back key: all kept.
    EXPECT_EQ(NamedEntries(test::ReadDump(out / "back-button.json"), "back-button"), edited);
    EXPECT_EQ(NamedEntries(test::ReadDump(out / "back-key.json"), "back-key"), edited);
}

}  // namespace
}  // namespace tells
