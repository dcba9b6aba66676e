#pragma once
// The end of a game, a hero's welcome: the trophy, the winner's name in big letters (or the
// names of those who share the top), confetti, and the final standings below, the winners'
// rows highlighted. It leads back to the registration screen with the roster as it is (the
// scores were cleared when the score screen left), so the same group can start the next game
// at once.
//
// The winners and standings are read when the screen opens: from the records the score screen
// kept at the game's end, or, without them, from the session. The line above the names is
// chosen then, before it is ever shown, so it never says "Sharing the win" to a single winner.

#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"
#include "screens/FinalStandings.h"

namespace tells {

class Element;
class ParticleBurst;
class TextSetter;
class Transition;

class GameOverScreen : public Screen {
public:
    using Screen::Continue;
    using WinnerRecord = std::vector<PlayerRef>;

    static constexpr const char* kOneWinnerKey = "GameOverWinner";
    static constexpr const char* kSharedWinKey = "GameOverWinners";

    // --- settings (set when the interface is assembled) ---
    /// The line above the names: one winner, or several sharing the top. Assembled without a
    /// text, which the screen chooses when it opens.
    Handle<TextSetter> winnerTitle;
    /// The winners' names, large.
    Handle<TextSetter> winnerNames;
    /// Parent of the standings' rows, and one row: a Transition and, below it, labels "Rank",
    /// "Name" and "Score" and a "Highlight" face shown for a winner.
    Handle<Element> standingsList;
    TemplateRef standingRow;
    Handle<ParticleBurst> confetti;
    /// Seconds before the confetti, and between the rows of the standings coming in.
    float confettiDelay = 0;
    float standingsDelay = 0;
    float standingsCascade = 0;
    /// The button that starts a new game: it comes in once the last row of the standings has
    /// begun to, so the result is there to read when the game can be left.
    Handle<Transition> playAgainTransition;
    /// What the score screen kept; optional.
    std::shared_ptr<WinnerRecord> winnerRecord;
    std::shared_ptr<FinalStandings> standingsRecord;

    // --- state ---
    std::vector<PlayerRef> winners;
    FinalStandings standings;

    void Init() override;
    /// The winners to name: the kept record when it has any, else the session's.
    std::vector<PlayerRef> FindWinners() const;
    /// The standings to show: the kept record when it has any, else the session's.
    FinalStandings FindStandings() const;
    /// The winners' names as one line: "Ann", "Ann & Cy", "Ann, Cy & Dee".
    static std::string JoinNames(const std::vector<PlayerRef>& players);

private:
    /// Brings the rows in, one after another; answers when the last one begins to come in.
    float ShowStandings();
};

}  // namespace tells
