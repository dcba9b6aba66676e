// Setting up a round: category, mode, out player, words and options, the secret queue; and the
// question turns of one or two passes.
#include "core/GameManager.h"

#include <algorithm>

#include "content/Category.h"
#include "content/QuestionMaster.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "toolkit/Utils.h"

namespace tells {

void GameManager::SetupRound() {
    Random& random = AppContext::Current().GetRandom();
    QuestionMaster* registry = QuestionMaster::Instance();
    if (randomizeCategory && registry) {
        registry->ChooseRandomCategory();
        randomizeCategory = false;
    }
    if (randomizeMode) {
        // Every round draws its own mode: a variant round now and then, Normal otherwise.
        mode = random.Value() <= chanceOfWeirdMode ? static_cast<GameMode>(random.Range(1, 3))
                                                   : GameMode::Normal;
    }
    ChooseOutPlayer();
    confusedPlayer = nullptr;

    CategoryRef category = registry ? registry->currentCategory : nullptr;
    if (!category) {
        // With no categories at all the content's fault was reported when it loaded; the
        // rounds then go on without words rather than repeating it every round.
        if (registry && registry->categories.empty()) {
            Log::Info("SetupRound: no categories; the round has no word");
        } else {
            Log::Error("SetupRound: no current category");
        }
    } else {
        const int wordCount = category->WordCount();
        if (wordCount == 0) {
            std::vector<std::string> names;
            for (const auto& p : players) names.push_back(p->name);
            category->SetCustomWords(names);
        }
        currentWord = category->SetRandomWord();
        if (mode == GameMode::Confused) {
            confusedWord = currentWord;
            currentWord = category->SetRandomWord();
            ChooseConfusedPlayer();
        }
        int fakes = GuessOptionCount() - 1;
        if (wordCount == 0) fakes = std::min(fakes, PlayerCount() - 1);
        currentFakeOptions = category->GetOptions(std::max(fakes, 0));
    }

    ClearPlayerPickedState();
    InitializePlayerQueue(false, 1);
    PopNewActivePlayer();
    OnRoundStarted.Raise();
}

void GameManager::ChooseConfusedPlayer() {
    std::vector<PlayerRef> excluded;
    if (PlayerRef out = OutPlayer()) excluded.push_back(out);
    confusedPlayer = GetRandomPlayer(excluded);
    if (confusedPlayer) Log::Info("{} has the other word", confusedPlayer->name);
}

void GameManager::InitializeQuestions() {
    Random& random = AppContext::Current().GetRandom();
    const int passes = doubleQuestionRound ? 2 : 1;
    const int n = PlayerCount();
    // Any player may ask first.
    const int shift = random.Range(0, n);
    std::vector<Question> turns;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<PlayerRef> circle = players;
        Utils::ShuffleList(circle, random);
        std::vector<PlayerRef> askers = players;
        Utils::ShiftList(askers, shift);
        for (const auto& asker : askers) {
            const auto it = std::find(circle.begin(), circle.end(), asker);
            const std::size_t next =
                (static_cast<std::size_t>(it - circle.begin()) + 1) % circle.size();
            turns.push_back(Question{asker, circle[next], static_cast<std::int32_t>(turns.size())});
        }
    }
    questions = std::move(turns);
    currentQuestionIndex = 0;
    QuestionMaster* registry = QuestionMaster::Instance();
    if (registry && registry->currentCategory) {
        registry->currentCategory->SetRandomQuestions(passes * n);
    } else {
        Log::Error("InitializeQuestions: no current category");
    }
}

}  // namespace tells
