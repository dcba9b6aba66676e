#pragma once
// A sound service built the way the interface assembly builds one: a table of made-up clips
// and a chosen pool size, set before the service comes alive (no table file is read).

#include <string>
#include <vector>

#include "engine/Element.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundManager.h"

namespace tells::test {

/// Clips at 1 kHz, so that a clip of n samples lasts n milliseconds at pitch 1.
constexpr int kClipRate = 1000;

inline AudioClipRef MakeClip(const std::string& name, float seconds, float value = 0.5f) {
    return AudioClip::FromSamples(
        name, std::vector<float>(static_cast<std::size_t>(seconds * kClipRate), value), kClipRate);
}

struct Row {
    std::string name;
    float seconds = 0.5f;
    float volume = 1;
    float pitchVariance = 0;
    bool hasClip = true;
};

inline SoundManager& MakeSoundService(TestContext& ctx, const std::vector<Row>& rows,
                                      int poolSize) {
    auto element = std::make_unique<Element>("Sound");
    SoundManager& sound = element->AddComponent<SoundManager>();
    sound.tableFile.clear();
    sound.poolSize = poolSize;
    for (const Row& r : rows) {
        auto clip = std::make_shared<SoundManager::SoundClip>();
        clip->name = r.name;
        clip->sound = r.hasClip ? MakeClip(r.name, r.seconds) : nullptr;
        clip->volume = r.volume;
        clip->pitchVariance = r.pitchVariance;
        sound.soundClips.push_back(clip);
    }
    ctx.Ui().Root().AddChild(std::move(element));
    return sound;
}

}  // namespace tells::test
