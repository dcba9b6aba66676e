#pragma once
// The settings control that switches the sound on and off. Its label and icon follow the
// sound service's mute flag within a frame, also when the flag is changed elsewhere (as by
// the saved settings at start-up), from the first frame. A tap on a Button on the same element
// toggles the flag; the new setting is saved at once, and turning the sound on plays a short
// confirmation.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"

namespace tells {

class Image;
class TextSetter;

class SoundButton : public Component {
public:
    /// The label's text setter, found among the button's children when it comes alive.
    Handle<TextSetter> textSetter;
    Handle<Image> icon;
    Sprite onSprite;
    Sprite offSprite;
    std::string onKey = "SettingsSoundOn";
    std::string offKey = "SettingsSoundOff";

    /// Inverts the sound service's mute flag, saves the settings and, when the sound is now on,
    /// plays "SoundOn".
    void ToggleMute();

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(bool muted);

    int shown_ = -1;  // the mute state on show (-1: none yet)
};

}  // namespace tells
