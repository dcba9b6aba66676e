// The `tells` binary: parses the command line and runs the game, or one of the developer modes.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Modes.h"
#include "app/StartupClock.h"

int main(int argc, char** argv) {
    tells::StartupClock::Mark();
    std::string error;
    const tells::CommandLine options = tells::CommandLine::Parse(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tells: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(tells::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.simulateGiven) return tells::RunSimulation(options);
    if (!options.importWords.empty()) return tells::RunImportWords(options);
    return tells::RunGame(options);
}
