#pragma once
// The screen on which each player in turn sees the round's secret in private. It opens on a
// guard view that names the player whose turn it is, so the device can be handed over without
// anyone seeing the card. Continuing from there brings in the secret view: a face-down card.
// The first tap flips it to the secret word, or, for the out player, to the news that they are
// out; when the word has a description a second tap flips to it (the out player gets one of six
// tips instead). After a delay the continue button returns, and continuing hands the device on
// to the next player's copy of this screen, or, after the last player, to `nextScreen`.
//
// In a Confused round one insider (the session's `confusedPlayer`) gets the round's other word
// on their card, shown exactly as the secret word is shown to the others, and cannot tell.
//
// Privacy: everything the room can see or hear is the same for every player — the card's back,
// the sounds, the delays, which sides can be reached (that depends on the word only). Only the
// texts on the card's face and the tip line differ for the out player.
//
// The screen leaves by its own rules: it does not use the base Continue's transitions, sound
// or OnContinue event.

#include <optional>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Animator;
class Element;
class SafeAnim;
class TextSetter;
class Transition;

class SecretScreen : public Screen {
public:
    using Screen::Continue;

    SecretScreen();

    // --- settings (set when the interface is assembled) ---
    /// The elements of the guard view.
    std::vector<Handle<Transition>> guardScreen;
    /// The elements of the secret view.
    std::vector<Handle<Transition>> secretScreen;
    /// Elements shown in both views.
    std::vector<Handle<Transition>> both;
    /// The prompt that goes with the continue button.
    Handle<Transition> continuePrompt;
    Handle<Transition> tipTransition;
    /// The line that invites a second tap for the description.
    Handle<Transition> descriptionTransition;
    /// Pause between the guard view's leaving and the secret view's coming.
    float transitionDelay = 0;
    /// From the first flip to the continue button's return.
    float continueButtonDelay = 0;
    /// From the first flip to the tip line.
    float tipDelay = 0;
    /// From the first flip to the description invitation.
    float descriptionTipDelay = 0;
    /// Pause after the secret view has gone before the next screen opens.
    float continueDelay = 0;
    /// The card's description side (the description and the word above it).
    Handle<Element> descriptionGroup;
    Handle<TextSetter> wordSetterDescription;
    Handle<TextSetter> descriptionSetter;
    Handle<TextSetter> wordSetter;
    Handle<Element> tapInstructions;
    Handle<TextSetter> tipSetter;
    Handle<TextSetter> descriptionTipSetter;
    /// The card; its trigger "Flip" turns it over.
    Handle<Animator> revealAnimator;

    // --- state ---
    bool onGuardScreen = true;
    bool canContinue = true;
    bool hasShownSecret = false;
    bool hasShownDescription = false;
    bool hasDescription = false;
    /// Set once the continue button's return has been scheduled.
    std::optional<RoutineHandle> continueButtonAction;
    Handle<SafeAnim> safeAnim;

    static constexpr const char* kOutKey = "SecretScreenOut";
    static constexpr const char* kOutTipKey = "VexmoorTip";
    static constexpr const char* kOutDescriptionInviteKey = "SecretScreenTapDescriptionOut";
    static constexpr const char* kOutTipPrefix = "SecretScreenOutTip";
    static constexpr int kOutTipCount = 6;
    /// The confused player's word and its description, as literal texts with tags.
    static constexpr const char* kConfusedWordText = "$CONFUSEDWORD$";
    static constexpr const char* kConfusedDescriptionText = "$CONFUSEDWORD_DESCRIPTION$";
    static constexpr const char* kConfirmKey = "SecretScreenWordConfirm";
    static constexpr const char* kFlipTrigger = "Flip";

    void Init() override;
    /// Guard view: on to the secret view. Secret view, once the button is back: hand on.
    void Continue() override;
    /// Bound to the card: flip to the secret, then (if the word has one) to the description.
    void CardPressed();
    /// Schedules the continue button's return (once per screen).
    void ShowContinueButton();
    /// Plays the screen without touches (the session's automatic play).
    Routine AutoContinue();
    /// The automatic player: runs AutoContinue.
    void AutoPlayStep() override;

private:
    bool FastMode() const;
};

}  // namespace tells
