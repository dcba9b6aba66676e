#pragma once
// The screen that closes every round. When it opens it awards the round's points, lays out one
// row per player in the standings before the round, brings the rows in one after another,
// pops each player's points of the round and then their new totals, and lets the rows glide
// into the new standings. When the game has reached its limit the winner is revealed with
// confetti. The continue button then starts the next round or, after the game's last round,
// clears the scores and opens the end-of-game screen.
//
// Between rounds the players may also leave the round for another screen (LeaveTo): the edit
// button goes back to the registration, where the names can change and the players who stay
// keep their scores. The round ends the same way whichever way it is left.
//
// Every step of the timeline is a delayed action tied to this screen, so nothing of it runs
// after the screen is gone. The points of a round are added once, in Init.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "screens/FinalStandings.h"

namespace tells {

class Animator;
class Element;
class LerpList;
class ParticleBurst;
class TextSetter;
class Transition;
class VoteCountEntry;

class ScoreScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kWinnerRevealKey = "WinnerReveal";
    static constexpr const char* kNewGameKey = "VoteResultsNewGame";
    static constexpr const char* kNextRoundKey = "VoteResultsNextRound";
    static constexpr const char* kEditPlayersKey = "ScoreEditPlayers";
    /// The round indicator with and without a round limit to count towards.
    static constexpr const char* kRoundOfLimitKey = "ScoreRoundOfLimit";
    static constexpr const char* kRoundKey = "ScoreRound";
    /// The round indicator of a game played to a score: the round and the score that wins.
    static constexpr const char* kRoundGoalKey = "ScoreRoundGoal";
    static constexpr const char* kUpTrigger = "Up";
    static constexpr const char* kIsInBool = "IsIn";
    static constexpr const char* kRevealTrigger = "Reveal";
    static constexpr const char* kLowBool = "Low";

    /// The winners of the game, kept for the end-of-game screen (which opens after the scores
    /// have been cleared).
    using WinnerRecord = std::vector<PlayerRef>;

    ScoreScreen();

    // --- settings (set when the interface is assembled) ---
    Handle<Transition> header;
    /// Shows the round count; its text setter (below it) is refreshed when the count rises.
    Handle<Transition> roundIndicator;
    /// The list's frame; its animator has the trigger "Up".
    Handle<Element> playerList;
    /// One row: a VoteCountEntry and a Transition, anchored at the list's top.
    TemplateRef playerEntry;
    Handle<LerpList> lerpList;
    /// The winner reveal: bool "IsIn", trigger "Reveal".
    Handle<Animator> winnerRevealAnimator;
    /// Keeps its assembled key when several players share the top.
    Handle<TextSetter> winnerText;
    Handle<ParticleBurst> gameOverParticles;
    TemplateRef gameOverScreen;
    float listDelay = 0;
    float cascadeIntervalIn = 0;
    float scoreDelay = 0;
    float totalScoreDelay = 0;
    float scoreCascade = 0;
    float maxScoreCascadeTime = 0;
    float listReorderDelay = 0;
    float listUpDelay = 0;
    float winnerRevealDelay = 0;
    float continueButtonDelay = 0;
    float outCascadeInterval = 0;
    float outCascadeTransitionTime = 0;
    float outDelay = 0;
    bool showFeedbackButton = false;
    std::string feedbackURL;
    Handle<Transition> feedbackButton;
    /// The line that says where the continue button leads (the shared button has no text of
    /// its own); it comes and goes with the button.
    Handle<Transition> continuePrompt;
    /// Where the winners of a finished game are written for the end-of-game screen; optional.
    std::shared_ptr<WinnerRecord> winnerRecord;
    /// The button that leads to the registration between rounds; it comes with the continue
    /// button unless the game is over.
    Handle<Transition> editPlayersButton;
    /// The screen where the players are edited (the registration).
    TemplateRef editPlayersScreen;
    /// Where the final standings of a finished game are written for the end-of-game screen,
    /// before the scores are cleared; optional.
    std::shared_ptr<FinalStandings> standingsRecord;

    // --- state ---
    std::vector<Handle<Transition>> entryTransitions;
    bool isAnimationFinished = false;

    void Init() override;
    /// On to the next round, or to the end of the game.
    void Continue() override;
    /// Leaves for `destination` instead of the next round, once the standings are shown and
    /// while the game is not over; the round ends as it does on Continue.
    void LeaveTo(const TemplateRef& destination);
    /// Bound to the edit button: LeaveTo(editPlayersScreen).
    void EditPlayers();
    /// Waits for the timeline to finish, then continues (the automatic player).
    Routine AutoContinue();
    /// The automatic player: runs AutoContinue.
    void AutoPlayStep() override;
    /// Opens `feedbackURL` in the browser.
    void OpenFeedbackPage();

    /// The seconds between two pops for `playerCount` players.
    float PopInterval(std::size_t playerCount) const;
    /// The row shown for `player`, if any.
    VoteCountEntry* EntryOf(const PlayerRef& player) const;

private:
    struct Row {
        PlayerRef player;
        Handle<Element> element;
        Handle<VoteCountEntry> entry;
    };

    void BuildRows(const std::vector<PlayerRef>& standings);
    /// Sends everything out, ends the round and opens `destination` (none: the next round, or
    /// the end of a finished game).
    void Leave(const TemplateRef& destination);
    /// Schedules `action` after `delay` seconds, tied to this screen.
    void After(float delay, std::function<void()> action);
    void RevealWinner();
    void ShowContinueButton(bool gameOver);
    void RefreshRoundIndicator();
    TextSetter* ContinueText() const;

    std::vector<Row> rows;
    bool gameOver = false;
};

}  // namespace tells
