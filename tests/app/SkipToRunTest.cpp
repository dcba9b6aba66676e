// tells --skip-to PHASE through the real binary: after the start-up pause the game is on the
// phase's first screen, never on the registration screen, and an unknown phase is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestContext.h"

namespace tells {
namespace {

struct SkipRun {
    int exitCode = -1;
    std::string output;
};

SkipRun RunTells(const std::string& arguments, const std::filesystem::path& folder) {
    const std::filesystem::path log = folder / "log.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" TELLS_BINARY "\" --headless " +
                                arguments + " --data-dir \"" + (folder / "data").string() + "\" >\"" + log.string() +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(SkipToRunTest, EachPhaseStartsOnItsFirstScreen) {
    struct Case {
        const char* phase;
        const char* screen;
    };
    for (const Case& c : {Case{"Shop", "ShopScreen"}, Case{"Questions", "QuestionIntroScreen"},
                          Case{"Vote", "VoteIntroScreen"}, Case{"Guess", "GuessScreen"}, Case{"Score", "ScoreScreen"}}) {
        SCOPED_TRACE(c.phase);
        test::TempDir dir;
        const std::filesystem::path script = dir.Path() / "skip.tells";
        {
            // Nothing is on the screen during the pause; then the phase's screen is.
            std::ofstream out(script);
            out << "wait 0.1\nexpect-screen none\nwait 2\nexpect-screen " << c.screen << "\ndump-ui \""
                << (dir.Path() / "ui.json").string() << "\"\n";
        }
        const SkipRun run = RunTells(std::string("--skip-to ") + c.phase + " --script \"" + script.string() + "\"",
                                     dir.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The registration screen the session opens by default was never made.
        std::ifstream in(dir.Path() / "ui.json");
        const std::string dump((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(dump.find(c.screen), std::string::npos);
        EXPECT_EQ(dump.find("RegistrationScreen"), std::string::npos);
    }
}

TEST(SkipToRunTest, ASkipWorksInAPlainHeadlessRunToo) {
    test::TempDir dir;
    const SkipRun run = RunTells("--skip-to Guess --frames 60 --screenshot \"" + (dir.Path() / "guess.png").string() + "\"",
                                 dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "guess.png"));
}

TEST(SkipToRunTest, AnUnknownPhaseIsRefused) {
    test::TempDir dir;
    const SkipRun run = RunTells("--skip-to Lunch --frames 3", dir.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("unknown phase 'Lunch'"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tells
