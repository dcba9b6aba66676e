/*
 * Hands the in or out sound and its delay to the sound manager and answers 0 seconds; without a
 * key or a manager nothing plays.
 */
#include "toolkit/transitions/Transition.h"

#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

void PlayAfter(const std::string& key, float delay) {
    if (key.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundDelayed(key, delay);
}

}  // namespace

float Transition::In() {
    PlayAfter(inSound, inSoundDelay);
    return 0;
}

float Transition::Out() {
    PlayAfter(outSound, outSoundDelay);
    return 0;
}

}  // namespace tells
