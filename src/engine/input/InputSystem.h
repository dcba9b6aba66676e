#pragma once
// The game's input: one pointer (mouse or touch), the keys the game reads, and typed text.
//
// The platform feeds events between frames (PointerDown, KeyDown, TextInput, ...); they are
// queued and applied at the start of the next frame, before any other component updates (the
// system lives on the interface's root element, whose components update first). Applying them:
//
// - Pointer down goes to the topmost element under the pointer that catches pointers
//   (Raycaster), or to the nearest element above it with a component that handles the event,
//   so a tap on a button's label reaches the button. Pointer up goes to the element that got
//   the down, wherever the pointer is then; a click follows only when the pointer comes up over
//   the same click handler it went down on. Drag moves go to the drag handler found at the down.
// - Keys are read once per frame: GetKeyDown is true for the one frame in which the key went
//   down, GetKey while it is held.
// - The mouse wheel goes to the nearest element with a scroll handler above whatever lies
//   under the pointer, held or not.
// - Typed text, the IME's composition, Enter, Backspace, Space and Back go to the focused input
//   field while there is one; those keys are then not reported to the game (a space typed into
//   a name does not also press a space shortcut, and Back first leaves the field).
// - A pointer going down anywhere but on the focused field ends its edit.
//
// Tests make their own context and feed events the same way, then step a frame.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vec2.h"
#include "engine/input/Key.h"

namespace tells {

class Element;
class InputField;
class Interface;
struct PointerEvent;

class InputSystem : public Component {
public:
    /// The input of `ui`, made on first use (on its root element).
    static InputSystem& Of(Interface& ui);
    /// The input of `ui` if it has been made, else nullptr.
    static InputSystem* Find(Interface& ui);
    /// The input of the current application context's interface.
    static InputSystem& Current();

    // --- fed by the platform (window pixels, y down); applied at the start of the next frame ---
    void PointerDown(Vec2 screenPosition);
    void PointerMove(Vec2 screenPosition);
    void PointerUp(Vec2 screenPosition);
    /// The wheel turned by `notches` (y positive away from the player) with the pointer at
    /// `screenPosition`.
    void PointerScroll(Vec2 screenPosition, Vec2 notches);
    /// The pointer is gone without coming up over anything (the window lost focus mid-press):
    /// the pressed element gets its pointer up, and nothing is clicked.
    void PointerCancel();
    /// `repeat` marks the key repeat of a held key: only the focused field's editing sees it.
    void KeyDown(Key key, bool repeat = false);
    void KeyUp(Key key);
    /// Lets go of every held key (the window lost focus, so their releases will not come).
    void ReleaseAllKeys();
    /// Committed text (UTF-8), as the platform's text input delivers it.
    void TextInput(std::string text);
    /// The IME's text still being composed; empty when the composition ends.
    void TextComposition(std::string text);
    /// Asks the frame loop to end; takes effect at once.
    void RequestQuit() { quitRequested_ = true; }

    // --- read by the game ---
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    bool QuitRequested() const { return quitRequested_; }
    bool PointerHeld() const { return pointerHeld_; }
    /// The press under way ends without a click (a scroll took the gesture over).
    void CancelClick() { clickTarget_.Reset(); }
    /// Where the pointer was last seen, in window pixels (y down).
    Vec2 PointerPosition() const { return pointerPosition_; }
    /// The element a pointer going down at `screenPosition` would land on (see Raycaster).
    Element* Raycast(Vec2 screenPosition);

    // --- text focus ---
    InputField* FocusedField() const { return focused_.Get(); }
    /// Focuses `field`, ending the edit of the field focused before. Ignored for a field that is
    /// not active.
    void Focus(InputField& field);
    /// Ends the focused field's edit (it raises its end-of-edit event).
    void EndEdit();
    /// Drops the focus without ending the edit (the field is going away).
    void DropFocus(const InputField& field);
    /// True while the platform should deliver text (show the on-screen keyboard).
    bool WantsTextInput() const { return FocusedField() != nullptr; }
    /// The focused field's rectangle in window pixels (x right, y down), so the platform can
    /// place its IME window next to it.
    std::optional<Rect> TextInputArea() const;

protected:
    /// Applies the queued events: the first update of every frame.
    void Update() override { Dispatch(); }

private:
    struct PointerChange {
        enum class Kind { Down, Move, Up, Cancel, Scroll } kind;
        Vec2 position{};
        Vec2 scroll{};
    };
    struct KeyChange {
        Key key;
        bool down;
        bool repeat;
    };
    struct TextChange {
        std::string text;
        bool composition;
    };
    using Change = std::variant<PointerChange, KeyChange, TextChange>;

    struct KeyState {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };

    void Dispatch();
    void Apply(const PointerChange& change);
    void Apply(const KeyChange& change);
    void Apply(const TextChange& change);
    void Press(Vec2 position);
    void Release(Vec2 position, bool canClick);
    PointerEvent MakeEvent(const Element& target, Vec2 position) const;
    std::int64_t Frame() const;
    KeyState& State(Key key) { return keys_[static_cast<std::size_t>(key)]; }
    const KeyState& State(Key key) const { return keys_[static_cast<std::size_t>(key)]; }

    std::vector<Change> pending_;
    std::array<KeyState, kKeyCount> keys_{};
    bool quitRequested_ = false;

    bool pointerHeld_ = false;
    Vec2 pointerPosition_;
    Handle<Element> pressTarget_;
    Handle<Element> clickTarget_;
    Handle<Element> dragTarget_;

    Handle<InputField> focused_;
};

}  // namespace tells
