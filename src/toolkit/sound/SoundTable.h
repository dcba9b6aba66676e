#pragma once
// Reads the sound table asset (sounds/sounds.json):
//
//     {"poolSize": 8, "logSounds": false,
//      "sounds": [{"name": "TapButtonDown", "file": "tap_down.wav", "volume": 0.7,
//                  "pitchVariance": 0.05}, ...]}
//
// Files are found beside the table and decoded when a row is first played
// (SoundClip::Sound()). A missing or broken WAV then gives a row without a clip (one warning
// naming the file); a missing or broken table gives an empty one (one error line).

#include <filesystem>
#include <vector>

#include "toolkit/sound/SoundManager.h"

namespace tells {

struct SoundTable {
    int poolSize = 8;
    bool logSounds = false;
    std::vector<SoundManager::SoundClipRef> soundClips;

    /// More sources than this is a typing error in the table, not a wish.
    static constexpr int kMaxPoolSize = 64;
};

SoundTable LoadSoundTable(const std::filesystem::path& file);

}  // namespace tells
