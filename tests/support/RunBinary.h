#pragma once
// Runs the game's own binary the way a person would start it, for tests that drive it with a
// script: no shell in between (arguments are passed as they are), the SDL drivers that need no
// screen or sound card, a fresh data folder of its own, and both output streams kept.
//
//   const test::BinaryRun run = test::RunBinary({"--headless", "--script", script.string()}, out);
//   ASSERT_EQ(run.exitCode, 0) << run.Output();

#include <filesystem>
#include <string>
#include <vector>

namespace tells::test {

struct BinaryRun {
    /// The exit code; -1 when the binary could not be started or did not exit by itself.
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;

    /// Both streams, the output first.
    std::string Output() const { return standardOutput + standardError; }
};

/// Runs TELLS_BINARY with `arguments` and `--data-dir` set to a fresh temporary folder, in
/// `workingDir` (the test's current folder when empty), and waits for it to end.
BinaryRun RunBinary(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingDir = {});

}  // namespace tells::test
