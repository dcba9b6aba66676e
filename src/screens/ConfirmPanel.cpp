/*
 * Shows one question at a time on a reusable panel: each Ask rebinds both buttons, and either
 * button ends in Dismiss, which deactivates the element.
 */
#include "screens/ConfirmPanel.h"

#include "engine/Element.h"
#include "text/TextSetter.h"

namespace tells {

void ConfirmPanel::Ask(const std::string& titleText, const std::string& bodyText,
                       const std::string& keepKey, const std::string& confirmKey,
                       std::function<void()> onConfirm) {
    GetElement().SetActive(true);
    if (TextSetter* t = title.Get()) t->SetKey(titleText, true);
    if (TextSetter* t = body.Get()) t->SetKey(bodyText, true);
    if (TextSetter* t = keepLabel.Get()) t->SetKey(keepKey, false);
    if (TextSetter* t = confirmLabel.Get()) t->SetKey(confirmKey, false);
    if (Button* keep = keepButton.Get()) {
        // The listeners of the question before go first; otherwise one tap would also run that
        // question's answer.
        keep->onClick.RemoveAllListeners();
        keep->onClick.AddListener(*this, [this] { Dismiss(); });
    }
    if (Button* confirm = confirmButton.Get()) {
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener(*this, [this, onConfirm = std::move(onConfirm)] {
            // A copy: the answer may ask again, which replaces this listener.
            const std::function<void()> answer = onConfirm;
            // Hidden before the answer runs: an answer that calls Ask shows the panel again, and
            // hiding afterwards would take the new question off the screen.
            Dismiss();
            if (answer) answer();
        });
    }
}

void ConfirmPanel::Dismiss() {
    GetElement().SetActive(false);
}

bool ConfirmPanel::IsShown() const {
    return GetElement().ActiveInHierarchy();
}

}  // namespace tells
