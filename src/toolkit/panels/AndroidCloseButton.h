#pragma once
// Maps the device's back key onto a close button: the session presses the first active one
// (a popup's or a panel's close button) before the key reaches the menu or the screen.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "toolkit/panels/BackKeyCloser.h"

namespace tells {

class Button;

class AndroidCloseButton : public Component, public BackKeyCloser {
public:
    /// The button on its own element, looked up when created.
    Handle<Button> button;

    /// Acts as a tap on the button: its click listeners run, unless it is not interactable.
    void Close() override;

protected:
    void Awake() override;
};

}  // namespace tells
