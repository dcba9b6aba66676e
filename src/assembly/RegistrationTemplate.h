#pragma once
// The registration screen as the players see it on a phone held upright: a title with the
// how-to and reset-scores buttons beside it, the list of name entries below, and the play
// button at the bottom, where the error line shows while the list is not ready.
//
// Named elements (tests and driver scripts find them by name): "RegistrationScreen", "Title",
// "HowToButton", "ResetScoresButton", "PlayerList", entries "NameEntry1".. each with
// "NameField", "Score" and "ClearButton", the error line ("MinPlayersError" or
// "UniqueNamesError", after the error it shows, each with "Text" and "Shadow"), "PlayButton".

#include "engine/Template.h"

namespace tells {

/// One name entry: a white card that slides in from the left, with the name field, the score
/// and the clear button.
TemplateRef MakePlayerEntryTemplate();

/// The registration screen; it continues to `next`.
TemplateRef MakeRegistrationTemplate(TemplateRef next);

}  // namespace tells
