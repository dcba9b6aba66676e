/*
 * Keeps one question and its action from Ask() until an answer. `showing_` guards both answers,
 * and Hide() undoes what Ask() set up: the card goes out and input is released. A card or overlay
 * that is not there is skipped without losing the question.
 */
#include "ui/ConfirmPopup.h"

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "text/TextSetter.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

void SetKey(const Handle<TextSetter>& setter, const std::string& key) {
    if (TextSetter* s = setter.Get()) s->SetKey(key, false);
}

}  // namespace

ConfirmPopup* ConfirmPopup::Find() {
    AppContext* context = AppContext::CurrentOrNull();
    return context ? context->Ui().FindObjectOfType<ConfirmPopup>(true) : nullptr;
}

void ConfirmPopup::Ask(const std::string& titleKey, const std::string& bodyKey,
                       const std::string& yesKey, const std::string& noKey,
                       std::function<void()> onYes) {
    SetKey(titleText, titleKey);
    SetKey(bodyText, bodyKey);
    SetKey(yesText, yesKey);
    SetKey(noText, noKey);
    // Replaces the action of a question still open, which then never runs.
    onYes_ = std::move(onYes);
    showing_ = true;
    if (Transition* move = card.Get()) {
        move->GetElement().SetActive(true);
        move->In();
    }
    if (GlobalUI* overlay = GlobalUI::Instance()) overlay->SetInputBlocked(true);
}

void ConfirmPopup::Yes() {
    // A second tap while the card is leaving finds no open question and does nothing.
    if (!showing_) return;
    // Taken first: the action may ask again.
    std::function<void()> action = std::move(onYes_);
    // A moved-from function may still hold something, so it is emptied outright.
    onYes_ = nullptr;
    // Hiding comes before the action: done afterwards, it would close a question the action has
    // just asked and unblock the input.
    Hide();
    if (action) action();
}

void ConfirmPopup::No() {
    if (!showing_) return;
    onYes_ = nullptr;
    Hide();
}

void ConfirmPopup::Hide() {
    showing_ = false;
    if (Transition* move = card.Get()) move->Out();
    if (GlobalUI* overlay = GlobalUI::Instance()) overlay->SetInputBlocked(false);
}

}  // namespace tells
