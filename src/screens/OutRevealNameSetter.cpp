/*
 * Writes player names onto two labels that take turns facing the viewer. Both one-argument setters
 * funnel into the two-argument SetName, which picks the player, stores it in lastRandomPlayer and
 * hands it to Show. The stored player is what the next random draw excludes.
 */
#include "screens/OutRevealNameSetter.h"

#include "core/GameManager.h"
#include "engine/draw/TextLabel.h"

namespace tells {

void OutRevealNameSetter::Awake() {
    GameManager* session = GameManager::Instance();
    if (!session) return;
    lastRandomPlayer = session->GetRandomPlayer({});
    Show(1, lastRandomPlayer);
}

void OutRevealNameSetter::SetName(int index) {
    SetName(index, false);
}

void OutRevealNameSetter::SetNameFinal(int index) {
    SetName(index, true);
}

void OutRevealNameSetter::SetName(int side, bool final) {
    GameManager* session = GameManager::Instance();
    if (!session) return;
    PlayerRef player = final ? session->OutPlayer() : session->GetRandomPlayer({lastRandomPlayer});
    // A roster of one has no other name to draw: the face keeps the last one.
    if (!player) player = lastRandomPlayer;
    // Recorded on the final turn too, so a random draw after it would exclude the out player.
    lastRandomPlayer = player;
    Show(side, player);
}

void OutRevealNameSetter::Show(int side, const PlayerRef& player) {
    TextLabel* label = side != 0 ? name2.Get() : name1.Get();
    if (label && player) label->text = player->name;
}

}  // namespace tells
