#pragma once
// The small steps screens take with the transitions they hold by handle: send one or a list
// out (and learn how long that takes), bring a list in, bring one in after a delay that ends
// with its screen, and bring back the continue button and find the text that carries its words.

#include <vector>

#include "engine/Handle.h"

namespace tells {

class Component;
class Element;
class TextSetter;
class Transition;

namespace TransitionSteps {

/// Sends `transition` out; the seconds its going takes (0 when it is gone).
float OutOf(const Handle<Transition>& transition);
/// Sends every transition out; the seconds the longest going takes.
float OutAll(const std::vector<Handle<Transition>>& transitions);
void InAll(const std::vector<Handle<Transition>>& transitions);
/// Brings `transition` in after `delay` seconds, unless `owner` has gone by then.
void InAfter(const Component& owner, const Handle<Transition>& transition, float delay);
/// The text on the continue button, or on `prompt` when the button shows none of its own (a
/// shared button); null when neither has one.
TextSetter* ContinueText(const Handle<Element>& button, const Handle<Transition>& prompt);
/// Brings the continue button back ready for a new press, and `prompt` with it.
void BringBackContinue(const Handle<Element>& button, const Handle<Transition>& buttonIn,
                       const Handle<Transition>& prompt);
/// Makes `button` take taps or not, but only the screen's own copy: a shared button found
/// elsewhere must never be left dead.
void SetOwnButtonInteractable(const Element& screen, const Handle<Element>& button,
                              bool interactable);

}  // namespace TransitionSteps
}  // namespace tells
