#pragma once
// Every clip of the game as a recipe: its file name, length, loudness and how it is played.

#include <vector>

#include "Synth.h"

namespace soundgen {

struct Recipe {
    const char* file;
    double seconds;
    /// Peak level after normalising, in dBFS (always below -1).
    double peakDb;
    /// Length of the closing fade, in seconds.
    double fadeOut;
    void (*build)(Clip& clip, Noise& noise);
};

const std::vector<Recipe>& AllRecipes();

}  // namespace soundgen
