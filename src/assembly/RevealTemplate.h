#pragma once
// The out reveal as the whole room sees it, phone held upright. The screen opens on a header
// ("The votes are in!") and a prompt above the continue button. The first continue brings in
// the vote result on a white card (who got the most votes, or that the vote was tied), then
// the line that announces the out player and a white name window; the screen's "flip" starts
// the players' names racing past the window, slowing down until the out player's name stops
// in the middle, under a drumroll. As it stops, a flash, the outcome's colour veil and banner
// ("Caught!" or "Got away!") and its sound mark the result; the line that explains the round's
// points and what each player got rise in, and the continue button returns with the prompt to
// see who voted for whom. A tap anywhere while the names race skips to the result. The
// automatic player plays it with RevealScreen::AutoContinue.
//
// Named elements (tests and driver scripts find them by name): "RevealScreen",
// "VoteRevealHeader" ("HeaderTitle", "HeaderHint"), "Stage" (holds the reveal and slides out
// with the screen) with "VoteResultCard" ("VoteResult"), "OutPlayerIntro", "NameWindow"
// ("WindowMark", and "NameStrip" whose names are each a "PlayerName" with "Name"),
// "CaughtBanner" and "EscapedBanner", "ScoreInfo", "VotePoints"; "CaughtVeil", "EscapedVeil",
// "ResultFlash"; "ContinuePrompt".

#include <memory>

#include "engine/Template.h"

namespace tells {

class AnimatorController;
class ScreenObjects;

/// The name window's animation: "Waiting" -> (trigger "Flip") "Reveal" -> "Shown". "Reveal"
/// raises "StartReveal" at once and bumps the window when the names stop after `scrollTime`.
std::shared_ptr<const AnimatorController> MakeNameRevealController(float scrollTime);

/// The out reveal; it continues to `next`, or, without one, to the registry's first screen of
/// the guess phase as it is when each copy is made.
TemplateRef MakeRevealTemplate(TemplateRef next = nullptr);

/// Registers the screen that follows the last vote in `objects` (its `revealScreen`), which
/// leads to the vote breakdown and on to the guess.
void AssembleRevealScreen(ScreenObjects& objects);

}  // namespace tells
