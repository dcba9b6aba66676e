#pragma once
// The screen that presents the current category before a round: its title and description, a
// main button that starts the round and a check box for the double question round. Opening it
// sets the round up, so the category a random draw picks is the one it names. At the first
// round of a game the check box starts at the session's default for the number of players;
// later rounds keep the players' last choice. The back key returns to the picker, and the
// round is set up afresh when the overview opens again.

#include <string>

#include "core/Screen.h"
#include "engine/Handle.h"

namespace tells {

class Button;
class Element;
class TextSetter;
class Transition;

class CategoryOverviewScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    Handle<Button> mainButton;
    Handle<TextSetter> mainButtonText;
    /// Localization key of the main button's label.
    std::string continueKey;
    /// The check box; its click is bound to ToggleDoubleRound.
    Handle<Transition> doubleRoundCheckbox;
    /// The check mark.
    Handle<Element> doubleRoundIndicator;
    /// Keys set by the assembly; they name the current category and its description.
    Handle<TextSetter> titleText;
    Handle<TextSetter> descriptionText;

    void Init() override;
    /// Takes the check box out and leaves.
    void Continue() override;
    /// The automatic player: one pass of questions, then on.
    void AutoPlayStep() override;
    /// Back to the picker, through Continue().
    void BackButtonPressed() override;
    /// Switches the double question round on or off.
    void ToggleDoubleRound();

private:
    void ShowIndicator();
};

}  // namespace tells
