#pragma once
// The full description of a tween: what it moves, to where, how fast, with which curve, after
// which delay and what it calls at the end. The Tween functions fill one in for the common
// cases; Tween::Start takes one as it stands.

#include <functional>

#include "engine/Vec2.h"
#include "engine/motion/Easing.h"

namespace tells {

/// What a tween moves.
enum class TweenProperty { AnchoredPosition, LocalScale, Custom };

/// Everything about one tween; the Tween functions fill it in for the common cases.
struct TweenSettings {
    TweenProperty property = TweenProperty::AnchoredPosition;
    Vec2 goal{};
    /// The duration in seconds, or the speed in units per second when `speedBased`.
    float seconds = 0;
    bool speedBased = false;
    Ease ease = Ease::Default();
    /// Seconds to wait before moving.
    float delay = 0;
    /// Runs once when the goal is reached; never after Cancel or once the element is destroyed.
    std::function<void()> done{};
    /// For TweenProperty::Custom: read the value once at the start, write it every step.
    std::function<Vec2()> get{};
    std::function<void(Vec2)> set{};
};

}  // namespace tells
