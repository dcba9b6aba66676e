// The automatic player: a second after each screen opens, it does what a player would do there
// so that whole games run without hands. Each screen that plays itself (secret, vote, reveal,
// score) runs its own routine, owned by that screen; the rest are moved on from here.
#include "core/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/QuestionMaster.h"
#include "engine/Utf8.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/CategoryOverviewScreen.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/GuessButton.h"
#include "screens/GuessScreen.h"
#include "screens/IDPickerButton.h"
#include "screens/PlayerPicker.h"
#include "screens/QuestionScreen.h"
#include "screens/RegistrationScreen.h"
#include "screens/RevealScreen.h"
#include "screens/ScoreScreen.h"
#include "screens/SecretScreen.h"
#include "screens/ShopScreen.h"
#include "screens/VoteScreen.h"

namespace tells {
namespace {

constexpr float kStepDelay = 1.0f;
constexpr float kRegistrationDelay = 0.5f;

bool NameTaken(const std::vector<std::string>& names, const std::string& name) {
    const std::string lowered = Utf8::ToLower(name);
    return std::any_of(names.begin(), names.end(),
                       [&lowered](const std::string& n) { return Utf8::ToLower(n) == lowered; });
}

/// Types made-up names into the registration until it holds `minPlayers` names. Names already
/// on the list are skipped, so that the list stays valid (names must differ).
void FillRegistration(RegistrationScreen& registration, std::int32_t minPlayers) {
    std::vector<std::string> names = registration.EntryTexts();
    std::erase_if(names, [](const std::string& n) { return n.empty(); });
    std::int32_t number = static_cast<std::int32_t>(names.size());
    while (static_cast<std::int32_t>(names.size()) < minPlayers) {
        std::string name = "Player" + std::to_string(++number);
        if (NameTaken(names, name)) continue;
        if (!registration.AddPlayerName(name)) break;
        names.push_back(std::move(name));
    }
}

std::int32_t NamedEntries(const RegistrationScreen& registration) {
    const std::vector<std::string> texts = registration.EntryTexts();
    return static_cast<std::int32_t>(
        std::count_if(texts.begin(), texts.end(), [](const std::string& n) { return !n.empty(); }));
}

}  // namespace

Routine GameManager::AutoPlay() {
    // The screen this step was started for; a later opening starts a step of its own.
    const Handle<Screen> opened = activeScreen;
    co_await WaitSeconds{kStepDelay};
    Screen* screen = activeScreen.Get();
    if (!screen || screen != opened.Get() || screen->HasContinued()) co_return;

    if (auto* registration = dynamic_cast<RegistrationScreen*>(screen)) {
        if (NamedEntries(*registration) < minPlayers) {
            FillRegistration(*registration, minPlayers);
            co_await WaitSeconds{kRegistrationDelay};
            screen = activeScreen.Get();
            if (!screen || screen != opened.Get()) co_return;
        }
        screen->Continue();
    } else if (auto* shop = dynamic_cast<ShopScreen*>(screen)) {
        // The first category a player could pick, whatever the content holds.
        if (QuestionMaster* registry = QuestionMaster::Instance()) {
            const std::vector<CategoryRef> listed = registry->ListedCategories();
            if (!listed.empty()) registry->ChooseCategory(listed.front());
        }
        shop->Continue();
    } else if (auto* overview = dynamic_cast<CategoryOverviewScreen*>(screen)) {
        doubleQuestionRound = false;
        overview->Continue();
    } else if (auto* secret = dynamic_cast<SecretScreen*>(screen)) {
        secret->StartRoutine(secret->AutoContinue());
    } else if (auto* question = dynamic_cast<QuestionScreen*>(screen)) {
        question->Forward();
    } else if (auto* vote = dynamic_cast<VoteScreen*>(screen)) {
        vote->StartRoutine(vote->AutoContinue());
    } else if (auto* guess = dynamic_cast<GuessScreen*>(screen)) {
        if (!guess->guessButtons.empty()) {
            if (GuessButton* first = guess->guessButtons.front().Get()) first->Select();
        }
        guess->Continue();
    } else if (auto* reveal = dynamic_cast<RevealScreen*>(screen)) {
        reveal->StartRoutine(reveal->AutoContinue());
    } else if (auto* score = dynamic_cast<ScoreScreen*>(screen)) {
        score->StartRoutine(score->AutoContinue());
    } else if (auto* confused = dynamic_cast<ConfusedGuessScreen*>(screen)) {
        // Without a choice its continue does nothing: choose the first answer, as a tap would.
        if (!confused->buttons.empty()) {
            if (IDPickerButton* first = confused->buttons.front().Get()) first->Select();
        }
        confused->Continue();
    } else if (auto* picker = dynamic_cast<ActivePlayerPicker*>(screen)) {
        // The same for the name picker: the first player not yet picked picks themself.
        if (PlayerPicker* list = picker->picker.Get()) list->PickFirstPlayer();
        picker->Continue();
    } else {
        screen->Continue();
    }
}

}  // namespace tells
