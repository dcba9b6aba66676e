#pragma once
// Who voted for whom, between the out reveal and the guess: a title and a row per voter in a
// window that scrolls when the rows outgrow it, above the prompt to hand the device to the out
// player and the continue button.
//
// Named elements: "VoteBreakdownScreen", "Title", "VoteViewport" ("VoteList" with
// "VoteRow1", "VoteRow2", ... each with "Plain" or "Highlight", "Voter", "Arrow" or
// "ConfusedMark", "Suspect"), "ContinuePrompt".

#include "engine/Template.h"

namespace tells {

/// The breakdown; it continues to `next`, or, without one, to the registry's first screen of
/// the guess phase as it is when each copy is made.
TemplateRef MakeVoteBreakdownTemplate(TemplateRef next = nullptr);

}  // namespace tells
