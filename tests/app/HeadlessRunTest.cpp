// Runs the real binary headless and looks at what it leaves in its data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// A run with `arguments` in the data folder `dataDir`; its exit code.
int RunTells(const std::vector<std::string>& arguments, const std::filesystem::path& dataDir,
             const std::vector<std::string>& environment = {}) {
    return test::RunBinary(arguments, {.dataDir = dataDir, .environment = environment}).exitCode;
}

/// The environment of a device set to `lang`: the language comes from LANG alone.
std::vector<std::string> Device(const std::string& lang) {
    return {"LANG=" + lang, "LC_ALL=", "LANGUAGE="};
}

nlohmann::json ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST(HeadlessRunTest, TheStartUpReportCountsFromTheStartOfTheProcess) {
    test::TempDir dir;
    const test::BinaryRun run = test::RunBinary({"--headless", "--frames", "1", "--report-startup"},
                                                {.dataDir = dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    std::smatch found;
    const std::regex line("first frame after ([0-9]+\\.[0-9]) ms\n");
    ASSERT_TRUE(std::regex_search(run.standardOutput, found, line)) << run.standardOutput;
    // Counted from this process's start (not from the machine's or the epoch's): a few
    // milliseconds at the least, loading the program included, and never minutes.
    const double ms = std::stod(found[1]);
    EXPECT_GT(ms, 1.0);
    EXPECT_LT(ms, 60000.0);
}

TEST(HeadlessRunTest, FirstRunWritesStatisticsButNoHistoryBeforeADraw) {
    test::TempDir dir;
    ASSERT_EQ(RunTells({"--headless", "--frames", "5"}, dir.Path()), 0);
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
    // A German device: without the saved choice the next run would start in German.
    const std::vector<std::string> german = Device("de_DE.UTF-8");
    ASSERT_EQ(RunTells({"--headless", "--frames", "3", "--lang", "FR"}, dir.Path(), german), 0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "FR");
    ASSERT_EQ(RunTells({"--headless", "--frames", "3"}, dir.Path(), german), 0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "FR");
}

TEST(HeadlessRunTest, WithoutASavedChoiceTheDeviceLanguageIsUsed) {
    test::TempDir dir;
    ASSERT_EQ(RunTells({"--headless", "--frames", "3"}, dir.Path(), Device("pt_BR.UTF-8")), 0);
    EXPECT_EQ(ReadRecord(dir.Path() / "state.dat")["data"]["language"], "PT_BR");
}

TEST(HeadlessRunTest, BadOptionsExitWithUsageErrors) {
    // The options as they stand, with no data folder added.
    const test::RunOptions asTyped{.dataDir = std::filesystem::path()};
    EXPECT_EQ(test::RunBinary({"--frames", "lots"}, asTyped).exitCode, 2);
    EXPECT_EQ(test::RunBinary({"--no-such-option"}, asTyped).exitCode, 2);
    EXPECT_EQ(test::RunBinary({"--help"}, asTyped).exitCode, 0);
}

}  // namespace
}  // namespace tells
