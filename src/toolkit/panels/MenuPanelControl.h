#pragma once
// What the session needs of the slide-out menu panel: whether it is open, and opening and
// closing it (the back key closes an open menu; the how-to button opens it). The menu panel
// implements it; the session works without one.

namespace tells {

class MenuPanelControl {
public:
    virtual ~MenuPanelControl() = default;
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace tells
