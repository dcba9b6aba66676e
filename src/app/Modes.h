#pragma once
// The ways the binary can run. Each returns the process exit code.

#include "app/CommandLine.h"

namespace tells {

/// The game in a window, or headless (frames, screenshot, script, autoplay, screenshots).
int RunGame(const CommandLine& options);
/// Prints the out players of simulated rounds for a list of names.
int RunSimulation(const CommandLine& options);
/// Adds the word list `options.importWords` as a category of the players' own words.
int RunImportWords(const CommandLine& options);

}  // namespace tells
