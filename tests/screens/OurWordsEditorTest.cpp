// The editor of the players' own categories as a group uses it: the real templates on a
// phone-sized canvas, taps and typing through the InputSystem, frames stepped. A category is
// made word by word, mended, refused while it breaks a rule, saved, deleted after a question,
// shared (the code on the clipboard reads back) and added from a code on the clipboard.
#include "screens/OurWordsEditorScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assembly/OurWordsTemplate.h"
#include "assembly/SessionSettings.h"
#include "assembly/ShopTemplate.h"
#include "content/Loco.h"
#include "content/OurWords.h"
#include "content/OurWordsCategory.h"
#include "content/OurWordsFiles.h"
#include "content/QuestionMaster.h"
#include "content/ShareCode.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Platform.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputField.h"
#include "engine/input/InputScene.h"
#include "engine/layout/Layout.h"
#include "persistence/SavedState.h"
#include "screens/OurWordsCodeScreen.h"
#include "screens/OurWordsShareScreen.h"
#include "screens/ScreenTestKit.h"
#include "screens/ShopScreen.h"
#include "screens/WordListDrop.h"
#include "text/TextSetter.h"
#include "toolkit/QrCode.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Builds a record in memory; a test that wants it on disk passes it to `OurWordsFiles::Save`. The
// number keeps the words distinct: `Saved("Boats", 9)` gives "Boats 1" to "Boats 9", and the first
// alone carries a hint.
OurWordsRecord Saved(const std::string& name, int count) {
    OurWordsRecord record;
    record.name = name;
    record.emoji = "🐙";
    record.palette = 1;
    record.language = "EN_US";
    for (int i = 0; i < count; ++i)
        record.words.push_back({name + " " + std::to_string(i + 1), i == 0 ? "first" : "", {}});
    return record;
}

// Tests that need an existing category write it with `OurWordsFiles::Save` first, then call
// `Start`, then open a screen. Input goes through the scene as taps, characters and keys, and
// results are read from three places: the open editor, the `OurWords` registry and the files on
// disk.
class OurWordsEditorTest : public ::testing::Test {
protected:
    // Sound, language and saved state are set up here, while loading the categories waits for
    // `Start`, so that a test can put files in place in between.
    OurWordsEditorTest() {
        std::vector<test::Row> rows;
        for (std::string_view name : SoundNames::kAll) rows.push_back({std::string(name), 0.05f});
        test::MakeSoundService(scene.ctx, rows, 8).logSounds = true;
        // Set before `Loco::Instance()` is called below, so the settings are there when the
        // instance is first asked for.
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        SavedState::Instance();
    }

    /// Starts the game's registry (with the records saved so far) and the screens.
    void Start() {
        // Saved categories are picked up from here on, which is why the tests write their records
        // before calling `Start`.
        QuestionMaster::Instance()->categoryList =
            CategoryList::Load(scene.ctx.Context().AssetDir());
        session = GameManager::Instance();
        ApplySessionSettings(*session);
        session->screenParent = scene.canvas->GetHandle();
        ScreenObjects& objects = *ScreenObjects::Instance();
        objects.secretScreen = test::ScreenTemplate("Secret");
        AssembleShop(objects);
        AssembleOurWords(objects);
        // Needed by the test that drops a word list file on the picker.
        scene.canvas->AddComponent<WordListDrop>();
        scene.ctx.StepFrames(1);
    }

    // The id travels through `OurWords::editing`, so it has to be set before the screen opens;
    // `nullopt` starts a new category. The returned reference belongs to the open screen: once
    // Save, Delete or Back has closed the editor, read the results from `OurWords` or the files
    // instead.
    OurWordsEditorScreen& OpenEditor(std::optional<int> id) {
        OurWords::Instance()->editing = id;
        session->OpenScreen(ScreenObjects::Instance()->ourWordsEditorScreen, true);
        auto* editor = dynamic_cast<OurWordsEditorScreen*>(session->ActiveScreen());
        EXPECT_NE(editor, nullptr);
        Settle();
        return *editor;
    }
    // Steps 1.5 seconds of frames, so that a change of screen is over before the next tap or
    // check.
    void Settle() { scene.ctx.StepSeconds(1.5f); }

    /// The element named `path` ("WordRow2/RemoveButton": each name below the one before).
    Element* Named(const std::string& path) {
        // `min` turns "no more slashes" into the end of the path. For "WordRow2/RemoveButton" the
        // first pass looks up the 8 characters before the slash and moves to 9; the second takes
        // the rest up to 21, and a start of 22 ends the loop. A name that is not found also ends
        // it, and null is returned. Inactive elements are found too, which the checks on hidden
        // buttons rely on.
        Element* at = &scene.ctx.Ui().Root();
        for (std::size_t start = 0; at && start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            at = FindDeepChild(*at, path.substr(start, end - start));
            start = end + 1;
        }
        return at;
    }
    void Tap(const std::string& name) {
        Element* e = Named(name);
        ASSERT_NE(e, nullptr) << name;
        // Taps the centre of the element's rectangle as a point on the screen, so the element must
        // be laid out and in view.
        scene.Tap(Layout::WorldRect(*e).Center());
    }
    void Type(const std::string& text) {
        // Sends one whole UTF-8 character per frame. Bytes whose top two bits are 10 continue the
        // character before them, so "ë" goes out as two bytes together, "王" as three and "🎉" as
        // four; cutting between them would hand the field broken text.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            while (i + length < text.size() &&
                   (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            scene.Input().TextInput(text.substr(i, length));
            scene.ctx.StepFrames(1);
            i += length;
        }
    }
    void Enter() {
        scene.Input().KeyDown(Key::Enter);
        scene.Input().KeyUp(Key::Enter);
        scene.ctx.StepFrames(1);
    }
    /// Types a word into the word field (and a hint into the hint field) and presses Enter.
    void AddWord(const std::string& word, const std::string& hint = "") {
        // With a hint, Enter is pressed while the hint field has the focus; without one, while the
        // word field has it. Both ways must add the word.
        Tap("WordField");
        Type(word);
        if (!hint.empty()) {
            Tap("HintField");
            Type(hint);
        }
        Enter();
    }
    /// The status line: its name (the message shown) and its text.
    std::string StatusName(const OurWordsEditorScreen& editor) {
        // The element takes the name of the message it shows, so a test can check which message is
        // up without depending on its wording.
        return editor.statusText->GetElement().Name();
    }
    std::string StatusText(const OurWordsEditorScreen& editor) {
        const Element* text = FindDeepChild(editor.statusText->GetElement(), "Text");
        // A missing text child gives an empty string, so a comparison fails instead of the test
        // crashing.
        return text ? text->GetComponent<TextLabel>()->text : "";
    }
    std::string ScreenName() {
        Screen* screen = session->ActiveScreen();
        return screen ? screen->GetElement().Name() : "none";
    }

    test::InputScene scene;
    // Not owned: set in `Start`, so helpers that use it must not be called earlier.
    GameManager* session = nullptr;
    // Constructed with the fixture's members, before the constructor body runs. Its `clipboard` is
    // an optional string that tests set before pasting and read after copying.
    Platform::TestDouble device;
};

TEST_F(OurWordsEditorTest, ACategoryMadeWordByWordIsSavedAndBecomesTheCurrentOne) {
    Start();
    OurWordsEditorScreen& editor = OpenEditor(std::nullopt);
    EXPECT_FALSE(Named("ShareButton")->ActiveSelf()) << "nothing to share before it is saved";
    EXPECT_FALSE(Named("DeleteButton")->ActiveSelf());
    EXPECT_TRUE(Named("EmptyHint")->ActiveInHierarchy());
    EXPECT_EQ(StatusText(editor), "0 words (at least 8)");

    Tap("NameField");
    Type("Zoë's words");
    // Choices are numbered from one in element names but from zero in the data: "Emoji3" is
    // `emojiChoices[2]` and "Colour5" is palette 4.
    Tap("Emoji3");
    Tap("Colour5");
    AddWord("Grandma's lasagne", "Sunday lunch");
    EXPECT_EQ(StatusText(editor), "1 word (at least 8)");
    EXPECT_FALSE(Named("EmptyHint")->ActiveInHierarchy());
    // Seven more words bring the list to eight, the smallest number that can be saved, and the
    // status drops its "at least 8". They mix spaces, other scripts and an emoji to show that such
    // words are accepted.
    for (const char* word :
         {"Biscuit", "The blue door", "Кирилл", "王小明", "Road trip", "Camping", "🎉 Party"})
        AddWord(word);
    EXPECT_EQ(StatusText(editor), "8 words");
    ASSERT_NE(Named("WordRow8"), nullptr);
    EXPECT_TRUE(editor.wordField->IsFocused()) << "the next word can be typed at once";
    // Copied now, because the editor is gone after Save.
    const std::string octopus = editor.emojiChoices[2];

    Tap("SaveButton");  // the editor goes; the picker comes
    Settle();
    // Read back from the files, so the check covers what was written and not just what the
    // registry holds in memory.
    const std::vector<OurWordsFiles::Loaded> onDisk = OurWordsFiles::LoadAll();
    ASSERT_EQ(onDisk.size(), 1u) << "saved to disk";
    const OurWordsRecord& kept = onDisk[0].record;
    EXPECT_EQ(kept.name, "Zoë's words");
    EXPECT_EQ(kept.emoji, octopus);
    EXPECT_EQ(kept.palette, 4);
    EXPECT_EQ(kept.language, "EN_US");
    ASSERT_EQ(kept.words.size(), 8u);
    EXPECT_EQ(kept.words[0].word, "Grandma's lasagne");
    EXPECT_EQ(kept.words[0].hint, "Sunday lunch");
    EXPECT_EQ(ScreenName(), "ShopScreen") << "back on the picker";
    EXPECT_EQ(QuestionMaster::Instance()->currentCategory->GetCategoryName(), "Zoë's words");
}

TEST_F(OurWordsEditorTest, ARepeatedWordIsSaidWhileTypingAndNotAdded) {
    Start();
    OurWordsEditorScreen& editor = OpenEditor(std::nullopt);
    AddWord("Kite");
    Tap("WordField");
    // Differs from the first word in case alone, so words are compared without regard to case. The
    // message is checked before Enter is pressed, and it quotes the word as it was typed.
    Type("KITE");
    EXPECT_EQ(StatusName(editor), "OurWordsWordRepeated");
    EXPECT_EQ(StatusText(editor), "“KITE” is already in the list.");
    Enter();
    EXPECT_EQ(editor.record.words.size(), 1u);
    EXPECT_EQ(editor.wordField->Text(), "KITE") << "kept to be mended";
}

TEST_F(OurWordsEditorTest, SavingIsRefusedWithTheReasonWhileTheCategoryBreaksARule) {
    Start();
    OurWordsEditorScreen& editor = OpenEditor(std::nullopt);
    // One word short of eight, so the category breaks two rules at once: no name and too few
    // words. The name is reported first, and the word count comes up once the name is accepted.
    for (int i = 1; i <= 7; ++i) AddWord("Word " + std::to_string(i));
    Tap("SaveButton");
    Settle();
    EXPECT_EQ(StatusName(editor), "OurWordsNameBlank");
    Tap("NameField");
    // Borrows the name of a category the game already has, which gives a clash whatever that name
    // is.
    Type(QuestionMaster::Instance()->categories[0]->GetCategoryName());
    Tap("SaveButton");
    EXPECT_EQ(StatusName(editor), "OurWordsNameTaken");
    // Replaces the whole text; `Type` would add to the name already in the field.
    editor.nameField->SetText("Our own");
    Tap("SaveButton");
    EXPECT_EQ(StatusName(editor), "OurWordsTooFewWords");
    EXPECT_EQ(StatusText(editor), "Add at least 8 words to play.");
    EXPECT_TRUE(OurWordsFiles::LoadAll().empty());
    EXPECT_EQ(session->ActiveScreen(), &editor) << "the editor stays open";

    // The eighth word counts when Save is tapped with it still in the field.
    Tap("WordField");
    // Enter is left out on purpose: seven words in the list and one in the field make the eight
    // that Save needs.
    Type("Word 8");
    Tap("SaveButton");
    Settle();
    ASSERT_EQ(OurWordsFiles::LoadAll().size(), 1u);
    EXPECT_EQ(OurWordsFiles::LoadAll()[0].record.words.back().word, "Word 8");
}

TEST_F(OurWordsEditorTest, ASavedCategoryIsMendedWordByWord) {
    // Nine words leave room to remove one and still save.
    ASSERT_TRUE(OurWordsFiles::Save(3, Saved("Boats", 9)));
    Start();
    OurWordsEditorScreen& editor = OpenEditor(3);
    EXPECT_TRUE(Named("ShareButton")->ActiveSelf());
    EXPECT_EQ(editor.nameField->Text(), "Boats");
    EXPECT_EQ(FindDeepChild(*Named("WordRow1"), "Hint")->GetComponent<TextLabel>()->text, "first");

    // Remove the second word, then take the first back into the fields and mend it.
    Tap("WordRow2/RemoveButton");
    EXPECT_EQ(editor.record.words.size(), 8u);
    // Tapping a card moves its word out of the list and into the fields. The count goes from 9 to
    // 8 with the removal and to 7 here, and returns to 8 when the mended word is entered.
    Tap("WordRow1/Card");
    EXPECT_EQ(editor.wordField->Text(), "Boats 1");
    EXPECT_EQ(editor.hintField->Text(), "first");
    EXPECT_EQ(editor.record.words.size(), 7u);
    editor.wordField->SetText("Canoe");
    Enter();
    // Gives the word field the focus for a second Enter. The count below shows that the two
    // presses together add the word once.
    editor.wordField->ActivateInputField();
    Enter();
    ASSERT_EQ(editor.record.words.size(), 8u);
    // A mended word goes to the end of the list, not back to its old place, and keeps its hint
    // because the hint field was left alone.
    EXPECT_EQ(editor.record.words.back().word, "Canoe");
    EXPECT_EQ(editor.record.words.back().hint, "first");
    EXPECT_TRUE(editor.HasChanges());

    Tap("SaveButton");
    Settle();
    const OurWordsRecord* kept = OurWords::Instance()->RecordOf(3);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->words.size(), 8u);
    EXPECT_EQ(kept->words.back().word, "Canoe");
    // The registry was checked above; the file must hold the same change.
    EXPECT_EQ(OurWordsFiles::LoadAll()[0].record.words.back().word, "Canoe");
}

TEST_F(OurWordsEditorTest, DeletingAsksFirst) {
    ASSERT_TRUE(OurWordsFiles::Save(2, Saved("Kites", 8)));
    Start();
    OurWordsEditorScreen& editor = OpenEditor(2);
    Tap("DeleteButton");
    ASSERT_TRUE(Named("ConfirmPanel")->ActiveSelf());
    EXPECT_EQ(FindDeepChild(*Named("ConfirmPanel"), "Title")->GetComponent<TextLabel>()->text,
              "Delete “Kites”?");
    Tap("KeepButton");
    EXPECT_FALSE(Named("ConfirmPanel")->ActiveSelf());
    // Keep closes the question and leaves the record alone, so the second round starts from the
    // same state.
    EXPECT_NE(OurWords::Instance()->RecordOf(2), nullptr);

    Tap("DeleteButton");
    Tap("ConfirmButton");
    Settle();
    EXPECT_EQ(OurWords::Instance()->RecordOf(2), nullptr);
    // The file has to go as well as the record, or the category could be loaded again at the next
    // start.
    EXPECT_FALSE(std::filesystem::exists(scene.ctx.DataDir() / OurWordsFiles::FileOf(2)));
    EXPECT_EQ(ScreenName(), "ShopScreen");
    (void)editor;
}

TEST_F(OurWordsEditorTest, LeavingWithChangesAsksAndWithoutLeavesAtOnce) {
    ASSERT_TRUE(OurWordsFiles::Save(2, Saved("Kites", 8)));
    Start();
    OpenEditor(2);
    Tap("BackButton");
    Settle();
    EXPECT_EQ(ScreenName(), "ShopScreen") << "nothing changed, nothing to ask";

    // A fresh editor: the one from the first half was closed by the back button.
    OurWordsEditorScreen& editor = OpenEditor(2);
    AddWord("One more");
    scene.Input().KeyDown(Key::Back);
    scene.Input().KeyUp(Key::Back);
    scene.ctx.StepFrames(1);
    // This call leaves the question on screen; the next one takes it away with the editor still
    // active.
    session->BackButtonPressed();
    scene.ctx.StepFrames(1);
    ASSERT_TRUE(Named("ConfirmPanel")->ActiveSelf());
    session->BackButtonPressed();  // the back key closes the question first
    scene.ctx.StepFrames(1);
    EXPECT_FALSE(Named("ConfirmPanel")->ActiveSelf());
    EXPECT_EQ(session->ActiveScreen(), &editor);
    Tap("BackButton");
    // The same panel and button serve both questions, deleting and leaving; here confirming drops
    // the changes.
    Tap("ConfirmButton");
    Settle();
    EXPECT_EQ(ScreenName(), "ShopScreen");
    // The editor had nine words; the registry still holds the eight that were saved.
    EXPECT_EQ(OurWords::Instance()->RecordOf(2)->words.size(), 8u) << "nothing saved";
}

TEST_F(OurWordsEditorTest, ThreeHundredWordsScrollOnAHandfulOfRowsAndNoMoreFit) {
    ASSERT_TRUE(OurWordsFiles::Save(1, Saved("Big", 300)));
    Start();
    OurWordsEditorScreen& editor = OpenEditor(1);
    EXPECT_EQ(StatusText(editor), "300 words: the list is full");
    // Taken before scrolling, to compare with the number of rows afterwards.
    const std::size_t made = editor.wordList->Children().size();
    EXPECT_LE(made, 15u) << "only the rows near the window";
    EXPECT_NE(Named("WordRow1"), nullptr);
    // Rows are named after the word they show, not after their place in the window, so a word far
    // below has no row yet.
    EXPECT_EQ(Named("WordRow300"), nullptr);

    editor.wordScroll->ScrollTo(editor.wordScroll->MaxOffset());
    // Gives the list time to put its rows on the words now in view.
    scene.ctx.StepFrames(2);
    ASSERT_NE(Named("WordRow300"), nullptr);
    EXPECT_EQ(FindDeepChild(*Named("WordRow300"), "Word")->GetComponent<TextLabel>()->text,
              "Big 300");
    EXPECT_EQ(editor.wordList->Children().size(), made) << "the same rows, showing other words";

    // The list already holds 300, so this word is refused with a message of its own and the count
    // stays put.
    AddWord("One too many");
    EXPECT_EQ(StatusName(editor), "OurWordsTooManyWords");
    EXPECT_EQ(editor.record.words.size(), 300u);
}

TEST_F(OurWordsEditorTest, AWordListDroppedOnThePickerOpensTheEditorFilledIn) {
    Start();
    session->OpenScreen(ScreenObjects::Instance()->shopScreen, true);
    Settle();
    const auto list = scene.ctx.DataDir() / "Trip words.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is dropped. It has nine lines, one of them a repeated "Tent", which gives eight
    // words added and one left out. A bar separates a word from its hint.
    std::ofstream(list) << "Beach | The long one\nTent\nTent\nMap\nCompass\nBoots\nRain\nFire\n"
                        << "Stars\n";
    scene.Input().FileDropped(list.string());
    scene.ctx.StepFrames(1);
    Settle();
    auto* editor = dynamic_cast<OurWordsEditorScreen*>(session->ActiveScreen());
    ASSERT_NE(editor, nullptr);
    // The category takes its name from the file, without the extension.
    EXPECT_EQ(editor->nameField->Text(), "Trip words");
    ASSERT_EQ(editor->record.words.size(), 8u);
    EXPECT_EQ(editor->record.words[0].hint, "The long one");
    EXPECT_EQ(StatusName(*editor), "WordListAdded");
    EXPECT_EQ(StatusText(*editor), "8 words added; 1 lines left out.");
    EXPECT_TRUE(OurWordsFiles::LoadAll().empty()) << "nothing saved until Save";
}

TEST_F(OurWordsEditorTest, ShareShowsTheCodeAndCopiesIt) {
    ASSERT_TRUE(OurWordsFiles::Save(4, Saved("Kites", 10)));
    Start();
    device.clipboard = "";
    OpenEditor(4);
    Tap("ShareButton");
    Settle();
    auto* share = dynamic_cast<OurWordsShareScreen*>(session->ActiveScreen());
    ASSERT_NE(share, nullptr);
    // The browser build draws no QR code: the code shows as text alone there.
    EXPECT_EQ(Named("QrCode")->ActiveSelf(), QrCode::Drawn());
    EXPECT_FALSE(Named("TooLongNote")->ActiveSelf());
    EXPECT_TRUE(Named("CodeText")->ActiveInHierarchy());
    Tap("CopyButton");
    ASSERT_TRUE(device.clipboard);
    EXPECT_EQ(*device.clipboard, share->code);
    // Matching `share->code` proves just that the copy is exact; decoding it shows that the code
    // really carries the category.
    const ShareCode::Decoded decoded = ShareCode::Decode(*device.clipboard);
    ASSERT_TRUE(decoded.record);
    EXPECT_EQ(decoded.record->name, "Kites");
    EXPECT_EQ(decoded.record->words.size(), 10u);
    Tap("DoneButton");
    Settle();
    auto* editor = dynamic_cast<OurWordsEditorScreen*>(session->ActiveScreen());
    ASSERT_NE(editor, nullptr) << "back in the editor";
    // Done returns to the category that was shared, not to a blank editor.
    EXPECT_EQ(editor->editingId, 4);
}

TEST_F(OurWordsEditorTest, ACodeOnTheClipboardIsShownThenAddedUnderANameOfItsOwn) {
    ASSERT_TRUE(OurWordsFiles::Save(1, Saved("Kites", 8)));
    Start();
    device.clipboard = "not a code";
    OpenEditor(std::nullopt);
    // The code screen reads the clipboard as it opens, so the refusal shows without another tap.
    Tap("PasteCodeButton");
    Settle();
    auto* code = dynamic_cast<OurWordsCodeScreen*>(session->ActiveScreen());
    ASSERT_NE(code, nullptr);
    EXPECT_NE(Named("CodeRefused"), nullptr);
    EXPECT_FALSE(Named("AddButton")->ActiveSelf());

    // Same name as the saved category but 12 words instead of 8, so the two can be told apart
    // after adding.
    device.clipboard = ShareCode::Encode(Saved("Kites", 12));
    Tap("PasteButton");
    ASSERT_NE(Named("CodeRead"), nullptr);
    EXPECT_TRUE(Named("Preview")->ActiveSelf());
    EXPECT_TRUE(OurWords::Instance()->Ids().size() == 1u) << "nothing added before Add";
    Tap("AddButton");
    Settle();
    EXPECT_EQ(ScreenName(), "ShopScreen");
    const std::vector<int> ids = OurWords::Instance()->Ids();
    ASSERT_EQ(ids.size(), 2u);
    // "Kites" is taken, so the added category becomes "Kites 2" and the one already there is not
    // overwritten. Its id comes second in the list.
    EXPECT_EQ(OurWords::Instance()->RecordOf(ids[1])->name, "Kites 2");
    EXPECT_EQ(OurWords::Instance()->RecordOf(ids[1])->words.size(), 12u);
}

}  // namespace
}  // namespace tells
