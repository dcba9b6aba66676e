/*
 * Passes a tap on to the active screen and keeps the button's fill collapsed along one axis.
 * Start-up collapses the fill, connects the tap and, if a question registry exists, subscribes to
 * its category changes. Each change swaps the fill for a new copy, which is then collapsed in
 * turn.
 */
#include "core/ContinueButton.h"

#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/input/Button.h"

namespace tells {
namespace {

constexpr float kCollapsed = 0.01f;

}  // namespace

void ContinueButton::Awake() {
    Reset();

    Button* button = GetElement().GetComponent<Button>();
    if (!button) button = &GetElement().AddComponent<Button>();
    button->pressedScale = 1;
    button->pressedTint = Color{1, 1, 1, 1};
    button->onClick.AddListener(*this, [this] { ContinueStep(); });

    // The registry is made at start-up, before any screen; a button alone (in a tool or a
    // test) does not bring one up.
    if (Interface* ui = GetInterface()) {
        if (auto* registry = ui->FindObjectOfType<QuestionMaster>(true)) {
            Listen(registry->OnPostCategoryChanged, [this] { RenewMask(); });
        }
    }
}

void ContinueButton::ContinueStep() {
    if (dontContinue) return;
    if (GameManager* session = GameManager::Instance()) session->Continue();
}

void ContinueButton::Reset() {
    Element* element = mask.Get();
    if (!element) return;
    Vec2& size = element->Rect().sizeDelta;
    if (isHorizontal) {
        size.x = kCollapsed;
    } else {
        size.y = kCollapsed;
    }
}

void ContinueButton::RenewMask() {
    Element* old = mask.Get();
    // Without a live mask, a template or a parent the swap is skipped, and only the collapse below
    // remains.
    if (old && maskTemplate && old->Parent()) {
        Element& parent = *old->Parent();
        const int index = old->SiblingIndex();
        Element& fresh = maskTemplate->Instantiate(parent);
        fresh.SetSiblingIndex(index);
        old->Destroy();
        // The handle must point to the copy before the reset, which would otherwise collapse the
        // destroyed mask and leave the new one at its template size.
        mask = fresh.GetHandle();
    }
    Reset();
}

}  // namespace tells
