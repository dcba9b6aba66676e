#pragma once
// The question phase as the players see it on a phone held upright, and the player picker the
// vote builds on.
//
// The question screen: the pass indicator at the top, "who asks whom" as a heading, the turn's
// question on a white card, and the back and forward buttons at the bottom. The discussion: a
// title, the introduction, the reminder lines cascading in from the left (the player's name,
// then one reminder a line, all in body text; as many columns as the screen's width holds, and
// a list that scrolls, with a sign of more below, when the screen is too short), the continue
// button.
// The active-player picker: a title and the list of player buttons; the continue button rises
// once a name is chosen.
//
// Named elements (tests and driver scripts find them by name):
// - "QuestionIntroScreen": "Title", "Instruction".
// - "QuestionScreen": "RoundIndicator" (with "Text"), "Asker", "QuestionCard" (with
//   "Question"), "BackButton", "ForwardButton".
// - "DiscussionScreen": "Title", "Instruction", "ReminderViewport" > "ReminderList" with lines
//   "Reminder1".. each holding "Card" > "Name" and "Reminders"; "MoreBelow".
// - "ActivePlayerPicker": "Title", "Picker" > "PlayerList" with buttons "PlayerButton1".. (after
//   the roster index) each holding "Card" with "Selected", "Unselected", "Picked" and "Name".

#include "engine/Template.h"

namespace tells {

class ScreenObjects;

/// One player button of a PlayerPicker: a white card that slides in from the left.
TemplateRef MakePlayerButtonTemplate();

/// One reminder line of the discussion.
TemplateRef MakeReminderLineTemplate();

/// The discussion; it continues to ScreenObjects' `voteStartScreen` as it is when the copy is
/// made.
TemplateRef MakeDiscussionTemplate();

/// The question screen; after the last turn it continues to `discussion`.
TemplateRef MakeQuestionScreenTemplate(TemplateRef discussion);

/// A screen on which the players choose their own name; it continues to `next` and, with
/// `hidePicked`, opens `allPicked` instead once everyone has been picked.
TemplateRef MakeActivePlayerPickerTemplate(TemplateRef next, bool hidePicked,
                                           TemplateRef allPicked);

/// The first screen of the question phase: a title and a short introduction; it deals the
/// turns when it opens and continues to ScreenObjects' `questionScreen`.
TemplateRef MakeQuestionIntroTemplate();

/// Registers the question screen (with its discussion) in `objects`, and the introduction when
/// no first screen of the phase has been registered yet.
void AssembleQuestionScreens(ScreenObjects& objects);

}  // namespace tells
