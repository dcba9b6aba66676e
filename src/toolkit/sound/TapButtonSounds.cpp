/*
 * Answers pointer presses and releases with one-shots from the sound service, and stays silent
 * when there is none.
 */
#include "toolkit/sound/TapButtonSounds.h"

#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {

void TapButtonSounds::OnPointerDown(const PointerEvent&) {
    if (SoundManager* sound = SoundManager::Instance()) {
        // Both branches become a string_view, so the override is passed on without a copy.
        sound->PlaySound(overrideDownSound.empty() ? SoundNames::kTapButtonDown
                                                   : overrideDownSound);
    }
}

void TapButtonSounds::OnPointerUp(const PointerEvent&) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(overrideUpSound.empty() ? SoundNames::kTapButtonUp : overrideUpSound);
    }
}

}  // namespace tells
