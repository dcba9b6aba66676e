/*
 * Turns SDL's event queue into calls on an InputSystem: keys, text, quit requests and a single
 * pointer measured in pixels. Pump() first brings SDL's text input in line with what the
 * InputSystem wants, then drains the queue. mouseDown_ and fingerDown_ record which source holds
 * the pointer, so a press from one blocks the other until it is released or LoseFocus() cancels
 * it. WaitForEvent() sleeps until something arrives but leaves the event queued for the next
 * Pump().
 */
#include "engine/sdl/SdlInput.h"

#include "engine/Interface.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tells {
namespace {

// Several physical keys fold into one Key, such as both Enter keys into Key::Enter. Keys without a
// meaning here give nullopt and are dropped by Pump().
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // the Android back button
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return Key::Control;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

struct Scale {
    float pixelsPerPoint = 1;
    Vec2 pixelSize{1, 1};
};

// Without an interface the defaults apply: mouse positions pass through unchanged and touch
// positions stay between 0 and 1.
Scale ScaleOf(InputSystem& input) {
    Interface* ui = input.GetInterface();
    if (!ui) return {};
    const Display& screen = Display::Of(*ui);
    return {screen.PixelsPerPoint(), screen.Size()};
}

}  // namespace

void SdlInput::Pump(InputSystem& input) {
    SyncTextInput(input);
    // Taken once, so all events drained by this call are converted with the same scale.
    const Scale scale = ScaleOf(input);
    // SDL gives the mouse in window points: x = 100 at 2 pixels per point becomes 200.
    auto fromMouse = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * scale.pixelsPerPoint,
                    static_cast<float>(y) * scale.pixelsPerPoint};
    };
    // SDL gives touches as fractions of the window: x = 0.5 on a width of 1080 pixels becomes 540.
    auto fromTouch = [&](float x, float y) {
        return Vec2{x * scale.pixelSize.x, y * scale.pixelSize.y};
    };

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                input.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                LoseFocus(input);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus(input);
                // Whatever the window showed may be gone: the picture is presented again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (Interface* ui = input.GetInterface()) ui->Frames().RequestRedraw();
                }
                break;

            case SDL_KEYDOWN:
                if (auto key = KeyOf(event.key.keysym.scancode))
                    input.KeyDown(*key, event.key.repeat != 0);
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(event.key.keysym.scancode)) input.KeyUp(*key);
                break;
            case SDL_TEXTINPUT:
                input.TextInput(event.text.text);
                break;
            case SDL_TEXTEDITING:
                input.TextComposition(event.edit.text);
                break;

            // SDL also reports touches as mouse events and (on some systems) the mouse as
            // touches: each is taken from its own source only, and one pointer at a time.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                if (fingerDown_ || mouseDown_) break;
                mouseDown_ = true;
                input.PointerDown(fromMouse(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Motion is passed on without a button held too, so hovering reaches the
                // InputSystem.
                if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
                input.PointerMove(fromMouse(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                // A release counts only if its press did; one that follows a blocked press or a
                // lost focus is dropped.
                if (!mouseDown_) break;
                mouseDown_ = false;
                input.PointerUp(fromMouse(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With a flipped wheel SDL reports the opposite sign, so the values are turned
                // back: -1.5 becomes 1.5.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.PointerScroll(fromMouse(event.wheel.mouseX, event.wheel.mouseY),
                                    {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN:
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_ || mouseDown_) break;
                fingerDown_ = true;
                // Only this finger moves or releases the pointer; others are ignored until it is
                // lifted.
                finger_ = event.tfinger.fingerId;
                input.PointerDown(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
                input.PointerMove(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                input.PointerUp(fromTouch(event.tfinger.x, event.tfinger.y));
                break;
            default:
                break;
        }
    }
}

// Returns the seconds really spent, which is less than asked when an event arrives early. The
// clamp turns negative times into no wait and caps long ones at a day, 86,400,000 ms, which fits
// an int. Less than a millisecond is cut to 0 and does not wait.
double SdlInput::WaitForEvent(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const int ms = static_cast<int>(std::clamp(seconds * 1000.0, 0.0, 24.0 * 3600 * 1000));
    // With a null event SDL leaves what arrived in the queue, so no input is lost here.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlInput::LoseFocus(InputSystem& input) {
    // Releases that happen while the window is away never reach it.
    if (mouseDown_ || fingerDown_) input.PointerCancel();
    // Clearing both flags also makes Pump() drop a release that still arrives later.
    mouseDown_ = false;
    fingerDown_ = false;
    input.ReleaseAllKeys();
}

void SdlInput::SyncTextInput(const InputSystem& input) {
    const bool wanted = input.WantsTextInput();
    // SDL starts with text input on for desktop windows; it is on only while a field is focused.
    if (!textInputKnown_ || wanted != textInputOn_) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        textInputKnown_ = true;
        textInputOn_ = wanted;
        // Forgetting the area makes the next focused field send its rectangle again, even if it is
        // in the same place.
        textInputArea_.reset();
    }
    if (!wanted) return;
    const std::optional<Rect> area = input.TextInputArea();
    // SDL is told only when the area has changed, not on every pump.
    if (!area || area == textInputArea_) return;
    textInputArea_ = area;
    // The area is in pixels but SDL expects window points, so this reverses the mouse conversion:
    // x = 300 at 2 pixels per point gives 150, and 101 gives 50.5, rounded to 51.
    const float perPoint =
        input.GetInterface() ? Display::Of(*input.GetInterface()).PixelsPerPoint() : 1.0f;
    SDL_Rect rect{static_cast<int>(std::lround(area->x / perPoint)),
                  static_cast<int>(std::lround(area->y / perPoint)),
                  static_cast<int>(std::lround(area->width / perPoint)),
                  static_cast<int>(std::lround(area->height / perPoint))};
    SDL_SetTextInputRect(&rect);
}

}  // namespace tells
