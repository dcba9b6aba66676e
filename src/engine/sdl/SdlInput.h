#pragma once
// The platform's event pump: reads SDL's pending events once a frame and feeds them to the
// game's InputSystem: the mouse and the first finger down as one pointer (in drawable pixels;
// SDL reports the mouse in window points and touches normalised to 0-1), the keys the game
// reads, typed text and IME composition, and quitting. It also switches SDL's text input (the
// on-screen keyboard on a phone) on while an input field has the focus, and places the IME's
// window at that field.

#include <cstdint>
#include <optional>

#include "engine/Vec2.h"

namespace tells {

class InputSystem;

class SdlInput {
public:
    /// Delivers every pending event to `input`.
    void Pump(InputSystem& input);
    /// Sleeps until an event is pending or `seconds` have passed (the event stays for Pump);
    /// answers the real seconds it slept.
    static double WaitForEvent(double seconds);

private:
    void SyncTextInput(const InputSystem& input);
    void LoseFocus(InputSystem& input);

    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
    bool textInputKnown_ = false;
    bool textInputOn_ = false;
    std::optional<Rect> textInputArea_;
};

}  // namespace tells
