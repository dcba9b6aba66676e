#pragma once
// A question over the screen before something that cannot be undone ("Delete Kites?"): a dark
// backdrop that catches every tap, a card with a title and a line of text, and two buttons,
// the safe answer first. Ask() shows it and binds the answers; either answer hides it again,
// and the backdrop or the back key keeps things as they are.
//
// The parts are set when the interface is assembled: "Title", "Body", "KeepButton" and
// "ConfirmButton" (each button's label is a TextSetter on a child).

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/input/Button.h"

namespace tells {

class TextSetter;

class ConfirmPanel : public Component {
public:
    Handle<TextSetter> title;
    Handle<TextSetter> body;
    Handle<Button> keepButton;
    Handle<TextSetter> keepLabel;
    Handle<Button> confirmButton;
    Handle<TextSetter> confirmLabel;

    /// Shows the question: `titleText` and `bodyText` as they are (already localized), the
    /// buttons' labels by key; `onConfirm` runs after the panel hides.
    void Ask(const std::string& titleText, const std::string& bodyText, const std::string& keepKey,
             const std::string& confirmKey, std::function<void()> onConfirm);
    /// Hides the panel without an answer.
    void Dismiss();
    bool IsShown() const;
};

}  // namespace tells
