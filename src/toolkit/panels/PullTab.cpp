/*
 * Separates deciding from moving: presses, releases, Open and Close set the state, and Update
 * moves the sheet towards it frame by frame. Start records the two end positions and connects the
 * backdrop's click to Close. Update also derives the backdrop's opacity and the arrival events
 * from where the sheet really is, so they hold for drags and glides alike.
 */
#include "toolkit/panels/PullTab.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Image.h"
#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/motion/SmoothDamp.h"

namespace tells {

void PullTab::Start() {
    CalculatePositions();
    if (Button* backdrop = closer.Get()) {
        if (Image* found = backdrop->GetElement().GetComponent<Image>())
            closerImage = found->GetHandle<Image>();
        backdrop->onClick.AddListener(*this, [this] { Close(); });
    }
}

void PullTab::CalculatePositions() {
    Element* sheet = target.Get();
    if (!sheet) return;
    // Call this only while the sheet rests closed; on an open sheet it would take the open place
    // as the closed one. A sheet at y 0, 280 high with padding 20, opens at -300.
    closedPosition = sheet->Rect().anchoredPosition.y;
    openPosition = closedPosition - (Layout::Size(*sheet).y + padding);
}

double PullTab::Now() const {
    return GetInterface() ? GetInterface()->GetClock().Time() : 0.0;
}

float PullTab::ScreenY(const PointerEvent& event) const {
    Interface* ui = GetInterface();
    const float height = ui ? static_cast<float>(Display::Of(*ui).Height()) : 0.0f;
    // Flips y to run upwards, as PointerY does, so press, drag and release positions can be
    // compared.
    return height - event.screenPosition.y;
}

float PullTab::PointerY() const {
    Interface* ui = GetInterface();
    if (!ui) return 0;
    return static_cast<float>(Display::Of(*ui).Height()) - InputSystem::Of(*ui).PointerPosition().y;
}

void PullTab::OnPointerDown(const PointerEvent& event) {
    Element* sheet = target.Get();
    // A second press while one is held is ignored, which keeps the grab values of the first.
    if (pointerDown || !sheet) return;
    grabPosition = ScreenY(event);
    startPosition = sheet->Rect().anchoredPosition.y;
    pointerDownTime = Now();
    pointerDown = true;
    sheet->SetAsLastSibling();
    OpenCloser();
}

void PullTab::OpenCloser() {
    Button* backdrop = closer.Get();
    Element* sheet = target.Get();
    if (!backdrop) return;
    if (Image* image = closerImage.Get()) image->raycastTarget = true;
    if (!sheet) return;
    Element& backdropElement = backdrop->GetElement();
    // Both callers make the sheet the last sibling just before, so this index is the topmost one
    // and the backdrop goes right beneath it.
    const int sheetIndex = sheet->SiblingIndex();
    if (sheetIndex > 0) {
        backdropElement.SetSiblingIndex(sheetIndex - 1);
    } else {
        backdropElement.SetSiblingIndex(0);
        sheet->SetSiblingIndex(1);
    }
}

void PullTab::OnPointerUp(const PointerEvent& event) {
    if (!pointerDown) return;
    pointerDown = false;
    // A short press toggles the tab whatever distance the pointer moved.
    if (Now() - pointerDownTime <= clickTime) {
        if (isOpen) {
            Close();
        } else {
            Open();
        }
        return;
    }
    const float y = ScreenY(event);
    // With y running upwards, a smaller value means a pull down: grabbed at 900 and released at
    // 700 opens. A long press released at the same height toggles, like a tap.
    if (y < grabPosition) {
        Open();
    } else if (y > grabPosition) {
        Close();
    } else if (isOpen) {
        Close();
    } else {
        Open();
    }
}

void PullTab::Open() {
    // When a drag on an open tab ends open, nothing is left to do: the press already raised the
    // sheet and readied the backdrop.
    if (isOpen) return;
    if (Element* sheet = target.Get()) sheet->SetAsLastSibling();
    OpenCloser();
    isOpen = true;
}

void PullTab::Close() {
    // The backdrop stops catching touches even when the tab was not open: a press that opened
    // it and a drag that ended closed must not leave an invisible backdrop over the interface.
    if (Image* image = closerImage.Get()) image->raycastTarget = false;
    isOpen = false;
}

void PullTab::Update() {
    Element* sheet = target.Get();
    if (!sheet) return;
    const float current = sheet->Rect().anchoredPosition.y;
    float goal;
    if (pointerDown) {
        // Adds the pointer's travel to the sheet's starting place, so the sheet does not jump to
        // the finger: from 0, a move from 900 to 700 gives -200.
        goal = startPosition + (PointerY() - grabPosition);
    } else {
        goal = isOpen ? openPosition : closedPosition;
        // Distance still to go, positive between the ends. With ends at 0 and -300, an opening
        // sheet at -100 has 200 left and is damped; at -296 it has 4 left, and the goal stays the
        // end itself.
        const float remaining = isOpen ? current - openPosition : closedPosition - current;
        if (remaining >= snapThreshold) {
            goal = SmoothDamp(current, goal, velocity, smoothTime, kNoSpeedLimit,
                              GetInterface()->GetClock().DeltaTime());
        }
    }
    // The open end normally has the smaller y, so the bounds are sorted first; std::clamp needs
    // the low one first.
    goal = std::clamp(goal, std::min(openPosition, closedPosition),
                      std::max(openPosition, closedPosition));
    // A resting sheet stops here, so the arrival events below are not raised again on each frame.
    if (goal == current) return;

    RequestFrame();
    sheet->Rect().anchoredPosition.y = goal;
    if (Image* image = closerImage.Get()) {
        // This share is 1 when closed and 0 when open, hence the inversion below: halfway, the
        // default maximum of 0.5 gives opacity 0.25. With no travel the backdrop stays clear.
        const float span = closedPosition - openPosition;
        const float share = span == 0 ? 1.0f : std::clamp((goal - openPosition) / span, 0.0f, 1.0f);
        image->color.a = (1.0f - share) * maxCloserAlpha;
    }
    // Arrival is judged by position, not by isOpen, so a drag that reaches an end raises the event
    // before the release.
    if (goal <= openPosition) {
        OnOpened.Raise();
    } else if (goal >= closedPosition) {
        OnClosed.Raise();
    }
}

}  // namespace tells
