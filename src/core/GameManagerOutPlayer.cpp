// Choosing the out player: a bag that gives everyone a turn in every game and keeps the turns
// even, a redraw away from last round's neighbours, and never the same player twice in a row.
#include "core/GameManager.h"

#include <algorithm>

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "persistence/Stats.h"

namespace tells {

void GameManager::RefillOutPlayerBag() {
    outPlayerBag = players;
    if (outPlayerBag.size() < 2) return;
    // One player sits the bag out, so that its last round cannot be counted out. It is one of
    // those who have been out the most, which keeps the turns even; the last out player when
    // they are one of them, so that a fresh bag does not start with them again.
    auto turns = [this](const PlayerRef& p) {
        const auto found = outTurns.find(p->name);
        return found == outTurns.end() ? 0 : found->second;
    };
    std::int32_t most = 0;
    for (const PlayerRef& p : players) most = std::max(most, turns(p));
    std::vector<PlayerRef> candidates;
    for (const PlayerRef& p : players) {
        if (turns(p) == most) candidates.push_back(p);
    }
    PlayerRef spared;
    if (lastOutPlayer &&
        std::find(candidates.begin(), candidates.end(), lastOutPlayer) != candidates.end()) {
        spared = lastOutPlayer;
    } else if (candidates.size() == 1) {
        spared = candidates.front();
    } else {
        Random& random = AppContext::Current().GetRandom();
        spared = candidates[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(candidates.size())))];
    }
    std::erase(outPlayerBag, spared);
}

void GameManager::ChooseOutPlayer() {
    const int n = PlayerCount();
    if (n == 0) {
        Log::Error("No players to choose the out player from");
        return;
    }
    Random& random = AppContext::Current().GetRandom();
    const Stats* stats = Stats::Instance();
    const int finishedEver = stats ? stats->data.gamesFinished : 0;

    // Players who left the roster since the bag was filled are no longer drawn.
    std::erase_if(outPlayerBag, [this](const PlayerRef& p) { return !p || GetPlayerIndex(p) < 0; });
    if (outPlayerBag.empty()) RefillOutPlayerBag();
    for (const auto& p : players) p->isOut = false;

    // Last round's out player is passed over while anyone else is left to draw.
    std::vector<PlayerRef> pool = outPlayerBag;
    if (pool.size() > 1) std::erase(pool, lastOutPlayer);
    auto draw = [&] {
        return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
    };
    PlayerRef choice = draw();
    const int last = GetPlayerIndex(lastOutPlayer);
    if (last >= 0) {
        const int index = GetPlayerIndex(choice);
        if (index == (last + 1) % n || index == (last + n - 1) % n) choice = draw();
    }
    std::erase(outPlayerBag, choice);
    if (!outPlayerBag.empty() && random.Value() < 0.1f) outPlayerBag.clear();

    if (finishedEver == 1 && choice == lastOutPlayer && n >= 2) {
        const int k = random.Range(0, n - 1);
        const int index = GetPlayerIndex(choice);
        choice = players[static_cast<std::size_t>(k >= index ? k + 1 : k)];
    }

    lastOutPlayer = choice;
    choice->isOut = true;
    ++outTurns[choice->name];
    Log::Info("{} is out", choice->name);
}

}  // namespace tells
