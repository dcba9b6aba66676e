#pragma once
// The keys the game reads. The platform maps its own key codes onto these (escape and the
// Android back button both become Key::Back).

namespace tells {

enum class Key {
    Back,
    Enter,
    Space,
    Tab,
    LeftShift,
    Backspace,
    // Developer keys (a --dev run only): Control with D opens the developer menu, F12 saves a
    // screenshot. Either Control key counts.
    Control,
    D,
    F12,
};

inline constexpr int kKeyCount = 9;

}  // namespace tells
