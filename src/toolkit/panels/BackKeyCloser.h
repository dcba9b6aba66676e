#pragma once
// A close button that the device's back key presses: on the back key the session closes the
// first such button whose element is active in the interface, before the key reaches the menu
// or the screen. The interface's close buttons implement it.

namespace tells {

class BackKeyCloser {
public:
    virtual ~BackKeyCloser() = default;
    /// Acts as a tap on the button.
    virtual void Close() = 0;
};

}  // namespace tells
