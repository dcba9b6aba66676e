// The player queue that every pass-the-device phase walks, the picked flags and the question
// turns' cursor.
#include "core/GameManager.h"

#include <algorithm>

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "toolkit/Utils.h"

namespace tells {

// Repeats the whole roster count times, so 3 players and a count of 2 give 6 entries. Nobody is
// active afterwards: the caller has to pop or step to get the first player.
void GameManager::InitializePlayerQueue(bool shift, std::int32_t count) {
    std::vector<PlayerRef> queue;
    for (std::int32_t i = 0; i < count; ++i)
        queue.insert(queue.end(), players.begin(), players.end());
    if (shift) {
        // Any player of the roster may come first.
        const int amount =
            AppContext::Current().GetRandom().Range(0, static_cast<int>(queue.size()));
        Utils::ShiftList(queue, amount);
    }
    playerQueue = std::move(queue);
    activePlayer = nullptr;
    // One before the first entry, so that a first step of +1 lands on index 0.
    currentQueuePlayer = -1;
}

// Uses the queue up entry by entry, where StepNewActivePlayer leaves it whole and moves a cursor.
bool GameManager::PopNewActivePlayer() {
    if (playerQueue.empty()) return false;
    activePlayer = playerQueue.front();
    playerQueue.erase(playerQueue.begin());
    return true;
}

// The cursor moves even when the result is false, while activePlayer stays as it was. After
// running off the end of 3 entries it stands at 3, and a step of -1 gives the last player again.
bool GameManager::StepNewActivePlayer(std::int32_t direction) {
    if (playerQueue.empty()) return false;
    currentQueuePlayer += direction;
    if (currentQueuePlayer < 0 ||
        currentQueuePlayer >= static_cast<std::int32_t>(playerQueue.size()))
        return false;
    activePlayer = playerQueue[static_cast<std::size_t>(currentQueuePlayer)];
    return true;
}

bool GameManager::AllPlayersPicked() const {
    return std::all_of(players.begin(), players.end(),
                       [](const PlayerRef& p) { return p->hasBeenPicked; });
}

void GameManager::ClearPlayerPickedState() {
    for (const auto& p : players) p->hasBeenPicked = false;
}

Question GameManager::CurrentQuestion() const {
    if (currentQuestionIndex < 0 ||
        currentQuestionIndex >= static_cast<std::int32_t>(questions.size())) {
        Log::Warning("No question turn at index {} of {}", currentQuestionIndex, questions.size());
        return {};
    }
    return questions[static_cast<std::size_t>(currentQuestionIndex)];
}

// Gives the index stored in the turn, not the cursor that finds the turn.
std::optional<std::int32_t> GameManager::CurrentQuestionIndex() const {
    const Question turn = CurrentQuestion();  // says so in the log when there is no turn
    const bool hasTurn = currentQuestionIndex >= 0 &&
                         static_cast<std::size_t>(currentQuestionIndex) < questions.size();
    return hasTurn ? std::optional<std::int32_t>(turn.questionIndex) : std::nullopt;
}

// The size is made signed before the subtraction: with no turns the bound is -1, and a cursor of 0
// counts as the last.
bool GameManager::LastQuestion() const {
    return currentQuestionIndex >= static_cast<std::int32_t>(questions.size()) - 1;
}

}  // namespace tells
