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
};

inline constexpr int kKeyCount = 6;

}  // namespace tells
