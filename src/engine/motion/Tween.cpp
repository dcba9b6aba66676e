/*
 * Packs the arguments of the common tweens into TweenSettings and hands them to the owner's
 * Tweener, which checks, stores and steps them. Start is the one way in for all of them, and it
 * adds a Tweener to an element that has none. CancelAll and IsTweening only look for a Tweener and
 * never add one.
 */
#include "engine/motion/Tween.h"

#include <utility>

#include "engine/Element.h"

namespace tells::Tween {

TweenHandle Start(Element& owner, TweenSettings settings) {
    return Tweener::Of(owner).Start(std::move(settings));
}

TweenHandle MoveAnchored(Element& element, Vec2 goal, float seconds, Ease ease, Done done,
                         float delay) {
    // Designated initializers have to follow the order in which TweenSettings declares its fields,
    // so a new field must be slotted in accordingly.
    return Start(element, {.property = TweenProperty::AnchoredPosition,
                           .goal = goal,
                           .seconds = seconds,
                           .ease = ease,
                           .delay = delay,
                           .done = std::move(done)});
}

TweenHandle MoveAnchoredAtSpeed(Element& element, Vec2 goal, float speed, Ease ease, Done done,
                                float delay) {
    // The seconds field carries the speed here. The Tweener divides the distance by it on the
    // first moving step, after any delay: 300 units at 600 per second take 0.5 s.
    return Start(element, {.property = TweenProperty::AnchoredPosition,
                           .goal = goal,
                           .seconds = speed,
                           .speedBased = true,
                           .ease = ease,
                           .delay = delay,
                           .done = std::move(done)});
}

TweenHandle Scale(Element& element, Vec2 goal, float seconds, Ease ease, Done done, float delay) {
    return Start(element, {.property = TweenProperty::LocalScale,
                           .goal = goal,
                           .seconds = seconds,
                           .ease = ease,
                           .delay = delay,
                           .done = std::move(done)});
}

TweenHandle Value(Element& owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
                  Vec2 goal, float seconds, Ease ease, Done done, float delay) {
    // Both functions must be set, or the Tweener logs an error and returns an inactive handle
    // without ever calling done. Whatever they capture must stay valid until the tween ends, is
    // cancelled or goes down with its owner.
    return Start(owner, {.property = TweenProperty::Custom,
                         .goal = goal,
                         .seconds = seconds,
                         .ease = ease,
                         .delay = delay,
                         .done = std::move(done),
                         .get = std::move(get),
                         .set = std::move(set)});
}

void CancelAll(Element& element) {
    if (auto* tweener = element.GetComponent<Tweener>()) tweener->CancelAll();
}

bool IsTweening(const Element& element) {
    const auto* tweener = element.GetComponent<Tweener>();
    // Cancelled tweens may still sit in the list until the next step, so the count of active ones
    // decides, not the presence of a Tweener.
    return tweener && tweener->ActiveCount() > 0 && !element.IsDestroyingInHierarchy();
}

}  // namespace tells::Tween
