#pragma once
// Press feedback: while the pointer is down on its element, the target (its own element unless
// set) is nudged by `offset`, as if the button were pressed into the screen. A second press
// without a release moves nothing more; the release takes the offset away again.
//
// The game does not place it: buttons show their press with Button's own scale and tint. Kept with
// its tests; mend it only once a template uses it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"
#include "engine/Vec2.h"

namespace tells {

class Element;

class ButtonAnim : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    /// The element moved; its own element when not set.
    Handle<Element> target;
    /// In the target's local units.
    Vec2 offset{0, 0};
    bool isDown = false;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Start() override;

private:
    Element* Target();
};

}  // namespace tells
