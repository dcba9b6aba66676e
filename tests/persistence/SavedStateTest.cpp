/*
 * Runs the application several times over one temporary data folder to check how the saved record
 * travels to and from state.dat. Each launch is a context that lives for one scope and writes the
 * record as it ends, so a test changes data in one launch and reads it back in the next. The later
 * cases put a damaged or unreadable file in place first and check what is left on disk.
 */
#include "persistence/SavedState.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "support/TestContext.h"
#include "support/Unprivileged.h"
#include "toolkit/FileIO.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

// The context is destroyed when this returns, after `play`, so whatever the application writes at
// its end is on disk before the next launch or file check.
template <class F>
void Launch(const std::filesystem::path& dataDir, F&& play) {
    AppConfig config;
    config.dataDir = dataDir;
    config.seeded = true;
    AppContext ctx(config);
    play(*SavedState::Instance());
}

TEST(SavedStateTest, FreshRecordOnFirstLaunchAndNothingWrittenUntilSave) {
    test::TempDir dir;
    {
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        SavedState& state = *SavedState::Instance();
        EXPECT_EQ(state.data.category, 0);
        EXPECT_EQ(state.data.language, "");
        EXPECT_FALSE(state.data.playerNames.has_value());
        EXPECT_FALSE(state.data.muteSound);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "state.dat"));
    }
    // The context went with the inner scope and nothing called Save, so only the shutdown can have
    // made the file.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "state.dat"))
        << "written when the application ends";
}

TEST(SavedStateTest, NamesLanguageAndCategorySurviveARestart) {
    test::TempDir dir;
    Launch(dir.Path(), [](SavedState& s) {
        // The empty name must come back as an entry of its own, giving three names and not two.
        s.data.playerNames = std::vector<std::string>{"Ann", "", "Zoë"};
        s.data.language = "FR";
        s.data.category = 4;
        s.Save();
    });
    Launch(dir.Path(), [](SavedState& s) {
        ASSERT_TRUE(s.data.playerNames.has_value());
        EXPECT_EQ(*s.data.playerNames, (std::vector<std::string>{"Ann", "", "Zoë"}));
        EXPECT_EQ(s.data.language, "FR");
        EXPECT_EQ(s.data.category, 4);
    });
}

TEST(SavedStateTest, ChangesReachTheFileWhenTheApplicationEnds) {
    test::TempDir dir;
    // There is no Save here, so the second launch sees "DE" only if ending the first one wrote it.
    Launch(dir.Path(), [](SavedState& s) { s.data.language = "DE"; });
    Launch(dir.Path(), [](SavedState& s) { EXPECT_EQ(s.data.language, "DE"); });
}

TEST(SavedStateTest, BrokenFileGivesAFreshRecordAndIsKeptAside) {
    test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch. The JSON is well formed, but category holds text where the record has a number.
    std::ofstream(dir.Path() / "state.dat")
        << R"({"type": "SavedStateData", "data": {"category": "x"}})";
    Launch(dir.Path(), [](SavedState& s) { EXPECT_EQ(s.data.language, ""); });
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "state.dat.unreadable-1"));
}

TEST(SavedStateTest, AFileThatCannotBeReadIsNotReplacedByAnEmptyRegistration) {
    test::TempDir dir;
    const std::string saved =
        R"({"type": "SavedStateData", "version": 1, "data": {"playerNames": ["Ann", "Ben"]}})";
    std::ofstream(dir.Path() / "state.dat") << saved;
    // Root ignores permission bits, so the file would stay readable if this ran with privileges.
    test::RunWithoutPrivileges(dir.Path(), [&] {
        std::filesystem::permissions(dir.Path() / "state.dat", std::filesystem::perms::none);
        LogCapture log;
        Launch(dir.Path(), [](SavedState& s) {
            EXPECT_FALSE(s.data.playerNames.has_value());
            // A changed field and an explicit Save both invite a write; the bytes on disk must
            // still equal `saved`.
            s.data.language = "FR";
            s.Save();
        });
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "state.dat cannot be read (permission denied)"));
        std::filesystem::permissions(dir.Path() / "state.dat", std::filesystem::perms::owner_read);
        std::ifstream in(dir.Path() / "state.dat");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    });
}

TEST(SavedStateTest, MutingSurvivesARestart) {
    test::TempDir dir;
    // Mute is set on the sound manager, not on the record, so the next launch checks both
    // directions: into the record and back to the manager.
    Launch(dir.Path(), [](SavedState&) { SoundManager::Instance()->mute = true; });
    Launch(dir.Path(), [](SavedState& s) {
        EXPECT_TRUE(s.data.muteSound);
        EXPECT_TRUE(SoundManager::Instance()->mute);
    });
}

}  // namespace
}  // namespace tells
