/*
 * Applies and undoes a button's press look and passes clicks on to its listeners. ShowPress saves
 * the resting scale and colour next to the pressed ones it sets, and EndPress, run on pointer up
 * and on disable, compares with those to decide what to restore.
 */
#include "engine/input/Button.h"

#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Graphic.h"

namespace tells {

void Button::Awake() {
    if (!targetGraphic) {
        if (Graphic* graphic = GetElement().GetComponent<Graphic>())
            targetGraphic = graphic->GetHandle<Graphic>();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable) ShowPress();
}

// Does not ask for `interactable`, so a button switched off while held still returns to rest.
void Button::OnPointerUp(const PointerEvent&) {
    EndPress();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnDisable() {
    EndPress();
}

void Button::ShowPress() {
    // A second press would otherwise save the shrunken scale, say 0.95, as the resting one.
    if (pressed_) return;
    pressed_ = true;
    RectTransform& rect = GetElement().Rect();
    restScale_ = rect.localScale;
    pressedScaleValue_ = restScale_ * pressedScale;
    rect.localScale = pressedScaleValue_;
    // Remembered apart from `targetGraphic`, which may be reassigned before the press ends.
    tinted_ = targetGraphic;
    if (Graphic* graphic = tinted_.Get()) {
        restColor_ = graphic->color;
        pressedColor_ = Multiply(restColor_, pressedTint);
        graphic->color = pressedColor_;
    }
}

void Button::EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    // A tween or a style may have taken over the scale or colour during the press: keep theirs.
    RectTransform& rect = GetElement().Rect();
    if (rect.localScale == pressedScaleValue_) rect.localScale = restScale_;
    if (Graphic* graphic = tinted_.Get(); graphic && graphic->color == pressedColor_)
        graphic->color = restColor_;
    tinted_.Reset();
}

}  // namespace tells
