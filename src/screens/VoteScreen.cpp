/*
 * Takes one voter through two phases told apart by `onVoteScreen`. The first Continue() sends the
 * guard view out and schedules ShowVoteView(), which brings in the vote view and fills the picker.
 * From then on Update() waits for a chosen player to bring the button back, while PlayerPicked()
 * sets the target and the confirmation text. The second Continue() records the vote, takes the
 * next active player from the session and leaves through the base class.
 */
#include "screens/VoteScreen.h"

#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/motion/Animator.h"
#include "screens/PlayerPicker.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/panels/SafeAnim.h"
#include "toolkit/transitions/Transition.h"

#include <algorithm>

namespace tells {

using TransitionSteps::InAll;
using TransitionSteps::OutAll;
using TransitionSteps::OutOf;

VoteScreen::VoteScreen() {
    autoTransition = false;
}

void VoteScreen::Init() {
    autoTransition = false;
    Screen::Init();

    InAll(both);
    InAll(guardScreen);
    if (Transition* button = continueButtonTransition.Get()) button->In();

    const GameManager* session = GameManager::Instance();
    // Only this mode swaps the text; in the others the instructions keep the key they were
    // assembled with.
    if (session && session->mode == GameManager::GameMode::OneIn) {
        if (TextSetter* text = instructions.Get()) text->SetKey(kOneInInstructionsKey, false);
    }

    SafeAnim* panel = GetElement().GetComponentInChildren<SafeAnim>(true);
    safeAnim = panel ? panel->GetHandle<SafeAnim>() : Handle<SafeAnim>();
}

void VoteScreen::Continue() {
    if (hasContinued) return;
    if (!onVoteScreen) {
        const float guardOut = OutAll(guardScreen);
        const float buttonOut = OutOf(continueButtonTransition);
        if (TimeTools* tools = TimeTools::Instance()) {
            // The two exits overlap, so only the longer counts: with exits of 0.3 and 0.5 and a
            // transitionDelay of 0.2, the vote view comes after 0.7.
            tools->DoAfter(
                *this, [this] { ShowVoteView(); }, transitionDelay + std::max(guardOut, buttonOut));
        }
        if (PlayerPicker* list = picker.Get())
            Listen(list->OnPlayerPicked, [this] { PlayerPicked(); });
        // Set at once, not when the vote view arrives: another Continue() during the delay then
        // takes the vote branch instead of scheduling the view a second time.
        onVoteScreen = true;
        if (SafeAnim* panel = safeAnim.Get()) panel->MakeSafe(false);
        return;
    }

    PlayerPicker* list = picker.Get();
    const PlayerRef chosen = list ? list->PickedPlayer() : PlayerRef();
    // A missing picker gives an empty reference and stops here too, so `list` can be used without
    // a check below.
    if (!chosen) return;

    GameManager* session = GameManager::Instance();
    if (session) {
        if (const PlayerRef voter = session->activePlayer) {
            session->SubmitVote(voter, chosen);
            voter->votedFor = chosen;
        } else {
            Log::Warning("A vote was cast with no active player");
        }
        // Must follow the recording above, which needs the voter who is still active. When no
        // voter is left, `nextScreen` keeps its assembled value.
        if (session->PopNewActivePlayer()) {
            const ScreenObjects* objects = ScreenObjects::Instance();
            if (objects && objects->voteScreen) {
                nextScreen = objects->voteScreen;
            } else {
                Log::Error("No vote screen template for the next voter");
            }
        }
    }

    float longest = list->CascadeButtonsOut();
    longest = std::max(longest, OutAll(voteScreen));
    longest = std::max(longest, OutAll(both));
    const float buttonOut = std::max(OutOf(continueButtonTransition), OutOf(continuePrompt));
    Screen::Continue(continueDelay + std::max(longest, buttonOut));
}

void VoteScreen::ShowVoteView() {
    InAll(voteScreen);
    if (PlayerPicker* list = picker.Get()) list->InitList();
    if (Element* button = continueButton.Get()) {
        if (ContinueButton* control = button->GetComponent<ContinueButton>()) control->Reset();
        if (Animator* animator = button->GetComponentInChildren<Animator>(true))
            animator->SetBool(kLowParameter, true);
    }
    // Releases AutoContinue(), which must not pick before InitList() has run.
    pickerAnimFinished = true;
}

TextSetter* VoteScreen::ConfirmText() const {
    // The shared button may show no text of its own; the confirmation then goes on the prompt.
    return TransitionSteps::ContinueText(continueButton, continuePrompt);
}

void VoteScreen::PlayerPicked() {
    PlayerPicker* list = picker.Get();
    if (!list) return;
    // The target first, so that the confirmation can name the player voted for.
    if (GameManager* session = GameManager::Instance())
        session->targetPlayer = list->PickedPlayer();
    if (TextSetter* text = ConfirmText()) {
        text->SetKey(kConfirmKey, false);
        text->UpdateText();
    }
}

void VoteScreen::Update() {
    // After the vote is cast the button is on its way out; without the second test this would call
    // it back in.
    if (!onVoteScreen || hasContinued) return;
    const PlayerPicker* list = picker.Get();
    if (!list || !list->PickedPlayer()) return;
    Transition* button = continueButtonTransition.Get();
    if (button && !button->isIn) button->In();
    Transition* prompt = continuePrompt.Get();
    if (prompt && !prompt->isIn) prompt->In();
}

Routine VoteScreen::AutoContinue() {
    // Skipped when the vote view is already open or coming, since Continue() would then try to
    // cast a vote.
    if (!onVoteScreen) Continue();
    // Also when a tap left the guard view just before: the list must be there to pick from.
    while (!pickerAnimFinished) co_await NextFrame{};
    co_await WaitSeconds{0.5f};
    if (PlayerPicker* list = picker.Get()) list->PickFirstPlayer();
    Continue();
}

void VoteScreen::AutoPlayStep() {
    StartRoutine(AutoContinue());
}

}  // namespace tells
