/*
 * Writes the two names as given and lets each flag switch a pair of elements, one shown and the
 * other hidden. The flags are independent, and a part whose handle is empty is skipped.
 */
#include "screens/VoteBreakdownRow.h"

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"

namespace tells {

void VoteBreakdownRow::Show(const std::string& voter, const std::string& suspect, bool mostVoted,
                            bool confused) {
    highlighted = mostVoted;
    if (TextLabel* label = voterText.Get()) label->text = voter;
    if (TextLabel* label = suspectText.Get()) label->text = suspect;
    if (Element* face = plainFace.Get()) face->SetActive(!mostVoted);
    if (Element* face = highlightFace.Get()) face->SetActive(mostVoted);
    if (Element* e = arrow.Get()) e->SetActive(!confused);
    if (Element* e = confusedMark.Get()) e->SetActive(confused);
}

}  // namespace tells
