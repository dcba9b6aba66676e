#pragma once
// Starting tweens: move an element's anchored position, its scale or any 2D value from where it
// is to a goal, over a time or at a speed, with an easing curve, a delay and a callback.
//
//     TweenHandle slide = Tween::MoveAnchored(card, {0, 120}, 0.35f, Ease::OutElastic(0.5f),
//                                             [this] { OnCardIn(); });
//     slide.Cancel();   // stops where it is; OnCardIn never runs
//
// The tween belongs to the element it is started on (its Tweener), so it can never outlive it.
// A callback that touches another element should hold a Handle to it.

#include <functional>

#include "engine/Vec2.h"
#include "engine/motion/Easing.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/Tweener.h"

namespace tells {

class Element;

namespace Tween {

using Done = std::function<void()>;

/// Moves the anchored position to `goal` in `seconds`.
TweenHandle MoveAnchored(Element& element, Vec2 goal, float seconds, Ease ease = Ease::Default(),
                         Done done = {}, float delay = 0);
/// Moves the anchored position to `goal` at `speed` units per second (the time follows from
/// the distance when the movement starts).
TweenHandle MoveAnchoredAtSpeed(Element& element, Vec2 goal, float speed,
                                Ease ease = Ease::Default(), Done done = {}, float delay = 0);
/// Scales the element to `goal` in `seconds`.
TweenHandle Scale(Element& element, Vec2 goal, float seconds, Ease ease = Ease::Default(),
                  Done done = {}, float delay = 0);
/// Moves any 2D value, read once through `get` when it starts and written through `set` on
/// every step. The tween belongs to `owner` and dies with it.
TweenHandle Value(Element& owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                  Vec2 goal, float seconds, Ease ease = Ease::Default(), Done done = {},
                  float delay = 0);
/// Any tween, fully described.
TweenHandle Start(Element& owner, TweenSettings settings);

/// Cancels every tween of the element (no callbacks run).
void CancelAll(Element& element);
/// Whether the element has a tween that waits or moves.
bool IsTweening(const Element& element);

}  // namespace Tween
}  // namespace tells
