/*
 * Copies each player's name and score into a row of its own, so clearing the scores later does not
 * change the standings; null players are left out.
 */
#include "screens/FinalStandings.h"

#include <algorithm>

namespace tells {

FinalStandings StandingsOf(const std::vector<PlayerRef>& players,
                           const std::vector<PlayerRef>& winners) {
    FinalStandings out;
    for (const PlayerRef& p : players) {
        if (!p) continue;
        const bool won = std::find(winners.begin(), winners.end(), p) != winners.end();
        out.push_back({p->name, p->score, won});
    }
    std::stable_sort(out.begin(), out.end(), [](const FinalStanding& a, const FinalStanding& b) {
        return a.score > b.score;
    });
    return out;
}

}  // namespace tells
