// The roster, the simple properties and the events of the session.
#include "core/GameManager.h"

#include <algorithm>

#include "engine/AppContext.h"
#include "engine/Log.h"

namespace tells {

void GameManager::NewPlayer(const std::string& name, std::int32_t score) {
    players.push_back(std::make_shared<Player>(name, score));
}

// Drops only the roster's references; a player still held by the queue, the out bag or a question
// lives on there.
void GameManager::ResetPlayerList() {
    players = {};
}

// Renames in place, so players keep their scores and the references to them stay good. 5 names for
// 3 players rename 3 and add 2; with too few names, the surplus players keep their old ones.
void GameManager::SetPlayerNames(const std::vector<std::string>& names) {
    if (names.size() < players.size()) {
        Log::Error("SetPlayerNames: {} names for {} players", names.size(), players.size());
    }
    const std::size_t renamed = std::min(names.size(), players.size());
    for (std::size_t i = 0; i < renamed; ++i) players[i]->name = names[i];
    for (std::size_t i = players.size(); i < names.size(); ++i) NewPlayer(names[i], 0);
}

// Compares identity, not names, so two players with the same name are told apart. A player who has
// left the roster gives -1.
std::int32_t GameManager::GetPlayerIndex(const Player* player) const {
    if (!player) return -1;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].get() == player) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Draws k among the players not excluded and walks to that one: with 4 players and 1 excluded, k
// is 0, 1 or 2. The subtraction is right only if excluded holds roster members, each of them once.
PlayerRef GameManager::GetRandomPlayer(const std::vector<PlayerRef>& excluded) {
    const int available = PlayerCount() - static_cast<int>(excluded.size());
    int k = AppContext::Current().GetRandom().Range(0, available);
    for (const auto& p : players) {
        if (std::find(excluded.begin(), excluded.end(), p) != excluded.end()) continue;
        if (k == 0) return p;
        --k;
    }
    return nullptr;
}

void GameManager::NewGame() {
    // Listeners run before the bag and the last out player are cleared.
    OnNewGame.Raise();
    outPlayerBag = {};
    lastOutPlayer = nullptr;
}

void GameManager::StartRound() {
    OnRoundStarted.Raise();
}

PlayerRef GameManager::OutPlayer() const {
    for (const auto& p : players) {
        if (p->isOut) return p;
    }
    return nullptr;
}

// One option more than there are players, held between the two limits. With limits of 4 and 6, for
// example, 2 players give 4 options, 5 give 6 and 8 still give 6.
std::int32_t GameManager::GuessOptionCountFor(std::int32_t playerCount,
                                              bool categoryHasOwnWords) const {
    std::int32_t count = playerCount + 1;
    if (count > maxGuessOptionCount) count = maxGuessOptionCount;
    if (playerCount + 1 < minGuessOptionCount) count = minGuessOptionCount;
    // Without words of its own the category uses the players' names, so there cannot be more
    // options than players. This cap comes last and may go below the minimum.
    if (!categoryHasOwnWords) count = std::min(count, playerCount);
    return count;
}

std::int32_t GameManager::GuessOptionCount() const {
    return GuessOptionCountFor(PlayerCount(), CurrentCategoryHasOwnWords());
}

bool GameManager::DefaultDoubleRound() const {
    return std::find(defaultDoubleRoundPlayerCount.begin(), defaultDoubleRoundPlayerCount.end(),
                     PlayerCount()) != defaultDoubleRoundPlayerCount.end();
}

std::int32_t GameManager::NumberValue(Number number) const {
    switch (number) {
        case Number::MinPlayers:
            return minPlayers;
        case Number::MaxPlayers:
            return maxPlayers;
        case Number::PointsForIndividualVote:
            return pointsForIndividualVote;
        case Number::PointsForGroupVote:
            return pointsForGroupVote;
        case Number::PointsForDodge:
            return pointsForDodge;
        case Number::PointsForGuess:
            return pointsForGuess;
        case Number::RoundsPlayed:
            return roundsPlayed;
        case Number::RoundLimit:
            return roundLimit;
        case Number::ScoreLimit:
            return scoreLimit;
    }
    return 0;
}

}  // namespace tells
