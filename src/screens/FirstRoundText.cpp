/*
 * Chooses between two text keys by the session's count of rounds played, once, on Awake.
 */
#include "screens/FirstRoundText.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "text/TextSetter.h"

namespace tells {

std::string FirstRoundText::KeyForRound() const {
    const GameManager* session = GameManager::Instance();
    const bool first = !session || session->roundsPlayed <= 0;
    // An empty `laterRoundKey` keeps the first round's text throughout.
    return first || laterRoundKey.empty() ? firstRoundKey : laterRoundKey;
}

void FirstRoundText::Awake() {
    if (TextSetter* setter = GetElement().GetComponent<TextSetter>()) setter->SetKey(KeyForRound());
}

}  // namespace tells
