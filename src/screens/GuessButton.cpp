#include "screens/GuessButton.h"

#include "content/Category.h"
#include "content/QuestionMaster.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "screens/GuessScreen.h"
#include "text/Loco.h"

#include <string>

namespace tells {
namespace {

void Show(const Handle<Element>& element, bool shown) {
    if (Element* e = element.Get()) e->SetActive(shown);
}

}  // namespace

void GuessButton::SetWordIndex(std::int32_t index) {
    wordIndex = index;
    if (!initialized) {
        initialized = true;
        for (TextLabel* label : GetElement().GetComponentsInChildren<TextLabel>(true)) {
            texts.push_back(label->GetHandle<TextLabel>());
        }
        Show(unselected, true);
        Show(selected, false);
        if (Loco* loco = Loco::Instance()) Listen(loco->OnLanguageChanged, [this] { UpdateText(); });
    }
    UpdateText();
}

void GuessButton::UpdateText() {
    const QuestionMaster* master = QuestionMaster::Instance();
    const Category* category = master ? master->currentCategory.get() : nullptr;
    const std::string word = category ? category->GetWord(wordIndex) : std::string();
    for (const Handle<TextLabel>& text : texts) {
        if (TextLabel* label = text.Get()) label->text = word;
    }
}

void GuessButton::Select() {
    if (isSelected) return;
    Show(selected, true);
    Show(unselected, false);
    // Set before telling the screen, which unselects every button with another word.
    isSelected = true;
    if (GuessScreen* screen = guessScreen.Get()) screen->SelectIndex(wordIndex);
}

void GuessButton::UnSelect() {
    if (!isSelected) return;
    Show(unselected, true);
    Show(selected, false);
    isSelected = false;
}

}  // namespace tells
