#include "screens/VoteCountEntry.h"

#include <string>

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/motion/Animator.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {

void VoteCountEntry::Awake() {
    if (Animator* own = GetElement().GetComponent<Animator>()) anim = own->GetHandle<Animator>();
}

void VoteCountEntry::SetPlayer(const PlayerRef& shown) {
    player = shown;
    if (TextLabel* name = nameText.Get()) name->text = player ? player->name : std::string();
    if (TextLabel* score = scoreText.Get()) {
        score->GetElement().SetActive(false);
        score->text = "+" + std::to_string(player ? player->scoreThisRound : 0);
    }
}

void VoteCountEntry::PopScoreThisRound() {
    if (TextLabel* score = scoreText.Get()) score->GetElement().SetActive(true);
    Pop();
}

void VoteCountEntry::PopTotalScore() {
    if (TextLabel* score = scoreText.Get())
        score->text = std::to_string(player ? player->score : 0);
    Pop();
}

void VoteCountEntry::Pop() {
    if (Animator* animator = anim.Get()) animator->SetTrigger(kScorePopTrigger);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kScorePop);
}

}  // namespace tells
