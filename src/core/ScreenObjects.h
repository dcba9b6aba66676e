#pragma once
// The screen templates the screens need by name to choose their successor, and the shared
// continue button that screens showing one copy. Set when the interface is assembled.

#include "engine/Template.h"
#include "toolkit/Singleton.h"

namespace tells {

class ScreenObjects : public Singleton<ScreenObjects> {
public:
    /// The shared continue button, copied into screens that show one.
    TemplateRef continueButton;
    /// Reopened for each player.
    TemplateRef secretScreen;
    /// The first screen of the question phase.
    TemplateRef questionIntroScreen;
    /// Reopened for each question turn.
    TemplateRef questionScreen;
    /// The first screen of the vote phase.
    TemplateRef voteStartScreen;
    /// Reopened for each voter.
    TemplateRef voteScreen;
    /// The first screen of the guess phase.
    TemplateRef guessScreen;
    /// The vote screen of a Confused round.
    TemplateRef confusedVote;
    /// The score screen.
    TemplateRef roundEndScreen;
    /// The category list.
    TemplateRef shopScreen;
    /// The screen after the last vote: the reveal of the vote's result and the out player.
    TemplateRef revealScreen;
    /// The screen that begins the next round of a game (the category's overview).
    TemplateRef nextRoundScreen;
    /// The registration screen, where a finished game leads back to.
    TemplateRef registrationScreen;
    /// The editor of a category of the players' own words, opened from the picker.
    TemplateRef ourWordsEditorScreen;
    /// The share code of such a category, as text and as a QR code.
    TemplateRef ourWordsShareScreen;
    /// The screen that reads such a category from a share code.
    TemplateRef ourWordsCodeScreen;
};

}  // namespace tells
