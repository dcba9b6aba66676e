// The out player's guess: the word buttons (the decoys in their drawn order with the secret word
// at a random place), choosing a word, the continue button that follows the choice, leaving in a
// cascade, and the labels following the language.
#include "screens/GuessScreen.h"

#include "content/Loco.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "screens/GuessButton.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/transitions/TweenTransition.h"

#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>

namespace tells {
namespace {

// Opens a hand-built guess screen and plays the out player's part through its word buttons. The
// session provides the secret word and the decoys, from which the screen makes its buttons on
// opening. Selecting a button writes the guess to the session and brings in the continue button;
// Continue stores the selection once more, starts the cascade out and opens the reveal after it.
// The short times below fix when each button moves, and the tests step to just before and just
// after those moments.
constexpr float kCascadeIn = 0.05f;
constexpr float kCascadeOut = 0.1f;
constexpr float kButtonOut = 0.2f;
// Word indexes of the "Plain" fixture category (apple, pear, plum, kiwi, ...).
constexpr std::int32_t kSecret = 2;
const std::vector<std::int32_t> kDecoys = {5, 0, 7};

/// A word button: the GuessButton on the list cell, its two faces and its label on a card that
/// moves in and out.
TemplateRef ButtonTemplate() {
    return Template::Make("GuessButton", [](Element& root) {
        GuessButton& button = root.AddComponent<GuessButton>();
        Element& card = root.CreateChild("Card");
        TweenTransition& move = card.AddComponent<TweenTransition>();
        // The out position is an offset from the card's own place, so the same template works for
        // every cell in the list.
        move.relative = true;
        move.outPosition = {0, -100};
        move.inTime = 0.1f;
        move.outTime = kButtonOut;
        // The button switches between these two children, and the tests read their active state to
        // see which face shows.
        button.selected = card.CreateChild("Selected").GetHandle();
        button.unselected = card.CreateChild("Unselected").GetHandle();
        card.CreateChild("Word").AddComponent<TextLabel>();
    });
}

// The buttons are made when the screen opens, so a test that changes the words does so before
// Open(). The helpers read buttons in list order, which is also the order of the cascades.
class GuessScreenTest : public ::testing::Test {
protected:
    GuessScreenTest() {
        reveal = test::ScreenTemplate("GuessReveal");
        ScreenObjects::Instance()->continueButton =
            Template::Make("ContinueButton", [](Element& root) {
                root.AddComponent<test::FakeTransition>();
                Element& label = root.CreateChild("Label");
                label.AddComponent<TextLabel>();
                TextSetter& text = label.AddComponent<TextSetter>();
                // The label consists of nothing but the tag for the guess, so its text is exactly
                // the chosen word and can be compared directly.
                text.stringKey = "$GUESS$";
                text.useKey = true;
                text.replaceTags = true;
            });
        guess = Template::Make("GuessScreen", [this](Element& root) {
            GuessScreen& screen = root.AddComponent<GuessScreen>();
            screen.showContinueButton = true;
            screen.nextScreen = reveal;
            screen.guessButton = ButtonTemplate();
            screen.guessList = root.CreateChild("GuessList").GetHandle();
            screen.cascadeIntervalIn = kCascadeIn;
            screen.cascadeIntervalOut = kCascadeOut;
            // Goes out in 0.1 s, much faster than the cascade, so the buttons alone decide when
            // the screen leaves.
            test::AddFakeTransition(root, "Title", 0.1f);
        });
        s.session.players[1]->isOut = true;
        // The active player and the guess start with values that opening has to replace: player 0
        // instead of the out player, and 7 instead of 0. If both started right, the first test
        // would prove nothing.
        s.session.activePlayer = s.session.players[0];
        s.session.currentWord = kSecret;
        s.session.currentFakeOptions = kDecoys;
        s.session.guessedWord = 7;
    }

    GuessScreen& Open() {
        GuessScreen& screen = s.Open<GuessScreen>(guess);
        s.ctx.StepFrames(1);
        return screen;
    }
    static std::vector<std::int32_t> Words(const GuessScreen& screen) {
        std::vector<std::int32_t> out;
        for (const auto& b : screen.guessButtons) out.push_back(b->wordIndex);
        return out;
    }
    static std::string Label(const GuessButton& button) {
        return button.GetElement().GetComponentInChildren<TextLabel>(true)->text;
    }
    // Returns the fake, which counts how often it was brought in, so that a test can notice a
    // needless second entry.
    test::FakeTransition& ContinueButton(const GuessScreen& screen) {
        return *screen.ContinueButtonObject()->GetComponent<test::FakeTransition>();
    }

    test::QuestionSession s;
    TemplateRef reveal;
    TemplateRef guess;
};

TEST_F(GuessScreenTest, OpeningMakesTheOutPlayerActiveAndSendsTheButtonAway) {
    GuessScreen& screen = Open();
    EXPECT_EQ(s.session.activePlayer, s.session.players[1]);
    EXPECT_EQ(s.session.guessedWord, 0);
    ASSERT_NE(screen.ContinueButtonObject(), nullptr);
    EXPECT_FALSE(ContinueButton(screen).isIn);
}

TEST_F(GuessScreenTest, TheSecretWordTakesEveryPlaceAboutEquallyOftenAndTheDecoysKeepTheirOrder) {
    constexpr int kDraws = 2000;
    std::array<int, 4> places{};
    for (int draw = 0; draw < kDraws; ++draw) {
        // Opens the screen directly and skips the extra frame in Open(), since the words are
        // already there. The loop steps its own frame at the end.
        GuessScreen& screen = s.Open<GuessScreen>(guess);
        const std::vector<std::int32_t> words = Words(screen);
        ASSERT_EQ(words.size(), 4u);
        std::vector<std::int32_t> decoys;
        int place = -1;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Separates the secret word from the rest. For words 5, 2, 0, 7 the place is 1 and the
            // decoys read 5, 0, 7, which must match the drawn order.
            if (words[i] == kSecret) {
                ASSERT_EQ(place, -1) << "the secret word shows once";
                place = static_cast<int>(i);
            } else {
                decoys.push_back(words[i]);
            }
        }
        ASSERT_NE(place, -1);
        ASSERT_EQ(decoys, kDecoys);
        ++places[static_cast<std::size_t>(place)];
        s.ctx.StepFrames(1);  // the old copy is freed at the end of a frame
    }
    // 500 expected in each place, with a standard deviation of about 19.
    for (int count : places) {
        // The limits lie 100 from the expected count, about five standard deviations, so a fair
        // draw practically never fails while a favoured place does.
        EXPECT_GT(count, 400);
        EXPECT_LT(count, 600);
    }
}

TEST_F(GuessScreenTest, TheButtonsShowTheirWordsAndCascadeIn) {
    GuessScreen& screen = Open();
    ASSERT_EQ(screen.guessButtons.size(), 4u);
    for (std::size_t i = 0; i < screen.guessButtons.size(); ++i) {
        const GuessButton& button = *screen.guessButtons[i].Get();
        // The names count from 1, although the list counts from 0.
        EXPECT_EQ(button.GetElement().Name(), "GuessButton" + std::to_string(i + 1));
        EXPECT_EQ(Label(button), s.CurrentCategory().GetWord(button.wordIndex));
        EXPECT_FALSE(button.isSelected);
        EXPECT_TRUE(button.unselected->ActiveSelf());
        EXPECT_FALSE(button.selected->ActiveSelf());
    }
    auto isIn = [&](std::size_t i) {
        return screen.guessButtons[i]->GetElement().GetComponentInChildren<TweenTransition>()->isIn;
    };
    EXPECT_TRUE(isIn(0));
    EXPECT_FALSE(isIn(3)) << "the last button waits for its turn";
    // Button i starts i times 0.05 s after the first, so the last of the four starts at 0.15 s.
    // The step ends just after that.
    s.Step(3 * kCascadeIn + 0.02f);
    EXPECT_TRUE(isIn(3));
}

TEST_F(GuessScreenTest, ASecondChoiceUnselectsTheFirstAndTheGuessFollows) {
    GuessScreen& screen = Open();
    GuessButton& first = *screen.guessButtons[0].Get();
    GuessButton& second = *screen.guessButtons[2].Get();

    first.Select();
    EXPECT_EQ(s.session.guessedWord, first.wordIndex);
    // selectedIndex holds the index of the word in its category, not the position of the button in
    // the list.
    EXPECT_EQ(screen.selectedIndex, first.wordIndex);
    EXPECT_TRUE(ContinueButton(screen).isIn) << "the first choice brings the continue button in";
    const std::string word = s.CurrentCategory().GetWord(first.wordIndex);
    EXPECT_EQ(screen.ContinueButtonObject()->GetComponentInChildren<TextLabel>(true)->text, word);

    second.Select();
    EXPECT_FALSE(first.isSelected);
    EXPECT_TRUE(first.unselected->ActiveSelf());
    EXPECT_FALSE(first.selected->ActiveSelf());
    EXPECT_TRUE(second.isSelected);
    EXPECT_TRUE(second.selected->ActiveSelf());
    EXPECT_EQ(s.session.guessedWord, second.wordIndex);
    EXPECT_EQ(screen.ContinueButtonObject()->GetComponentInChildren<TextLabel>(true)->text,
              s.CurrentCategory().GetWord(second.wordIndex));
    // Counts over all buttons, because the checks above look at only two of the four.
    int selectedCount = 0;
    for (const auto& b : screen.guessButtons) selectedCount += b->isSelected ? 1 : 0;
    EXPECT_EQ(selectedCount, 1);
    EXPECT_EQ(ContinueButton(screen).ins, 2)
        << "brought in once by Init's collection, once by the choice";

    second.Select();  // the same word again changes nothing
    EXPECT_TRUE(second.isSelected);
    EXPECT_EQ(ContinueButton(screen).ins, 2);
}

TEST_F(GuessScreenTest, ContinueStoresTheSelectionAndLeavesAfterTheCascade) {
    GuessScreen& screen = Open();
    // The cascade in must be over, so that the states seen later come from leaving alone.
    s.Step(0.5f);  // every button is in
    screen.guessButtons[3]->Select();
    const std::int32_t chosen = screen.guessButtons[3]->wordIndex;
    s.session.guessedWord = -1;  // changed behind the screen's back

    screen.Continue();
    // The session was changed after the choice, so the right value can only come from the screen's
    // own selection.
    EXPECT_EQ(s.session.guessedWord, chosen);
    EXPECT_TRUE(screen.HasContinued());

    // Four buttons, one every 0.1 s, the last out 0.2 s after it starts: 0.6 s.
    const float leave = 4 * kCascadeOut + kButtonOut;
    auto tween = [&](std::size_t i) {
        return screen.guessButtons[i]->GetElement().GetComponentInChildren<TweenTransition>();
    };
    s.ctx.StepFrames(1);
    EXPECT_FALSE(tween(0)->isIn);
    EXPECT_TRUE(tween(3)->isIn) << "the buttons leave one after another";
    // Reaches about 0.5 s, when the last button has started to leave but the 0.6 s are not over.
    // The next step of 0.15 s goes past them.
    s.Step(leave - 0.1f);
    EXPECT_FALSE(tween(3)->isIn);
    EXPECT_FALSE(s.Named("GuessReveal")) << "not before the last button is out";
    s.Step(0.15f);
    EXPECT_TRUE(s.Named("GuessReveal"));
}

TEST_F(GuessScreenTest, LateTapsChangeNothing) {
    GuessScreen& screen = Open();
    screen.guessButtons[0]->Select();
    screen.Continue();
    const std::int32_t stored = s.session.guessedWord;
    // Once the screen has continued, a tap must change neither the session nor the screen's
    // selection, because the reveal is about to read the guess.
    screen.guessButtons[1]->Select();
    EXPECT_EQ(s.session.guessedWord, stored);
    EXPECT_EQ(screen.selectedIndex, stored);
    screen.Continue();  // a second continue is ignored
    s.Step(1);
    EXPECT_TRUE(s.Named("GuessReveal"));
}

TEST_F(GuessScreenTest, ALanguageChangeRelabelsTheWords) {
    GuessScreen& screen = Open();
    // The language changes while the screen is open, so labels set only on opening would keep the
    // old words.
    Loco::Instance()->SetLanguage("FR");
    for (const auto& handle : screen.guessButtons) {
        const GuessButton& button = *handle.Get();
        const std::string french = Label(button);
        EXPECT_EQ(french, s.CurrentCategory().GetWord(button.wordIndex));
        // In the fixture the French words carry this mark. Without the check, the comparison above
        // would also pass if the label and the category had both kept the old language.
        EXPECT_NE(french.find("-fr"), std::string::npos) << french;
    }
}

TEST_F(GuessScreenTest, WithoutDecoysTheSecretWordIsTheOnlyButton) {
    // Must come before Open(), as the buttons are made from this list when the screen opens. The
    // secret word is added even to an empty one.
    s.session.currentFakeOptions.clear();
    GuessScreen& screen = Open();
    EXPECT_EQ(Words(screen), std::vector<std::int32_t>{kSecret});
}

TEST_F(GuessScreenTest, AScreenReplacedDuringItsCascadesTouchesNothingFreed) {
    GuessScreen& screen = Open();
    screen.guessButtons[1]->Select();
    screen.Continue();
    // Forced away while the buttons are still waiting to go out.
    s.session.OpenScreen(test::ScreenTemplate("Elsewhere"), true);
    // Longer than the 0.6 s of leaving, so any button still waiting for its turn would have been
    // reached by now. The second half does the same for the cascade in, whose last button starts
    // at 0.15 s.
    s.Step(1);
    EXPECT_TRUE(s.Named("Elsewhere"));
    EXPECT_FALSE(s.Named("GuessList"));

    // And once more while they are still waiting to come in.
    s.Open<GuessScreen>(guess);
    s.session.OpenScreen(test::ScreenTemplate("Elsewhere"), true);
    s.Step(1);
    EXPECT_FALSE(s.Named("GuessList"));
}

}  // namespace
}  // namespace tells
