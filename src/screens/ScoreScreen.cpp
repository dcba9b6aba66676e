/*
 * Computes the round's whole closing sequence up front in Init and then lets timers play it. Init
 * copies the standings before it awards points, builds the rows from that copy, and adds up one
 * running time from which every pop, the reordering, the winner reveal and the continue button are
 * scheduled. The session's data changes at once, while the view catches up later.
 * ShowContinueButton ends the sequence by setting isAnimationFinished, which LeaveTo and
 * AutoContinue depend on. Both ways out meet in Leave, which sends the rows off, ends the round
 * and settles nextScreen before the base class takes over.
 */
#include "screens/ScoreScreen.h"

#include <algorithm>
#include <string>

#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleBurst.h"
#include "screens/LerpList.h"
#include "screens/VoteCountEntry.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/Utils.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

void InOf(const Handle<Transition>& transition) {
    if (Transition* t = transition.Get()) t->In();
}

void OutOf(const Handle<Transition>& transition) {
    if (Transition* t = transition.Get()) t->Out();
}

// Prefers a transition on the element itself and falls back to one below it; returns null when
// there is neither, so callers must check.
Transition* FirstTransition(const Element& element) {
    if (Transition* own = element.GetComponent<Transition>()) return own;
    return element.GetComponentInChildren<Transition>(true);
}

/// Highest total first; equal totals keep their order.
void SortByScore(std::vector<PlayerRef>& players) {
    // An empty player reference counts as a score of 0 instead of being dereferenced.
    Utils::LazySortList(players, [](const PlayerRef& p) { return p ? p->score : 0; });
}

}  // namespace

ScoreScreen::ScoreScreen() {
    autoTransition = true;
}

// Shortens the gap when many players would stretch the cascade past maxScoreCascadeTime. With a
// maximum of 2 s and a scoreCascade of 0.5 s, eight players get 2 / 8 = 0.25 s, while two players
// get min(1, 0.5) = 0.5 s. No players returns scoreCascade without dividing.
float ScoreScreen::PopInterval(std::size_t playerCount) const {
    if (playerCount == 0) return scoreCascade;
    return std::min(maxScoreCascadeTime / static_cast<float>(playerCount), scoreCascade);
}

// Looks the row up afresh at each call. Null means either that the player has no row or that the
// row's entry is missing or gone, so the timed pops test the result.
VoteCountEntry* ScoreScreen::EntryOf(const PlayerRef& player) const {
    for (const Row& row : rows) {
        if (row.player == player) return row.entry.Get();
    }
    return nullptr;
}

void ScoreScreen::After(float delay, std::function<void()> action) {
    // Without a TimeTools instance the action is dropped, not run at once.
    if (TimeTools* tools = TimeTools::Instance()) tools->DoAfter(*this, std::move(action), delay);
}

void ScoreScreen::Init() {
    Screen::Init();
    OutOf(continueButtonTransition);
    OutOf(continuePrompt);
    InOf(header);
    // Takes the button's element out of the layout altogether. ShowContinueButton repeats the same
    // test, so the two conditions must stay in step.
    if (!showFeedbackButton || feedbackURL.empty()) {
        if (Transition* button = feedbackButton.Get()) button->GetElement().SetActive(false);
    }

    GameManager* session = GameManager::Instance();
    // With no session there is no timeline either: the header is in, no rows are built and
    // isAnimationFinished stays false.
    if (!session) return;

    // The order of these steps matters. Sorting the copy before the points are awarded gives the
    // order the room saw last round; the rows must start from it for the later reordering to show
    // any movement.
    std::vector<PlayerRef> standings = session->players;
    SortByScore(standings);
    session->CalculatePlayerScores();
    BuildRows(standings);

    // t is the running start time in seconds. With a listDelay of 1, a cascadeIntervalIn of 0.5
    // and four rows, the rows start at 1, 1.5, 2 and 2.5, and t leaves the loop at 3, one interval
    // after the last start.
    float t = listDelay;
    for (const Handle<Transition>& row : entryTransitions) {
        After(t, [row] { InOf(row); });
        t += cascadeIntervalIn;
    }

    const float c = PopInterval(standings.size());
    t += scoreDelay;
    for (const PlayerRef& player : standings) {
        // The player is captured, not the entry, so the row is looked up when the timer fires and
        // a missing one is skipped.
        After(t, [this, player] {
            if (VoteCountEntry* entry = EntryOf(player)) entry->PopScoreThisRound();
        });
        t += c;
    }
    t += totalScoreDelay;
    for (const PlayerRef& player : standings) {
        After(t, [this, player] {
            if (VoteCountEntry* entry = EntryOf(player)) entry->PopTotalScore();
        });
        t += c;
    }

    // The references in the copy lead to players whose scores now include this round, so sorting
    // again gives the new order. Starting from the old standings means players who tie keep their
    // previous relative places.
    std::vector<PlayerRef> newStandings = standings;
    SortByScore(newStandings);
    After(t + listReorderDelay, [this, newStandings] {
        // Walks the new order from the top and gives each player's row that index. A row whose
        // element is gone is passed over without shifting the indices of the others.
        for (std::size_t i = 0; i < newStandings.size(); ++i) {
            for (const Row& row : rows) {
                Element* element = row.element.Get();
                if (row.player != newStandings[i] || !element) continue;
                element->SetSiblingIndex(static_cast<int>(i));
            }
        }
    });

    // From here t stays as it is and u carries the time on, so that the winner reveal can push
    // back what follows.
    float u = t + listReorderDelay + listUpDelay;
    After(u, [this] {
        Element* list = playerList.Get();
        if (Animator* animator = list ? list->GetComponent<Animator>() : nullptr)
            animator->SetTrigger(kUpTrigger);
    });

    // The count goes up before the indicator is refreshed and before the session is asked whether
    // the game is over, so both take this round as played.
    session->roundsPlayed += 1;
    RefreshRoundIndicator();

    gameOver = session->GameOver();
    if (gameOver) {
        const std::vector<PlayerRef> winners = session->WinningPlayers();
        if (winnerRecord) *winnerRecord = winners;
        if (standingsRecord) *standingsRecord = StandingsOf(session->players, winners);
        // Only a sole winner becomes the active player, and that happens before the reveal text is
        // set. A tie leaves activePlayer alone.
        if (winners.size() == 1) {
            session->activePlayer = winners.front();
            if (TextSetter* text = winnerText.Get()) text->SetKey(kWinnerRevealKey, false);
        }
        // Moves the continue button back as well. With u at 8, a winnerRevealDelay of 2 and a
        // continueButtonDelay of 1, the button comes at 11 in a finished game and at 9 otherwise.
        u += winnerRevealDelay;
        After(u, [this] { RevealWinner(); });
    }
    After(u + continueButtonDelay, [this] { ShowContinueButton(gameOver); });
}

// Fills rows and entryTransitions in the order given. If the template or the list is missing both
// stay empty, and Init's timeline still runs through to the continue button.
void ScoreScreen::BuildRows(const std::vector<PlayerRef>& standings) {
    LerpList* list = lerpList.Get();
    if (!playerEntry || !list) {
        Log::Error("The score screen has no {}", !playerEntry ? "row template" : "list");
        return;
    }
    const GameManager* session = GameManager::Instance();
    for (const PlayerRef& player : standings) {
        Element& row = list->AddChild(playerEntry->Build());
        // The index is zero-based and the name one-based: index 2 gives "ScoreRow3", and -1, used
        // without a session, gives "ScoreRow0".
        const std::int32_t index = session ? session->GetPlayerIndex(player) : -1;
        row.SetName("ScoreRow" + std::to_string(index + 1));
        VoteCountEntry* entry = row.GetComponentInChildren<VoteCountEntry>(true);
        rows.push_back({player, row.GetHandle(),
                        entry ? entry->GetHandle<VoteCountEntry>() : Handle<VoteCountEntry>()});
        // A row without a transition is left out here, so entryTransitions can be shorter than
        // rows and the two must not be paired by index.
        if (Transition* transition = FirstTransition(row)) {
            entryTransitions.push_back(transition->GetHandle<Transition>());
        }
        if (entry) {
            entry->SetPlayer(player);
        } else {
            Log::Error("The score screen's row template '{}' has no VoteCountEntry",
                       playerEntry->Name());
        }
    }
}

void ScoreScreen::RefreshRoundIndicator() {
    Transition* indicator = roundIndicator.Get();
    TextSetter* text =
        indicator ? indicator->GetElement().GetComponentInChildren<TextSetter>(true) : nullptr;
    if (!text) return;
    // A game played to a score says the score that wins (a score limit wins over a round
    // limit); one played to a number of rounds counts towards it.
    const GameManager* session = GameManager::Instance();
    // A limit of 0 or less counts as not set. With a scoreLimit of 10 and a roundLimit of 5 the
    // goal key is chosen; without a session the plain round key stays.
    const char* key = kRoundKey;
    if (session && session->scoreLimit > 0) {
        key = kRoundGoalKey;
    } else if (session && session->roundLimit > 0) {
        key = kRoundOfLimitKey;
    }
    text->SetKey(key, false);
}

void ScoreScreen::RevealWinner() {
    if (Animator* animator = winnerRevealAnimator.Get()) {
        animator->SetBool(kIsInBool, true);
        animator->SetTrigger(kRevealTrigger);
    }
    if (ParticleBurst* particles = gameOverParticles.Get()) particles->Play();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kGameOver);
}

// Looks for a label inside the button first and uses the prompt's only when the button has none;
// null when neither offers one.
TextSetter* ScoreScreen::ContinueText() const {
    if (const Element* button = continueButton.Get()) {
        if (TextSetter* own = button->GetComponentInChildren<TextSetter>(true)) return own;
    }
    const Transition* prompt = continuePrompt.Get();
    return prompt ? prompt->GetElement().GetComponentInChildren<TextSetter>(true) : nullptr;
}

void ScoreScreen::ShowContinueButton(bool gameOver) {
    if (Element* button = continueButton.Get()) {
        if (Animator* animator = button->GetComponentInChildren<Animator>(true))
            animator->SetBool(kLowBool, true);
        if (ContinueButton* control = button->GetComponent<ContinueButton>()) control->Reset();
    }
    if (TextSetter* text = ContinueText())
        text->SetKey(gameOver ? kNewGameKey : kNextRoundKey, false);
    InOf(continueButtonTransition);
    InOf(continuePrompt);
    InOf(roundIndicator);
    if (showFeedbackButton && !feedbackURL.empty()) InOf(feedbackButton);
    if (!gameOver) InOf(editPlayersButton);
    // Set last, once everything is on offer; this opens LeaveTo and releases the wait in
    // AutoContinue.
    isAnimationFinished = true;
}

void ScoreScreen::Continue() {
    Leave(nullptr);
}

void ScoreScreen::EditPlayers() {
    LeaveTo(editPlayersScreen);
}

void ScoreScreen::LeaveTo(const TemplateRef& destination) {
    // A finished game goes on to its end, whatever was tapped; before the standings are shown
    // nothing has been offered yet.
    if (!destination || !isAnimationFinished || gameOver) return;
    Leave(destination);
}

void ScoreScreen::Leave(const TemplateRef& destination) {
    // Keeps a repeated tap from ending the round again once hasContinued is set.
    if (hasContinued) return;

    std::size_t count = 0;
    if (LerpList* list = lerpList.Get()) {
        // Goes through the list's children as they stand now, not entryTransitions, so the rows
        // leave in their reordered sequence from top to bottom.
        for (const Element* child : list->GetElement().Children()) {
            Transition* transition = FirstTransition(*child);
            const Handle<Transition> row =
                transition ? transition->GetHandle<Transition>() : Handle<Transition>();
            After(static_cast<float>(count) * outCascadeInterval, [row] { OutOf(row); });
            ++count;
        }
    }
    // Four rows with an interval of 0.1 and a transition time of 0.5 give d = 0.9, which covers
    // the last start at 0.3 plus its 0.5. An empty list gives no wait.
    const float d = count > 0
                        ? static_cast<float>(count) * outCascadeInterval + outCascadeTransitionTime
                        : 0.0f;
    After(d, [this] {
        if (Animator* animator = winnerRevealAnimator.Get()) animator->SetBool(kIsInBool, false);
    });

    OutOf(header);
    OutOf(feedbackButton);
    OutOf(roundIndicator);
    OutOf(continueButtonTransition);
    OutOf(continuePrompt);
    OutOf(editPlayersButton);

    if (GameManager* session = GameManager::Instance()) {
        session->activePlayer = session->OutPlayer();
        session->EndRound();
        if (destination) {
            // An explicit destination skips the reset, so scores carry over. Otherwise a finished
            // game clears them even if gameOverScreen is missing, and nextScreen then keeps the
            // value it had.
            nextScreen = destination;
        } else if (session->GameOver()) {
            session->ResetPlayerScores();
            if (gameOverScreen) {
                nextScreen = gameOverScreen;
            } else {
                Log::Error(
                    "The score screen has no end-of-game screen; going on to the next round");
            }
        }
    }
    Screen::Continue(d + outDelay);
}

Routine ScoreScreen::AutoContinue() {
    co_await WaitUntil{[this] { return isAnimationFinished; }};
    co_await WaitSeconds{0.2f};
    Continue();
}

void ScoreScreen::OpenFeedbackPage() {
    Platform::OpenUrl(feedbackURL);
}

void ScoreScreen::AutoPlayStep() {
    StartRoutine(AutoContinue());
}

}  // namespace tells
