/*
 * Select() only sets the language on Loco; the icon follows through UpdateIcon(), run in Awake()
 * and on each OnLanguageChanged, and is hidden when there is no Loco.
 */
#include "text/LanguageButton.h"

#include "content/Loco.h"

namespace tells {

void LanguageButton::Awake() {
    UpdateIcon();
    if (Loco* loco = Loco::Instance()) Listen(loco->OnLanguageChanged, [this] { UpdateIcon(); });
}

void LanguageButton::Select() {
    if (Loco* loco = Loco::Instance()) loco->SetLanguage(languageKey);
}

void LanguageButton::UpdateIcon() {
    Element* icon = selectedIcon.Get();
    if (!icon) return;
    const Loco* loco = Loco::Instance();
    icon->SetActive(loco && loco->CurrentLanguageKey() == languageKey);
}

}  // namespace tells
