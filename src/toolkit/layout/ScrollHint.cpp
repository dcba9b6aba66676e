/*
 * Switches a sign on and off by how far the ScrollView beside it has scrolled. ScrollOn only moves
 * the list; LateUpdate then compares the new offset with the end and sets the sign.
 */
#include "toolkit/layout/ScrollHint.h"

#include "engine/Element.h"
#include "engine/layout/Layout.h"
#include "toolkit/layout/ScrollView.h"

namespace tells {
namespace {
/// Canvas units of list left below the window that still count as the end.
constexpr float kEndSlack = 1;
}  // namespace

void ScrollHint::Awake() {
    if (ScrollView* view = GetElement().GetComponent<ScrollView>())
        scrollView = view->GetHandle<ScrollView>();
}

bool ScrollHint::MoreBelow() const {
    const ScrollView* view = scrollView.Get();
    // With a MaxOffset of 300 the sign is hidden from 299 on. Without a view nothing counts as
    // below.
    return view && view->ScrollOffset() < view->MaxOffset() - kEndSlack;
}

void ScrollHint::ScrollOn() {
    // ScrollTo clamps the target: in a window 500 high the step is 400, but from 100 with a
    // MaxOffset of 300 the list stops at 300.
    if (ScrollView* view = scrollView.Get())
        view->ScrollTo(view->ScrollOffset() + step * Layout::WorldRect(GetElement()).height);
}

void ScrollHint::Dismiss() {
    // The flag keeps LateUpdate from showing the sign again while the list can still scroll.
    dismissed = true;
    if (Element* shown = sign.Get()) shown->SetActive(false);
}

void ScrollHint::LateUpdate() {
    Element* shown = sign.Get();
    const bool more = !dismissed && MoreBelow();
    if (shown && shown->ActiveSelf() != more) shown->SetActive(more);
}

}  // namespace tells
