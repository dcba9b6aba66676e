#pragma once
// Shows the share code of a category of the players' own words, the one OurWords::editing
// names: as a QR code the game draws (a camera on another device reads it), and as text that
// "Copy" puts on the clipboard, to send in a message. A code too long for any QR code is
// offered as text only, with a line that says so. Done (and the back key) returns to the
// editor.

#include <string>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class Image;
class TextSetter;

class OurWordsShareScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    Handle<TextSetter> titleText;
    Handle<Image> qrImage;
    /// Shown instead of the QR code when the code is too long for one.
    Handle<Element> tooLongNote;
    Handle<TextSetter> codeText;
    /// The copy button's label: "Copy the code", then "Copied!".
    Handle<TextSetter> copyLabel;
    TemplateRef editorScreen;
    /// The most characters of the code shown as text; the rest shows as "…".
    int shownCharacters = 200;

    // --- state ---
    std::string code;

    void Init() override;
    /// Puts the whole code on the clipboard.
    void Copy();
    void Done();
    void BackButtonPressed() override { Done(); }
};

}  // namespace tells
