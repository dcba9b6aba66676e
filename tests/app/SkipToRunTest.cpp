// tells --skip-to PHASE through the real binary: after the start-up pause the game is on the
// phase's first screen, never on the registration screen, and an unknown phase is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// A headless run with `arguments` and the data folder "data" in `folder`.
test::BinaryRun RunTells(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    arguments.insert(arguments.begin(), "--headless");
    return test::RunBinary(arguments, {.dataDir = folder / "data"});
}

TEST(SkipToRunTest, EachPhaseStartsOnItsFirstScreen) {
    struct Case {
        const char* phase;
        const char* screen;
    };
    for (const Case& c : {Case{"Shop", "ShopScreen"}, Case{"Questions", "QuestionIntroScreen"},
                          Case{"Vote", "VoteIntroScreen"}, Case{"Guess", "GuessScreen"},
                          Case{"Score", "ScoreScreen"}}) {
        SCOPED_TRACE(c.phase);
        test::TempDir dir;
        const std::filesystem::path script = dir.Path() / "skip.tells";
        {
            // Nothing is on the screen during the pause; then the phase's screen is.
            std::ofstream out(script);
            out << "wait 0.1\nexpect-screen none\nwait 2\nexpect-screen " << c.screen
                << "\ndump-ui \"" << (dir.Path() / "ui.json").string() << "\"\n";
        }
        const test::BinaryRun run =
            RunTells({"--skip-to", c.phase, "--script", script.string()}, dir.Path());
        EXPECT_EQ(run.exitCode, 0) << run.Output();
        // The registration screen the session opens by default was never made.
        std::ifstream in(dir.Path() / "ui.json");
        const std::string dump((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(dump.find(c.screen), std::string::npos);
        EXPECT_EQ(dump.find("RegistrationScreen"), std::string::npos);
    }
}

TEST(SkipToRunTest, ASkipWorksInAPlainHeadlessRunToo) {
    test::TempDir dir;
    const test::BinaryRun run = RunTells({"--skip-to", "Guess", "--frames", "60", "--screenshot",
                                          (dir.Path() / "guess.png").string()},
                                         dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "guess.png"));
}

TEST(SkipToRunTest, AnUnknownPhaseIsRefused) {
    test::TempDir dir;
    const test::BinaryRun run = RunTells({"--skip-to", "Lunch", "--frames", "3"}, dir.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.Output().find("unknown phase 'Lunch'"), std::string::npos) << run.Output();
}

}  // namespace
}  // namespace tells
