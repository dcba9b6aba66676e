/*
 * Turns the program's arguments into a CommandLine value and holds the text for --help. Parse
 * walks argv once from left to right; an option either sets a flag or pulls in the next argument
 * as its value, through two small helpers that share the loop index. Numbers pass one strict
 * parser with a range for each option, so the later casts lose nothing. The first fault fills the
 * caller's error string and ends the walk. An empty error string is the only sign of success, so
 * check it before using the result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <sstream>

#include <fmt/format.h>

namespace tells {
namespace {

// Accepts the text only if all of it is a decimal number from min to max, both included.
// from_chars skips no spaces and takes no plus sign, and comparing p with end refuses "12x"; empty
// text and values too big for long long come back as an error code. out is written before the
// range is tested, so rely on it only when the answer is true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

// Drops empty pieces, so "FR,,DE" gives two items and an empty text gives none. Spaces stay part
// of an item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

}  // namespace

// A break directly inside a branch leaves the argument loop, and the options read before the fault
// stay set in the result. When an option is repeated, the later value replaces the earlier one.
CommandLine CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine c;
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so that the loop's own step lands on the next option. The
        // following argument is taken as it is, even with leading dashes: "--lang --dev" sets the
        // language to "--dev".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", arg);
                return false;
            }
            out = argv[++i];
            return true;
        };
        // On failure error is already filled, by value or here, so the branches only have to
        // break.
        auto number = [&](long long min, long long max, long long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseInt(text, min, max, out)) {
                error = fmt::format("{} takes a whole number from {} to {}, not '{}'", arg, min,
                                    max, text);
                return false;
            }
            return true;
        };
        long long n = 0;
        std::string text;
        // Sets a flag without ending the walk, so a bad option after --help still fills error.
        if (arg == "--help" || arg == "-h") {
            c.help = true;
        } else if (arg == "--headless") {
            c.headless = true;
        } else if (arg == "--fullscreen") {
            c.fullscreen = true;
        } else if (arg == "--dev") {
            c.dev = true;
        } else if (arg == "--autoplay") {
            c.autoplay = true;
        } else if (arg == "--report-startup") {
            c.reportStartup = true;
        } else if (arg == "--report-frames") {
            c.reportFrames = true;
        } else if (arg == "--window") {
            if (!value(text)) break;
            // For "540x960" the x is at index 3, which gives "540" and "960". The second part runs
            // to the end of the text, so "540x960x2" is refused.
            auto x = text.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(text.substr(0, x), 100, 10000, w) ||
                !ParseInt(text.substr(x + 1), 100, 10000, h)) {
                error = fmt::format("--window takes WIDTHxHEIGHT, such as 540x960, not '{}'", text);
                break;
            }
            c.windowWidth = static_cast<int>(w);
            c.windowHeight = static_cast<int>(h);
        } else if (arg == "--safe-area") {
            if (!value(text)) break;
            auto parts = SplitList(text);
            std::vector<int> insets;
            for (const auto& part : parts) {
                // This break leaves only the inner loop; the counts below then reveal the bad
                // part.
                if (!ParseInt(part, 0, 10000, n)) break;
                insets.push_back(static_cast<int>(n));
            }
            // Both counts matter: "0,90,-1,60" has four parts but stops at two insets, while
            // "0,90,0,60,x" gives four insets from five parts.
            if (parts.size() != 4 || insets.size() != 4) {
                error = fmt::format("--safe-area takes four pixel insets L,T,R,B, not '{}'", text);
                break;
            }
            c.safeArea = insets;
        } else if (arg == "--seed") {
            // The number is read as a signed long long, which limits seeds to the lower half of
            // the 64-bit range. Zero is a real seed, because the optional field tells it apart
            // from no seed.
            if (!number(0, INT64_MAX, n)) break;
            c.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--quit-after") {
            // Up to one day, 86400 seconds. Zero is refused here, though the field's default of 0
            // means no limit.
            if (!number(1, 24 * 3600, n)) break;
            c.quitAfterSeconds = static_cast<int>(n);
        } else if (arg == "--frames") {
            if (!number(0, 100000000, n)) break;
            c.frames = static_cast<int>(n);
        } else if (arg == "--rounds") {
            // At least 1, because AutoPlayRun::Run reads 0 as not given and uses its own default;
            // --players follows the same rule.
            if (!number(1, 100000, n)) break;
            c.rounds = static_cast<int>(n);
        } else if (arg == "--players") {
            if (!number(1, 100, n)) break;
            c.players = static_cast<int>(n);
        } else if (arg == "--games") {
            if (!number(1, 100000, n)) break;
            c.games = static_cast<int>(n);
        } else if (arg == "--mode") {
            if (!value(text)) break;
            // Keep these names in step with ForcedMode in AutoPlayRun.cpp. It answers nullopt for
            // a name it does not know, so one added only here would leave the game on its own
            // draw.
            if (text != "normal" && text != "confused" && text != "oneIn" && text != "random") {
                error =
                    fmt::format("--mode takes normal, confused, oneIn or random, not '{}'", text);
                break;
            }
            c.mode = text;
        } else if (arg == "--lang") {
            // Stored without checking that such a language exists; the folder, file and phase
            // options below are stored unchecked too.
            if (!value(c.lang)) break;
        } else if (arg == "--data-dir") {
            if (!value(c.dataDir)) break;
        } else if (arg == "--asset-dir") {
            if (!value(c.assetDir)) break;
        } else if (arg == "--screenshot") {
            if (!value(c.screenshot)) break;
        } else if (arg == "--script") {
            if (!value(c.script)) break;
        } else if (arg == "--simulate") {
            if (!value(c.simulate)) break;
            c.simulateGiven = true;
        } else if (arg == "--screenshots") {
            if (!value(c.screenshotsDir)) break;
        } else if (arg == "--langs") {
            if (!value(text)) break;
            c.langs = SplitList(text);
        } else if (arg == "--skip-to") {
            if (!value(c.skipTo)) break;
        } else if (arg == "--import-words") {
            if (!value(c.importWords)) break;
        } else {
            // Bare words end up here as well, and so does "--seed=5", since a value has to be an
            // argument of its own.
            error = fmt::format("unknown option '{}' (try --help)", arg);
            break;
        }
    }
    return c;
}

// The raw string is printed with its line breaks and columns exactly as typed. The defaults in it
// are plain text, so a change to the window size in CommandLine.h or to the player and round
// defaults in AutoPlayRun.h has to be repeated here.
std::string CommandLine::HelpText() {
    return R"(Usage: tells [options]

Tells is a pass-and-play party word game: one device goes round the group.

Window:
  --window WxH          window size in pixels (default 540x960)
  --fullscreen          start in full screen
  --safe-area L,T,R,B   pretend the screen has these unsafe insets (pixels), like a notched phone
Game:
  --lang KEY            language: EN_US, FR, DE, ES or PT_BR (remembered for the next launch)
  --data-dir DIR        folder for saved names, settings, statistics and histories
  --asset-dir DIR       folder of the game's assets (default: the installed assets)
  --seed N              seed the random draws, for a reproducible session
  --import-words FILE   add a category of your own words from a text file (one word a line,
                        or "word | hint"), named after the file, then exit
Developer:
  --dev                 developer aids: fast clock keys, developer menu, screenshot key
  --headless            run offscreen without sound, frames stepped as fast as possible
  --frames N            with --headless: stop after N frames
  --quit-after SECONDS  quit after SECONDS of real time (to measure a window left alone)
  --screenshot FILE     with --headless: write a PNG of the last frame
  --script FILE         with --headless: drive the game from a script of commands
  --autoplay            the automatic player plays whole games until --rounds N rounds have
                        ended (default 1), printing one line per round and the winners of each
                        game; without --data-dir it plays in a throw-away data folder, removed
                        at the end, so the made-up players never replace the saved names
  --rounds N            rounds to play (autoplay, simulation)
  --players K           players for autoplay: Player1..PlayerK (default 4)
  --mode MODE           autoplay rounds in one mode: normal, confused, oneIn, or random (each
                        round's mode drawn with equal chance); default: the game's own draw
  --games N             games to simulate
  --simulate NAMES      print the out players of simulated rounds for "Ann,Ben,Cy"
  --screenshots DIR     write every screen state as PNG (with --langs EN_US,FR,...)
  --langs LIST          languages for --screenshots
  --skip-to PHASE       start at a phase: Shop, Questions, Vote, Guess or Score
  --report-startup      print "first frame after N ms" (from process start); with --frames 1
                        the game exits after that frame, for start-up benchmarks
  --report-frames       at the end, print the time each frame spent updating, drawing and
                        presenting, and whole (p50, p99), the frames over 16 ms, the frames a
                        resting screen skipped, and the process' CPU time as a share of the
                        wall time
  --help                show this text
Environment:
  TELLS_FONT_DIR=DIR    look for the fonts in DIR only (to try the game without its fonts)
)";
}

}  // namespace tells
