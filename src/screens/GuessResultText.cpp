#include "screens/GuessResultText.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "text/TextSetter.h"

namespace tells {

void GuessResultText::Awake() {
    TextSetter* setter = GetElement().GetComponent<TextSetter>();
    guessTextSetter = setter ? setter->GetHandle<TextSetter>() : Handle<TextSetter>();
    if (GameManager* session = GameManager::Instance()) {
        Listen(session->OnScreenOpened, [this] { SetKeys(); });
    }
}

void GuessResultText::SetKeys() {
    const GameManager* session = GameManager::Instance();
    TextSetter* setter = guessTextSetter.Get();
    if (!session || !setter) return;
    const bool right = session->guessedWord == session->currentWord;
    const PlayerRef mostVoted = session->GetMostVotedPlayer();
    // A tie has no most voted player: that never counts as caught, even without an out player.
    const bool caught = mostVoted && mostVoted == session->OutPlayer();
    const std::string& key = !right ? failKey : caught ? spoilerKey : bonusKey;
    setter->SetKey(key, false);
}

}  // namespace tells
