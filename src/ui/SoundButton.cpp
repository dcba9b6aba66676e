#include "ui/SoundButton.h"

#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/input/Button.h"
#include "persistence/SavedState.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {

void SoundButton::Awake() {
    if (TextSetter* setter = GetElement().GetComponentInChildren<TextSetter>(true)) {
        textSetter = setter->GetHandle<TextSetter>();
    }
    if (Button* button = GetElement().GetComponent<Button>()) {
        button->onClick.AddListener(*this, [this] { ToggleMute(); });
    }
}

void SoundButton::Update() {
    const SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    const bool muted = sound->mute;
    const std::string& key = muted ? offKey : onKey;
    TextSetter* setter = textSetter.Get();
    // The first frame always shows: a label assembled with the right key still needs its icon.
    const bool changed = shown_ != static_cast<int>(muted) || (setter && setter->stringKey != key);
    if (changed) Show(muted);
}

void SoundButton::Show(bool muted) {
    shown_ = muted ? 1 : 0;
    if (TextSetter* setter = textSetter.Get()) setter->SetKey(muted ? offKey : onKey);
    if (Image* image = icon.Get()) image->sprite = muted ? offSprite : onSprite;
}

void SoundButton::ToggleMute() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->mute = !sound->mute;
    // Turned on, the switch says so out loud; turned off, the silence says it.
    if (!sound->mute) sound->PlaySound(SoundNames::kSoundOn);
    // Saved now, so the choice survives a launch that never reaches a regular save. A state
    // that has not loaded its file yet would write empty names over it.
    if (SavedState* state = SavedState::Instance(); state && state->hasInitialized) state->Save();
}

}  // namespace tells
