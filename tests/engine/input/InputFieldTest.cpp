/*
 * Drives a text field with taps, typed text and keys through the input system, and checks what it
 * stores, shows and reports. The fixture builds the field with a label and a placeholder, records
 * the texts of its change, end and submit events in separate lists and counts refusals. A button
 * elsewhere on the canvas gives taps a place to leave the field for. A tap has to focus the field
 * before typed text reaches it, and the helpers step a frame after their input so that its effect
 * can be checked at once.
 */
#include "engine/input/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputScene.h"

namespace tells {
namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        // The field's box gets no image. Its label covers the same area, catches the pointer and
        // lets the tap reach the handler above it.
        Element& element = scene.Box("NameField", 0, 1000, 600, 150, false);
        field = &element.AddComponent<InputField>();
        label = &scene.Box(element, "Text", 0, 0, 600, 150, false).AddComponent<TextLabel>();
        hint = &scene.Box(element, "Placeholder", 0, 0, 600, 150, false).AddComponent<TextLabel>();
        hint->text = "Name";
        field->textComponent = label->GetHandle<TextLabel>();
        field->placeholder = hint->GetHandle<TextLabel>();
        changed = field->onValueChanged.Subscribe(
            [this](std::string text) { changes.push_back(std::move(text)); });
        ended = field->onEndEdit.Subscribe(
            [this](std::string text) { ends.push_back(std::move(text)); });
        submitted = field->onSubmit.Subscribe(
            [this](std::string text) { submits.push_back(std::move(text)); });
        refusedSub = field->onRefused.Subscribe([this] { ++refusals; });

        Element& other = scene.Box("Other", 0, 0, 300, 150);
        Button& button = other.AddComponent<Button>();
        otherClick = button.onClick.AddListener([this] { ++otherClicks; });
        scene.ctx.StepFrames(1);
    }

    // The middle of the field: x = 600 / 2, y = 1000 + 150 / 2.
    void TapField() { scene.Tap({300, 1075}); }
    void Type(const std::string& text) {
        scene.Input().TextInput(text);
        scene.ctx.StepFrames(1);
    }
    // Sends the key down and up before one frame, so a whole key press is handled in a single
    // step.
    void Press(Key key) {
        scene.Input().KeyDown(key);
        scene.Input().KeyUp(key);
        scene.ctx.StepFrames(1);
    }

    test::InputScene scene;
    InputField* field = nullptr;
    TextLabel* label = nullptr;
    TextLabel* hint = nullptr;
    Texts changes;
    Texts ends;
    Texts submits;
    int refusals = 0;
    int otherClicks = 0;
    // Kept as members so that listening lasts through the test. Being declared last, they are
    // destroyed first, before the lists and counters their callbacks write to.
    Subscription changed, ended, submitted, refusedSub, otherClick;
};

TEST_F(InputFieldTest, ATapFocusesAndTypedTextShowsInTheLabel) {
    EXPECT_FALSE(field->IsFocused());
    Type("ignored");  // nothing is focused yet
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(hint->Enabled());

    TapField();
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(scene.Input().WantsTextInput());
    Type("Z");
    Type("o");
    Type("ë");
    EXPECT_EQ(field->Text(), "Zoë");
    EXPECT_EQ(label->text, "Zoë");
    EXPECT_FALSE(hint->Enabled());
    EXPECT_EQ(changes, (Texts{"Z", "Zo", "Zoë"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TheCharacterLimitCountsLettersAndBackspaceRemovesAnAccentedOne) {
    field->characterLimit = 5;
    TapField();
    Type("Chloé");
    Type("e");
    EXPECT_EQ(field->Text(), "Chloé");
    EXPECT_EQ(changes, (Texts{"Chloé"}));

    Press(Key::Backspace);
    EXPECT_EQ(field->Text(), "Chlo");
    scene.Input().KeyDown(Key::Backspace);
    // Both downs arrive before one frame, yet each removes a letter and reports its own change:
    // "Chlo", "Chl", "Ch".
    scene.Input().KeyDown(Key::Backspace, true);  // held: the key repeats
    scene.Input().KeyUp(Key::Backspace);
    scene.ctx.StepFrames(1);
    EXPECT_EQ(field->Text(), "Ch");
    EXPECT_EQ(changes, (Texts{"Chloé", "Chlo", "Chl", "Ch"}));
}

TEST_F(InputFieldTest, TypingPastTheLimitIsRefusedOnceAPressAndKeepsWhatFits) {
    field->characterLimit = 4;
    TapField();
    Type("Zoë");
    EXPECT_EQ(refusals, 0);
    // Three of four letters are used, so "e" goes in and "y" is refused. The part that fits is
    // still reported as a change, next to one refusal.
    Type("ey");  // one fits, one does not
    EXPECT_EQ(field->Text(), "Zoëe");
    EXPECT_EQ(refusals, 1);
    Type("s");
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(changes, (Texts{"Zoë", "Zoëe"}));

    Type("\n");  // a control character is dropped, not refused
    EXPECT_EQ(refusals, 2);
    Press(Key::Backspace);
    Type("y");
    EXPECT_EQ(field->Text(), "Zoëy");
    EXPECT_EQ(refusals, 2);
}

TEST_F(InputFieldTest, EnterEndsTheEditWithTheFinalText) {
    TapField();
    Type("Ñandú");
    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->CaretVisible());
    EXPECT_EQ(ends, (Texts{"Ñandú"}));
    EXPECT_EQ(submits, (Texts{"Ñandú"})) << "Enter submits, after the end of the edit";
    // Press has just stepped the frame in which Enter went down, so this would be true had the
    // field not taken the key.
    EXPECT_FALSE(scene.Input().GetKeyDown(Key::Enter));  // the field used it

    Type("x");
    EXPECT_EQ(field->Text(), "Ñandú");
    Press(Key::Enter);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditAndStillReachesWhatWasTapped) {
    TapField();
    Type("ÅÄÖ");
    scene.Tap({150, 75});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (Texts{"ÅÄÖ"}));
    EXPECT_EQ(otherClicks, 1);

    TapField();
    // The point lies outside both the field and the button. This second edit changed nothing, but
    // its end is still reported with the current text.
    scene.Tap({900, 500});  // on nothing at all
    EXPECT_EQ(ends, (Texts{"ÅÄÖ", "ÅÄÖ"}));
    EXPECT_TRUE(submits.empty()) << "only Enter submits";

    TapField();
    TapField();  // a tap on the focused field keeps the edit going
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, KeysTheFieldUsesAreNotReportedToTheGameWhileItIsFocused) {
    TapField();
    // One press of the space bar arrives both as a key and as text. The key is hidden from the
    // game, while the text goes into the field.
    scene.Input().KeyDown(Key::Space);
    scene.Input().TextInput(" ");
    scene.Input().KeyUp(Key::Space);
    scene.ctx.StepFrames(1);
    EXPECT_FALSE(scene.Input().GetKeyDown(Key::Space));
    EXPECT_EQ(field->Text(), " ");

    scene.Input().KeyDown(Key::Tab);  // the developer's fast key still works
    scene.ctx.StepFrames(1);
    EXPECT_TRUE(scene.Input().GetKeyDown(Key::Tab));

    // The first Back ends the edit, keeps the typed text and is used up. The second finds no
    // focused field and reaches the game.
    Press(Key::Back);  // leaves the field first
    EXPECT_FALSE(scene.Input().GetKeyDown(Key::Back));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (Texts{" "}));
    Press(Key::Back);
    EXPECT_TRUE(scene.Input().GetKeyDown(Key::Back));
}

TEST_F(InputFieldTest, TheCompositionShowsButIsNotTextUntilCommitted) {
    TapField();
    Type("Ann");
    scene.Input().TextComposition("e\u0301");
    scene.ctx.StepFrames(1);
    EXPECT_EQ(field->Text(), "Ann");
    EXPECT_EQ(label->text, "Anne\u0301");
    // While a composition is open, Backspace must leave the committed "Ann" untouched.
    Press(Key::Backspace);  // the IME's own editing, not ours
    EXPECT_EQ(field->Text(), "Ann");

    // The committed text replaces the composition in the label instead of following it, and this
    // is the first change reported since "Ann".
    Type("é");
    EXPECT_EQ(field->Text(), "Anné");
    EXPECT_EQ(label->text, "Anné");
    EXPECT_EQ(changes, (Texts{"Ann", "Anné"}));
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocusedAndRestartsOnEveryEdit) {
    field->caretBlinkRate = 1;  // on for half a second, off for half a second
    EXPECT_FALSE(field->CaretVisible());
    TapField();
    EXPECT_TRUE(field->CaretVisible());
    // With a one-second cycle, the checks fall at about 0.6 s (off), 1.1 s (on) and 1.6 s (off)
    // after the tap.
    scene.ctx.StepSeconds(0.6f);
    EXPECT_FALSE(field->CaretVisible());
    scene.ctx.StepSeconds(0.5f);
    EXPECT_TRUE(field->CaretVisible());
    scene.ctx.StepSeconds(0.5f);
    EXPECT_FALSE(field->CaretVisible());
    Type("a");  // typing shows the caret at once
    EXPECT_TRUE(field->CaretVisible());
}

TEST_F(InputFieldTest, SetTextKeepsToTheLimitAndTellsListenersUnlessAskedNotTo) {
    field->characterLimit = 3;
    field->SetText("Zoëlle");
    EXPECT_EQ(field->Text(), "Zoë");
    EXPECT_EQ(label->text, "Zoë");
    // The cut text is already "Zoë", so setting it again reports no second change.
    field->SetText("Zoë");
    EXPECT_EQ(changes, (Texts{"Zoë"}));
    field->SetTextWithoutNotify("");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(hint->Enabled());
}

TEST_F(InputFieldTest, AFieldThatGoesAwayWhileFocusedLosesTheFocusQuietly) {
    TapField();
    Type("Lou");
    // Losing the focus this way takes effect without a frame step and reports no end of edit.
    field->GetElement().SetActive(false);
    EXPECT_FALSE(scene.Input().WantsTextInput());
    EXPECT_TRUE(ends.empty());
    field->GetElement().SetActive(true);
    TapField();
    ASSERT_TRUE(field->IsFocused());

    field->GetElement().Destroy();
    scene.ctx.StepFrames(1);
    EXPECT_EQ(scene.Input().FocusedField(), nullptr);
    Type("more");  // nowhere to go, and nothing freed is touched
    Press(Key::Enter);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace tells
