/*
 * Shows who won and how the players scored, from data settled before anything moves. Init takes
 * the winners and standings from the shared records or the session, empties the records and sets
 * the texts, and only then runs the base screen's Init. ShowStandings builds the rows afterwards
 * and answers the time at which the play-again button follows.
 */
#include "screens/GameOverScreen.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/motion/ParticleBurst.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

// A row without the named element or a label below it is left as it is, with no error.
void SetLabel(Element& row, const char* name, const std::string& text) {
    if (Element* e = TransformExtension::FindDeepChild(row, name)) {
        if (TextLabel* label = e->GetComponentInChildren<TextLabel>(true)) label->text = text;
    }
}

}  // namespace

std::vector<PlayerRef> GameOverScreen::FindWinners() const {
    if (winnerRecord && !winnerRecord->empty()) return *winnerRecord;
    const GameManager* session = GameManager::Instance();
    return session ? session->WinningPlayers() : std::vector<PlayerRef>{};
}

FinalStandings GameOverScreen::FindStandings() const {
    if (standingsRecord && !standingsRecord->empty()) return *standingsRecord;
    const GameManager* session = GameManager::Instance();
    return session ? StandingsOf(session->players, winners) : FinalStandings{};
}

std::string GameOverScreen::JoinNames(const std::vector<PlayerRef>& players) {
    // Null players are dropped first, so that the test for the last name below counts real names
    // only. Of three names, the second gets ", " before it and the third " & ".
    std::vector<std::string> names;
    for (const PlayerRef& p : players) {
        if (p) names.push_back(p->name);
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " & " : ", ";
        out += names[i];
    }
    return out;
}

void GameOverScreen::Init() {
    // The winners come first: FindStandings marks its rows from the `winners` member when it has
    // to build them from the session.
    winners = FindWinners();
    standings = FindStandings();
    // Read once: the next game's score screen writes the records anew.
    if (winnerRecord) winnerRecord->clear();
    if (standingsRecord) standingsRecord->clear();

    // Chosen before the screen brings anything in.
    if (TextSetter* title = winnerTitle.Get())
        title->SetKey(winners.size() == 1 ? kOneWinnerKey : kSharedWinKey, false);
    if (TextSetter* names = winnerNames.Get()) {
        // A name is shown as typed, never looked up or read for tags.
        names->replaceTags = false;
        names->SetKey(JoinNames(winners), true);
    }
    Screen::Init();
    const float standingsIn = ShowStandings();
    TransitionSteps::InAfter(*this, playAgainTransition, standingsIn);

    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this,
            [this] {
                if (ParticleBurst* burst = confetti.Get()) burst->Play();
            },
            confettiDelay);
    }
}

float GameOverScreen::ShowStandings() {
    Element* list = standingsList.Get();
    if (!list || !standingRow) {
        if (!standings.empty())
            Log::Error("The end-of-game screen has no {}", !list ? "standings list" : "row");
        // With no rows to wait for, the play-again button gets no delay.
        return 0;
    }
    float delay = standingsDelay;
    // Kept apart from `delay`, which has already moved on when the loop ends. With a first delay
    // of 1 and a cascade of 0.2, three rows start at 1, 1.2 and 1.4; 1.4 is returned while `delay`
    // stands at 1.6.
    float last = delay;
    int rank = 0;
    std::int32_t previous = -1;
    // Ranks compare each row with the one before, so they need the standings sorted by score.
    // Scores 5, 3, 3, 1: the third row keeps rank 2, and the fourth, at index 3, gets 4.
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const FinalStanding& standing = standings[i];
        // Equal scores share a rank: 1, 2, 2, 4.
        if (standing.score != previous) rank = static_cast<int>(i) + 1;
        previous = standing.score;
        Element& row = standingRow->Instantiate(*list);
        row.SetName("Standing" + std::to_string(i + 1));
        SetLabel(row, "Rank", std::to_string(rank));
        SetLabel(row, "Name", standing.name);
        SetLabel(row, "Score", std::to_string(standing.score));
        // Set for the other players too, so the state the template was assembled in does not
        // matter.
        if (Element* highlight = TransformExtension::FindDeepChild(row, "Highlight"))
            highlight->SetActive(standing.winner);
        Transition* move = row.GetComponent<Transition>();
        if (!move) move = row.GetComponentInChildren<Transition>(true);
        if (move) TransitionSteps::InAfter(*this, move->GetHandle<Transition>(), delay);
        last = delay;
        delay += standingsCascade;
    }
    return last;
}

}  // namespace tells
