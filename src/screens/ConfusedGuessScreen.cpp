/*
 * Builds one button per possible answer and carries the chosen button's id from the tap to the
 * vote. Init hands out the ids and listens to each button, IdSelected keeps the latest id in
 * `pickedId`, Update watches that field to bring in the continue button, and Continue turns the id
 * back into a player. An id below the size of `players` is an index into it; the id equal to its
 * size is the answer without a vote. GoBack leaves through the same Continue, with `goingBack` set
 * so that nothing is recorded.
 */
#include "screens/ConfusedGuessScreen.h"

#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/Button.h"
#include "screens/IDPickerButton.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"
#include "toolkit/transitions/TweenTransition.h"

#include <string>

namespace tells {
namespace {

TweenTransition* TweenOf(const IDPickerButton& button) {
    if (TweenTransition* own = button.GetElement().GetComponent<TweenTransition>()) return own;
    return button.GetElement().GetComponentInChildren<TweenTransition>(true);
}

}  // namespace

void ConfusedGuessScreen::Init() {
    // The continue button waits for a choice: sending it out calls off the base's delayed in.
    Screen::Init();
    if (Transition* button = continueButtonTransition.Get()) button->Out();
    if (Button* back = backButton.Get()) back->onClick.AddListener(*this, [this] { GoBack(); });

    const GameManager* session = GameManager::Instance();
    // Ids index this copy, so a later change to the session's list cannot shift which player a
    // picked id means.
    players = session ? session->players : std::vector<PlayerRef>();
    Element* parent = pickerParent.Get();
    if (!pickerButton || !parent) {
        Log::Error("The Confused vote has no {}",
                   !pickerButton ? "button template" : "button parent");
        return;
    }

    const auto n = static_cast<std::int32_t>(players.size());
    const PlayerRef voter = session ? session->activePlayer : PlayerRef();
    const Loco* loco = Loco::Instance();
    TimeTools* tools = TimeTools::Instance();
    float delay = 0;
    // One step more than there are players. With four players and the voter at index 1, the ids
    // made are 0, 2, 3 and 4, and 4 is the answer without a vote. The skipped id adds no delay, so
    // the cascade has no gap.
    for (std::int32_t id = 0; id <= n; ++id) {
        if (id < n && players[static_cast<std::size_t>(id)] == voter) continue;
        Element& copy = pickerButton->Instantiate(*parent);
        copy.SetName("Choice" + std::to_string(id));
        IDPickerButton* button = copy.GetComponent<IDPickerButton>();
        if (!button) button = copy.GetComponentInChildren<IDPickerButton>(true);
        if (!button) {
            Log::Error("The Confused vote's button template has no IDPickerButton");
            copy.Destroy();
            continue;
        }
        Listen(button->OnSelected, [this, id] { IdSelected(id); });
        const std::string label = id < n ? players[static_cast<std::size_t>(id)]->name
                                         : (loco ? loco->GetString(kNoVoteKey) : std::string());
        button->SetId(id, label);
        if (id == n && loco) {
            // The answer is a text of the game, and follows a change of language; the names
            // stay as they are.
            const Handle<IDPickerButton> handle = button->GetHandle<IDPickerButton>();
            Listen(Loco::Instance()->OnLanguageChanged, [handle, id] {
                IDPickerButton* answer = handle.Get();
                const Loco* current = Loco::Instance();
                if (answer && current) answer->SetId(id, current->GetString(kNoVoteKey));
            });
        }
        // Listed even without a tween: such a button can still be unselected, it only has no
        // movement of its own.
        buttons.push_back(button->GetHandle<IDPickerButton>());
        if (Transition* move = TweenOf(*button)) {
            if (tools)
                tools->DoAfter(
                    *move, [move] { move->In(); }, delay);
        }
        delay += cascadeInterval;
    }
}

void ConfusedGuessScreen::IdSelected(std::int32_t id) {
    // A copy: unselecting may run code that touches the list.
    const std::vector<Handle<IDPickerButton>> current = buttons;
    for (const Handle<IDPickerButton>& handle : current) {
        IDPickerButton* button = handle.Get();
        if (button && button->Id() != id) button->UnSelect();
    }
    pickedId = id;
}

void ConfusedGuessScreen::Update() {
    // The `isIn` test below keeps the button from being started again on each update once it is
    // in. Changing the choice leaves it in, as `pickedId` does not return to -1.
    if (hasContinued || pickedId < 0) return;
    Transition* button = continueButtonTransition.Get();
    if (button && !button->isIn) button->In();
}

void ConfusedGuessScreen::Continue() {
    if (hasContinued) return;
    GameManager* session = GameManager::Instance();
    const auto n = static_cast<std::int32_t>(players.size());
    const PlayerRef voter = session ? session->activePlayer : PlayerRef();
    // Without a choice, or on the way back, the vote is left untouched and the screen still
    // leaves.
    if (session && voter && pickedId >= 0 && !goingBack) {
        if (pickedId < n) {
            const PlayerRef& suspect = players[static_cast<std::size_t>(pickedId)];
            session->SubmitVote(voter, suspect);
            voter->votedFor = suspect;
        } else {
            // Id `n`: no vote is submitted, and a suspect left from before is cleared.
            voter->votedFor.reset();
        }
    }
    Screen::Continue(CascadeButtonsOut());
}

void ConfusedGuessScreen::GoBack() {
    // Once the screen is leaving, a late tap must not make a voter pickable whose vote was just
    // recorded.
    if (hasContinued) return;
    if (const GameManager* session = GameManager::Instance()) {
        if (session->activePlayer) session->activePlayer->hasBeenPicked = false;
    }
    // Must be set before Continue, which would otherwise record a choice already made.
    goingBack = true;
    Continue();
}

float ConfusedGuessScreen::CascadeButtonsOut() {
    TimeTools* tools = TimeTools::Instance();
    float delay = 0;
    float last = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        IDPickerButton* button = it->Get();
        TweenTransition* move = button ? TweenOf(*button) : nullptr;
        if (!move) continue;
        if (tools)
            tools->DoAfter(
                *move, [move] { move->Out(); }, delay);
        // With an interval of 0.1 and an out time of 0.3, three buttons end at 0.3, 0.4 and 0.5,
        // and 0.5 is returned. The value is that of the button started last, which is the last one
        // out as long as the copies take equally long.
        last = delay + move->OutTime();
        delay += cascadeInterval;
    }
    return last;
}

void ConfusedGuessScreen::AutoPlayStep() {
    // Without a choice its continue does nothing: choose the first answer, as a tap would.
    if (!buttons.empty()) {
        // The front of the list is the first player other than the voter, or the answer without a
        // vote when there is nobody else.
        if (IDPickerButton* first = buttons.front().Get()) first->Select();
    }
    Continue();
}

}  // namespace tells
