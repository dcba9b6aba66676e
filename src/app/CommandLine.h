#pragma once
// The options of the `tells` binary, parsed from argv.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tells {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool dev = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string lang;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    /// Left, top, right, bottom insets in window pixels.
    std::optional<std::vector<int>> safeArea;
    /// Headless: stop after this many frames (0 = run until quit).
    int frames = 0;
    /// Quit after this many seconds of real time (0 = run until quit), for measurements of a
    /// window left alone.
    int quitAfterSeconds = 0;
    std::string screenshot;
    std::string script;
    bool autoplay = false;
    int rounds = 0;
    int players = 0;
    int games = 1;
    /// Autoplay: "normal", "confused" or "oneIn" plays every round in that mode, "random" draws
    /// each round's mode with equal chance; empty: the game's own draw.
    std::string mode;
    std::string simulate;
    /// --simulate was given, even with an empty list (which the simulation refuses).
    bool simulateGiven = false;
    std::string screenshotsDir;
    std::vector<std::string> langs;
    std::string skipTo;
    /// A word list to add as a category of the players' own words (then exit).
    std::string importWords;
    std::string assetDir;
    /// Print when the first frame was presented, counted from the start of the process.
    bool reportStartup = false;
    /// At the end, print the update, draw, present and whole-frame times (p50, p99), the
    /// frames over 16 ms and the CPU share.
    bool reportFrames = false;

    /// Parses argv; on a bad option, `error` says what was wrong.
    static CommandLine Parse(int argc, const char* const* argv, std::string& error);
    static std::string HelpText();
};

}  // namespace tells
