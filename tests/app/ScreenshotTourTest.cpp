// The screenshot tour through the real binary: every language's folder holds a picture of each
// screen state, numbered in the order of play, each the size of the window; a tour that cannot
// be played says so and exits 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// Width and height from a PNG's header, or nothing when the file is not a PNG.
std::optional<std::array<std::uint32_t, 2>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                         '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
    auto word = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
    };
    return std::array<std::uint32_t, 2>{word(16), word(20)};
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers two languages show that the tour is sound, the hand-over from one
// language's interface to the next included; the debug run tours them all.
const char* const kLanguages = "EN_US,PT_BR";
#else
const char* const kLanguages = "EN_US,FR,DE,ES,PT_BR";
#endif

TEST(ScreenshotTourTest, EveryLanguageGetsAPictureOfEveryScreenState) {
    const std::filesystem::path out = test::OutputPath("app/screenshot-tour");
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const test::BinaryRun run = test::RunBinary({"--headless", "--seed", "7", "--langs", kLanguages,
                                                 "--screenshots", (out / "shots").string()});
    // The tour's log stays next to its pictures for a person to read.
    std::ofstream(out / "log.txt") << run.Output();
    ASSERT_EQ(run.exitCode, 0) << run.Output();

    // The states a player meets, in the order of play (each may have more than one picture).
    const std::vector<std::string> kinds = {
        "registration",   "category-picker", "overview",     "secret", "question-intro",
        "question",       "discussion",      "vote-intro",   "vote",   "reveal",
        "vote-breakdown", "guess",           "guess-reveal", "score",  "confused-picker",
        "confused-vote",  "game-over",       "menu",         "how-to", "settings"};
    const std::regex name(R"((\d\d)-([a-z-]+)-([a-z-]+)\.png)");
    std::string languages = kLanguages;
    for (std::size_t start = 0; start < languages.size();) {
        const std::size_t comma = std::min(languages.find(',', start), languages.size());
        const std::string lang = languages.substr(start, comma - start);
        start = comma + 1;
        SCOPED_TRACE(lang);

        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(out / "shots" / lang)) {
            files.insert(entry.path().filename().string());
        }
        std::vector<std::string> order;  // the kinds in the order their first picture was taken
        int expectedNumber = 1;
        for (const std::string& file : files) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(file, m, name)) << file;
            EXPECT_EQ(std::stoi(m[1]), expectedNumber++) << file;
            const std::string stem = m[2].str() + "-" + m[3].str();
            // The kind is the longest known prefix ("guess-reveal-right" is a guess reveal).
            std::string kind;
            for (const std::string& k : kinds) {
                if (stem.starts_with(k + "-") && k.size() > kind.size()) kind = k;
            }
            ASSERT_FALSE(kind.empty()) << file;
            if (std::find(order.begin(), order.end(), kind) == order.end()) order.push_back(kind);
            const auto size = PngSize(out / "shots" / lang / file);
            ASSERT_TRUE(size.has_value()) << file << " is not a PNG";
            EXPECT_EQ((*size)[0], 540u) << file;
            EXPECT_EQ((*size)[1], 960u) << file;
        }
        EXPECT_GE(order.size(), 14u);
        EXPECT_EQ(order, kinds);
        // Both rounds' endings are there: a caught out player and a tie, a right and a wrong guess.
        for (const char* state :
             {"reveal-before", "reveal-caught", "reveal-caught-flash", "reveal-tie",
              "reveal-tie-flash", "vote-breakdown-caught", "vote-breakdown-tie",
              "guess-reveal-right", "guess-reveal-wrong", "score-round", "score-game-over",
              "secret-out-player", "secret-word", "secret-description", "registration-same-names",
              "discussion-ten-players", "menu-new-game-question", "how-to-points-page"}) {
            EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) {
                return f.find(std::string("-") + state + ".png") != std::string::npos;
            })) << state;
        }
    }
}

// The tour fails on any label that does not fit or lies outside the window, so a clean tour on
// other screen shapes shows that every screen keeps its room there too.
TEST(ScreenshotTourTest, EveryScreenFitsOnTallPhonesSmallPhonesTabletsAndLandscapeWindows) {
    struct Case {
        const char* window;
        std::uint32_t width, height;
    };
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<Case> cases = {{"375x812", 375, 812}};
#else
    const std::vector<Case> cases = {{"375x812", 375, 812},
                                     {"320x568", 320, 568},
                                     {"768x1024", 768, 1024},
                                     {"1280x800", 1280, 800}};
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::filesystem::path out =
            test::OutputPath(std::string("app/screenshot-tour-") + c.window);
        std::filesystem::remove_all(out);
        const test::BinaryRun run =
            test::RunBinary({"--headless", "--seed", "7", "--langs", "DE", "--window", c.window,
                             "--screenshots", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.Output();
        const auto size = PngSize(out / "DE" / "01-registration-empty.png");
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ((*size)[0], c.width);
        EXPECT_EQ((*size)[1], c.height);
    }
}

TEST(ScreenshotTourTest, ALanguageTheGameDoesNotSpeakFailsClearly) {
    test::TempDir dir;
    const test::BinaryRun unknown =
        test::RunBinary({"--headless", "--langs", "XX", "--screenshots", dir.Path().string()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.Output().find("no language XX"), std::string::npos) << unknown.Output();

    // A language key is a folder name too: one that could climb out of the folder is refused
    // before anything is written.
    const test::BinaryRun climbing = test::RunBinary(
        {"--headless", "--langs", "../up", "--screenshots", (dir.Path() / "shots").string()});
    EXPECT_EQ(climbing.exitCode, 1);
    EXPECT_NE(climbing.Output().find("not a language key"), std::string::npos) << climbing.Output();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shots"));
}

}  // namespace
}  // namespace tells
