#pragma once
// The control by which the player picks a language: one per language, its icon shown only
// while its language is current. The interface assembly wires the button's click to Select().

#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Handle.h"

namespace tells {

class LanguageButton : public Component {
public:
    /// The language this button selects.
    std::string languageKey;
    /// Shown only while `languageKey` is the current language.
    Handle<Element> selectedIcon;

    /// Makes this button's language current.
    void Select();
    /// Shows `selectedIcon` exactly when this button's language is current.
    void UpdateIcon();

protected:
    void Awake() override;
};

}  // namespace tells
