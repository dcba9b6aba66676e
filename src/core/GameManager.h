#pragma once
// The session: one instance for the whole application that owns the roster of players, the
// configuration of a game, every value of the running round and the navigation between screens.
// Screens read its fields and call its operations; four events tell the rest of the game about
// a new game, the start and end of a round and the opening of a screen.
//
// The definition is split by concern: GameManagerRoster.cpp (players, properties, events),
// GameManagerNavigation.cpp (opening screens, the back key, the frame rate) and further files
// for the round set-up, the votes and scores and developer aids.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "text/SessionValues.h"
#include "toolkit/Singleton.h"

namespace tells {

class BackKeyCloser;
class Component;
class Element;
class Transition;
class MenuList;
class MenuPanelControl;
class MenuControl;
class Screen;

/// One question turn: `from` asks `to` the category's question `questionIndex`.
struct Question {
    PlayerRef from;
    PlayerRef to;
    std::int32_t questionIndex = 0;
};

class GameManager : public Singleton<GameManager>, public SessionValues {
public:
    enum class GameMode : std::int32_t { Normal = 0, Confused = 1, OneIn = 2 };
    enum class GamePhase : std::int32_t { Shop = 0, Questions = 1, Vote = 2, Guess = 3, Score = 4 };

    /// One vote, a value record.
    struct Vote {
        PlayerRef from;
        PlayerRef to;
    };

    // --- settings (values are set when the interface is assembled) ---
    bool fastMode = false;
    float fastTime = 1;
    float superFastTime = 1;
    bool useTestPlayers = false;
    std::vector<std::string> testPlayers;
    bool guessCorrect = false;
    bool outPlayerActive = false;
    bool outPlayerVoted = false;
    bool notOutPlayerVoted = false;
    std::int32_t setActivePlayerIndex = 0;
    bool autoPlay = false;
    std::int32_t minPlayers = 0;
    std::int32_t maxPlayers = 0;
    std::int32_t maxPlayerNameLength = 0;
    std::int32_t minGuessOptionCount = 0;
    std::int32_t maxGuessOptionCount = 0;
    std::vector<std::int32_t> defaultDoubleRoundPlayerCount;
    bool doubleQuestionRound = false;  // state
    bool randomizeMode = false;
    std::int32_t pointsForIndividualVote = 0;
    std::int32_t pointsForGroupVote = 0;
    std::int32_t pointsForDodge = 0;
    std::int32_t pointsForGuess = 0;
    std::int32_t scoreLimit = 0;
    std::int32_t roundLimit = 0;

    // --- state of the running game ---
    std::int32_t roundsPlayed = 0;
    std::vector<PlayerRef> players;
    PlayerRef activePlayer;
    PlayerRef targetPlayer;
    /// The players still waiting to be out in this game; refilled whenever it is empty.
    std::vector<PlayerRef> outPlayerBag;
    PlayerRef lastOutPlayer;
    /// How many rounds each player, by name, has been out since the game was started: a fresh
    /// bag spares one of those out most often, so the turns stay even over every game a group
    /// plays, whatever rebuilds the roster in between. Not saved.
    std::map<std::string, std::int32_t> outTurns;
    bool randomizeCategory = false;
    std::vector<Question> questions;
    std::int32_t currentQuestionIndex = 0;

    // --- the menu (set when the interface is assembled; the navigation works without it) ---
    Handle<Transition> menuTabTransition;
    /// The slide-out menu panel (a SlidePanel).
    Handle<MenuPanelControl> menuPanel;
    /// The menu that shows the menu lists (a Menu).
    Handle<MenuControl> menu;
    Handle<MenuList> howToList;

    std::vector<PlayerRef> playerQueue;
    std::int32_t currentQueuePlayer = 0;
    std::vector<Vote> votes;

    // --- navigation ---
    /// The pause between two screens, in seconds.
    float screenTransitionDelay = 0;
    /// The screen opened at start-up.
    TemplateRef firstScreen;
    /// The template of the screen opened last.
    TemplateRef lastScreenOpened;
    /// Where new screens are created; the interface root when unset.
    Handle<Element> screenParent;

    // --- the round ---
    std::int32_t currentWord = 0;
    std::int32_t confusedWord = 0;
    /// In a Confused round, the one insider whose secret card shows `confusedWord` (without
    /// knowing it); none in the other modes.
    PlayerRef confusedPlayer;
    std::vector<std::int32_t> currentFakeOptions;
    std::int32_t guessedWord = 0;
    GameMode mode = GameMode::Normal;
    float chanceOfWeirdMode = 0;

    Event<> OnNewGame;
    Event<> OnRoundStarted;
    Event<> OnRoundEnded;
    Event<> OnScreenOpened;

    /// Every close button of the interface (components that are BackKeyClosers), in interface
    /// order, found at start-up.
    std::vector<Handle<Component>> androidCloseButtons;

    // --- roster ---
    /// Appends a new player with `name` and `score`.
    void NewPlayer(const std::string& name, std::int32_t score);
    /// Replaces the roster with a new empty list (the players themselves are not changed).
    void ResetPlayerList();
    /// Renames the roster in order, then appends a player with score 0 for every further name.
    /// A list shorter than the roster renames what it can and logs an error.
    void SetPlayerNames(const std::vector<std::string>& names);
    /// Roster index of `player`, -1 when not in the roster.
    std::int32_t GetPlayerIndex(const Player* player) const;
    std::int32_t GetPlayerIndex(const PlayerRef& player) const {
        return GetPlayerIndex(player.get());
    }
    /// A random roster player that is not in `excluded` (entries that are none or not in the
    /// roster still count in the draw), or none.
    PlayerRef GetRandomPlayer(const std::vector<PlayerRef>& excluded);
    /// Starts a new game: raises OnNewGame, empties the out-player bag (the next round fills it
    /// afresh) and forgets the last out player. Scores, roundsPlayed and mode are kept.
    void NewGame();
    /// Raises OnRoundStarted.
    void StartRound();

    // --- properties ---
    std::int32_t MinPlayers() const { return minPlayers; }
    std::int32_t MaxPlayers() const { return maxPlayers; }
    std::int32_t MaxPlayerNameLength() const { return maxPlayerNameLength; }
    std::int32_t PlayerCount() const { return static_cast<std::int32_t>(players.size()); }
    std::vector<PlayerRef> Players() const { return players; }
    std::vector<PlayerRef> PlayerQueue() const { return playerQueue; }
    std::string ActivePlayerName() const override {
        return activePlayer ? activePlayer->name : std::string();
    }
    std::int32_t ActivePlayerIndex() const { return GetPlayerIndex(activePlayer); }
    std::string TargetPlayerName() const override {
        return targetPlayer ? targetPlayer->name : std::string();
    }
    PlayerRef OutPlayer() const;
    /// The number of options of the out player's guess for the current roster and category.
    std::int32_t GuessOptionCount() const;
    /// The guess option count for `playerCount` players: player count + 1 within the bounds
    /// (the lower bound wins when they cross), at most the player count when the category's
    /// words are the players themselves.
    std::int32_t GuessOptionCountFor(std::int32_t playerCount, bool categoryHasOwnWords) const;
    bool DefaultDoubleRound() const;

    // --- what the texts read (SessionValues) ---
    std::int32_t NumberValue(Number number) const override;
    std::int32_t ConfusedWordIndex() const override { return confusedWord; }
    std::int32_t GuessedWordIndex() const override { return guessedWord; }
    std::optional<std::int32_t> CurrentQuestionIndex() const override;
    Event<>& ScreenOpened() override { return OnScreenOpened; }

    // --- the round (GameManagerRound.cpp) ---
    /// Sets up a round: category, mode, out player, words, options, the secret queue; raises
    /// OnRoundStarted at its end.
    void SetupRound();
    /// Chooses the out player from the bag (GameManagerOutPlayer.cpp).
    void ChooseOutPlayer();
    /// Fills the bag with every player but one, who sits it out: one of those out most often
    /// (`outTurns`), the last out player when they are one of them.
    void RefillOutPlayerBag();
    /// Draws the Confused round's `confusedPlayer`: any player but the out player.
    void ChooseConfusedPlayer();
    /// Builds the question turns of one or two passes and makes the category draw questions.
    void InitializeQuestions();
    /// Rebuilds the player queue: the roster `count` times over, rotated at random when
    /// `shift`; no player is active afterwards.
    void InitializePlayerQueue(bool shift, std::int32_t count);
    bool PopNewActivePlayer();
    bool StepNewActivePlayer(std::int32_t direction);
    bool AllPlayersPicked() const;
    void ClearPlayerPickedState();
    /// The current question turn (an empty turn, with a warning, when there is none).
    Question CurrentQuestion() const;
    bool LastQuestion() const;

    // --- votes and scores (GameManagerVotes.cpp) ---
    void InitializeVote() { votes = {}; }
    void SubmitVote(const PlayerRef& from, const PlayerRef& to) { votes.push_back({from, to}); }
    std::int32_t GetVoteCount(const PlayerRef& player) const;
    /// The player with strictly the most votes; none on a tie.
    PlayerRef GetMostVotedPlayer() const;
    bool OutPlayerWon() const;
    bool GuessWasCorrect() const { return guessedWord == currentWord; }
    /// The points `player` gets from the vote alone (all but the guess): the group's catch and
    /// a vote for the out player, or the out player's escape.
    std::int32_t VotePoints(const PlayerRef& player) const;
    void CalculatePlayerScores();
    void ResetPlayerScores();
    bool GameOver() const;
    std::vector<PlayerRef> WinningPlayers() const;
    bool PlayerHasScored() const;
    void EndRound() { OnRoundEnded.Raise(); }

    // --- navigation (GameManagerNavigation.cpp) ---
    /// Replaces the active screen by a new copy of `screenObject`: at once when `immediate`,
    /// otherwise after the pause between screens (created halfway, initialised at the end).
    void OpenScreen(const TemplateRef& screenObject, bool immediate = false);
    /// The timed part of an opening: waits half of `delay`, creates the copy, waits the other
    /// half and finishes the opening.
    Routine OpenScreenDelayed(TemplateRef screenObject, float delay);
    /// Makes the new live copy the active screen, initialises it, raises OnScreenOpened and
    /// plays "OpenScreen".
    void FinishOpenScreen(Element& screenObject);
    /// Sends every element of the active screen out, then opens `screenObject`, whether or not
    /// the screen had continued. Ignored without an active screen, for the template opened
    /// last, and while the active screen is already leaving.
    void ForceOpenScreen(const TemplateRef& screenObject);
    /// Continues the active screen, if there is one.
    void Continue();
    /// Opens the menu panel and shows the how-to list in it at once.
    void OpenHowTo();
    /// The back key's action: the first open close button, else the open menu panel, else the
    /// active screen's own.
    void BackButtonPressed();
    /// Whether the back key would close something or go back to another screen now.
    bool HasBackRoute() const;

    // --- developer aids (GameManagerDevAids.cpp, GameManagerAutoPlay.cpp) ---
    /// Sets up what `phase` needs (made-up players, a round on the current or the "Food"
    /// category, question turns, random votes) and opens the phase's first screen.
    void SkipToPhase(GamePhase phase);
    /// The made-up round behind a single screen tried out on its own: the "Food" category, a
    /// word and its options, a guess, the out player, random scores, the test votes, the active
    /// player and the question turns.
    void SetUpTestRound();
    /// The automatic player's step: after a second of game time, the active screen makes its
    /// move (Screen::AutoPlayStep), so that the game moves on by itself. Started after every
    /// opening while `autoPlay` is set.
    Routine AutoPlay();

    Screen* ActiveScreen() const { return activeScreen.Get(); }
    const TemplateRef& PreviousScreen() const { return previousScreen; }

protected:
    /// Provides the session's values to the texts.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool CurrentCategoryHasOwnWords() const;
    /// The first close button that is open in the interface, or none.
    BackKeyCloser* OpenCloseButton() const;
    Element& ScreenParent();
    void CollectCloseButtons();
    void UpdateFastClock();
    /// Destroys the live copy and stops a pending opening (with its half-made copy).
    void ClearScreens();

    Handle<Screen> activeScreen;
    TemplateRef previousScreen;
    /// The live copy of the template opened last (it may have no Screen).
    Handle<Element> activeScreenObject;
    /// A delayed opening in progress, and the copy it has made but not yet finished.
    RoutineHandle openingRoutine;
    Handle<Element> pendingScreenObject;
};

}  // namespace tells
