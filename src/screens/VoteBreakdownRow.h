#pragma once
// One row of the vote breakdown: the voter's name, an arrow and the suspect's name (or the
// Confused answer), on the plain face or, for a vote for the most voted player, on the
// highlighted one. Names are shown as they are, never read for tags.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class TextLabel;

class VoteBreakdownRow : public Component {
public:
    Handle<TextLabel> voterText;
    Handle<TextLabel> suspectText;
    Handle<Element> plainFace;
    Handle<Element> highlightFace;
    /// Shown for a Confused answer, in place of the arrow.
    Handle<Element> arrow;
    Handle<Element> confusedMark;

    bool highlighted = false;

    void Show(const std::string& voter, const std::string& suspect, bool mostVoted, bool confused);
};

}  // namespace tells
