#pragma once
// Reads a category of the players' own words from a share code on the clipboard ("Add from a
// code") and shows it before anything is kept: its tile in its own colours, its name, how many
// words it has and the first of them. "Add" keeps it (under a name of its own, numbered when
// the name is taken) and returns to the picker. A code that cannot be read shows why and
// changes nothing; "Paste" reads the clipboard again. Back returns to the editor.

#include <optional>
#include <string>

#include "content/OurWordsRecord.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class Image;
class TextSetter;

class OurWordsCodeScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    /// What was read: the count of words, or why the code was refused.
    Handle<TextSetter> messageText;
    /// The category's tile: its card, icon, name and first words.
    Handle<Element> preview;
    Handle<Image> previewCard;
    Handle<Image> previewIcon;
    Handle<TextSetter> previewName;
    Handle<TextSetter> previewWords;
    Handle<Element> addButton;
    TemplateRef pickerScreen;
    TemplateRef editorScreen;
    /// How many words the preview lists before "and N more".
    int previewWordCount = 6;

    // --- state ---
    /// The category the code holds, when it was read.
    std::optional<OurWordsRecord> read;

    void Init() override;
    /// Reads the clipboard and shows what it holds.
    void Paste();
    /// Reads `text` as a code and shows what it holds.
    void Show(const std::string& text);
    /// Keeps the category read and returns to the picker.
    void Add();
    void BackButtonPressed() override;
};

}  // namespace tells
