#pragma once
// A one-line text entry: a tap focuses it, the platform's text input (with accents and IME
// composition) types into it, Backspace removes a whole character, and Enter or a tap
// elsewhere ends the edit.
//
// The text shows in `textComponent` (a TextLabel, usually a child), with the composition being
// typed after it; `placeholder` shows instead while both are empty. The field draws its own
// blinking caret after the text while it is focused, and it catches pointers on its whole
// rectangle (it is a Graphic that draws nothing else).
//
// Events: `onValueChanged` with the new text after every change (typing, backspace, SetText);
// `onEndEdit` with the final text when an edit ends by Enter or by a tap elsewhere, then
// `onSubmit` when it was Enter (a form moves on to its next field); `onRefused` when typed text
// could not all be kept (the limit was reached). A field that is deactivated or destroyed while
// focused loses its focus quietly.

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"
#include "engine/Vec2.h"
#include "engine/draw/Graphic.h"
#include "engine/input/EditableText.h"
#include "engine/input/Key.h"

namespace tells {

class TextLabel;

class InputField : public Graphic, public PointerClickHandler {
public:
    InputField() { raycastTarget = true; }

    Handle<TextLabel> textComponent;
    Handle<TextLabel> placeholder;
    /// In characters (see EditableText); 0 for none. Applies to text typed or set from now on.
    int characterLimit = 0;
    /// The most bytes the text may hold; 0 for no cap. Applies like `characterLimit`.
    int byteLimit = 0;
    bool interactable = true;
    Color caretColor{1, 1, 1, 1};
    /// In canvas units.
    float caretWidth = 6;
    /// Full blinks per second (unscaled time); 0 keeps the caret on.
    float caretBlinkRate = 0.85f;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;
    Event<> onRefused;

    const std::string& Text() const { return text_.Text(); }
    /// Characters of the text (see EditableText).
    std::size_t Length() const { return text_.Length(); }
    /// Replaces the text (cut to the limit), then raises onValueChanged if it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// The IME's text still being composed (shown, not yet part of Text()).
    const std::string& Composition() const { return composition_; }

    bool IsFocused() const;
    /// Focuses the field, as a tap on it does.
    void ActivateInputField();
    /// Ends the edit if the field is focused (raises onEndEdit).
    void DeactivateInputField();
    /// Whether the caret is drawn now.
    bool CaretVisible() const;

    void OnPointerClick(const PointerEvent& event) override;
    void Draw(const DrawContext& context) override;

    // --- called by the InputSystem while the field is focused ---
    void OnTextInput(std::string_view typed);
    void OnTextComposition(std::string_view composition);
    void OnEditKey(Key key);
    void OnFocusGained();
    /// `endEdit`: the edit ended (Enter, a tap elsewhere) rather than the field going away.
    void OnFocusLost(bool endEdit);

protected:
    /// While focused, asks for a frame at the caret's next blink.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Changed();
    void ApplyLimits();
    void RefreshLabels();
    double Now() const;

    EditableText text_;
    std::string composition_;
    double blinkStart_ = 0;
};

}  // namespace tells
