#pragma once
// The end of a round and of a game as the players see them on a phone held upright.
//
// The score screen: the title at the top, the round indicator pill under it (with the feedback
// button at its right when a feedback address is set), the standings as white cards that slide
// in, pop their points and glide into the new order, the winner's line that springs up under
// the list with confetti when the game ends, the line that says where the continue button
// leads, and the continue button.
// The end-of-game screen: a title, the trophy, the line over the winners, the winners' names
// in big letters with confetti, the final standings (the winners' rows on the accent), and the
// button that leads back to the registration screen.
//
// Named elements (tests and driver scripts find them by name):
// - "ScoreScreen": "Header", "RoundIndicator" > "Pill" > "Text", "FeedbackButton" > "Text",
//   "PlayerList" > "Rows" with rows "ScoreRow1".. (after the roster index) each holding
//   "Card" > "Name" and "Score", "WinnerReveal" > "WinnerText", "ContinuePrompt", "Confetti".
// - "GameOverScreen": "Title", "Trophy", "WinnerTitle", "WinnerNames", "Confetti",
//   "StandingsViewport" > "Standings" with rows "Standing1".. each holding "Plain" or
//   "Highlight", "Rank", "Name" and "Score"; "PlayAgainButton" > "Text".

#include <memory>

#include "engine/Template.h"
#include "screens/FinalStandings.h"
#include "screens/ScoreScreen.h"

namespace tells {

class AnimatorController;
class ScreenObjects;

/// A score row's pop: "Idle" -> "Pop" on the trigger "ScorePop"; its float "ScoreScale" is
/// the score text's scale.
std::shared_ptr<const AnimatorController> MakeScorePopController();
/// The winner's line: "Hidden" -> "Reveal" -> "Shown" on the trigger "Reveal" with "IsIn" set;
/// "Shown" -> "Hide" -> "Hidden" when "IsIn" is cleared.
std::shared_ptr<const AnimatorController> MakeWinnerRevealController();
/// The list's frame: "Low" -> "Up" -> "Raised" on the trigger "Up".
std::shared_ptr<const AnimatorController> MakeListUpController();

/// One row of the score screen's standings.
TemplateRef MakeScoreRowTemplate();
/// The end-of-game screen; it leads back to ScreenObjects' `registrationScreen` as it is when
/// each copy is made. `record` and `standings` hold what the score screen kept.
TemplateRef MakeGameOverTemplate(std::shared_ptr<ScoreScreen::WinnerRecord> record = nullptr,
                                 std::shared_ptr<FinalStandings> standings = nullptr);
/// The score screen; it continues to ScreenObjects' `nextRoundScreen` as it is when each copy
/// is made, and to `gameOver` after the game's last round, handing it the winners in `record`
/// and the final standings in `standings`.
TemplateRef MakeScoreTemplate(TemplateRef gameOver,
                              std::shared_ptr<ScoreScreen::WinnerRecord> record = nullptr,
                              std::shared_ptr<FinalStandings> standings = nullptr);

/// Registers the score screen (with its end-of-game screen) as `roundEndScreen`.
void AssembleScoreScreens(ScreenObjects& objects);

}  // namespace tells
