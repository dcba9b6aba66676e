// Votes, the round's points, the end of the game and its winners.
#include "core/GameManager.h"

#include <algorithm>

namespace tells {

std::int32_t GameManager::GetVoteCount(const PlayerRef& player) const {
    return static_cast<std::int32_t>(
        std::count_if(votes.begin(), votes.end(), [&](const Vote& v) { return v.to == player; }));
}

// Null on a tie for the most votes: counts of 2, 2 and 1 give nobody, while 1, 1 and 2 give the
// third player.
PlayerRef GameManager::GetMostVotedPlayer() const {
    PlayerRef best;
    std::int32_t bestCount = -1;
    for (const auto& p : players) {
        const std::int32_t count = GetVoteCount(p);
        if (count > bestCount) {
            best = p;
            bestCount = count;
        } else if (count == bestCount) {
            // bestCount stays, so a further player with the same count is still a tie and only a
            // higher count can take the lead.
            best = nullptr;
        }
    }
    return best;
}

// A tied vote yields null, which differs from the out player, so a tie is a win for them.
bool GameManager::OutPlayerWon() const {
    return GetMostVotedPlayer() != OutPlayer();
}

std::int32_t GameManager::VotePoints(const PlayerRef& player) const {
    if (!player) return 0;
    const PlayerRef out = OutPlayer();
    const bool caught = out && GetMostVotedPlayer() == out;
    std::int32_t points = 0;
    if (player != out) {
        if (caught) points += pointsForGroupVote;
        // Without the check on out, a player whose votedFor is empty would match a missing out
        // player and score.
        if (out && player->votedFor.lock() == out) points += pointsForIndividualVote;
    } else if (!caught) {
        points += pointsForDodge;
    }
    return points;
}

// Adds to the running score, so a second call in the same round would count the points twice. The
// guess pays whether or not the out player was caught.
void GameManager::CalculatePlayerScores() {
    const PlayerRef out = OutPlayer();
    for (const auto& p : players) {
        std::int32_t points = VotePoints(p);
        if (p == out && GuessWasCorrect()) points += pointsForGuess;
        p->scoreThisRound = points;
        p->score += points;
    }
}

void GameManager::ResetPlayerScores() {
    for (const auto& p : players) {
        p->score = 0;
        p->scoreThisRound = 0;
    }
    roundsPlayed = 0;
}

bool GameManager::GameOver() const {
    // A positive score limit decides alone; the round limit counts only without one.
    if (scoreLimit > 0) {
        return std::any_of(players.begin(), players.end(),
                           [&](const PlayerRef& p) { return p->score >= scoreLimit; });
    }
    return roundLimit > 0 && roundsPlayed >= roundLimit;
}

std::vector<PlayerRef> GameManager::WinningPlayers() const {
    std::vector<PlayerRef> winners;
    // Starting at 0 makes everybody a winner while all scores are 0, and keeps a negative score
    // from winning.
    std::int32_t best = 0;
    for (const auto& p : players) {
        if (p->score > best) {
            winners = {p};
            best = p->score;
        } else if (p->score == best) {
            winners.push_back(p);
        }
    }
    return winners;
}

bool GameManager::PlayerHasScored() const {
    return std::any_of(players.begin(), players.end(),
                       [](const PlayerRef& p) { return p->score > 0; });
}

}  // namespace tells
