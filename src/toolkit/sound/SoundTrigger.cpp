/*
 * Hands sound names to the sound service, looking it up at each call and doing nothing when there
 * is none.
 */
#include "toolkit/sound/SoundTrigger.h"

#include "toolkit/sound/SoundManager.h"

namespace tells {

void SoundTrigger::Start() {
    // Goes through the virtual Trigger(), so a derived choice of name applies here too.
    if (triggerOnStart) Trigger();
}

void SoundTrigger::Trigger() {
    PlaySound(clipName);
}

void SoundTrigger::TriggerPitched(float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundPitched(clipName, pitch);
}

void SoundTrigger::PlaySound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

void SoundTrigger::PlaySoundContinuous(std::string_view name) {
    // Does not repeat, but stays a source's current clip so that StopSoundContinuous can find it.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundContinuous(name, false);
}

void SoundTrigger::StopSoundContinuous(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(name);
}

}  // namespace tells
