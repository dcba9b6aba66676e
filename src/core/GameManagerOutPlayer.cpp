// Choosing the out player: a bag that gives everyone a turn, a redraw away from last round's
// neighbours, and a second round ever that never repeats the first one's out player.
#include "core/GameManager.h"

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "persistence/Stats.h"

namespace tells {

void GameManager::ChooseOutPlayer() {
    const int n = PlayerCount();
    if (n == 0) {
        Log::Error("No players to choose the out player from");
        return;
    }
    Random& random = AppContext::Current().GetRandom();
    Stats* stats = Stats::Instance();
    const int finishedThisRun = stats ? stats->sessionData.gamesFinished : 0;
    const int finishedEver = stats ? stats->data.gamesFinished : 0;

    if (finishedThisRun == 0) {
        // The first round of every run spares one random player.
        outPlayerBag = players;
        outPlayerBag.erase(outPlayerBag.begin() +
                           random.Range(0, static_cast<int>(outPlayerBag.size())));
    }
    for (const auto& p : players) p->isOut = false;

    PlayerRef choice = players[static_cast<std::size_t>(random.Range(0, n))];
    if (!outPlayerBag.empty()) {
        auto drawFromBag = [&] {
            return outPlayerBag[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(outPlayerBag.size())))];
        };
        choice = drawFromBag();
        const int last = GetPlayerIndex(lastOutPlayer);
        if (last >= 0) {
            const int index = GetPlayerIndex(choice);
            if (index == (last + 1) % n || index == (last + n - 1) % n) choice = drawFromBag();
        }
        std::erase(outPlayerBag, choice);
        if (!outPlayerBag.empty() && random.Value() < 0.1f) outPlayerBag.clear();
    }

    if (finishedEver == 1 && choice == lastOutPlayer && n >= 2) {
        const int k = random.Range(0, n - 1);
        const int index = GetPlayerIndex(choice);
        choice = players[static_cast<std::size_t>(k >= index ? k + 1 : k)];
    }

    lastOutPlayer = choice;
    choice->isOut = true;
    Log::Info("{} is out", choice->name);
}

}  // namespace tells
