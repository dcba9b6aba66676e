#pragma once
// The editor of a category of the players' own words, opened from the category picker: a
// name, an emoji for its icon (one of a small grid), its colours (one of the palette), and the
// words typed one by one with an optional hint each. The rules are the same wherever a
// category comes from (OurWordsRules): the status line shows the count, or what is wrong with
// the word just typed or the category, and Save stays refused until the category may be kept.
//
// It opens on the category that OurWords::editing names (with Share and Delete), or on a new
// category (with "Add from a code"), which a word list dropped on the picker fills in. A tap on a
// word of the list puts it back into the fields to be mended; its cross removes it. Delete and
// leaving with unsaved changes ask first. Saving goes to disk first (OurWords); a save that fails
// keeps the editor open with the reason, and nothing typed is lost.
//
// The list shows only the rows near the visible window, so a category of 300 words scrolls as
// lightly as one of 8. Rows are named "WordRow1", "WordRow2", ... by position; the other parts
// are set when the interface is assembled (see assembly/OurWordsTemplate.h).

#include <optional>
#include <string>
#include <vector>

#include "content/OurWordsRecord.h"
#include "content/WordList.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class ConfirmPanel;
class Element;
class InputField;
class ScrollView;
class SelectableButton;
class TextSetter;

class OurWordsEditorScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    Handle<InputField> nameField;
    Handle<InputField> wordField;
    Handle<InputField> hintField;
    Handle<TextSetter> titleText;
    /// The count of words, or what is wrong.
    Handle<TextSetter> statusText;
    /// One button per entry of `emojiChoices`, in order.
    std::vector<Handle<SelectableButton>> emojiButtons;
    std::vector<std::string> emojiChoices;
    /// One swatch per entry of the palette, in order.
    std::vector<Handle<SelectableButton>> paletteButtons;
    /// The scrolling list: the viewport and the content the rows hang from.
    Handle<ScrollView> wordScroll;
    Handle<Element> wordList;
    /// One row: a "Word" and a "Hint" label, a tap area "Card" and a "RemoveButton".
    TemplateRef wordRow;
    /// The distance from one row to the next.
    float rowStep = 110;
    /// Shown while the list is empty: how to begin, and "Add from a code".
    Handle<Element> emptyHint;
    /// Shown for a saved category only.
    Handle<Element> shareButton;
    Handle<Element> deleteButton;
    Handle<ConfirmPanel> confirmPanel;
    /// Where the editor leads: the picker (after Save, Delete and Back), the share screen and
    /// the screen that reads a code.
    TemplateRef pickerScreen;
    TemplateRef shareScreen;
    TemplateRef codeScreen;

    // --- state ---
    OurWordsRecord record;
    /// The saved category being edited; none for a new one.
    std::optional<int> editingId;

    void Init() override;
    /// The word and hint of the fields join the list (the fields empty when they do).
    void AddWord();
    void RemoveWord(int index);
    /// Takes word `index` out of the list and into the fields.
    void EditWord(int index);
    /// Adds the words of a word list read from a file (a new category also takes its name),
    /// passing over those the list already has, and says how many came in.
    void TakeWordList(const WordList::Read& list);
    void ChooseEmoji(int index);
    void ChoosePalette(int index);
    /// Saves the category and goes back to the picker; refused with the reason while the
    /// category breaks a rule.
    void Save();
    /// Saves the changes, then shows the share code.
    void Share();
    /// Asks, then removes the category and goes back to the picker.
    void AskDelete();
    /// Opens the screen that reads a category from a share code.
    void OpenCode();
    /// Back to the picker, asking first when something is unsaved. The back key closes the
    /// question first, when one is shown.
    void BackButtonPressed() override;
    /// Whether the category differs from what is saved.
    bool HasChanges() const;

protected:
    void Update() override;

private:
    void ShowRecord();
    void RebuildRows();
    void ShowRowsInView();
    void ShowCount();
    void ShowProblem(const std::string& messageKey, const std::string& word = {});
    void ShowSelection();
    /// Saves; true when the category is now on record (`editingId` set).
    bool SaveRecord();
    void Leave(const TemplateRef& next);

    std::vector<Handle<Element>> rows;
    /// The record as saved (or empty for a new category), to tell unsaved changes.
    OurWordsRecord saved;
    int firstShownRow = -1;
    int lastShownRow = -1;
};

}  // namespace tells
