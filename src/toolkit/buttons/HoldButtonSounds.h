#pragma once
// The sounds of a press-and-hold control: a press sound, a sound that runs while the control
// is held, and a release sound (which also stops the hold sound) that never follows the press
// by less than `minInterval`, so a quick tap still sounds like a press and a release.
//
// A hold that completes plays its release at completion; lifting the finger afterwards plays
// nothing more.
//
// The game does not place it: no template builds a hold control. Kept with its tests; mend it only
// once a template uses it.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"

namespace tells {

class HoldButton;

class HoldButtonSounds : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    /// Empty: "HoldButtonDown".
    std::string overrideDownSound;
    /// Empty: "HoldButtonUp".
    std::string overrideUpSound;
    /// Empty: "HoldButtonContinuous".
    std::string overrideHoldSound;
    /// Shortest time from the press to the release sound.
    float minInterval = 0.1f;
    /// Time since start of the last press.
    double downTime = 0;
    /// The hold control on the same element, found when the component comes alive.
    Handle<HoldButton> holdButton;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void ReleaseRoutine();
    double Now() const;
    std::string DownName() const;
    std::string UpName() const;
    std::string HoldName() const;
};

}  // namespace tells
