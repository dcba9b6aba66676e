// Runs the real binary headless and looks at what it leaves in its data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestContext.h"

namespace tells {
namespace {

int RunTells(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" TELLS_BINARY "\" " +
                                arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST(HeadlessRunTest, FirstRunWritesStatisticsButNoHistoryBeforeADraw) {
    test::TempDir dir;
    ASSERT_EQ(RunTells("--headless --frames 5 --data-dir \"" + dir.Path().string() + "\""), 0);
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "stats.dat"));
    const auto stats = ReadRecord(dir.Path() / "stats.dat");
    EXPECT_EQ(stats["type"], "StatsData");
    EXPECT_EQ(stats["data"]["installId"].get<std::string>().size(), 36u);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().string().find("-history"), std::string::npos) << entry.path();
    }
}

TEST(HeadlessRunTest, TheChosenLanguageIsRememberedByTheNextRun) {
    test::TempDir dir;
    const std::string dataDir = "--data-dir \"" + dir.Path().string() + "\"";
    // A German device: without the saved choice the next run would start in German.
    const std::string german = "LANG=de_DE.UTF-8 LC_ALL= LANGUAGE=";
    ASSERT_EQ(RunTells("--headless --frames 3 --lang FR " + dataDir, german), 0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "FR");
    ASSERT_EQ(RunTells("--headless --frames 3 " + dataDir, german), 0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "FR");
}

TEST(HeadlessRunTest, WithoutASavedChoiceTheDeviceLanguageIsUsed) {
    test::TempDir dir;
    ASSERT_EQ(RunTells("--headless --frames 3 --data-dir \"" + dir.Path().string() + "\"",
                       "LANG=pt_BR.UTF-8 LC_ALL= LANGUAGE="),
              0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "PT_BR");
}

TEST(HeadlessRunTest, BadOptionsExitWithUsageErrors) {
    EXPECT_EQ(RunTells("--frames lots"), 2);
    EXPECT_EQ(RunTells("--no-such-option"), 2);
    EXPECT_EQ(RunTells("--help"), 0);
}

}  // namespace
}  // namespace tells
