#pragma once
// The vote as the players see it on a phone held upright.
//
// The introduction: a title and a line saying that everyone now votes in private. The vote
// screen: the voter's name at the top in both views; on the guard view a line asking to hand
// the device over; on the vote view the instructions and the list of players, with the
// confirmation prompt above the continue button once a name is chosen. In a Confused round the
// introduction leads to a name picker ("who is voting?") and each voter then votes on the
// Confused vote: a grid of the other players and the no-vote answer, with a back button.
//
// Named elements (tests and driver scripts find them by name):
// - "VoteIntroScreen": "Title", "Instruction".
// - "VoteScreen": "SafePanel" holding "PlayerName", "GuardTitle", "GuardHint", "Instruction",
//   "Picker" > "PlayerList" with buttons "PlayerButton" (each "Card" with "Selected",
//   "Unselected", "Picked" and "Name"), and "ContinuePrompt".
// - "ConfusedVotePicker": "Title", "Picker" > "PlayerList" with buttons "PlayerButton".
// - "ConfusedVoteScreen": "Title", "Instruction", "ChoiceList" with "Choice0".. (after the
//   roster index; the no-vote answer has the index after the last player), each holding
//   "Card" with "Selected", "Unselected" and "Name"; "BackButton".

#include "engine/Template.h"

namespace tells {

class ScreenObjects;

/// The pass-the-device vote screen; after the last voter it continues to ScreenObjects'
/// `revealScreen` as it is when each copy is made.
TemplateRef MakeVoteScreenTemplate();

/// The Confused round's name picker: each voter picks their own name, then votes on
/// ScreenObjects' `confusedVote`; once everyone has voted it opens `revealScreen`.
TemplateRef MakeConfusedVotePickerTemplate();

/// The Confused vote; it continues (after a vote or going back) to `picker`.
TemplateRef MakeConfusedVoteTemplate(TemplateRef picker);

/// The first screen of the vote: it continues to ScreenObjects' `voteScreen`, or in a Confused
/// round to `confusedPicker`.
TemplateRef MakeVoteIntroTemplate(TemplateRef confusedPicker);

/// Registers the vote's first screen, the vote screen and the Confused vote in `objects`.
void AssembleVoteScreens(ScreenObjects& objects);

}  // namespace tells
