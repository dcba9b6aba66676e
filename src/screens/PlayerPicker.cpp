/*
 * Builds a list of player buttons, moves it in and out with staggered timers and keeps one choice
 * among them. InitList fills `buttons`, the handles that the other methods walk later. A choice
 * travels from a button's Select to PlayerSelected, which unselects the buttons of other players,
 * stores the player and only then raises OnPlayerPicked, so listeners can already read it.
 */
#include "screens/PlayerPicker.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "screens/PlayerPickerButton.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

void PlayLater(const std::string& key, float delay) {
    if (key.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundDelayed(key, delay);
}

template <class T>
T* OnButton(const PlayerPickerButton& button) {
    if (T* own = button.GetElement().GetComponent<T>()) return own;
    return button.GetElement().GetComponentInChildren<T>(true);
}

}  // namespace

void PlayerPicker::Start() {
    if (initOnStart) InitList();
}

float PlayerPicker::InitList() {
    buttons.clear();
    Element* list = playerList.Get();
    if (list) {
        // Clears every child of the list element, also those this picker did not make. It happens
        // before the session check, so without a session the list ends up empty.
        for (Element* child : list->Children()) child->Destroy();
    }
    GameManager* session = GameManager::Instance();
    if (!session) return 0;
    if (!list || !playerButton) {
        Log::Error("The player picker '{}' has no {}", GetElement().Name(),
                   !list ? "player list" : "button template");
        return 0;
    }

    float delay = 0;
    const std::vector<PlayerRef> players = session->players;
    for (const PlayerRef& player : players) {
        if (excludeActivePlayer && player == session->activePlayer) continue;
        if (hidePicked && player->hasBeenPicked) continue;
        Element& copy = playerButton->Instantiate(*list);
        // Numbered by the player's index in the session, so a player left out leaves a gap in the
        // numbers instead of shifting them.
        copy.SetName("PlayerButton" + std::to_string(session->GetPlayerIndex(player) + 1));
        PlayerPickerButton* button = copy.GetComponentInChildren<PlayerPickerButton>(true);
        if (!button) {
            Log::Error("The player button template '{}' has no PlayerPickerButton",
                       playerButton->Name());
            continue;
        }
        button->picker = GetHandle<PlayerPicker>();
        // Has to come before SetPlayer, whose first call draws the resting look from this flag.
        if (showPickedStatus) button->hasBeenPicked = player->hasBeenPicked;
        button->SetPlayer(player);
        buttons.push_back(button->GetHandle<PlayerPickerButton>());

        // A button without a transition takes no slot in the cascade: the next one starts at the
        // same delay.
        if (Transition* transition = OnButton<Transition>(*button)) {
            if (TimeTools* tools = TimeTools::Instance()) {
                tools->DoAfter(
                    *transition, [transition] { transition->In(); }, delay);
            }
            PlayLater(inSound, delay + inSoundDelay);
            delay += cascadeInterval;
        }
    }
    // This is when one more button would start: three buttons at 0.2 s answer 0.6 s although the
    // last starts at 0.4 s. The length of the slide itself is not included.
    return delay;
}

float PlayerPicker::CascadeButtonsOut() {
    float delay = 0;
    float last = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        PlayerPickerButton* button = it->Get();
        if (!button) continue;
        TweenTransition* tween = OnButton<TweenTransition>(*button);
        if (!tween) continue;
        if (TimeTools* tools = TimeTools::Instance()) {
            tools->DoAfter(
                *tween, [tween] { tween->Out(); }, delay);
        }
        PlayLater(outSound, delay);
        // Overwritten on each pass, so the answer belongs to the button that leaves last: with
        // three buttons, an interval of 0.1 s and an out time of 0.3 s it is 0.5 s.
        last = delay + tween->OutTime();
        delay += cascadeInterval;
    }
    return last;
}

void PlayerPicker::PlayerSelected(const PlayerRef& player) {
    // A copy: unselecting may run code that touches the list.
    const std::vector<Handle<PlayerPickerButton>> current = buttons;
    for (const Handle<PlayerPickerButton>& handle : current) {
        PlayerPickerButton* button = handle.Get();
        // The chosen button is recognised by its player, not by its handle.
        if (button && button->Player() != player) button->UnSelect();
    }
    pickedPlayer = player;
    OnPlayerPicked.Raise();
}

void PlayerPicker::PickFirstPlayer() {
    const std::vector<Handle<PlayerPickerButton>> current = buttons;
    for (const Handle<PlayerPickerButton>& handle : current) {
        PlayerPickerButton* button = handle.Get();
        // Goes straight to PlayerSelected instead of the button's Select, so OnPlayerPicked is
        // raised once for each button that passes. The flag is the button's own copy, which
        // InitList fills only when showPickedStatus is on.
        if (button && !button->hasBeenPicked) PlayerSelected(button->Player());
    }
}

}  // namespace tells
