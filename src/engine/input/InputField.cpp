/*
 * Keeps a field's committed text, its IME composition, two labels and a caret in step. Input
 * arrives through the On... methods, which change the text model or the composition and copy the
 * result to the labels; a real change of text then raises onValueChanged. Focus is held by the
 * InputSystem: the field asks for it or gives it up there and hears back through OnFocusGained and
 * OnFocusLost. Blinking needs no stored on/off state, as both the drawing and the next frame
 * request are worked out from the time since blinkStart_.
 */
#include "engine/input/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Layout.h"

namespace tells {

void InputField::SetText(std::string_view text) {
    // The limits are public fields that can change at any time, so the model gets them just before
    // text goes in.
    ApplyLimits();
    if (text_.Set(text)) Changed();
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    ApplyLimits();
    text_.Set(text);
    RefreshLabels();
}

bool InputField::IsFocused() const {
    const InputSystem* input = GetInterface() ? InputSystem::Find(*GetInterface()) : nullptr;
    return input && input->FocusedField() == this;
}

void InputField::ActivateInputField() {
    if (Interface* ui = GetInterface(); ui && interactable) InputSystem::Of(*ui).Focus(*this);
}

void InputField::DeactivateInputField() {
    if (IsFocused()) InputSystem::Of(*GetInterface()).EndEdit();
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
    if (!interactable) return;
    composition_.clear();
    ApplyLimits();
    bool refused = false;
    if (text_.Insert(typed, &refused)) {
        Changed();
    } else {
        // Nothing was added, but the composition was just cleared, so the label must drop it and
        // the placeholder may have to return.
        RefreshLabels();
    }
    blinkStart_ = Now();
    if (refused) onRefused.Raise();
}

void InputField::OnTextComposition(std::string_view composition) {
    composition_ = EditableText::Clean(composition);
    RefreshLabels();
    blinkStart_ = Now();
}

void InputField::OnEditKey(Key key) {
    switch (key) {
        case Key::Backspace:
            // While composing, the IME handles its own backspace.
            if (composition_.empty() && interactable && text_.Backspace()) Changed();
            blinkStart_ = Now();
            break;
        case Key::Enter:
            if (IsFocused()) {
                // Ending the edit first puts onEndEdit before onSubmit; Text() is read again
                // afterwards, so onSubmit carries what an onEndEdit handler may have set.
                DeactivateInputField();
                onSubmit.Raise(Text());
            }
            break;
        case Key::Back:
            DeactivateInputField();
            break;
        default:
            break;  // a space arrives as typed text
    }
}

void InputField::OnFocusGained() {
    blinkStart_ = Now();
    RefreshLabels();
}

void InputField::OnFocusLost(bool endEdit) {
    composition_.clear();
    RefreshLabels();
    if (endEdit) onEndEdit.Raise(Text());
}

void InputField::Update() {
    Interface* ui = GetInterface();
    if (!ui || !IsFocused() || caretBlinkRate <= 0) return;
    const double half = 0.5 / caretBlinkRate;
    const double since = Now() - blinkStart_;
    // The next multiple of half a blink after blinkStart_. At 0.85 blinks per second half is about
    // 0.588 s, so 1.0 s after the start floor gives 1 and the frame is asked for at 1.176 s.
    ui->Frames().RequestFrameAt(blinkStart_ + (std::floor(since / half) + 1) * half);
}

bool InputField::CaretVisible() const {
    if (!IsFocused()) return false;
    if (caretBlinkRate <= 0) return true;
    // On for the first half of each blink, starting on at every edit.
    const double period = 1.0 / caretBlinkRate;
    return std::fmod(Now() - blinkStart_, period) < period * 0.5;
}

void InputField::Draw(const DrawContext& context) {
    const TextLabel* label = textComponent.Get();
    if (!label || !CaretVisible() || !label->IsActiveAndEnabled()) return;
    const Element& labelElement = label->GetElement();
    const Rect box = Layout::LocalRect(labelElement);
    const bool empty = label->text.empty();
    const Vec2 textSize = empty ? Vec2{0, 0} : label->RenderedTextSize();
    const float fontSize =
        label->RenderedFontSize() > 0 ? label->RenderedFontSize() : label->fontSize;
    const float height = fontSize * 1.15f;

    // After the last character on a one-line label, wherever its alignment put the text.
    const float h = AlignmentFraction(label->horizontalAlignment);
    // The text's left edge plus its width. With box.x 0, width 300, text 100 wide and a fraction
    // of 0.5 this is 100 + 100 = 200; an empty label puts the caret at 150.
    const float x = box.x + (box.width - textSize.x) * h + textSize.x;
    const float v = AlignmentFraction(label->verticalAlignment);
    // An empty label has no text height, so the caret's own height stands in for the line.
    const float lineHeight = std::max(textSize.y, height);
    const float centreY = box.y + (box.height - lineHeight) * v + lineHeight * 0.5f;

    Shape caret;
    caret.toScreen = Layout::CanvasToScreenMap(labelElement) * Layout::LocalToCanvas(labelElement);
    caret.rect = {x, centreY - height * 0.5f, caretWidth, height};
    const Color c = WithAlpha(Multiply(caretColor, color), context.alpha);
    for (Color& corner : caret.colors) corner = c;
    context.renderer.DrawShape(caret);
}

void InputField::OnEnable() {
    RefreshLabels();
}

void InputField::OnDisable() {
    // Find makes no input system just to drop a focus, and DropFocus ignores a field that is not
    // the focused one, so OnDestroy can repeat this.
    if (InputSystem* input = GetInterface() ? InputSystem::Find(*GetInterface()) : nullptr)
        input->DropFocus(*this);
}

void InputField::OnDestroy() {
    OnDisable();
}

void InputField::Changed() {
    // Labels come first, so a handler of onValueChanged already finds them matching the text.
    RefreshLabels();
    onValueChanged.Raise(Text());
}

void InputField::ApplyLimits() {
    text_.SetLimit(characterLimit);
    text_.SetByteLimit(byteLimit);
}

void InputField::RefreshLabels() {
    if (TextLabel* label = textComponent.Get()) label->text = Text() + composition_;
    if (TextLabel* hint = placeholder.Get())
        hint->SetEnabled(Text().empty() && composition_.empty());
}

double InputField::Now() const {
    Interface* ui = GetInterface();
    return ui ? ui->GetClock().UnscaledTime() : 0.0;
}

}  // namespace tells
