// soundgen: synthesises every sound clip of Tells as 16-bit PCM mono 44.1 kHz WAV files.
//
// Run it from the project root after changing a recipe, then commit the WAVs it wrote:
//
//     cmake --build build/debug --target soundgen
//     ./build/debug/tools/soundgen assets/sounds
//
// (or `cmake --build build/debug --target generate-sounds`, which does both). It is not part
// of the normal build. The output is deterministic: no clock, no unseeded randomness, so a
// second run writes the same bytes. The sound table (assets/sounds/sounds.json) names the files
// and sets each sound's volume and pitch variance; see docs/ASSETS.md.

#include "Recipes.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const soundgen::Recipe& recipe : soundgen::AllRecipes()) {
        soundgen::Clip clip(recipe.seconds);
        soundgen::Noise noise(recipe.file);
        recipe.build(clip, noise);
        soundgen::Finish(clip, recipe.peakDb, 0.003, recipe.fadeOut);
        std::string error;
        if (!soundgen::WriteWav(clip, folder / recipe.file, error)) {
            std::fprintf(stderr, "soundgen: %s: %s\n", recipe.file, error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-22s %.2f s\n", recipe.file, clip.Seconds());
    }
    return failures == 0 ? 0 : 1;
}
