/*
 * Keeps an open flag and a grab state, which Update turns into movement along one axis. Start
 * sizes the panel and records both end positions; until it has run, Update does nothing. GrabPanel
 * and ReleasePanel bracket a drag, and the release sets the flag through SetOpenState. OnOpened
 * and OnClosed report the decision, before the panel has glided there, while OnPositionChanged
 * reports the actual movement.
 */
#include "toolkit/panels/SlidePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/motion/SmoothDamp.h"

namespace tells {

void SlidePanel::Start() {
    if (Canvas* found = Layout::CanvasOf(GetElement())) canvas = found->GetHandle<Canvas>();
    rectTransform = &GetElement().Rect();

    if (size > 0) {
        const Vec2 screen = Display::Of(*GetInterface()).Size();
        const Vec2 current = Layout::Size(GetElement());
        // Setting the width through the size delta keeps stretched anchors working too.
        if (IsVertical()) {
            rectTransform->sizeDelta.y += size * screen.y / ScaleFactor() - current.y;
        } else {
            // Screen pixels become canvas units before the difference is added: a size of 0.8 on a
            // 1080 pixel wide screen at scale 2 asks for 432, so a panel 400 wide grows by 32.
            rectTransform->sizeDelta.x += size * screen.x / ScaleFactor() - current.x;
        }
    }

    // Measured again after the resize, because the travel equals the panel's extent.
    const Vec2 extent = Layout::Size(GetElement());
    const float e = IsVertical() ? extent.y : extent.x;
    closedPosition = Position();
    // Up and Right open towards larger values, Left and Down towards smaller ones: a panel 400
    // high, closed at 0, opens at -400 for Down.
    openPosition = IsPositive() ? closedPosition + e : closedPosition - e;
}

float SlidePanel::ScaleFactor() const {
    const Canvas* c = canvas.Get();
    return c ? c->ScaleFactor() : 1.0f;
}

float SlidePanel::Position() const {
    const RectTransform& rect = GetElement().Rect();
    return IsVertical() ? rect.anchoredPosition.y : rect.anchoredPosition.x;
}

void SlidePanel::SetPosition(float position) {
    RectTransform& rect = GetElement().Rect();
    (IsVertical() ? rect.anchoredPosition.y : rect.anchoredPosition.x) = position;
}

float SlidePanel::PointerPosition() const {
    Interface* ui = GetInterface();
    if (!ui) return 0;
    const Vec2 pixel = InputSystem::Of(*ui).PointerPosition();
    // The platform reports y down from the top; the panel's axis runs up like the canvas.
    const float axis =
        IsVertical() ? static_cast<float>(Display::Of(*ui).Height()) - pixel.y : pixel.x;
    // Dividing by the scale keeps the panel level with the finger: 100 pixels at scale 2 are 50
    // canvas units.
    return axis / ScaleFactor();
}

void SlidePanel::GrabPanel() {
    if (isGrabbed) return;
    isGrabbed = true;
    grabPosition = PointerPosition();
    // Remembers the gap between panel and finger so that the grab causes no jump: panel at -300
    // and pointer at 40 give -340, and moving the pointer to 100 puts the panel at -240.
    grabOffset = Position() - grabPosition;
    grabTime = GetInterface() ? GetInterface()->GetClock().Time() : 0.0;
}

void SlidePanel::ReleasePanel() {
    if (!isGrabbed) return;
    // Cleared before SetOpenState is called, since that refuses to act during a grab.
    isGrabbed = false;
    const double now = GetInterface() ? GetInterface()->GetClock().Time() : 0.0;
    if (now - grabTime <= clickTime) {
        SetOpenState(!isOpen);
        return;
    }
    // The comparison flips with the opening direction. For Down, a drag from 500 to 300 opens
    // (false != true); for Right, one from 100 to 300 opens (true != false). If the state stays
    // the same, no event is raised and Update glides the panel back.
    SetOpenState(IsPositive() != (PointerPosition() < grabPosition));
}

void SlidePanel::SetOpenState(bool state) {
    if (isGrabbed || state == isOpen) return;
    isOpen = state;
    if (state) {
        OnOpened.Raise();
    } else {
        OnClosed.Raise();
    }
}

void SlidePanel::Open() {
    if (isGrabbed) return;
    isOpen = true;
    OnOpened.Raise();
}

void SlidePanel::Close() {
    if (isGrabbed) return;
    isOpen = false;
    OnClosed.Raise();
}

void SlidePanel::Update() {
    if (!rectTransform) return;
    const float current = Position();
    float goal;
    if (isGrabbed) {
        goal = PointerPosition() + grabOffset;
    } else {
        goal = isOpen ? openPosition : closedPosition;
        // Once within snapDistance, the goal is the end position itself, so the panel lands on it
        // exactly and the equality test below ends the movement.
        if (std::fabs(goal - current) > snapDistance) {
            goal = SmoothDamp(current, goal, velocity, openTime, kNoSpeedLimit,
                              GetInterface()->GetClock().DeltaTime());
        }
    }
    // Also limits a drag: the panel stops at either end however far the finger goes.
    goal = std::clamp(goal, std::min(closedPosition, openPosition),
                      std::max(closedPosition, openPosition));
    if (goal == current) return;

    RequestFrame();
    SetPosition(goal);
    // The span keeps its sign, so one formula serves both directions: closed at 0 and open at
    // -400, a panel at -100 gives a share of 0.25.
    const float span = openPosition - closedPosition;
    const float share = span == 0 ? 0.0f : std::clamp((goal - closedPosition) / span, 0.0f, 1.0f);
    OnPositionChanged.Raise(share);
}

}  // namespace tells
