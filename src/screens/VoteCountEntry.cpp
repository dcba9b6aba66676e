/*
 * Shows a player's result in two steps that the caller triggers. SetPlayer() must come first: it
 * stores the player, hides the score text and sets the bar to the old total. PopScoreThisRound()
 * then reveals the text, and PopTotalScore() swaps in the total and grows the bar. The last step
 * doesn't reveal the text itself, so it relies on the one before.
 */
#include "screens/VoteCountEntry.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {

void VoteCountEntry::Awake() {
    if (Animator* own = GetElement().GetComponent<Animator>()) anim = own->GetHandle<Animator>();
}

float VoteCountEntry::Progress(std::int32_t score) {
    const GameManager* session = GameManager::Instance();
    if (!session || session->scoreLimit <= 0) return 0;
    // With a limit of 10, a score of 3 gives 0.3, while 12 is held at 1 and a negative score at 0.
    return std::clamp(static_cast<float>(score) / static_cast<float>(session->scoreLimit), 0.0f,
                      1.0f);
}

void VoteCountEntry::SetPlayer(const PlayerRef& shown) {
    player = shown;
    if (TextLabel* name = nameText.Get()) name->text = player ? player->name : std::string();
    if (TextLabel* score = scoreText.Get()) {
        score->GetElement().SetActive(false);
        score->text = "+" + std::to_string(player ? player->scoreThisRound : 0);
    }
    const GameManager* session = GameManager::Instance();
    if (Element* bar = progressBar.Get()) bar->SetActive(session && session->scoreLimit > 0);
    // The player's score already includes this round: a score of 7 with 2 from this round starts
    // the bar at 5.
    ShowProgress(player ? player->score - player->scoreThisRound : 0, false);
}

void VoteCountEntry::ShowProgress(std::int32_t score, bool animate) {
    Element* fill = progressFill.Get();
    if (!fill) return;
    const float goal = Progress(score);
    if (!animate || progressTime <= 0) {
        fill->Rect().anchorMax.x = goal;
        return;
    }
    const Handle<Element> target = fill->GetHandle();
    // The tween reads its start from the fill's present anchor, so the bar grows from where it
    // stands. Only x carries a value; y is padding for the Vec2.
    Tween::Value(
        *fill,
        [target] {
            return target ? Vec2{target->Rect().anchorMax.x, 0} : Vec2{};
        },
        [target](Vec2 v) {
            if (Element* e = target.Get()) e->Rect().anchorMax.x = v.x;
        },
        {goal, 0}, progressTime, Ease::OutCubic());
}

void VoteCountEntry::PopScoreThisRound() {
    if (TextLabel* score = scoreText.Get()) score->GetElement().SetActive(true);
    Pop();
}

void VoteCountEntry::PopTotalScore() {
    if (TextLabel* score = scoreText.Get())
        score->text = std::to_string(player ? player->score : 0);
    ShowProgress(player ? player->score : 0, true);
    Pop();
}

void VoteCountEntry::Pop() {
    if (Animator* animator = anim.Get()) animator->SetTrigger(kScorePopTrigger);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kScorePop);
}

}  // namespace tells
