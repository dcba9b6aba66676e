#pragma once
// One participant of the session, shared by reference between the roster, the queues, the
// questions and the votes.

#include <cstdint>
#include <memory>
#include <string>

namespace tells {

struct Player {
    Player(std::string name, std::int32_t score) : name(std::move(name)), score(score) {}

    std::string name;
    bool isOut = false;
    /// The player this player voted for in the current vote. Never cleared by the session; weak
    /// so that a roster rebuilt meanwhile can never leave it dangling.
    std::weak_ptr<Player> votedFor;
    bool hasBeenPicked = false;
    std::int32_t score = 0;
    std::int32_t scoreThisRound = 0;
};

using PlayerRef = std::shared_ptr<Player>;

}  // namespace tells
