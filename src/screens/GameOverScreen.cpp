#include "screens/GameOverScreen.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/motion/ParticleBurst.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

std::vector<PlayerRef> GameOverScreen::FindWinners() const {
    if (winnerRecord && !winnerRecord->empty()) return *winnerRecord;
    const GameManager* session = GameManager::Instance();
    return session ? session->WinningPlayers() : std::vector<PlayerRef>{};
}

void GameOverScreen::Init() {
    Screen::Init();
    winners = FindWinners();
    // Read once: the next game's score screen writes the record anew.
    if (winnerRecord) winnerRecord->clear();

    if (TextSetter* title = winnerTitle.Get())
        title->SetKey(winners.size() == 1 ? kOneWinnerKey : kSharedWinKey, false);

    Element* list = winnerList.Get();
    if (list && winnerEntry) {
        float delay = 0;
        for (std::size_t i = 0; i < winners.size(); ++i) {
            if (!winners[i]) continue;
            Element& row = winnerEntry->Instantiate(*list);
            row.SetName("Winner" + std::to_string(i + 1));
            // A name is shown as typed, never looked up or read for tags.
            if (TextSetter* name = row.GetComponentInChildren<TextSetter>(true)) {
                name->replaceTags = false;
                name->SetKey(winners[i]->name, true);
            }
            Transition* transition = row.GetComponent<Transition>();
            if (!transition) transition = row.GetComponentInChildren<Transition>(true);
            if (transition) {
                if (TimeTools* tools = TimeTools::Instance()) {
                    tools->DoAfter(
                        *transition, [transition] { transition->In(); }, delay);
                }
            }
            delay += winnerCascade;
        }
    } else if (!winners.empty()) {
        Log::Error("The end-of-game screen has no {}",
                   !list ? "winner list" : "winner row template");
    }

    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this,
            [this] {
                if (ParticleBurst* burst = confetti.Get()) burst->Play();
            },
            confettiDelay);
    }
}

}  // namespace tells
