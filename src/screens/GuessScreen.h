#pragma once
// The out player's guess: one button per word — the round's decoy words in the order they were
// drawn, with the secret word inserted at a random place, every place equally likely. The words
// cascade in; the first selection brings the continue button in, and every further selection
// changes the guess (exactly one word shows as selected). Leaving, the words cascade out.
//
// The session's `guessedWord` follows the selection at once and is stored again on continue.

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

#include <cstdint>
#include <vector>

namespace tells {

class Element;
class GuessButton;

class GuessScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    /// One word button: a GuessButton with a TweenTransition among its children.
    TemplateRef guessButton;
    /// Parent of the word buttons.
    Handle<Element> guessList;
    /// Seconds between successive buttons coming in / going out.
    float cascadeIntervalIn = 0;
    float cascadeIntervalOut = 0;

    // --- state ---
    /// The buttons of this screen, in list order.
    std::vector<Handle<GuessButton>> guessButtons;
    /// Word index of the selected word.
    std::int32_t selectedIndex = 0;

    static constexpr const char* kLowParameter = "Low";

    void Init() override;
    /// Stores the guess and leaves after the buttons' cascade out.
    void Continue() override;
    /// The automatic player: the first option, then on.
    void AutoPlayStep() override;
    /// Makes the word with word index `index` the guess.
    void SelectIndex(std::int32_t index);
};

}  // namespace tells
