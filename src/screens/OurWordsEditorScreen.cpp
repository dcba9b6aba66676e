/*
 * Edits one OurWordsRecord in memory and hands it to the OurWords store only in SaveRecord. Init
 * fills `record` and a second copy, `saved`; the handlers change `record`, and HasChanges compares
 * the two to decide whether leaving needs a question. Adding and removing words goes through
 * RebuildRows, which resizes the list and forgets the shown range, so that ShowRowsInView fills
 * its pool of reused rows afresh; Update calls that method too, to follow the scrolling.
 * ShowCount, ShowProblem and TakeWordList share one status line, so the last call wins. Save,
 * Share, delete, the code screen and back go out through Leave.
 */
#include "screens/OurWordsEditorScreen.h"

#include <algorithm>
#include <cmath>

#include "content/Loco.h"
#include "content/OurWords.h"
#include "content/OurWordsCategory.h"
#include "content/OurWordsPalette.h"
#include "content/OurWordsRules.h"
#include "content/QuestionMaster.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "engine/layout/Layout.h"
#include "screens/ConfirmPanel.h"
#include "text/LocalizedText.h"
#include "text/TextSetter.h"
#include "toolkit/NameRules.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/layout/SelectableButton.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

constexpr const char* kNewTitleKey = "OurWordsNewTitle";
constexpr const char* kEditTitleKey = "OurWordsEditTitle";
constexpr const char* kCountKey = "OurWordsCount";
constexpr const char* kCountShortKey = "OurWordsCountShort";
constexpr const char* kCountShortOneKey = "OurWordsCountShortOne";
constexpr const char* kCountFullKey = "OurWordsCountFull";
constexpr const char* kDeleteTitleKey = "OurWordsDeleteTitle";
constexpr const char* kDeleteBodyKey = "OurWordsDeleteBody";
constexpr const char* kDeleteConfirmKey = "OurWordsDeleteConfirm";
constexpr const char* kKeepKey = "OurWordsKeep";
constexpr const char* kLeaveTitleKey = "OurWordsLeaveTitle";
constexpr const char* kLeaveBodyKey = "OurWordsLeaveBody";
constexpr const char* kLeaveConfirmKey = "OurWordsLeaveConfirm";
constexpr const char* kKeepEditingKey = "OurWordsKeepEditing";
constexpr const char* kListAddedKey = "WordListAdded";
constexpr const char* kListAddedSkippedKey = "WordListAddedSkipped";
/// Rows made beyond the visible ones, so that a short scroll shows no gap.
constexpr int kSpareRows = 2;

/// The localized text of `key` with `values` and the category's limits put in.
std::string Text(const std::string& key, LocalizedText::Values values) {
    // Both limits go in here, so callers pass only the values of their own, such as the count or
    // the word.
    values.emplace_back("min", std::to_string(OurWordsRules::kMinWords));
    values.emplace_back("max", std::to_string(OurWordsRules::kMaxWords));
    return LocalizedText::Get(key, values);
}

// Order counts: the same words in another order are a change. Lists of different lengths compare
// as unequal, since std::equal is given both ends.
bool SameWords(const OurWordsRecord& a, const OurWordsRecord& b) {
    return std::equal(
        a.words.begin(), a.words.end(), b.words.begin(), b.words.end(),
        [](const OurWord& x, const OurWord& y) { return x.word == y.word && x.hint == y.hint; });
}

void PlayInvalid() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kInvalid);
}

// Hides the part when its text is empty, and shows it again when a reused row gets a text. A row
// without such a part is left as it is.
void SetText(Element& row, const char* part, const std::string& text) {
    if (Element* child = TransformExtension::FindDeepChild(row, part)) {
        if (TextLabel* label = child->GetComponent<TextLabel>()) label->text = text;
        child->SetActive(!text.empty());
    }
}

}  // namespace

void OurWordsEditorScreen::Init() {
    Screen::Init();
    OurWords* ours = OurWords::Instance();
    editingId = ours ? ours->editing : std::nullopt;
    const OurWordsRecord* existing = editingId && ours ? ours->RecordOf(*editingId) : nullptr;
    // An id the store has no record for is dropped, so the screen opens as a new category, and
    // saving then adds instead of replacing.
    if (!existing) editingId.reset();
    if (existing) {
        record = *existing;
        saved = record;
    } else {
        // A new category: the first emoji, the next colour of the palette, the interface's
        // language.
        record = {};
        record.emoji = emojiChoices.empty() ? OurWordsRules::kDefaultEmoji : emojiChoices.front();
        const std::size_t count = ours ? ours->Ids().size() : 0;
        // The remainder wraps round the palette: with 6 colours, 4 saved categories give entry 4,
        // and 6 give entry 0 again.
        record.palette = static_cast<int>(count % OurWordsPalette::Size());
        if (Loco* loco = Loco::Instance()) record.language = loco->CurrentLanguageKey();
        // Taken after the defaults are set, so a new category nobody has touched counts as
        // unchanged and can be left without a question.
        saved = record;
    }

    if (TextSetter* title = titleText.Get())
        title->SetKey(editingId ? kEditTitleKey : kNewTitleKey);
    if (Element* e = shareButton.Get()) e->SetActive(editingId.has_value());
    if (Element* e = deleteButton.Get()) e->SetActive(editingId.has_value());

    if (InputField* field = nameField.Get()) {
        field->characterLimit = OurWordsRules::kNameCharacters;
        field->byteLimit = OurWordsRules::kNameBytes;
        // Set without notifying, and before the listener is added: filling the field is not an
        // edit.
        field->SetTextWithoutNotify(record.name);
        // Keeps the name as typed; HasChanges and SaveRecord tidy it when they need it. The count
        // also replaces a problem still shown from an earlier try.
        Listen(field->onValueChanged, [this](const std::string& text) {
            record.name = text;
            ShowCount();
        });
    }
    if (InputField* field = wordField.Get()) {
        field->characterLimit = OurWordsRules::kWordCharacters;
        field->byteLimit = OurWordsRules::kWordBytes;
        Listen(field->onSubmit, [this](const std::string&) { AddWord(); });
        // Only a repeated word is reported during typing; the other problems wait for AddWord,
        // since a half-typed word may still break a rule. When the text no longer repeats a word,
        // the count comes back.
        Listen(field->onValueChanged, [this](const std::string& text) {
            // Said while typing, so the player knows before pressing Enter.
            if (OurWordsRules::CheckWord(text, record.words) ==
                OurWordsRules::Problem::WordRepeated) {
                ShowProblem(OurWordsRules::MessageKey(OurWordsRules::Problem::WordRepeated),
                            NameRules::Tidy(text));
            } else {
                ShowCount();
            }
        });
    }
    if (InputField* field = hintField.Get()) {
        field->characterLimit = OurWordsRules::kHintCharacters;
        field->byteLimit = OurWordsRules::kHintBytes;
        Listen(field->onSubmit, [this](const std::string&) { AddWord(); });
    }
    for (std::size_t i = 0; i < emojiButtons.size(); ++i) {
        if (SelectableButton* choice = emojiButtons[i].Get()) {
            // `i` is captured by value, so each button keeps its own position in the grid.
            if (Button* button = choice->GetElement().GetComponent<Button>())
                button->onClick.AddListener(*this, [this, i] { ChooseEmoji(static_cast<int>(i)); });
        }
    }
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        if (SelectableButton* choice = paletteButtons[i].Get()) {
            if (Button* button = choice->GetElement().GetComponent<Button>())
                button->onClick.AddListener(*this,
                                            [this, i] { ChoosePalette(static_cast<int>(i)); });
        }
    }
    if (ConfirmPanel* panel = confirmPanel.Get()) panel->Dismiss();
    ShowSelection();
    RebuildRows();
    ShowCount();
    // Comes after ShowCount, which would otherwise overwrite the message about the list. `saved`
    // is left without the new words, so leaving now asks first.
    if (ours && ours->droppedList && !editingId) TakeWordList(*ours->droppedList);
    // Cleared even when a saved category was opened and the list not taken, so that it can't turn
    // up in a later new category.
    if (ours) ours->droppedList.reset();
}

void OurWordsEditorScreen::TakeWordList(const WordList::Read& list) {
    // A list that could not be read carries the reason as a message key, and the record stays
    // untouched.
    if (!list.record) {
        ShowProblem(list.messageKey);
        PlayInvalid();
        return;
    }
    // A name the player has already typed is kept; only an empty one is filled from the list.
    if (NameRules::Tidy(record.name).empty()) {
        record.name = list.record->name;
        if (InputField* field = nameField.Get()) field->SetTextWithoutNotify(record.name);
    }
    int added = 0;
    // Starts from the entries the reader itself passed over, so the message gives one total for
    // both.
    int skipped = list.skipped;
    for (const OurWord& entry : list.record->words) {
        // Each entry is checked against the list as it grows, so a word that comes twice in the
        // file is taken once. With a limit of 300 and 298 words held, 5 good new entries give 2
        // added and 3 skipped.
        const bool fits =
            record.words.size() < static_cast<std::size_t>(OurWordsRules::kMaxWords) &&
            OurWordsRules::CheckWord(entry.word, record.words) == OurWordsRules::Problem::None;
        if (!fits) {
            ++skipped;
            continue;
        }
        record.words.push_back(entry);
        ++added;
    }
    RebuildRows();
    ShowCount();
    if (TextSetter* status = statusText.Get()) {
        // Has to follow ShowCount, which writes to the same status line.
        status->SetKey(
            Text(skipped ? kListAddedSkippedKey : kListAddedKey,
                 {{"count", std::to_string(added)}, {"skipped", std::to_string(skipped)}}),
            true);
        status->GetElement().SetName("WordListAdded");
    }
}

void OurWordsEditorScreen::Update() {
    ShowRowsInView();
}

// Returns nothing: EditWord and SaveRecord find out whether the word was taken by comparing the
// size of `record.words` before and after.
void OurWordsEditorScreen::AddWord() {
    InputField* words = wordField.Get();
    InputField* hints = hintField.Get();
    if (!words) return;
    OurWord entry{NameRules::Tidy(words->Text()), hints ? NameRules::Tidy(hints->Text()) : "", {}};
    // Enter on two empty fields does nothing, without a message or a sound. A hint without a word
    // goes on to the checks.
    if (entry.word.empty() && entry.hint.empty()) return;
    OurWordsRules::Problem problem = OurWordsRules::CheckWord(entry.word, record.words);
    // One problem is reported at a time: the word's own comes before the hint's, and a full list
    // comes last.
    if (problem == OurWordsRules::Problem::None) problem = OurWordsRules::CheckHint(entry.hint);
    if (problem == OurWordsRules::Problem::None &&
        record.words.size() >= static_cast<std::size_t>(OurWordsRules::kMaxWords))
        problem = OurWordsRules::Problem::TooManyWords;
    if (problem != OurWordsRules::Problem::None) {
        // The fields keep their text, so the player can mend the word and try again.
        ShowProblem(OurWordsRules::MessageKey(problem), entry.word);
        PlayInvalid();
        return;
    }
    record.words.push_back(std::move(entry));
    words->SetTextWithoutNotify("");
    if (hints) hints->SetTextWithoutNotify("");
    // Before the scroll below, because it sets the content's new height, on which the end of the
    // list depends.
    RebuildRows();
    // The new word shows at the end of the list, and the next one can be typed at once.
    if (ScrollView* scroll = wordScroll.Get()) scroll->ScrollTo(scroll->MaxOffset());
    ShowCount();
    // Puts the cursor back in the word field; SaveRecord has to undo this.
    words->ActivateInputField();
}

void OurWordsEditorScreen::RemoveWord(int index) {
    // The index comes from a row's slot at the time of the tap, so it is checked against the list
    // as it is now.
    if (index < 0 || static_cast<std::size_t>(index) >= record.words.size()) return;
    record.words.erase(record.words.begin() + index);
    RebuildRows();
    ShowCount();
}

void OurWordsEditorScreen::EditWord(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= record.words.size()) return;
    InputField* words = wordField.Get();
    if (!words) return;
    // A word still in the fields goes into the list first, so that nothing typed is lost.
    if (!NameRules::Tidy(words->Text()).empty()) {
        // A refused word leaves the size unchanged; stopping here keeps it in the field with its
        // message, instead of overwriting it. An accepted one goes to the end, so `index` still
        // means the tapped word: with A, B, C and D typed, a tap on B (index 1) leaves A, C, D and
        // puts B in the fields.
        const std::size_t before = record.words.size();
        AddWord();
        if (record.words.size() == before) return;
    }
    // A copy, because RemoveWord erases the element. Once mended, the word comes back through
    // AddWord, at the end of the list and not in its old place.
    const OurWord entry = record.words[static_cast<std::size_t>(index)];
    RemoveWord(index);
    words->SetTextWithoutNotify(entry.word);
    if (InputField* hints = hintField.Get()) hints->SetTextWithoutNotify(entry.hint);
    words->ActivateInputField();
}

void OurWordsEditorScreen::ChooseEmoji(int index) {
    // Checked against the choices, not the buttons, so a button without an emoji behind it does
    // nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= emojiChoices.size()) return;
    record.emoji = emojiChoices[static_cast<std::size_t>(index)];
    ShowSelection();
}

void OurWordsEditorScreen::ChoosePalette(int index) {
    if (!OurWordsPalette::IsEntry(index)) return;
    record.palette = index;
    ShowSelection();
}

// A word still in its field counts as a change, since SaveRecord would add it; a hint alone does
// not. The name is compared tidied, so an edit that tidying undoes is no change.
bool OurWordsEditorScreen::HasChanges() const {
    const InputField* words = wordField.Get();
    const bool typing = words && !NameRules::Tidy(words->Text()).empty();
    return typing || NameRules::Tidy(record.name) != saved.name || record.emoji != saved.emoji ||
           record.palette != saved.palette || !SameWords(record, saved);
}

bool OurWordsEditorScreen::SaveRecord() {
    OurWords* ours = OurWords::Instance();
    if (!ours) return false;
    // The last word typed counts even without Enter.
    if (InputField* words = wordField.Get(); words && !NameRules::Tidy(words->Text()).empty()) {
        // When AddWord refuses the word it has already shown the reason, so the save just stops.
        const std::size_t before = record.words.size();
        AddWord();
        if (record.words.size() == before) return false;
        // AddWord has made the field active again for a next word, which is not wanted while
        // saving.
        words->DeactivateInputField();
    }
    // The rules are checked on a tidied copy; `record` itself keeps what was typed if the save is
    // refused.
    const std::vector<OurWordsRules::Finding> findings =
        OurWordsRules::Check(OurWordsRules::Tidy(record), ours->TakenNames(editingId));
    if (!findings.empty()) {
        const OurWordsRules::Finding& first = findings.front();
        // A negative index marks a finding about no single word, and the message then gets an
        // empty one.
        const std::string word =
            first.word >= 0 ? record.words[static_cast<std::size_t>(first.word)].word : "";
        ShowProblem(OurWordsRules::MessageKey(first.problem), word);
        PlayInvalid();
        return false;
    }
    // The id decides: a category with one is replaced, one without is added.
    const OurWords::Result result =
        editingId ? ours->Replace(*editingId, record) : ours->Add(record);
    if (!result) {
        ShowProblem(result.error);
        PlayInvalid();
        return false;
    }
    // From here a new category has an id, so another save replaces it instead of adding a second
    // one.
    editingId = OurWordsCategory::IdOf(*result.category);
    // Read back from the store, so that `record` and `saved` both equal what it holds and
    // HasChanges turns false.
    if (const OurWordsRecord* kept = editingId ? ours->RecordOf(*editingId) : nullptr) {
        record = *kept;
        saved = *kept;
    }
    // The category just made is the one the picker leads on with, in its own colours.
    if (QuestionMaster* registry = QuestionMaster::Instance())
        registry->ChooseCategory(result.category);
    return true;
}

void OurWordsEditorScreen::Save() {
    if (HasContinued()) return;
    if (SaveRecord()) Leave(pickerScreen);
}

void OurWordsEditorScreen::Share() {
    if (HasContinued()) return;
    // A new category is saved even when unchanged, because the share screen looks it up by id. A
    // saved one without changes skips the write.
    if ((!editingId || HasChanges()) && !SaveRecord()) return;
    Leave(shareScreen);
}

void OurWordsEditorScreen::AskDelete() {
    ConfirmPanel* panel = confirmPanel.Get();
    if (!panel || !editingId || HasContinued()) return;
    // The question gives the saved name and count, not the edited ones, since the saved category
    // is what goes.
    const std::string name = saved.name;
    panel->Ask(Text(kDeleteTitleKey, {{"name", name}}),
               Text(kDeleteBodyKey, {{"count", std::to_string(saved.words.size())}}), kKeepKey,
               kDeleteConfirmKey, [this] {
                   // Runs later, when the player confirms, so the store and the id are looked up
                   // again.
                   OurWords* ours = OurWords::Instance();
                   std::string error;
                   if (!ours || !editingId || !ours->Remove(*editingId, &error)) {
                       ShowProblem(error);
                       return;
                   }
                   // Cleared before Leave, which would otherwise pass on the id of a category that
                   // is gone.
                   editingId.reset();
                   Leave(pickerScreen);
               });
}

void OurWordsEditorScreen::OpenCode() {
    if (HasContinued()) return;
    if (!HasChanges()) {
        Leave(codeScreen);
        return;
    }
    if (ConfirmPanel* panel = confirmPanel.Get()) {
        panel->Ask(Text(kLeaveTitleKey, {}), Text(kLeaveBodyKey, {}), kKeepEditingKey,
                   kLeaveConfirmKey, [this] { Leave(codeScreen); });
    }
}

void OurWordsEditorScreen::BackButtonPressed() {
    if (HasContinued()) return;
    ConfirmPanel* panel = confirmPanel.Get();
    if (panel && panel->IsShown()) {
        panel->Dismiss();
        return;
    }
    // Without a panel there is no way to ask, so back leaves even with changes.
    if (!HasChanges() || !panel) {
        Leave(pickerScreen);
        return;
    }
    panel->Ask(Text(kLeaveTitleKey, {}), Text(kLeaveBodyKey, {}), kKeepEditingKey, kLeaveConfirmKey,
               [this] { Leave(pickerScreen); });
}

void OurWordsEditorScreen::Leave(const TemplateRef& next) {
    // Checked here as well, because a confirmed question calls this some time after its own method
    // made the check.
    if (HasContinued()) return;
    // Set before Continue, for the next screen to read: the share screen finds its category by
    // this id. An unsaved new category passes on none.
    if (OurWords* ours = OurWords::Instance()) ours->editing = editingId;
    if (InputField* field = wordField.Get()) field->DeactivateInputField();
    nextScreen = next;
    Continue();
}

void OurWordsEditorScreen::ShowSelection() {
    for (std::size_t i = 0; i < emojiButtons.size(); ++i) {
        // Compared by value, so no button is marked when the record's emoji is not among the
        // choices.
        if (SelectableButton* choice = emojiButtons[i].Get())
            choice->SetSelected(i < emojiChoices.size() && emojiChoices[i] == record.emoji);
    }
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        if (SelectableButton* choice = paletteButtons[i].Get())
            choice->SetSelected(static_cast<int>(i) == record.palette);
    }
}

void OurWordsEditorScreen::ShowCount() {
    TextSetter* status = statusText.Get();
    if (!status) return;
    const std::size_t count = record.words.size();
    // The first match wins, so one word gets its singular text before the limits are looked at.
    // With limits of 8 and 300: 1 gives the singular, 0 and 2 to 7 the short text, 8 to 299 the
    // plain count, 300 the full one.
    const char* key = count == 1 ? kCountShortOneKey
                      : count < static_cast<std::size_t>(OurWordsRules::kMinWords)  ? kCountShortKey
                      : count >= static_cast<std::size_t>(OurWordsRules::kMaxWords) ? kCountFullKey
                                                                                    : kCountKey;
    status->SetKey(Text(key, {{"count", std::to_string(count)}}), true);
    status->GetElement().SetName("WordCount");
    if (Element* hint = emptyHint.Get()) hint->SetActive(record.words.empty() && !editingId);
}

void OurWordsEditorScreen::ShowProblem(const std::string& messageKey, const std::string& word) {
    TextSetter* status = statusText.Get();
    // An empty key leaves the line as it is, so a failure without a reason doesn't blank it.
    if (!status || messageKey.empty()) return;
    status->SetKey(Text(messageKey, {{"word", word}}), true);
    // Named after the problem, so that a test or a script can tell which one shows.
    status->GetElement().SetName(messageKey);
}

void OurWordsEditorScreen::RebuildRows() {
    if (Element* list = wordList.Get())
        list->Rect().sizeDelta.y = rowStep * static_cast<float>(record.words.size());
    // Forces a refill: after an edit the range may be the same while the words in it differ, and
    // ShowRowsInView would return early.
    firstShownRow = lastShownRow = -1;
    ShowRowsInView();
}

void OurWordsEditorScreen::ShowRowsInView() {
    Element* list = wordList.Get();
    ScrollView* scroll = wordScroll.Get();
    // A step of zero would divide by zero below.
    if (!list || !scroll || !wordRow || rowStep <= 0) return;
    const int count = static_cast<int>(record.words.size());
    const float offset = scroll->ScrollOffset();
    const float height = Layout::WorldRect(scroll->GetElement()).height;
    // With a step of 110, an offset of 550 and a height of 600, first is 5 - 2 = 3 and last is 11
    // + 2 = 13, or the last word if that comes sooner. The upper bound is kept at 0 or more
    // because std::clamp needs its bounds in order. An empty list gives 0 and -1, so no rows are
    // needed.
    const int first = std::clamp(static_cast<int>(std::floor(offset / rowStep)) - kSpareRows, 0,
                                 std::max(count - 1, 0));
    const int last =
        std::min(count - 1, static_cast<int>(std::ceil((offset + height) / rowStep)) + kSpareRows);
    // Update comes through here again and again; the rows are touched only when the range moves.
    if (first == firstShownRow && last == lastShownRow) return;
    firstShownRow = first;
    lastShownRow = last;

    const int needed = std::max(last - first + 1, 0);
    // The pool only grows; rows beyond the need are hidden below and used again later.
    while (static_cast<int>(rows.size()) < needed) {
        Element& row = wordRow->Instantiate(*list);
        const std::size_t slot = rows.size();
        rows.push_back(row.GetHandle());
        // A slot shows a different word as the list scrolls: the taps read which one now.
        auto indexOf = [this, slot] { return firstShownRow + static_cast<int>(slot); };
        if (Element* card = TransformExtension::FindDeepChild(row, "Card")) {
            if (Button* button = card->GetComponent<Button>())
                button->onClick.AddListener(*this, [this, indexOf] { EditWord(indexOf()); });
        }
        if (Element* remove = TransformExtension::FindDeepChild(row, "RemoveButton")) {
            if (Button* button = remove->GetComponent<Button>())
                button->onClick.AddListener(*this, [this, indexOf] { RemoveWord(indexOf()); });
        }
    }
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        Element* row = rows[slot].Get();
        if (!row) continue;
        // Slot 0 holds the first row of the range: with first at 3, slot 2 shows word 5 under the
        // name "WordRow6".
        const int index = first + static_cast<int>(slot);
        const bool shown = static_cast<int>(slot) < needed;
        row->SetActive(shown);
        if (!shown) continue;
        const OurWord& entry = record.words[static_cast<std::size_t>(index)];
        row->SetName("WordRow" + std::to_string(index + 1));
        // Rows hang down from the top, so y is negative: index 3 at a step of 110 stands at -330.
        row->Rect().anchoredPosition = {0, -rowStep * static_cast<float>(index)};
        SetText(*row, "Word", entry.word);
        SetText(*row, "Hint", entry.hint);
        // A word without a hint takes the row's whole height.
        if (Element* word = TransformExtension::FindDeepChild(*row, "Word"))
            word->Rect().anchorMin.y = entry.hint.empty() ? 0.0f : 0.38f;
    }
}

}  // namespace tells
