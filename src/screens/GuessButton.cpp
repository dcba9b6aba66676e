/*
 * Holds an index instead of a word and looks the word up at each update, so a change of language
 * or category needs no more than UpdateText.
 */
#include "screens/GuessButton.h"

#include "content/Category.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "screens/ButtonFaces.h"
#include "screens/GuessScreen.h"

#include <string>

namespace tells {

using ButtonFaces::ShowSelected;

void GuessButton::SetWordIndex(std::int32_t index) {
    wordIndex = index;
    // Once only: a second pass would add another language listener and put the unselected face on
    // a button that may be the guess.
    if (!initialized) {
        initialized = true;
        texts = ButtonFaces::LabelsOf(GetElement());
        ShowSelected(selected, unselected, false);
        if (Loco* loco = Loco::Instance())
            Listen(loco->OnLanguageChanged, [this] { UpdateText(); });
    }
    UpdateText();
}

void GuessButton::UpdateText() {
    const QuestionMaster* master = QuestionMaster::Instance();
    const Category* category = master ? master->currentCategory.get() : nullptr;
    // Without a current category the labels are emptied.
    const std::string word = category ? category->GetWord(wordIndex) : std::string();
    ButtonFaces::SetText(texts, word);
}

void GuessButton::Select() {
    // A tap on the word already chosen does not tell the screen again.
    if (isSelected) return;
    ShowSelected(selected, unselected, true);
    // Set before telling the screen, which unselects every button with another word.
    isSelected = true;
    if (GuessScreen* screen = guessScreen.Get()) screen->SelectIndex(wordIndex);
}

void GuessButton::UnSelect() {
    if (!isSelected) return;
    ShowSelected(selected, unselected, false);
    isSelected = false;
}

}  // namespace tells
