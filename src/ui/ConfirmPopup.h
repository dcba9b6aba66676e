#pragma once
// A question the players must answer before something that cannot be undone happens ("Start
// a new game? The scores will be cleared."): a card with a title, a line of text and two
// answers. Ask() fills the texts in, brings the card in and blocks the rest of the interface;
// the yes answer sends the card out and runs the action it was asked with, the no answer (and
// the back key, through the no button's close behaviour) only sends it out. An action runs at
// most once, and a second Ask() while one is showing replaces its question. There is one in
// the global overlay; Find() answers it.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextSetter;
class Transition;

class ConfirmPopup : public Component {
public:
    // --- settings (set when the interface is assembled) ---
    Handle<TextSetter> titleText;
    Handle<TextSetter> bodyText;
    Handle<TextSetter> yesText;
    Handle<TextSetter> noText;
    /// The card's own movement.
    Handle<Transition> card;

    /// Shows the question; `onYes` runs if the players answer yes.
    void Ask(const std::string& titleKey, const std::string& bodyKey, const std::string& yesKey,
             const std::string& noKey, std::function<void()> onYes);
    /// The two answers (bound to the buttons).
    void Yes();
    void No();
    bool IsShowing() const { return showing_; }

    /// The interface's question card, or null when none was assembled.
    static ConfirmPopup* Find();

private:
    void Hide();

    std::function<void()> onYes_;
    bool showing_ = false;
};

}  // namespace tells
