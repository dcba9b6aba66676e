/*
 * Plays the press, hold and release sounds of a hold control. OnPointerDown starts the first two
 * and records downTime; ReleaseRoutine plays the release and stops the hold sound, at once or
 * through a delayed action. Both the completion event and OnPointerUp lead there, the latter only
 * when the control does not report a completed hold.
 */
#include "toolkit/buttons/HoldButtonSounds.h"

#include "engine/Element.h"
#include "engine/Interface.h"
#include "toolkit/TimeTools.h"
#include "toolkit/buttons/HoldButton.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

std::string Or(const std::string& name, std::string_view fallback) {
    return name.empty() ? std::string(fallback) : name;
}

void PlayRelease(const std::string& upName, const std::string& holdName) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(upName);
        sound->StopSound(holdName);
    }
}

}  // namespace

std::string HoldButtonSounds::DownName() const {
    return Or(overrideDownSound, SoundNames::kHoldButtonDown);
}
std::string HoldButtonSounds::UpName() const {
    return Or(overrideUpSound, SoundNames::kHoldButtonUp);
}
std::string HoldButtonSounds::HoldName() const {
    return Or(overrideHoldSound, SoundNames::kHoldButtonContinuous);
}

// Without an interface the press and the release both read 0, so the held time is 0 and a positive
// minInterval is waited out in full.
double HoldButtonSounds::Now() const {
    Interface* ui = GetInterface();
    return ui ? ui->GetClock().Time() : 0.0;
}

void HoldButtonSounds::Awake() {
    // With no HoldButton on the element the handle stays empty and nothing reports completion, so
    // each lift of the pointer runs ReleaseRoutine.
    if (HoldButton* button = GetElement().GetComponent<HoldButton>()) {
        holdButton = button->GetHandle<HoldButton>();
        Listen(button->OnHoldCompleted, [this] { ReleaseRoutine(); });
    }
}

void HoldButtonSounds::OnPointerDown(const PointerEvent&) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(DownName());
        sound->PlaySoundContinuous(HoldName(), false);
    }
    downTime = Now();
}

void HoldButtonSounds::OnPointerUp(const PointerEvent&) {
    const HoldButton* button = holdButton.Get();
    if (!button || !button->HoldCompleted()) ReleaseRoutine();
}

void HoldButtonSounds::ReleaseRoutine() {
    // Pressed at 10.00 and lifted at 10.04 with a minInterval of 0.1, held is 0.04 and the release
    // is put off by about 0.06 seconds.
    const double held = Now() - downTime;
    if (held >= minInterval) {
        PlayRelease(UpName(), HoldName());
        return;
    }
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    // The names are read when the release sounds, from this component while it lives; if its
    // screen is gone by then, the names it had still stop the hold sound it started.
    tools->DoAfter(
        [self = GetHandle<HoldButtonSounds>(), up = UpName(), hold = HoldName()] {
            if (HoldButtonSounds* live = self.Get()) {
                PlayRelease(live->UpName(), live->HoldName());
            } else {
                PlayRelease(up, hold);
            }
        },
        static_cast<float>(minInterval - held));
}

}  // namespace tells
