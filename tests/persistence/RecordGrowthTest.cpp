// Saved records can grow: the files on players' devices today (tests/fixtures/records) load
// into today's records and into the next version of each record with nothing lost, a newer
// build's fields survive a save by an older build, and migration steps run in order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/CategoryHistory.h"
#include "persistence/SavedStateData.h"
#include "persistence/StatsData.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {

// --- The next versions, as a later build would declare them: every field of today, plus new
// ones with their defaults (a saved custom category is a record of its own).

struct CustomCategory {
    std::string name;
    std::vector<std::string> words;
    // A nested record needs just its list of fields. It has no version of its own and is stored as
    // part of the record that holds it.
    static constexpr auto Fields() {
        return std::tuple{RecordField{"name", &CustomCategory::name},
                          RecordField{"words", &CustomCategory::words}};
    }
};

// Inherits today's fields and hides kVersion and Fields() with its own. The new list starts with
// the base's, so a field added to SavedStateData later is carried along without a change here.
struct NextSavedState : SavedStateData {
    static constexpr int kVersion = SavedStateData::kVersion + 1;
    float discussionSeconds = 120.0f;
    bool largeText = false;
    std::vector<CustomCategory> customCategories;
    static constexpr auto Fields() {
        return std::tuple_cat(
            SavedStateData::Fields(),
            std::tuple{RecordField{"discussionSeconds", &NextSavedState::discussionSeconds},
                       RecordField{"largeText", &NextSavedState::largeText},
                       RecordField{"customCategories", &NextSavedState::customCategories}});
    }
};

// Built like NextSavedState, with a single number added.
struct NextStats : StatsData {
    static constexpr int kVersion = StatsData::kVersion + 1;
    std::int32_t gamesAbandoned = 0;
    static constexpr auto Fields() {
        return std::tuple_cat(
            StatsData::Fields(),
            std::tuple{RecordField{"gamesAbandoned", &NextStats::gamesAbandoned}});
    }
};

// The same again, with a list as the new field.
struct NextHistory : CategoryHistory {
    static constexpr int kVersion = CategoryHistory::kVersion + 1;
    std::vector<std::int32_t> confusedWords;
    static constexpr auto Fields() {
        return std::tuple_cat(
            CategoryHistory::Fields(),
            std::tuple{RecordField{"confusedWords", &NextHistory::confusedWords}});
    }
};

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads the file without going through FileIO, so the tests see what is really stored. Text that
// is not valid JSON makes the parser throw, which fails the test.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

/// Copies today's files into the test's data folder.
void PlaceTodaysFiles(const fs::path& data) {
    for (const char* name : {"state.dat", "stats.dat", "animals-history"})
        fs::copy_file(test::FixturePath("records") / name, data / name);
}

/// Every field of `older` is in `newer` with the same value.
void ExpectContains(const json& newer, const json& older, const std::string& what) {
    // Checked in one direction only: fields that `newer` has in addition are allowed.
    for (auto it = older.begin(); it != older.end(); ++it) {
        // Has to come before the lookup, because operator[] on a const JSON object must not be
        // given a missing key. A failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(newer.contains(it.key())) << what << " lost " << it.key();
        EXPECT_EQ(newer[it.key()], it.value()) << what << ": " << it.key();
    }
}

TEST(RecordGrowthTest, TodaysFilesLoadAsTheyWereWritten) {
    test::TestContext ctx;
    PlaceTodaysFiles(ctx.DataDir());
    const auto state = FileIO::LoadFile<SavedStateData>("state.dat");
    // Stops the test if nothing was loaded, since the checks below dereference the result.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->category, 5);
    EXPECT_EQ(state->language, "DE");
    EXPECT_TRUE(state->muteSound);
    // Empty names keep their places between the filled ones, and names outside ASCII come back
    // unchanged.
    EXPECT_EQ(state->playerNames,
              (std::vector<std::string>{"Ann", "Zoë", "", "Jürgen", "李", "", "", "", "", ""}));
    const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->installId, "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0");
    // Larger than 2^53, so it survives only if it is read as a 64-bit integer; a double would
    // round it.
    EXPECT_EQ(stats->lastPopupTime, 638712345678901234);
    EXPECT_TRUE(stats->stopReviewPopup);
    EXPECT_EQ(stats->gamesStarted, 41);
    EXPECT_EQ(stats->gamesFinished, 37);
    const auto history = FileIO::LoadFile<CategoryHistory>("animals-history");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->words, (std::vector<std::int32_t>{3, 11, 0, 27, 8}));
    EXPECT_EQ(history->lastQuestionBatchCount, 8);

    // Saved again, each file holds exactly what it held.
    ASSERT_TRUE(FileIO::SaveFile("state.dat", *state));
    ASSERT_TRUE(FileIO::SaveFile("stats.dat", *stats));
    ASSERT_TRUE(FileIO::SaveFile("animals-history", *history));
    for (const char* name : {"state.dat", "stats.dat", "animals-history"}) {
        // Compared as parsed JSON, so spacing and the order of keys may differ, but not a field or
        // a value.
        EXPECT_EQ(ReadJson(ctx.DataDir() / name), ReadJson(test::FixturePath("records") / name))
            << name;
    }
}

TEST(RecordGrowthTest, TodaysFilesLoadIntoTheNextVersionWithNothingLost) {
    test::TestContext ctx;
    PlaceTodaysFiles(ctx.DataDir());

    // The file says version 1 and this record is version 2, with three fields that the file lacks.
    // Missing fields must take their defaults and not make the load fail.
    const auto state = FileIO::LoadFile<NextSavedState>("state.dat");
    ASSERT_TRUE(state) << "a file without the new settings is not unreadable";
    EXPECT_EQ(state->language, "DE");
    EXPECT_TRUE(state->muteSound);
    // The names are optional in the record, hence the arrow; at() would throw if the list had come
    // back too short.
    EXPECT_EQ(state->playerNames->at(3), "Jürgen");
    EXPECT_EQ(state->discussionSeconds, 120.0f) << "a new setting starts at its default";
    EXPECT_FALSE(state->largeText);
    EXPECT_TRUE(state->customCategories.empty());
    const auto stats = FileIO::LoadFile<NextStats>("stats.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->installId, "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0");
    EXPECT_EQ(stats->gamesFinished, 37);
    EXPECT_EQ(stats->gamesAbandoned, 0);
    const auto history = FileIO::LoadFile<NextHistory>("animals-history");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->questions.size(), 8u);
    EXPECT_TRUE(history->confusedWords.empty());

    // Saved by the next version, every field of today's file is still there, unchanged.
    ASSERT_TRUE(FileIO::SaveFile("state.dat", *state));
    ASSERT_TRUE(FileIO::SaveFile("stats.dat", *stats));
    ASSERT_TRUE(FileIO::SaveFile("animals-history", *history));
    for (const char* name : {"state.dat", "stats.dat", "animals-history"}) {
        const json today = ReadJson(test::FixturePath("records") / name);
        const json next = ReadJson(ctx.DataDir() / name);
        // Saving stamps the version of the record that was saved, not the one the file had when it
        // was loaded.
        EXPECT_EQ(next["version"], 2) << name;
        // Only the data part is compared, since the version around it has rightly changed.
        ExpectContains(next["data"], today["data"], name);
    }
}

TEST(RecordGrowthTest, AnOlderBuildInBetweenKeepsWhatTheNextVersionSaved) {
    test::TestContext ctx;
    // Sets each of the new fields to something other than its default, so that a lost field cannot
    // pass for a saved one. 45.5 is exact in binary and can be compared with EXPECT_EQ.
    NextSavedState next;
    next.language = "FR";
    next.playerNames = std::vector<std::string>{"Ann", "Ben"};
    next.discussionSeconds = 45.5f;
    next.largeText = true;
    next.customCategories = {{"Our street", {"the bakery", "the bus stop"}}};
    ASSERT_TRUE(FileIO::SaveFile("state.dat", next));

    // Today's build plays in between: it reads what it knows and changes the language.
    auto today = FileIO::LoadOrFresh<SavedStateData>("state.dat");
    // LoadOrFresh hands back a usable record in either case, so only the origin tells a loaded
    // file from a fresh start.
    ASSERT_EQ(today.origin, FileIO::RecordOrigin::File) << "a newer file is not unreadable";
    EXPECT_EQ(today.record.playerNames, next.playerNames);
    // The record remembers that its file came from version 2. This, with the fields it does not
    // know, travels in `kept` and is written back on saving.
    EXPECT_EQ(today.record.kept.newerVersion, 2);
    today.record.language = "ES";
    ASSERT_TRUE(FileIO::SaveFile("state.dat", today.record));
    // Saved by a version 1 record, yet the file stays at 2. With a 1 in it, the next version would
    // run its step from 1 to 2 over data that is already in the new form.
    EXPECT_EQ(ReadJson(ctx.DataDir() / "state.dat")["version"], 2)
        << "the next version must not migrate its own fields again";

    const auto back = FileIO::LoadFile<NextSavedState>("state.dat");
    ASSERT_TRUE(back);
    // Both sides survive: the change made by the older build and the fields it could not read.
    EXPECT_EQ(back->language, "ES");
    EXPECT_EQ(back->discussionSeconds, 45.5f);
    EXPECT_TRUE(back->largeText);
    ASSERT_EQ(back->customCategories.size(), 1u);
    EXPECT_EQ(back->customCategories[0].name, "Our street");
    EXPECT_EQ(back->customCategories[0].words,
              (std::vector<std::string>{"the bakery", "the bus stop"}));
}

TEST(RecordGrowthTest, AFileWrittenBeforeAFieldExistedReadsItsDefault) {
    test::TestContext ctx;
    struct Case {
        const char* file;
        const char* text;
    };
    // Each text leaves out fields, and the third leaves out the version as well.
    const Case cases[] = {
        {"state.dat", R"({"type": "SavedStateData", "version": 1, "data": {"language": "FR"}})"},
        {"stats.dat",
         R"({"type": "StatsData", "version": 1, "data": {"installId": "x", "gamesStarted": 3}})"},
        {"x-history", R"({"type": "CategoryHistory", "data": {"words": [4]}})"},
    };
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything is loaded.
    for (const Case& c : cases) std::ofstream(ctx.DataDir() / c.file) << c.text;
    const auto state = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->language, "FR");
    EXPECT_EQ(state->category, 0);
    // A missing list of names stays unset, which is not the same as an empty list.
    EXPECT_FALSE(state->playerNames);
    EXPECT_FALSE(state->muteSound);
    const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->gamesStarted, 3);
    EXPECT_EQ(stats->gamesFinished, 0);
    EXPECT_EQ(stats->lastPopupTime, 0);
    const auto history = FileIO::LoadFile<CategoryHistory>("x-history");
    ASSERT_TRUE(history) << "a file without a version is version 1";
    EXPECT_EQ(history->words, std::vector<std::int32_t>{4});
    EXPECT_TRUE(history->questions.empty());
}

// A record at version 3 whose versions renamed a field: 1 -> 2 renamed "muteSound" to
// "soundOff", 2 -> 3 turned it into "soundOn" with the opposite meaning.
struct MigratedState {
    // The type name used by today's state files, so this record can be loaded from state.dat.
    static constexpr const char* kRecordType = "SavedStateData";
    static constexpr int kVersion = 3;
    std::string language;
    // The default matters: a file that never had the sound setting goes through both steps
    // untouched and ends with the sound on.
    bool soundOn = true;
    KeptFields kept;
    // Shared by all loads of this type, so a test has to clear it before each load whose steps it
    // wants to see.
    static inline std::vector<int> stepsRun;
    // Brings the data from `fromVersion` to the version after it, changing the JSON in place
    // before the fields are read. Today's muted file goes from muteSound = true to soundOff =
    // true, and then to soundOn = false.
    static void Migrate(int fromVersion, json& data) {
        stepsRun.push_back(fromVersion);
        if (fromVersion == 1 && data.contains("muteSound")) {
            // Copied first and then erased: a leftover muteSound would be unknown to this record
            // and be carried along as a kept field.
            data["soundOff"] = data["muteSound"];
            data.erase("muteSound");
        }
        if (fromVersion == 2 && data.contains("soundOff")) {
            // The kind is tested first because get<bool>() throws on anything but a boolean. Such
            // a value ends as soundOn = false.
            data["soundOn"] = data["soundOff"].is_boolean() && !data["soundOff"].get<bool>();
            data.erase("soundOff");
        }
    }
    static constexpr auto Fields() {
        return std::tuple{RecordField{"language", &MigratedState::language},
                          RecordField{"soundOn", &MigratedState::soundOn}};
    }
};

TEST(RecordGrowthTest, AnOlderFileRunsEveryMigrationStepInOrder) {
    test::TestContext ctx;
    PlaceTodaysFiles(ctx.DataDir());
    MigratedState::stepsRun.clear();
    auto state = FileIO::LoadFile<MigratedState>("state.dat");
    ASSERT_TRUE(state);
    // One call for each version left behind, oldest first. The second step looks for the field
    // that the first one creates, so in the other order the setting would be lost.
    EXPECT_EQ(MigratedState::stepsRun, (std::vector<int>{1, 2}));
    EXPECT_FALSE(state->soundOn) << "today's file is muted";
    EXPECT_EQ(state->language, "DE");
    EXPECT_EQ(state->kept.Values()->count("muteSound"), 0u) << "a migrated field is not kept";

    // Saving writes version 3, so the load that follows has nothing to migrate.
    ASSERT_TRUE(FileIO::SaveFile("state.dat", *state));
    MigratedState::stepsRun.clear();
    ASSERT_TRUE(FileIO::LoadFile<MigratedState>("state.dat"));
    EXPECT_TRUE(MigratedState::stepsRun.empty()) << "a file of the current version runs none";
    EXPECT_EQ(ReadJson(ctx.DataDir() / "state.dat")["version"], 3);
}

TEST(RecordGrowthTest, AFieldOfTheWrongKindOrABadVersionMakesTheFileUnreadable) {
    test::TestContext ctx;
    // Each text breaks one thing: the kind of a field, the kind of the data, the version, or the
    // presence of the data. A missing field or version is fine, but one that is present and wrong
    // is not: 0 does not pass for false, nor 2.5 for a whole number.
    const char* broken[] = {
        R"({"type": "SavedStateData", "version": 1, "data": {"language": 7}})",
        R"({"type": "SavedStateData", "version": 1, "data": {"playerNames": "Ann"}})",
        R"({"type": "SavedStateData", "version": 1, "data": {"muteSound": 0}})",
        R"({"type": "SavedStateData", "version": 1, "data": {"category": 2.5}})",
        R"({"type": "SavedStateData", "version": 1, "data": ["FR"]})",
        R"({"type": "SavedStateData", "version": 0, "data": {}})",
        R"({"type": "SavedStateData", "version": -3, "data": {}})",
        R"({"type": "SavedStateData", "version": "2", "data": {}})",
        R"({"type": "SavedStateData", "version": 1.5, "data": {}})",
        R"({"type": "SavedStateData", "version": 1})",
    };
    for (const char* text : broken) {
        // Each round replaces the text of the round before, so a failure belongs to the text
        // printed with it.
        std::ofstream(ctx.DataDir() / "state.dat", std::ios::trunc) << text;
        EXPECT_FALSE(FileIO::LoadFile<SavedStateData>("state.dat")) << text;
    }
}

}  // namespace
}  // namespace tells
