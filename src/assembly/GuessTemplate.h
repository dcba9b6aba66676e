#pragma once
// The guess as the players see it on a phone held upright.
//
// The guess screen: the out player's name in the title, a short instruction, the words as
// white cards cascading in from the right (the chosen one fills with the category's accent),
// and the continue button, which names the chosen word, rising once a word is chosen.
//
// The guess reveal, which the room watches together, comes in in three stages and then the
// continue button. Stage 0: the vote result (its tie wording after a tie), "PLAYER guessed:"
// and the guess on a card. Stage 1 (brought in by the guess card's timeline): "The secret word
// was…" and the answer card, which turns over and over through the round's words, slowing
// down, and lands on the secret word with the right or wrong sound and a pop. Stage 2 (brought
// in by the answer card's animation): the line that explains the out player's points. Then the
// continue button.
//
// Named elements (tests and driver scripts find them by name):
// - "GuessScreen": "Title", "Instruction", "GuessList" with buttons "GuessButton1".. (in list
//   order) each holding "Card" with "Unselected" ("Word"), "Selected" ("Word", "Check");
//   "ContinueButton" with "Label".
// - "GuessRevealScreen": "VoteResult", "GuessLine", "GuessCard" (with "Word"), "AnswerTitle",
//   "AnswerCard" with "CardBody" holding "Word1" and "Word2", "ResultText", "ContinueButton".

#include "engine/Template.h"

#include <memory>

namespace tells {

class AnimatorController;
class ScreenObjects;

/// The guess card's timeline: one state "Hold" whose event "NextStage" asks for stage 1.
std::shared_ptr<const AnimatorController> MakeGuessTimelineController();

/// The answer card's spin: state "Spin" with a squeeze on every turn and the events "Flip1" /
/// "Flip2" (a random word on face 1 / 2), "FlipFinal" (the secret word), "FlipSound",
/// "Result" (the result sound), "NextStage" and "ShowContinue"; then "Done".
std::shared_ptr<const AnimatorController> MakeAnswerSpinController();

/// One word button of the guess screen.
TemplateRef MakeGuessButtonTemplate();

/// The guess reveal; it continues to ScreenObjects' `roundEndScreen` as it is when each copy
/// is made.
TemplateRef MakeGuessRevealTemplate();

/// The guess screen; it continues to `reveal`.
TemplateRef MakeGuessTemplate(TemplateRef reveal);

/// Registers the guess screen (with its reveal) in `objects` as `guessScreen`.
void AssembleGuessScreens(ScreenObjects& objects);

}  // namespace tells
