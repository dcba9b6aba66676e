#pragma once
// The screens of the players' own categories as they look on a phone held upright: the "+ Our
// words" tile of the picker, the editor, the share screen and the screen that reads a code.
//
// The editor, top to bottom: the title between "DeleteButton" and "ShareButton" (a saved
// category only), the "NameField", the "EmojiGrid" ("Emoji1" ... each with "Selected" and
// "Icon"), the "ColourRow" ("Colour1" ... each with "Selected" and "Swatch"), the "WordCard"
// ("WordField", "HintField", "AddWordButton"), the status line (named after what it says:
// "WordCount", or the key of a problem such as "OurWordsWordRepeated"), the "WordViewport"
// with the "WordList" of rows "WordRow1" ... ("Card", "Word", "Hint", "RemoveButton"), the
// "EmptyHint" of a new category ("Text", "PasteCodeButton"), and "BackButton" and "SaveButton"
// at the bottom; the "ConfirmPanel" ("Card" with "Title", "Body", "KeepButton",
// "ConfirmButton") covers it when a question is asked.
//
// The share screen: "Title", "ShareHint", "QrCard" ("QrCode", "TooLongNote"), "CodeText",
// "CopyButton" and "DoneButton". The code screen: "Title", the message (named "CodeRead" or
// "CodeRefused"), "Preview" ("Card", "Icon", "Name"), "PreviewWords", "PasteButton",
// "BackButton" and "AddButton".

#include "engine/Template.h"

namespace tells {

class ScreenObjects;

/// The last tile of the picker: "+ Our words".
TemplateRef MakeOurWordsTileTemplate();
/// The editor; it returns to ScreenObjects' `shopScreen` and leads to the share and code
/// screens, all read from ScreenObjects when a copy is made.
TemplateRef MakeOurWordsEditorTemplate();
/// The share screen; it returns to ScreenObjects' editor.
TemplateRef MakeOurWordsShareTemplate();
/// The code screen; it leads to the picker after adding and back to the editor.
TemplateRef MakeOurWordsCodeTemplate();

/// Builds the three screens and hands them to ScreenObjects.
void AssembleOurWords(ScreenObjects& objects);

}  // namespace tells
