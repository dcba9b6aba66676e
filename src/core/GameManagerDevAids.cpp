// The developer aids of the session: a jump to the first screen of any phase with a made-up
// round behind it, and the test round behind a single screen tried out on its own. Nothing in
// the normal game calls them.
#include "core/GameManager.h"

#include "content/QuestionMaster.h"
#include "core/Screen.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

#include <array>

namespace tells {
namespace {

constexpr std::array<const char*, 3> kMadeUpPlayers = {"Player1", "Player2", "Player3"};
constexpr const char* kTestCategory = "Food";

}  // namespace

// Each later phase builds on the steps of the one before, so the branches nest: Questions needs
// only a round that is set up, Vote adds the question turns, Guess adds a vote from each player,
// and Score adds a guess. Shop needs none of this.
void GameManager::SkipToPhase(GamePhase phase) {
    // The made-up names join whoever is there already: a roster of 2 becomes 5.
    if (PlayerCount() <= 2) {
        for (const char* name : kMadeUpPlayers) NewPlayer(name, 0);
    }
    ScreenObjects* objects = ScreenObjects::Instance();
    if (!objects) {
        Log::Error("SkipToPhase: no screen registry; nothing opens");
        return;
    }
    TemplateRef target;
    if (phase == GamePhase::Shop) {
        target = objects->shopScreen;
    } else {
        QuestionMaster* registry = QuestionMaster::Instance();
        // SetupRound takes its words from the current category, so one has to be chosen before it;
        // a category that is already chosen is kept here.
        if (registry && !registry->currentCategory) registry->ChooseCategory(kTestCategory);
        SetupRound();
        if (phase == GamePhase::Questions) {
            target = objects->questionIntroScreen;
        } else {
            InitializeQuestions();
            if (phase == GamePhase::Vote) {
                target = objects->voteStartScreen;
            } else {
                InitializeVote();
                Random& random = AppContext::Current().GetRandom();
                const int count = PlayerCount();
                for (int own = 0; own < count; ++own) {
                    // Somebody else: a draw among the others, skipping the voter's own place.
                    const int k = random.Range(0, count - 1);
                    // With 4 players and own = 1, k is 0, 1 or 2 and maps to places 0, 2 and 3, so
                    // nobody votes for themselves.
                    SubmitVote(players[static_cast<std::size_t>(own)],
                               players[static_cast<std::size_t>(k >= own ? k + 1 : k)]);
                }
                if (phase == GamePhase::Guess) {
                    target = objects->guessScreen;
                } else {
                    guessedWord = 0;
                    if (phase == GamePhase::Score) target = objects->roundEndScreen;
                }
            }
        }
    }
    // Empty when the registry holds no template for the phase or the phase matched no branch
    // above. The round made on the way stays in place.
    if (!target) {
        Log::Warning("SkipToPhase: no screen is assembled for phase {}", static_cast<int>(phase));
        return;
    }
    OpenScreen(target, false);
}

void GameManager::SetUpTestRound() {
    // Set before InitializeQuestions at the end reads it: 3 players then get 6 question turns.
    doubleQuestionRound = true;
    QuestionMaster* registry = QuestionMaster::Instance();
    if (registry) registry->ChooseCategory(kTestCategory);
    const CategoryRef category = registry ? registry->currentCategory : nullptr;
    Random& random = AppContext::Current().GetRandom();
    if (category) {
        // A category without words takes the players' names instead, which has to happen before a
        // word is drawn from it.
        if (category->WordCount() == 0) {
            std::vector<std::string> names;
            for (const auto& p : players) names.push_back(p->name);
            category->SetCustomWords(names);
        }
        currentWord = category->SetRandomWord();
        currentFakeOptions = category->GetOptions(std::max(GuessOptionCount() - 1, 0));
        // The guess: one of the options, every option (the secret word included) equally likely.
        const int pick = random.Range(0, static_cast<int>(currentFakeOptions.size()) + 1);
        guessedWord =
            pick == 0 ? currentWord : currentFakeOptions[static_cast<std::size_t>(pick - 1)];
        if (guessCorrect) guessedWord = currentWord;
        Log::Info("Word is {}", category->GetWord(currentWord));
    } else {
        Log::Warning("The test round has no category named {}; it has no word", kTestCategory);
    }

    ChooseOutPlayer();
    InitializeVote();
    for (const PlayerRef& p : players) p->score = random.Range(0, 100);
    const PlayerRef out = OutPlayer();
    // The first argument of SubmitVote is the voter. outPlayerVoted goes first when both flags are
    // set; with neither, no vote is submitted.
    if (out && outPlayerVoted) {
        SubmitVote(out, out);
    } else if (out && notOutPlayerVoted) {
        for (const PlayerRef& p : players) {
            if (p != out) SubmitVote(out, p);
        }
    }
    // An index outside the roster falls back to the first player, and an empty roster leaves
    // nobody active.
    if (outPlayerActive) {
        activePlayer = out;
    } else if (setActivePlayerIndex >= 0 && setActivePlayerIndex < PlayerCount()) {
        activePlayer = players[static_cast<std::size_t>(setActivePlayerIndex)];
    } else {
        activePlayer = players.empty() ? PlayerRef() : players.front();
    }
    InitializeQuestions();
}

}  // namespace tells
