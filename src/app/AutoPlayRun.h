#pragma once
// Whole games without hands: the real game, built as usual, with the session's automatic player
// switched on and a roster of made-up players ("Player1".."PlayerK"). It plays until the asked
// number of rounds has ended and prints one line per round on stdout — the mode, the out
// player, the player who had the other word in a Confused round, every vote, the most voted
// player, the guess and each player's points — and a line with the winners whenever a game
// ends:
//
//   round=3 game=1 mode=Normal out=Player2 confused=none votes=Player1->Player2,Player3->none
//       mostVoted=tie guess=wrong points=Player1:+1:3,Player2:+2:4,Player3:+0:1
//   game=1 over rounds=7 winners=Player2
//
// (one line each; points are name:round:total). Headless, the frames are stepped with a
// coarse fixed delta and never drawn, so a round takes a small part of a second; with
// --report-frames they are real 1/60 s frames, drawn and presented, on a faster clock, and the
// run ends with the frame-time summary.

#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace tells {

class AppContext;

/// What the frame loop offers the run.
struct AutoPlayHost {
    /// Runs one frame of `delta` real seconds (input, interface step; drawing when watched).
    std::function<void(float delta)> stepFrame;
    /// Whether the player closed the window (the run then ends early, successfully); optional.
    std::function<bool()> quitRequested;
    /// Draws the current frame and writes it as a PNG; optional.
    std::function<bool(const std::filesystem::path& file, std::string& error)> saveScreenshot;
};

class AutoPlayRun {
public:
    static constexpr int kDefaultPlayers = 4;
    static constexpr int kDefaultRounds = 1;

    AutoPlayRun(const CommandLine& options, AutoPlayHost host);

    /// Plays on the interface built in `context`; answers the process exit code.
    int Run(AppContext& context);

    /// Runs `run` with `options` as they are when a data folder is named; otherwise with a
    /// fresh folder under the system's temporary folder, removed afterwards, so that made-up
    /// players never replace a real group's saved names.
    static int WithDataFolder(const CommandLine& options,
                              const std::function<int(const CommandLine&)>& run);

private:
    CommandLine options;
    AutoPlayHost host;
};

}  // namespace tells
