/*
 * Runs one player's private look at the card as a small state machine, in which Continue means
 * different things at different times. Init chooses the card's texts from the player's role and
 * brings in the guard view. The first Continue clears onGuardScreen and canContinue, which blocks
 * further continuing until CardPressed flips the card and ShowContinueButton's timer sets
 * canContinue again. The next Continue picks the following screen and opens it after the slowest
 * exit transition. Timed steps go through TimeTools, tied to this screen.
 */
#include "screens/SecretScreen.h"

#include <algorithm>
#include <string>

#include "content/Category.h"
#include "content/QuestionMaster.h"
#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/motion/Animator.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/panels/SafeAnim.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

void PlaySound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

/// Shows the localized text of `key` (the assembled setters may show literal texts).
void SetKey(const Handle<TextSetter>& setter, const std::string& key) {
    if (TextSetter* s = setter.Get()) s->SetKey(key, false);
}

/// Shows `text` itself, its tags filled in.
void SetLiteral(const Handle<TextSetter>& setter, const std::string& text) {
    if (TextSetter* s = setter.Get()) {
        // Must be on before the text is set, so that "$CONFUSEDWORD$" comes out as the word and
        // not as the tag.
        s->replaceTags = true;
        s->SetKey(text, true);
    }
}

}  // namespace

using TransitionSteps::InAfter;
using TransitionSteps::InAll;
using TransitionSteps::OutAll;
using TransitionSteps::OutOf;

SecretScreen::SecretScreen() {
    autoTransition = false;
}

// Without a session this is false, so the assembled delays apply.
bool SecretScreen::FastMode() const {
    const GameManager* session = GameManager::Instance();
    return session && session->fastMode;
}

void SecretScreen::Init() {
    // Repeated ahead of the base Init, so a value changed since construction does not reach it.
    autoTransition = false;
    Screen::Init();

    InAll(both);
    InAll(guardScreen);
    if (Transition* button = continueButtonTransition.Get()) button->In();

    const GameManager* session = GameManager::Instance();
    const PlayerRef player = session ? session->activePlayer : nullptr;
    // Being out takes precedence: a player who is out is never treated as confused, even if the
    // session names them as confusedPlayer. A player can only be set when there is a session,
    // which is why the session is used below without another test.
    const bool isOut = player && player->isOut;
    const bool isConfused = !isOut && player && session->mode == GameManager::GameMode::Confused &&
                            player == session->confusedPlayer;

    // The sides the card can show depend on the word the player holds, never on who they are.
    const QuestionMaster* master = QuestionMaster::Instance();
    const Category* category = master ? master->currentCategory.get() : nullptr;
    // The out player takes the same branch as those holding the secret word, so whether a second
    // tap works gives nothing away. Only the confused player's card asks about confusedWord, since
    // that is the word it shows. No category means no description side.
    hasDescription = category && (isConfused ? category->HasDescription(session->confusedWord)
                                             : category->HasDescription());

    if (TextSetter* word = wordSetter.Get()) word->GetElement().SetActive(true);

    // A player who is neither confused nor out matches no branch and keeps the texts the setters
    // were assembled with.
    if (isConfused) {
        // The other word, in the very place and way the secret word shows to everyone else.
        SetLiteral(wordSetter, kConfusedWordText);
        SetLiteral(wordSetterDescription, kConfusedWordText);
        SetLiteral(descriptionSetter, kConfusedDescriptionText);
    } else if (isOut) {
        SetKey(wordSetter, kOutKey);
        SetKey(tipSetter, kOutTipKey);
        SetKey(descriptionTipSetter, kOutDescriptionInviteKey);
        // The number becomes the end of the key: a 3 gives "SecretScreenOutTip3". The tip sits on
        // the description side, so it is seen only if the second flip is available.
        const int tip = AppContext::Current().GetRandom().Range(1, kOutTipCount + 1);
        SetKey(descriptionSetter, kOutTipPrefix + std::to_string(tip));
        SetKey(wordSetterDescription, kOutKey);
    }

    // Stays hidden until the second tap, so the first flip can show only the word.
    if (Element* group = descriptionGroup.Get()) group->SetActive(false);

    // Looked up once and kept as a handle, because Continue needs it when the guard view is left.
    SafeAnim* panel = GetElement().GetComponentInChildren<SafeAnim>(true);
    safeAnim = panel ? panel->GetHandle<SafeAnim>() : Handle<SafeAnim>();
}

void SecretScreen::Continue() {
    // canContinue is not consulted on the guard view; leaving it is allowed from the start.
    if (onGuardScreen) {
        const float guardOut = OutAll(guardScreen);
        OutOf(continueButtonTransition);
        PlaySound(SoundNames::kContinue);
        if (TimeTools* tools = TimeTools::Instance()) {
            // The secret view waits for the guard view's slowest exit plus the pause: an exit of
            // 0.4 and a transitionDelay of 0.2 bring it in after 0.6 s.
            tools->DoAfter(
                *this,
                [this] {
                    InAll(secretScreen);
                    PlaySound(SoundNames::kOpenScreen);
                },
                guardOut + transitionDelay);
        }
        // Both flags change at once, not when the timer fires. A second tap during the change of
        // views therefore reaches the canContinue test below and does nothing.
        onGuardScreen = false;
        canContinue = false;
        if (SafeAnim* panel = safeAnim.Get()) panel->MakeSafe(false);
        return;
    }
    if (!canContinue || hasContinued) return;

    GameManager* session = GameManager::Instance();
    // Asking also moves the session on to the next player, so it must happen once per screen; the
    // hasContinued test above sees to that. When it returns false, nextScreen keeps its assigned
    // value and leads out of the round of cards.
    if (session && session->PopNewActivePlayer()) {
        const ScreenObjects* objects = ScreenObjects::Instance();
        if (objects && objects->secretScreen) {
            nextScreen = objects->secretScreen;
        } else {
            Log::Error("No secret screen template for the next player");
        }
    }

    // Collects the longest of the exit times, since they run side by side. Exits of 0.3, 0.5 and
    // 0.2 give 0.5, and the next screen opens continueDelay after that.
    float longest = OutAll(secretScreen);
    longest = std::max(longest, OutAll(both));
    longest = std::max(longest, OutOf(continueButtonTransition));
    longest = std::max(longest, OutOf(continuePrompt));
    longest = std::max(longest, OutOf(tipTransition));
    longest = std::max(longest, OutOf(descriptionTransition));

    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this,
            [this] {
                // nextScreen is read when the timer fires, and the session opens it directly.
                if (GameManager* gm = GameManager::Instance()) gm->OpenScreen(nextScreen);
            },
            continueDelay + longest);
    }
    hasContinued = true;
    PlaySound(SoundNames::kContinue);
}

// Moves one step per tap: word, then description if there is one. After that, or after the word
// when there is no description, further taps change nothing.
void SecretScreen::CardPressed() {
    if (!hasShownSecret) {
        // The invitation to tap has been followed; the tip lines take its place under the card.
        if (Element* tap = tapInstructions.Get()) tap->SetActive(false);
        if (Animator* card = revealAnimator.Get()) card->SetTrigger(kFlipTrigger);
        ShowContinueButton();
        hasShownSecret = true;
    } else if (hasDescription && !hasShownDescription) {
        if (Element* tap = tapInstructions.Get()) tap->SetActive(false);
        // Switched on before the flip starts, so the description is in place when the face turns
        // up.
        if (Element* group = descriptionGroup.Get()) group->SetActive(true);
        if (Animator* card = revealAnimator.Get()) card->SetTrigger(kFlipTrigger);
        if (TimeTools* tools = TimeTools::Instance()) {
            // The timer gets its own copy of the handle and tests it when it fires; the invitation
            // leaves a quarter of a second into the flip.
            const Handle<Transition> invite = descriptionTransition;
            tools->DoAfter(
                *this,
                [invite] {
                    if (Transition* t = invite.Get()) t->Out();
                },
                0.25f);
        }
        hasShownDescription = true;
    }
}

void SecretScreen::ShowContinueButton() {
    // A scheduled action makes later calls return here, so the tip and the button are not brought
    // in twice. Without TimeTools nothing is stored and a later call can try again.
    if (continueButtonAction) return;
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    const bool fast = FastMode();

    // Fast mode drops the waits for the tip and the button, but the invitation to the description
    // keeps its delay.
    if (hasDescription) InAfter(*this, descriptionTransition, descriptionTipDelay);
    InAfter(*this, tipTransition, fast ? 0.0f : tipDelay);
    continueButtonAction = tools->DoAfter(
        *this,
        [this] {
            Element* button = continueButton.Get();
            if (ContinueButton* control =
                    button ? button->GetComponent<ContinueButton>() : nullptr) {
                control->Reset();
            }
            // The shared button shows no text of its own; the confirmation then goes on the
            // prompt that comes in with it.
            if (TextSetter* label = TransitionSteps::ContinueText(continueButton, continuePrompt)) {
                label->SetKey(kConfirmKey, false);
            }
            if (Transition* t = continueButtonTransition.Get()) t->In();
            if (Transition* t = continuePrompt.Get()) t->In();
            // Set in the same step that brings the button back, so Continue is refused until then.
            canContinue = true;
        },
        fast ? 0.0f : continueButtonDelay);
}

// Leaves the guard view, flips the card half a second later and continues again once the button is
// due. It turns the card directly, without CardPressed, so it must call ShowContinueButton itself.
Routine SecretScreen::AutoContinue() {
    Continue();
    co_await WaitSeconds{0.5f};
    if (Animator* card = revealAnimator.Get()) card->SetTrigger(kFlipTrigger);
    ShowContinueButton();
    // The extra 0.1 s lets the button's timer fire first: with a continueButtonDelay of 2 the
    // button returns at 2.0 and Continue follows at 2.1. In fast mode the button is simply ready
    // earlier.
    co_await WaitSeconds{continueButtonDelay + 0.1f};
    Continue();
}

void SecretScreen::AutoPlayStep() {
    StartRoutine(AutoContinue());
}

}  // namespace tells
