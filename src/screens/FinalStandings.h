#pragma once
// The standings of a finished game, kept for the end-of-game screen: the score screen clears
// the scores for the next game before that screen opens, so it writes them down first.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Player.h"

namespace tells {

struct FinalStanding {
    std::string name;
    std::int32_t score = 0;
    bool winner = false;
};

using FinalStandings = std::vector<FinalStanding>;

/// `players` by score, highest first (equal scores keep their order), the `winners` marked.
FinalStandings StandingsOf(const std::vector<PlayerRef>& players,
                           const std::vector<PlayerRef>& winners);

}  // namespace tells
