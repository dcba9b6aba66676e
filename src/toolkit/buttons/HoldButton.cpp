/*
 * Turns pointer presses into a progress value and events. The pointer handlers set the flags and
 * raise the start and, for longer presses, the release; Update moves holdTimer each frame and
 * detects completion as the step from below 1 to 1. After a short tap holdStarted outlives
 * pointerDown, and Update then raises the release in place of OnPointerUp.
 */
#include "toolkit/buttons/HoldButton.h"

#include <algorithm>

#include "engine/Interface.h"
#include "engine/input/InputSystem.h"

namespace tells {

void HoldButton::Awake() {
    // Half of the hold, as progress. (Half of `holdTime` in seconds would exceed the whole
    // fill for holds of two seconds or more, and a mere tap would complete them.)
    ghostHoldTime = 0.5f;
}

void HoldButton::OnPointerDown(const PointerEvent&) {
    if (pointerDown) return;
    pointerDown = true;
    holdStarted = true;
    OnHoldStarted.Raise();
    EventOnHoldStarted.Invoke();
}

void HoldButton::OnPointerUp(const PointerEvent&) {
    if (!pointerDown) return;
    pointerDown = false;
    if (holdTimer >= ghostHoldTime) {
        holdStarted = false;
        Release();
    }
}

void HoldButton::Release() {
    OnHoldReleased.Raise();
    EventOnHoldReleased.Invoke();
}

void HoldButton::Reset() {
    holdTimer = 0;
    holdCompleted_ = false;
}

void HoldButton::Update() {
    Interface* ui = GetInterface();
    if (!ui) return;
    const float dt = ui->GetClock().DeltaTime();
    const float before = holdTimer;

    const bool growing = pointerDown || (holdStarted && before < ghostHoldTime);
    if (growing) {
        // A holdTime of 0 or less fills the progress in a single frame.
        holdTimer = holdTime > 0 ? std::min(before + dt / holdTime, 1.0f) : 1.0f;
    } else {
        holdTimer = decayTime > 0 ? std::max(before - dt / decayTime, 0.0f) : 0.0f;
    }

    // A tap lifted at 0.2 with ghostHoldTime 0.5 raised no release in OnPointerUp; it is raised
    // here once the progress has grown to 0.5.
    if (!pointerDown && holdStarted && holdTimer >= ghostHoldTime) {
        holdStarted = false;
        Release();
    }
    // Must come before the completion check, so that the key completes the hold in the same frame.
    if (allowSpaceShortcut) {
        if (InputSystem* input = InputSystem::Find(*ui); input && input->GetKeyDown(Key::Space))
            holdTimer = 1;
    }
    if (before < 1 && holdTimer >= 1) {
        OnHoldCompleted.Raise();
        OnHold.Invoke();
        holdStarted = false;
        holdCompleted_ = true;
    }
    OnHoldUpdate.Raise(holdTimer);
    if (holdTimer != before) RequestFrame();
}

}  // namespace tells
