#pragma once
// The secret screen as the players see it on a phone held upright: the player's name at the
// top in both views; on the guard view a line asking to hand the device over; on the secret
// view the card — the largest thing on the screen, its back the same picture for everyone —
// with the tap instructions under it, then the tip line, the description invitation and the
// confirmation prompt above the continue button.
//
// Named elements (tests and driver scripts find them by name): "SecretScreen", "SafePanel",
// "PlayerName", "GuardTitle", "GuardHint", "Card" (the tap target) with "CardBody" (the flip
// animation) holding "DescriptionGroup" ("DescriptionWord", "Description"), "Front" ("Word")
// and "Back"; "TapInstructions", "Tip", "DescriptionInvite", "ContinuePrompt".

#include <memory>

#include "engine/Template.h"

namespace tells {

class AnimatorController;
class ScreenObjects;

/// The card's flip: "Back" -> "FlipToFront" -> "Front" -> "FlipToDescription" ->
/// "Description", each step on the trigger "Flip"; events "FlipSound" as a flip starts and
/// "Turn" halfway, when the card is edge-on.
std::shared_ptr<const AnimatorController> MakeCardFlipController();

/// The secret screen; after the last player it continues to `next`, or, without one, to the
/// registry's first screen of the question phase as it is when each copy is made.
TemplateRef MakeSecretTemplate(TemplateRef next = nullptr);

/// Registers the secret screen, reopened for each player, in `objects`.
void AssembleSecretScreen(ScreenObjects& objects);

}  // namespace tells
