#pragma once
// A tap button: a click (pointer down and up on it) raises `onClick` while the button is
// interactable. While the pointer is held on it, it shows a press: its element's scale is
// multiplied by `pressedScale` and its target graphic's colour by `pressedTint` (1 and white
// for a button with no visual change). The press look is undone when the pointer comes up or
// the button is disabled, unless something else changed the scale or colour meanwhile.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"
#include "engine/Vec2.h"
#include "engine/input/ClickEvent.h"

namespace tells {

class Graphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    ClickEvent onClick;
    float pressedScale = 0.95f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    /// The graphic tinted by a press; the first graphic on the button's element when not set.
    Handle<Graphic> targetGraphic;

    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowPress();
    void EndPress();

    bool pressed_ = false;
    Vec2 restScale_;
    Vec2 pressedScaleValue_;
    Color restColor_;
    Color pressedColor_;
    Handle<Graphic> tinted_;
};

}  // namespace tells
