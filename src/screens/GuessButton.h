#pragma once
// One word of the out player's guess: shows a word of the current category on every text label
// below it, in the current language, and one of two faces, `selected` or `unselected`. A tap
// (Select) makes its word the guess and tells the screen, which unselects the other words.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <cstdint>
#include <vector>

namespace tells {

class Element;
class GuessScreen;
class TextLabel;

class GuessButton : public Component {
public:
    /// The faces shown while the button is / is not the guess.
    Handle<Element> selected;
    Handle<Element> unselected;
    /// The screen to tell of a selection; set by the screen when it creates the button.
    Handle<GuessScreen> guessScreen;
    /// Every text label below the button, gathered the first time a word is set.
    std::vector<Handle<TextLabel>> texts;
    /// The word this button stands for: an index into the current category's words.
    std::int32_t wordIndex = 0;
    bool isSelected = false;

    /// Sets the word and shows it; the first call also sets the button up and keeps its labels
    /// in the current language from then on.
    void SetWordIndex(std::int32_t index);
    /// Shows the word in the current language.
    void UpdateText();
    /// Bound to the button's click.
    void Select();
    void UnSelect();

private:
    bool initialized = false;
};

}  // namespace tells
