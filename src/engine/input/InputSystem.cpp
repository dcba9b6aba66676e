/*
 * Queues the platform's pointer, key and text events and, once per frame, applies them in arrival
 * order as handler calls, key states and edits of the focused field. A press looks up its click,
 * press and drag targets once; later moves and the release use those stored targets. Targets and
 * focus are kept as handles because a handler may destroy elements while the queue is still being
 * worked through. Key presses and releases are stored as frame numbers, so they expire by
 * themselves when the frame count moves on. When focus is taken from a field, the handle is
 * cleared before the field is told, so its handlers already see it unfocused.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Pointer.h"
#include "engine/input/InputField.h"
#include "engine/input/Raycaster.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"

namespace tells {
namespace {

// The nearest element from `element` up with a live component that is one of the Ts.
template <class... T>
Element* HandlerAbove(Element* element) {
    // The search starts at the element itself, and a disabled handler does not stop it: the next
    // live one further up gets the event.
    for (Element* e = element; e; e = e->Parent()) {
        for (Component* component : e->GetComponents<Component>()) {
            if (component->IsActiveAndEnabled() && (dynamic_cast<T*>(component) || ...)) return e;
        }
    }
    return nullptr;
}

// Calls `method` on every T of `target` that is still live when its turn comes: a handler may
// destroy or deactivate the others.
template <class T>
void Deliver(const Element& target, const PointerEvent& event,
             void (T::*method)(const PointerEvent&)) {
    // The list is taken before any handler runs, so components added or removed by a handler
    // cannot disturb the loop. The raw pointer is used only after its handle has been checked.
    std::vector<std::pair<Handle<Component>, T*>> handlers;
    for (T* handler : target.GetComponents<T>()) {
        if (auto* component = dynamic_cast<Component*>(handler))
            handlers.emplace_back(component->GetHandle(), handler);
    }
    for (auto& [component, handler] : handlers) {
        if (component && component->IsActiveAndEnabled()) (handler->*method)(event);
    }
}

bool UsedByTextEditing(Key key) {
    return key == Key::Enter || key == Key::Space || key == Key::Backspace || key == Key::Back;
}

}  // namespace

InputSystem& InputSystem::Of(Interface& ui) {
    Element& root = ui.Root();
    if (InputSystem* input = root.GetComponent<InputSystem>()) return *input;
    if (ui.TearingDown()) {
        // Nothing new is made while the interface is being torn down.
        static InputSystem detached;
        return detached;
    }
    return root.AddComponent<InputSystem>();
}

InputSystem* InputSystem::Find(Interface& ui) {
    return ui.Root().GetComponent<InputSystem>();
}

InputSystem& InputSystem::Current() {
    return Of(AppContext::Current().Ui());
}

// Input wakes a loop that skips frames; a pointer moving over the window without a press
// changes nothing and lets it rest.
void InputSystem::PointerDown(Vec2 screenPosition) {
    pending_.emplace_back(
        PointerChange{.kind = PointerChange::Kind::Down, .position = screenPosition});
    RequestFrame();
}
void InputSystem::PointerMove(Vec2 screenPosition) {
    // Checked before the move is queued. A down still waiting in pending_ has not set pointerHeld_
    // yet, so a non-empty queue also counts as a reason to wake the loop.
    const bool hover = !pointerHeld_ && pending_.empty();
    pending_.emplace_back(
        PointerChange{.kind = PointerChange::Kind::Move, .position = screenPosition});
    if (!hover) RequestFrame();
}
void InputSystem::PointerUp(Vec2 screenPosition) {
    pending_.emplace_back(
        PointerChange{.kind = PointerChange::Kind::Up, .position = screenPosition});
    RequestFrame();
}
void InputSystem::PointerScroll(Vec2 screenPosition, Vec2 notches) {
    pending_.emplace_back(PointerChange{
        .kind = PointerChange::Kind::Scroll, .position = screenPosition, .scroll = notches});
    RequestFrame();
}
void InputSystem::PointerCancel() {
    pending_.emplace_back(PointerChange{.kind = PointerChange::Kind::Cancel});
    RequestFrame();
}
void InputSystem::KeyDown(Key key, bool repeat) {
    pending_.emplace_back(KeyChange{key, true, repeat});
    RequestFrame();
}
void InputSystem::KeyUp(Key key) {
    pending_.emplace_back(KeyChange{key, false, false});
    RequestFrame();
}
void InputSystem::ReleaseAllKeys() {
    // Queuing a release for a key that is not held is harmless, as applying it changes nothing.
    for (int k = 0; k < kKeyCount; ++k) KeyUp(static_cast<Key>(k));
}
void InputSystem::TextInput(std::string text) {
    pending_.emplace_back(TextChange{std::move(text), false});
    RequestFrame();
}
void InputSystem::TextComposition(std::string text) {
    pending_.emplace_back(TextChange{std::move(text), true});
    RequestFrame();
}

bool InputSystem::GetKeyDown(Key key) const {
    // downFrame is set when the press is applied, not when it is fed: a press applied in frame 120
    // reads true throughout frame 120 and false in 121.
    return State(key).downFrame == Frame();
}
bool InputSystem::GetKey(Key key) const {
    return State(key).held;
}
bool InputSystem::GetKeyUp(Key key) const {
    return State(key).upFrame == Frame();
}

Element* InputSystem::Raycast(Vec2 screenPosition) {
    Interface* ui = GetInterface();
    return ui ? Raycaster::TopmostAt(*ui, screenPosition) : nullptr;
}

std::int64_t InputSystem::Frame() const {
    const Interface* ui = GetInterface();
    // Without an interface the result is -2, which differs from the initial -1 of downFrame and
    // upFrame, so an untouched key never reads as just pressed or released.
    return ui ? const_cast<Interface*>(ui)->GetClock().FrameCount() : -2;
}

void InputSystem::Dispatch() {
    // Handlers may feed more input (a driver, a test); that waits for the next frame.
    std::vector<Change> changes = std::exchange(pending_, {});
    // Events are not merged, so a quick tap whose down and up share a frame still clicks. A key
    // pressed and released in one frame reads true for both GetKeyDown and GetKeyUp, while GetKey
    // is already false.
    for (const Change& change : changes) {
        std::visit([this](const auto& c) { Apply(c); }, change);
    }
    // While a finger or a key is down, components read it every frame (a hold, a drag).
    bool held = pointerHeld_;
    for (const KeyState& key : keys_) held = held || key.held;
    if (held) RequestFrame();
}

void InputSystem::Apply(const PointerChange& change) {
    switch (change.kind) {
        case PointerChange::Kind::Down:
            if (pointerHeld_)
                Release(pointerPosition_, false);  // the up of the last press was lost
            Press(change.position);
            break;
        case PointerChange::Kind::Move:
            pointerPosition_ = change.position;
            if (pointerHeld_) {
                if (Element* drag = dragTarget_.Get()) {
                    Deliver<PointerDragHandler>(*drag, MakeEvent(*drag, change.position),
                                                &PointerDragHandler::OnDrag);
                }
            }
            break;
        case PointerChange::Kind::Up:
            if (pointerHeld_) {
                Release(change.position, true);
            } else {
                pointerPosition_ = change.position;
            }
            break;
        case PointerChange::Kind::Cancel:
            if (pointerHeld_) Release(pointerPosition_, false);
            break;
        case PointerChange::Kind::Scroll:
            // A scroll is aimed at its own position and leaves the press targets and
            // pointerPosition_ alone.
            if (Element* target = HandlerAbove<PointerScrollHandler>(Raycast(change.position))) {
                PointerEvent event = MakeEvent(*target, change.position);
                event.scrollDelta = change.scroll;
                Deliver<PointerScrollHandler>(*target, event, &PointerScrollHandler::OnScroll);
            }
            break;
    }
}

void InputSystem::Press(Vec2 position) {
    pointerHeld_ = true;
    pointerPosition_ = position;
    Element* hit = Raycast(position);
    if (InputField* field = FocusedField()) {
        const Element& fieldElement = field->GetElement();
        // A hit on a child, such as the field's own label, counts as on the field, so tapping the
        // text does not end the edit.
        const bool onField = hit && (hit == &fieldElement || hit->IsDescendantOf(fieldElement));
        if (!onField) {
            EndEdit();
            hit =
                Raycast(position);  // ending the edit may have changed what lies under the pointer
        }
    }
    // The three searches are separate and may end at different elements: a press on a button
    // inside a draggable list can give the click to the button and the drag to the list.
    Element* click = HandlerAbove<PointerClickHandler>(hit);
    Element* press = HandlerAbove<PointerDownHandler, PointerUpHandler>(hit);
    Element* drag = HandlerAbove<PointerDragHandler>(hit);
    // Stored before OnPointerDown is delivered, so a handler that calls CancelClick during the
    // press clears the click of this press and not an older one.
    pressTarget_ = press ? press->GetHandle() : Handle<Element>();
    clickTarget_ = click ? click->GetHandle() : Handle<Element>();
    dragTarget_ = drag ? drag->GetHandle() : Handle<Element>();
    if (press)
        Deliver<PointerDownHandler>(*press, MakeEvent(*press, position),
                                    &PointerDownHandler::OnPointerDown);
}

void InputSystem::Release(Vec2 position, bool canClick) {
    pointerHeld_ = false;
    pointerPosition_ = position;
    // The press state is emptied before any handler runs, so OnPointerUp and OnPointerClick
    // already see the pointer as released.
    Element* press = std::exchange(pressTarget_, {}).Get();
    Element* click = std::exchange(clickTarget_, {}).Get();
    dragTarget_.Reset();
    if (press)
        Deliver<PointerUpHandler>(*press, MakeEvent(*press, position),
                                  &PointerUpHandler::OnPointerUp);
    if (!canClick || !click || click->IsDestroyingInHierarchy()) return;
    // Handlers are compared, not the elements hit: going down on a button's label and up on its
    // background still clicks, because both lead up to the same button.
    if (HandlerAbove<PointerClickHandler>(Raycast(position)) == click) {
        Deliver<PointerClickHandler>(*click, MakeEvent(*click, position),
                                     &PointerClickHandler::OnPointerClick);
    }
}

PointerEvent InputSystem::MakeEvent(const Element& target, Vec2 position) const {
    PointerEvent event;
    event.screenPosition = position;
    if (const Canvas* canvas = Layout::CanvasOf(target)) {
        event.position = Layout::ScreenToCanvas(*canvas, position);
    } else {
        // A target outside any canvas gets its position by inverting its own canvas-to-screen map.
        event.position = Layout::CanvasToScreenMap(target).Inverse().Apply(position);
    }
    return event;
}

void InputSystem::Apply(const KeyChange& change) {
    KeyState& state = State(change.key);
    // Releases are handled before the focus check, so a key held when a field gains focus is still
    // let go. The release of a key that went to the field finds held false and leaves no upFrame.
    if (!change.down) {
        if (state.held) {
            state.held = false;
            state.upFrame = Frame();
        }
        return;
    }
    if (InputField* field = FocusedField(); field && UsedByTextEditing(change.key)) {
        // Only Backspace repeats in a field. Holding Enter submits once: the first press ends the
        // edit, and its repeats then reach the check below and are dropped there.
        if (!change.repeat || change.key == Key::Backspace) field->OnEditKey(change.key);
        return;
    }
    if (change.repeat || state.held) return;
    state.held = true;
    state.downFrame = Frame();
}

void InputSystem::Apply(const TextChange& change) {
    // Focus is looked up per event, so text queued behind a tap in the same frame goes to the
    // field that tap has just focused; with no field it is dropped.
    InputField* field = FocusedField();
    if (!field) return;
    if (change.composition) {
        field->OnTextComposition(change.text);
    } else {
        field->OnTextInput(change.text);
    }
}

void InputSystem::Focus(InputField& field) {
    if (!field.IsActiveAndEnabled() || field.GetElement().IsDestroyingInHierarchy()) return;
    // Focusing the same field again must stop here, or EndEdit would raise onEndEdit in the middle
    // of typing.
    if (FocusedField() == &field) return;
    // Must come before focused_ is set, since EndEdit acts on whichever field the handle names and
    // would otherwise end the new one.
    EndEdit();
    focused_ = field.GetHandle<InputField>();
    field.OnFocusGained();
}

void InputSystem::EndEdit() {
    InputField* field = FocusedField();
    if (!field) return;
    // Cleared first, so an onEndEdit handler that calls EndEdit again finds no field and the event
    // is not raised twice.
    focused_.Reset();
    field->OnFocusLost(true);
}

void InputSystem::DropFocus(const InputField& field) {
    InputField* focused = FocusedField();
    // A field going away must not take the focus from another one; this also covers the case where
    // nothing is focused.
    if (focused != &field) return;
    focused_.Reset();
    focused->OnFocusLost(false);
}

std::optional<Rect> InputSystem::TextInputArea() const {
    const InputField* field = FocusedField();
    if (!field) return std::nullopt;
    return Layout::ScreenRect(field->GetElement());
}

}  // namespace tells
