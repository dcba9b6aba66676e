// Breaks one thing in a copy of the shipped assets (or the data folder) and runs the real
// binary twice: headless frames with a screenshot, and a short simulation. Each time the game
// must end normally, draw its frame or print its rounds, and say what was wrong in one clear
// log line that names the file, with no crash or sanitizer report.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SavedStateData.h"
#include "persistence/StatsData.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The warning and error lines of a log.
std::vector<std::string> Problems(const std::string& log) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(log)) {
        if (line.starts_with("[warning] ") || line.starts_with("[error] ")) lines.push_back(line);
    }
    return lines;
}

/// What a fault must leave in the log: exactly one warning or error line holds `names` (the
/// file), and that line also says `says`.
struct Fault {
    std::string names;
    std::string says;
};

void ExpectCleanExit(const test::BinaryRun& run, const std::string& what) {
    EXPECT_EQ(run.exitCode, 0) << what << "\n" << run.standardError;
    EXPECT_EQ(run.signal, 0) << what << ": killed by signal " << run.signal << "\n"
                             << run.standardError;
    for (const char* crash : {"AddressSanitizer", "LeakSanitizer", "runtime error:",
                              "terminate called", "Segmentation fault", "Aborted"}) {
        EXPECT_EQ(run.standardError.find(crash), std::string::npos) << what << ": " << crash << "\n"
                                                                    << run.standardError;
    }
}

void ExpectOneLine(const test::BinaryRun& run, const Fault& fault, const std::string& what) {
    std::vector<std::string> naming;
    for (const std::string& line : Problems(run.standardError)) {
        if (line.find(fault.names) != std::string::npos) naming.push_back(line);
    }
    ASSERT_EQ(naming.size(), 1u) << what << ": one warning or error line should name "
                                 << fault.names << "\n"
                                 << run.standardError;
    EXPECT_NE(naming[0].find(fault.says), std::string::npos) << what << ": " << naming[0];
}

/// Headless frames with a screenshot: the game started and drew.
test::BinaryRun RunFrames(const fs::path& assets, const fs::path& data, const fs::path& scratch,
                          const std::vector<std::string>& environment = {}) {
    const fs::path shot = scratch / "frame.png";
    const test::BinaryRun run = test::RunBinary({"--headless", "--frames", "20", "--screenshot",
                                                 shot.string(), "--asset-dir", assets.string()},
                                                {.dataDir = data, .environment = environment});
    std::error_code ec;
    EXPECT_TRUE(fs::is_regular_file(shot, ec) && fs::file_size(shot, ec) > 0) << "no screenshot\n"
                                                                              << run.standardError;
    return run;
}

constexpr int kRounds = 3;

/// A simulation of a few rounds: every round printed its out player.
test::BinaryRun RunRounds(const fs::path& assets, const fs::path& data,
                          const std::vector<std::string>& environment = {}) {
    const test::BinaryRun run =
        test::RunBinary({"--simulate", "Ann,Ben,Cy", "--rounds", std::to_string(kRounds), "--seed",
                         "7", "--asset-dir", assets.string()},
                        {.dataDir = data, .environment = environment});
    const std::vector<std::string> lines = Lines(run.standardOutput);
    EXPECT_EQ(static_cast<int>(lines.size()), kRounds) << run.standardOutput << run.standardError;
    const std::regex round("game 1 round [1-3] (Normal|Confused|OneIn): (Ann|Ben|Cy)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, round)) << line;
    return run;
}

/// A copy of the shipped assets to break.
fs::path CopyAssets(const fs::path& into) {
    const fs::path assets = into / "assets";
    fs::copy(TELLS_ASSET_DIR, assets, fs::copy_options::recursive);
    return assets;
}

/// Replaces the first line of `file` that starts with `prefix` by `replacement`.
void ReplaceLine(const fs::path& file, const std::string& prefix, const std::string& replacement) {
    std::string text;
    bool replaced = false;
    for (const std::string& line : Lines(ReadAll(file))) {
        if (!replaced && line.starts_with(prefix)) {
            text += replacement + "\n";
            replaced = true;
        } else {
            text += line + "\n";
        }
    }
    ASSERT_TRUE(replaced) << file << " has no line starting with " << prefix;
    WriteAll(file, text);
}

struct BadInputCase {
    const char* name;
    /// Breaks the copy of the assets (the path handed to the game).
    std::function<void(const fs::path& assets)> breakAssets;
    std::vector<Fault> faults;
    /// The fault also shows in the simulation, which opens no window (fonts are drawing only).
    bool simulationSeesIt = true;
    /// The game is told to take its fonts from an empty folder.
    bool noFonts = false;
};

void PrintTo(const BadInputCase& c, std::ostream* out) {
    *out << c.name;
}

class BadInputTest : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, TheGameSaysSoOnceAndPlaysOn) {
    const BadInputCase& c = GetParam();
    test::TempDir scratch;
    const fs::path assets = CopyAssets(scratch.Path());
    c.breakAssets(assets);
    const fs::path data = scratch.Path() / "data";
    std::vector<std::string> environment;
    if (c.noFonts) {
        fs::create_directories(scratch.Path() / "fonts");
        environment.push_back("TELLS_FONT_DIR=" + (scratch.Path() / "fonts").string());
    }

    const test::BinaryRun frames = RunFrames(assets, data, scratch.Path(), environment);
    ExpectCleanExit(frames, "frames");
    for (const Fault& f : c.faults) ExpectOneLine(frames, f, "frames");

    const test::BinaryRun rounds = RunRounds(assets, data, environment);
    ExpectCleanExit(rounds, "rounds");
    if (c.simulationSeesIt) {
        for (const Fault& f : c.faults) ExpectOneLine(rounds, f, "rounds");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(
        BadInputCase{"MissingCategoryList",
                     [](const fs::path& a) { fs::remove(a / "categories.json"); },
                     {{"categories.json", "file not found; no categories"}}},
        BadInputCase{"BrokenCategoryList",
                     [](const fs::path& a) {
                         WriteAll(a / "categories.json", "{\"categories\": [\"Food\", ");
                     },
                     {{"categories.json", "parse error"}}},
        BadInputCase{"BrokenCategoryFile",
                     [](const fs::path& a) {
                         WriteAll(a / "categories" / "Animals.json", "{\"name\": \"Animals\",");
                     },
                     {{"Animals.json", "category skipped"}}},
        // The first category, so the simulation draws from the broken table.
        BadInputCase{"RaggedWordsRow",
                     [](const fs::path& a) {
                         ReplaceLine(a / "resources" / "food-0.txt", "Banana,",
                                     "Banana,Banane,Banane,Plátano,Banana,Extra");
                     },
                     {{"food-0", "missing or broken"}}},
        BadInputCase{
            "SoundTableNamesMissingFiles",
            [](const fs::path& a) {
                fs::remove(a / "sounds" / "tap_down.wav");
                fs::remove(a / "sounds" / "continue.wav");
            },
            {{"tap_down.wav", "Unable to load sound"}, {"continue.wav", "Unable to load sound"}}},
        BadInputCase{"MissingSoundTable",
                     [](const fs::path& a) { fs::remove(a / "sounds" / "sounds.json"); },
                     {{"sounds.json", "Unable to load"}}},
        BadInputCase{"MissingFonts",
                     [](const fs::path&) {},
                     {{"No UI font found", "Quicksand-Bold.ttf"}},
                     false,
                     true}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

// No asset folder at all: the game still starts and shows its registration screen, with empty
// texts and no sound; it has no categories, so the simulated rounds choose out players without
// words. The cause is said once, before the files that then go missing one by one.
TEST(BadInputFolderTest, AMissingAssetFolderStartsTheGameWithoutContent) {
    test::TempDir scratch;
    const fs::path assets = scratch.Path() / "no-assets-here";
    const fs::path data = scratch.Path() / "data";
    const Fault fault{"Asset folder " + assets.string(), "not found"};

    const test::BinaryRun frames = RunFrames(assets, data, scratch.Path());
    ExpectCleanExit(frames, "frames");
    ExpectOneLine(frames, fault, "frames");
    // A missing text table is one warning, not one error per text on the screen.
    EXPECT_EQ(frames.standardError.find("Couldn't find key"), std::string::npos)
        << frames.standardError;

    const test::BinaryRun rounds = RunRounds(assets, data);
    ExpectCleanExit(rounds, "rounds");
    ExpectOneLine(rounds, fault, "rounds");
    // The missing categories were reported once; the rounds do not repeat it.
    EXPECT_EQ(rounds.standardError.find("SetupRound"), std::string::npos) << rounds.standardError;
}

// The data folder's path runs through a regular file, so it can never be made (permissions
// would not stop root). The session says so once and saves nothing; the file stays as it was.
TEST(BadInputFolderTest, AnUnusableDataFolderIsReportedOnceAndNothingIsSaved) {
    test::TempDir scratch;
    const fs::path blocker = scratch.Path() / "plain-file";
    WriteAll(blocker, "not a folder");
    const fs::path data = blocker / "data";
    const Fault fault{"Data folder " + data.string(), "nothing is saved"};

    const test::BinaryRun frames = RunFrames(TELLS_ASSET_DIR, data, scratch.Path());
    ExpectCleanExit(frames, "frames");
    ExpectOneLine(frames, fault, "frames");
    const test::BinaryRun rounds = RunRounds(TELLS_ASSET_DIR, data);
    ExpectCleanExit(rounds, "rounds");
    ExpectOneLine(rounds, fault, "rounds");
    EXPECT_EQ(ReadAll(blocker), "not a folder");
}

/// A tiny tmpfs mounted for one test, unmounted when this goes.
class TinyMount {
public:
    explicit TinyMount(const fs::path& dir) : dir_(dir) {
        if (::geteuid() != 0) {
            problem_ = "not running as root";
            return;
        }
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
            problem_ = std::string("mount failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    /// Makes the mount read-only: nothing in it can change, even for root.
    bool MakeReadOnly() {
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~TinyMount() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    TinyMount(const TinyMount&) = delete;
    TinyMount& operator=(const TinyMount&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Problem() const { return problem_; }

private:
    fs::path dir_;
    bool mounted_ = false;
    std::string problem_;
};

/// Fills the folder's file system to the last byte.
void Fill(const fs::path& dir) {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    for (int i = 0;
         i < 1024 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
    }
    filler.close();
    // The last partial block: one byte at a time.
    for (int i = 0; i < 4096; ++i) {
        std::ofstream more(dir / ("filler-" + std::to_string(i)), std::ios::binary);
        if (!more || !(more << 'x') || !more.flush()) break;
    }
}

StatsData SavedStats() {
    StatsData stats;
    stats.installId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    stats.gamesStarted = 41;
    stats.gamesFinished = 40;
    return stats;
}

SavedStateData SavedSettings() {
    SavedStateData state;
    state.language = "FR";
    state.playerNames = {"Ann", "Ben", "Cy"};
    state.muteSound = true;
    return state;
}

// A full data folder: every save fails, and says so once, but the records already on disk are
// neither lost nor torn: they load as they were before the run.
TEST(BadInputFolderTest, AFullDataFolderKeepsTheSavedRecordsWhole) {
    test::TempDir scratch;
    const fs::path data = scratch.Path() / "full";
    fs::create_directories(data);
    TinyMount mount(data);
    if (!mount.Mounted()) GTEST_SKIP() << "needs a tiny tmpfs for a full disk: " << mount.Problem();
    {
        AppConfig config;
        config.dataDir = data;
        AppContext context(config);
        ASSERT_TRUE(FileIO::SaveFile("stats.dat", SavedStats()));
        ASSERT_TRUE(FileIO::SaveFile("state.dat", SavedSettings()));
    }
    Fill(data);

    // A full disk is one line per run, whichever file tried first, however often the game saves.
    const test::BinaryRun frames = RunFrames(TELLS_ASSET_DIR, data, scratch.Path());
    ExpectCleanExit(frames, "frames");
    ExpectOneLine(frames, {"No space left", "Could not save"}, "frames");
    const test::BinaryRun rounds = RunRounds(TELLS_ASSET_DIR, data);
    ExpectCleanExit(rounds, "rounds");
    ExpectOneLine(rounds, {"No space left", "Could not save"}, "rounds");

    AppConfig config;
    config.dataDir = data;
    AppContext context(config);
    const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
    const auto state = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(stats) << "stats.dat was lost or torn";
    ASSERT_TRUE(state) << "state.dat was lost or torn";
    EXPECT_EQ(stats->installId, SavedStats().installId);
    EXPECT_EQ(stats->gamesStarted, SavedStats().gamesStarted);
    EXPECT_EQ(stats->gamesFinished, SavedStats().gamesFinished);
    EXPECT_EQ(state->language, "FR");
    EXPECT_EQ(state->playerNames, SavedSettings().playerNames);
    EXPECT_TRUE(state->muteSound);
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "a failed save left " << entry.path();
    }
}

// A data folder that cannot be written (a read-only file system, so even root cannot): the
// game plays, says so once however often it saves, and the records on disk stay as they were.
TEST(BadInputFolderTest, AReadOnlyDataFolderIsReportedOnceAndTheRecordsStay) {
    test::TempDir scratch;
    const fs::path data = scratch.Path() / "read-only";
    fs::create_directories(data);
    TinyMount mount(data);
    if (!mount.Mounted()) GTEST_SKIP() << "needs a tmpfs to make read-only: " << mount.Problem();
    {
        AppConfig config;
        config.dataDir = data;
        AppContext context(config);
        ASSERT_TRUE(FileIO::SaveFile("stats.dat", SavedStats()));
        ASSERT_TRUE(FileIO::SaveFile("state.dat", SavedSettings()));
    }
    ASSERT_TRUE(mount.MakeReadOnly()) << std::strerror(errno);

    const test::BinaryRun rounds = RunRounds(TELLS_ASSET_DIR, data);
    ExpectCleanExit(rounds, "rounds");
    ExpectOneLine(rounds, {"Read-only file system", "Could not save"}, "rounds");

    AppConfig config;
    config.dataDir = data;
    AppContext context(config);
    const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->gamesFinished, SavedStats().gamesFinished);
    EXPECT_EQ(FileIO::LoadFile<SavedStateData>("state.dat")->playerNames,
              SavedSettings().playerNames);
}

}  // namespace
}  // namespace tells
