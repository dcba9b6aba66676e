#pragma once
// Runs the game's own binary the way a person would start it, for tests that drive it from the
// outside: no shell in between (arguments are passed as they are, spaces and quotes included),
// the SDL drivers that need no screen or sound card, a fresh data folder of its own unless the
// test names one, and both output streams kept.
//
//   const test::BinaryRun run = test::RunBinary({"--headless", "--script", script.string()}, out);
//   ASSERT_EQ(run.exitCode, 0) << run.Output();
//
//   // Its own data folder, a German device:
//   test::RunBinary({"--headless", "--frames", "3"},
//                   {.dataDir = folder, .environment = {"LANG=de_DE.UTF-8", "LC_ALL="}});

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tells::test {

struct BinaryRun {
    /// The exit code; -1 when the binary could not be started or did not exit by itself.
    int exitCode = -1;
    /// The signal that ended the binary, 0 when it exited (or never started).
    int signal = 0;
    std::string standardOutput;
    std::string standardError;

    /// Both streams, the output first.
    std::string Output() const { return standardOutput + standardError; }
};

struct RunOptions {
    /// The folder handed to the binary as `--data-dir`. Unset: a fresh temporary folder, removed
    /// after the run. Set to an empty path: no `--data-dir` at all, so the binary chooses its
    /// usual folder (give it a HOME of its own in `environment`).
    std::optional<std::filesystem::path> dataDir = std::nullopt;
    /// "NAME=value" entries put over the inherited environment ("NAME=" sets it empty).
    std::vector<std::string> environment = {};
    /// The folder the binary runs in; the test's current folder when empty.
    std::filesystem::path workingDir = {};
};

/// Runs TELLS_BINARY with `arguments` followed by the data folder `options` choose, and waits
/// for it to end.
BinaryRun RunBinary(const std::vector<std::string>& arguments, const RunOptions& options);

/// Runs TELLS_BINARY with `arguments` and a fresh data folder, in `workingDir` (the test's
/// current folder when empty).
BinaryRun RunBinary(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingDir = {});

/// Runs another program (found on the PATH) with `arguments` and waits for it to end: a tool
/// a test reads the game's output with.
BinaryRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tells::test
