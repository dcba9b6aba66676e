#pragma once
// The first screen of the vote: a title and a short text saying that every player now votes in
// private and hands the device on. It leads to the pass-the-device vote screen, or, in a
// Confused round, to the name picker on which each voter first picks themselves.

#include "core/Screen.h"
#include "engine/Template.h"

namespace tells {

class VoteIntroScreen : public Screen {
public:
    /// Opened instead of `nextScreen` in a Confused round (may be none: then `nextScreen`).
    TemplateRef confusedScreen;

    void Init() override;
};

}  // namespace tells
