#include "screens/VoteResultText.h"

#include "core/GameManager.h"
#include "text/TextSetter.h"

namespace tells {

void VoteResultText::Awake() {
    if (GameManager* session = GameManager::Instance())
        Listen(session->OnScreenOpened, [this] { SetKeys(); });
}

void VoteResultText::SetKeys() {
    const GameManager* session = GameManager::Instance();
    if (!session) return;
    const PlayerRef mostVoted = session->GetMostVotedPlayer();
    if (!mostVoted) {
        if (TextSetter* setter = voteResultSetter.Get()) setter->SetKey(tieKey, false);
    }
    if (mostVoted != session->OutPlayer()) {
        if (TextSetter* setter = scoreInfoSetter.Get()) setter->SetKey(scoreInfoEvadeKey);
    }
}

}  // namespace tells
