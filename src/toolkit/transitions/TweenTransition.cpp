/*
 * Works out target positions in Init() and then moves the element between them with one tween at a
 * time. In() and Out() check `isIn` and any waiting start, measure the time, and call StartIn() or
 * StartOut() at once or through a TimeTools delay. Those two replace the tween, flip `isIn` and
 * leave the sound to the base class. `pending` has a meaning only while `delayRoutine` runs. Until
 * Init() has set the rectangle, In(), Out() and ForceIn() do nothing.
 */
#include "toolkit/transitions/TweenTransition.h"

#include "engine/Element.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "toolkit/TimeTools.h"

namespace tells {

// The canvas is looked up first because the off-screen positions depend on it, and the laid-out x
// is stored before the element is moved away from it.
void TweenTransition::Init() {
    rectTransform = &GetElement().Rect();
    Canvas* found = GetElement().GetComponentInParent<Canvas>();
    canvas = found ? found->GetHandle<Canvas>() : Handle<Canvas>();

    RectTransform& rect = *rectTransform;
    if (slideIn != SlideType::None) {
        slideInPosition = rect.anchoredPosition.x;
        if (moveToStart) {
            rect.anchoredPosition.x = GetOffscreenPosision(slideIn);
            isIn = false;
        }
    } else if (moveToStart) {
        rect.anchoredPosition = relative ? rect.anchoredPosition + startPosition : startPosition;
    }
    // Offsets count from where the element stands now, after any move to the start. Laid out at y
    // 100 with a start offset of -300 and an in offset of 300, it is put at -200 and its in
    // position is 100 again. An element that is already in and was not moved takes its present
    // place as the in position.
    if (relative) {
        const Vec2 base =
            (!moveToStart && isIn) ? rect.anchoredPosition : rect.anchoredPosition + inPosition;
        relativeInPosition = base;
        relativeOutPosition = base + outPosition;
    }
    if (slideOut != SlideType::None) slideOutPosition = GetOffscreenPosision(slideOut);
    if (disableWhileOut && !isIn) SetShown(false);
}

// The pivot decides how much of the width lies on each side of the position. With a 1080 wide
// screen, scale 1, width 200, pivot 0.5 and padding 20, right gives 540 + 100 + 20 = 660 and left
// gives -660; with pivot 0 they are 560 and -760.
float TweenTransition::GetOffscreenPosision(SlideType side) const {
    const Element& element = GetElement();
    const float width = overrideWitdh > 0 ? overrideWitdh : Layout::Size(element).x;
    const float pivot = element.Rect().pivot.x;

    float scale = 1;
    float screenWidth = 1080;
    if (const Canvas* c = canvas.Get()) {
        scale = c->ScaleFactor();
        screenWidth = c->ScreenSize().x;
    } else if (Interface* ui = GetInterface()) {
        screenWidth = static_cast<float>(Display::Of(*ui).Width());
    }
    // Screen pixels become canvas units here: 1080 pixels at scale 2 leave a half width of 270.
    const float half = screenWidth / scale * 0.5f;

    if (side == SlideType::Right) return half + (width * pivot + slidePadding);
    return -half - (width - width * pivot) - slidePadding;
}

// A slide takes precedence over the set positions and keeps the current y, so it moves only
// sideways.
Vec2 TweenTransition::InTarget() const {
    if (slideIn != SlideType::None)
        return {slideInPosition, GetElement().Rect().anchoredPosition.y};
    return relative ? relativeInPosition : inPosition;
}

Vec2 TweenTransition::OutTarget() const {
    if (slideOut != SlideType::None)
        return {slideOutPosition, GetElement().Rect().anchoredPosition.y};
    return relative ? relativeOutPosition : outPosition;
}

float TweenTransition::ExpectedTime(float setting, Vec2 target) const {
    // A speed of 0 or less is answered as it is, which also keeps it out of the division.
    // Otherwise 300 units at speed 600 take 0.5 seconds.
    if (!speedBased || setting <= 0) return setting;
    // Measured to where the movement really goes (a slide's side, a relative offset's end).
    return (target - GetElement().Rect().anchoredPosition).Length() / setting;
}

float TweenTransition::InTime() const {
    return ExpectedTime(inTime, InTarget());
}

float TweenTransition::OutTime() const {
    return ExpectedTime(outTime, OutTarget());
}

float TweenTransition::In() {
    if (!rectTransform) return 0;
    // A movement waiting for its delay counts as under way: asking again must not restart the
    // wait, and asking for the other way calls the waiting one off.
    if (delayRoutine.Running()) {
        if (pending == Pending::In) return 0;
        // The waiting out-movement never began, so the element is still in and there is nothing to
        // move back.
        if (pending == Pending::Out) {
            delayRoutine.Stop();
            pending = Pending::None;
            return 0;
        }
    }
    if (isIn) return 0;
    delayRoutine.Stop();
    const float time = InTime();
    // The answer covers the wait as well: a delay of 0.5 and a movement of 0.3 give 0.8 seconds.
    // Without TimeTools the delay is skipped and the movement starts at once.
    if (inDelay > 0) {
        if (TimeTools* tools = TimeTools::Instance()) {
            // Tied to this component: a transition destroyed meanwhile never starts.
            delayRoutine = tools->DoAfter(
                *this, [this] { StartIn(); }, inDelay);
            pending = Pending::In;
            return inDelay + time;
        }
    }
    StartIn();
    return time;
}

float TweenTransition::Out() {
    if (!rectTransform) return 0;
    if (delayRoutine.Running()) {
        if (pending == Pending::Out) return 0;
        if (pending == Pending::In) {
            delayRoutine.Stop();
            pending = Pending::None;
            return 0;
        }
    }
    if (!isIn) return 0;
    delayRoutine.Stop();
    const float time = OutTime();
    if (outDelay > 0) {
        if (TimeTools* tools = TimeTools::Instance()) {
            delayRoutine = tools->DoAfter(
                *this, [this] { StartOut(); }, outDelay);
            pending = Pending::Out;
            return outDelay + time;
        }
    }
    StartOut();
    return time;
}

// The old tween is cancelled before the new one starts, which also drops a hide that an unfinished
// out-movement still had to do.
void TweenTransition::StartIn() {
    pending = Pending::None;
    if (disableWhileOut) SetShown(true);
    tweener.Cancel();
    const Vec2 target = InTarget();
    const Ease ease = bounceIn ? Ease::OutElastic(overshoot) : Ease::Default();
    Element& element = GetElement();
    tweener = speedBased ? Tween::MoveAnchoredAtSpeed(element, target, inTime, ease)
                         : Tween::MoveAnchored(element, target, inTime, ease);
    // Set at the start, so an Out() during the movement is accepted and turns the element round.
    isIn = true;
    Transition::In();
}

void TweenTransition::StartOut() {
    pending = Pending::None;
    tweener.Cancel();
    const Vec2 target = OutTarget();
    const Ease ease = easeOut ? Ease::InBack(Easing::kBackOvershoot) : Ease::Default();
    // The tween belongs to this element, so its completion can never outlive this component.
    Tween::Done done;
    // Hiding waits for the end of the tween, so the element stays visible on its way out and
    // remains shown if the movement is cancelled.
    if (disableWhileOut) done = [this] { SetShown(false); };
    Element& element = GetElement();
    tweener = speedBased
                  ? Tween::MoveAnchoredAtSpeed(element, target, outTime, ease, std::move(done))
                  : Tween::MoveAnchored(element, target, outTime, ease, std::move(done));
    isIn = false;
    Transition::Out();
}

// Only the tween ends: a start still waiting for its delay is left alone, and `isIn` keeps the
// value the movement gave it.
void TweenTransition::Stop() {
    tweener.Cancel();
}

void TweenTransition::ForceIn() {
    if (!rectTransform) return;
    // A waiting start or running tween would otherwise move the element after it has been placed.
    delayRoutine.Stop();
    pending = Pending::None;
    tweener.Cancel();
    RectTransform& rect = *rectTransform;
    rect.anchoredPosition = relative ? rect.anchoredPosition + inPosition : inPosition;
    isIn = true;
    if (disableWhileOut) SetShown(true);
}

void TweenTransition::Update() {
    if (!toggleState) return;
    // Cleared before acting, so one request sends the element only once.
    toggleState = false;
    if (isIn) {
        Out();
    } else {
        In();
    }
}

void TweenTransition::SetShown(bool shown) {
    Element& element = GetElement();
    if (element.ActiveSelf() != shown) element.SetActive(shown);
}

}  // namespace tells
