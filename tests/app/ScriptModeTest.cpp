// `tells --headless --script FILE`, run through the real binary as a tester runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// `errors` holds the standard error stream alone, so the messages these tests look for must be
// written there.
struct ScriptRun {
    int exitCode = -1;
    std::string errors;
};

/// Plays `script` in the headless game with a fresh data folder.
ScriptRun PlayScript(const test::TempDir& dir, const std::string& script) {
    const auto scriptFile = dir.Path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the binary opens it.
    std::ofstream(scriptFile) << script;
    // A second call with the same `dir` overwrites script.txt and passes the same data folder
    // again.
    const test::BinaryRun run = test::RunBinary({"--headless", "--script", scriptFile.string()},
                                                {.dataDir = dir.Path() / "data"});
    return {run.exitCode, run.standardError};
}

TEST(ScriptModeTest, APassingScriptExitsZeroAndLeavesItsFiles) {
    const test::TempDir dir;
    const auto dump = dir.Path() / "ui.json";
    // The test never creates the shots folder, so the run has to make it before it saves the
    // picture.
    const auto shot = dir.Path() / "shots" / "start.png";
    const ScriptRun run =
        PlayScript(dir, "# the start of the game\nwait 0.5\ndump-ui \"" + dump.string() +
                            "\"\nscreenshot \"" + shot.string() + "\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(dump);
    // With exceptions off, a missing or malformed dump gives a discarded value, which the next
    // line reports as a plain failure.
    const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(ui.is_discarded());
    EXPECT_GT(ui["elements"].size(), 2u);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(ScriptModeTest, AFailingLineExitsNonZeroWithItsLineAndWhatWasFound) {
    const test::TempDir dir;
    const ScriptRun run = PlayScript(dir, "wait 0.1\n\ntap NoSuchButton\nwait 1\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(
        run.errors.find("script.txt: line 3: tap NoSuchButton: no element named \"NoSuchButton\""),
        std::string::npos)
        << run.errors;

    const ScriptRun missing = PlayScript(dir, "expect-screen RegistrationScreen\n");
    EXPECT_NE(missing.exitCode, 0);
    // The match stops at "found", so the name of the screen actually open is left free.
    EXPECT_NE(missing.errors.find("line 1: expect-screen: expected RegistrationScreen, found"),
              std::string::npos)
        << missing.errors;
}

}  // namespace
}  // namespace tells
