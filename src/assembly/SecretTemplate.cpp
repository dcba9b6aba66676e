/*
 * Builds the secret screen's element tree and wires it to the SecretScreen component, which gets
 * handles to the parts it drives. The transitions go into three lists: `both` for the player's
 * name, `guardScreen` for the hand-over lines and `secretScreen` for the card, while the tip, the
 * description invitation and the prompt have a handle each. A tap on the card goes to
 * SecretScreen::CardPressed; the flip itself is an animator whose events play the sound and hide
 * the side that has just been turned away.
 */
#include "assembly/SecretTemplate.h"

#include <string>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Curve.h"
#include "screens/SecretScreen.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/panels/SafeAnim.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen, from the bottom up: the continue button,
// the confirmation prompt, the description invitation, the tip, the card, the player's name.
constexpr float kCardWidth = 760;
constexpr float kCardHeight = 1040;  // the card picture's shape
// The card spans 600 to 1640 from the bottom. On a panel 1920 high the name takes 1740 to 1880,
// which leaves 100 units between them. A change to the card's height or bottom has to keep that
// room.
constexpr float kCardBottom = 600;
constexpr float kLineHeight = 96;
// The tip takes the room the tap invitation leaves under the card: the out player's tips run
// to two lines and must stay readable on small phones.
constexpr float kTipBottom = 462;
// The tip ends at 462 + 130 = 592, just under the card at 600.
constexpr float kTipHeight = 130;
constexpr float kInviteBottom = 344;
// The invitation ends at 344 + 114 = 458, just under the tip at 462, so a taller line here needs
// the tip moved up too.
constexpr float kInviteHeight = 114;
constexpr float kPromptBottom = 250;
constexpr float kNameHeight = 140;
constexpr float kNameTop = 40;
constexpr float kGuardHeight = 420;
constexpr float kFlipTime = 0.4f;
constexpr float kSmoothTime = 0.25f;
constexpr float kTransitionDelay = 0.1f;
constexpr float kTipDelay = 0.8f;
constexpr float kDescriptionTipDelay = 1.4f;

/// A secret-view line that rises in, hidden while it is out.
Handle<Transition> AddLine(Element& parent, const char* name, const std::string& key, float bottom,
                           const SharedLook& look, float height = kLineHeight) {
    Element& line = AddShadowedText(parent, name, key, Theme::kBodySize, look);
    line.GetComponent<TextSetter>()->replaceTags = true;
    PlaceBand(line, bottom, height);
    TweenTransition& move = TransitionPresets::AddRise(line);
    // The transition also switches the line off, so the caller shows and hides it through the
    // returned handle alone.
    move.disableWhileOut = true;
    return HandleOf(move);
}

/// A dark text on a side of the card showing `literal` with the round's tags filled in.
TextSetter& AddCardText(Element& side, const char* name, const std::string& literal, float size,
                        const SharedLook& look) {
    TextLabel& label = AddStretchedLabel(side, name, size, look);
    look.DarkText(label);
    Element& e = label.GetElement();
    e.Rect().sizeDelta = {-2 * Theme::kSideMargin, -2 * Theme::kSideMargin};
    TextSetter& setter = e.AddComponent<TextSetter>();
    setter.stringKey = literal;
    // With `useKey` the string is itself the text, not a key to look up, and the tags in it are
    // then replaced.
    setter.useKey = true;
    setter.replaceTags = true;
    return setter;
}

// Fills in the card and the fields of `screen` that belong to it: the flip animator, the
// description group, the three text setters and the card's entry in `secretScreen`. It adds to
// that list, where the caller assigns the other two lists whole.
void BuildCard(Element& card, SecretScreen& screen, const SharedLook& look) {
    RectTransform& r = card.Rect();
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {kCardWidth, kCardHeight};
    r.anchoredPosition = {0, kCardBottom};
    // An invisible tap target over the card, so that the flip's squeeze never misses a tap.
    Image& target = card.AddComponent<Image>();
    target.color = {0, 0, 0, 0};
    card.AddComponent<Button>().onClick.AddListener(screen, [&screen] { screen.CardPressed(); });

    Element& body = card.CreateChild("CardBody");
    Stretch(body);
    // The animator sits on the body and not on the card, so the flip's scaling reaches the three
    // sides but leaves the tap target and the tap instructions at full width.
    Animator& flip = body.AddComponent<Animator>(MakeCardFlipController());
    screen.revealAnimator = flip.GetHandle<Animator>();

    // Drawn in order: the description under the front, the front under the back. Each turn
    // uncovers the next side when the card is edge-on.
    Element& description = AddCardFace(body, "DescriptionGroup", false, look);
    TextSetter& descriptionWord =
        AddCardText(description, "DescriptionWord", "$WORD$", Theme::kHeadingSize, look);
    RectTransform& dw = descriptionWord.GetElement().Rect();
    dw.anchorMin = {0, 1};
    dw.anchorMax = {1, 1};
    dw.pivot = {0.5f, 1};
    // The word keeps a band of 220 units at the top of the side, one margin down. The same 220
    // appears in the description's size and position below, so the three lines change together.
    dw.sizeDelta = {-2 * Theme::kSideMargin, 220};
    dw.anchoredPosition = {0, -Theme::kSideMargin};
    TextSetter& descriptionText =
        AddCardText(description, "Description", "$WORD_DESCRIPTION$", Theme::kBodySize, look);
    RectTransform& dt = descriptionText.GetElement().Rect();
    // The height gives up the word's 220 and three margins: above the word, between word and text,
    // and under the text. With a margin of 60 on the 1040 card the word runs from 60 to 280 below
    // the top edge and the text from 340 to 980.
    dt.sizeDelta = {-2 * Theme::kSideMargin, -(220 + 3 * Theme::kSideMargin)};
    // Moving the centre down by half of the word's band and one margin turns the even inset into
    // the uneven one needed here.
    dt.anchoredPosition = {0, -(220 + Theme::kSideMargin) * 0.5f};
    screen.descriptionGroup = description.GetHandle();
    screen.wordSetterDescription = descriptionWord.GetHandle<TextSetter>();
    screen.descriptionSetter = descriptionText.GetHandle<TextSetter>();

    // The front covers the description completely, which is why the description can be put up
    // before the second flip without being seen.
    Element& front = AddCardFace(body, "Front", false, look);
    TextSetter& word = AddCardText(front, "Word", "$WORD$", Theme::kTitleSize, look);
    screen.wordSetter = word.GetHandle<TextSetter>();

    Element& back = body.CreateChild("Back");
    Stretch(back);
    Image& picture = back.AddComponent<Image>();
    picture.sprite = Sprite::File("pictures/card-back.png");
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    // The event bindings keep handles and look the sides up when they fire, so a side that no
    // longer exists is skipped.
    const Handle<Element> frontHandle = front.GetHandle();
    const Handle<Element> backHandle = back.GetHandle();
    Animator* animator = &flip;  // the bindings live and die with the animator
    flip.BindEvent("FlipSound", [] {
        // Without a sound manager the card flips silently.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundNames::kCardFlip);
    });
    const Handle<Element> descriptionHandle = description.GetHandle();
    flip.BindEvent("Turn", [animator, frontHandle, backHandle, descriptionHandle] {
        // Both flips send the same "Turn" event, so the running state decides which side goes: the
        // back on the first flip, the front on the second.
        if (animator->IsInState("FlipToFront")) {
            if (Element* side = backHandle.Get()) side->SetActive(false);
            return;
        }
        // Uncover the description only when the screen has put it up (never a blank card).
        const Element* below = descriptionHandle.Get();
        Element* side = frontHandle.Get();
        // If the description is not active the front stays, and the second half of the flip opens
        // on the word again.
        if (side && below && below->ActiveSelf()) side->SetActive(false);
    });

    // The card's distance from the bottom is added to the usual rise, so it travels 600 units
    // farther than the lines under it.
    TweenTransition& move = TransitionPresets::AddRise(card, Motion::kRiseDistance + kCardBottom);
    move.disableWhileOut = true;
    screen.secretScreen.push_back(HandleOf(move));
}

}  // namespace

// Two taps' worth of flips in one direction: the first trigger turns the back to the front, the
// second the front to the description. The resting states have no length and wait for the trigger,
// while the flipping states move on by themselves. The state names are matched as text, also by
// the "Turn" binding in BuildCard, so a rename must reach both places.
std::shared_ptr<const AnimatorController> MakeCardFlipController() {
    auto flip = std::make_shared<AnimatorController>("CardFlip");
    flip->AddTrigger(SecretScreen::kFlipTrigger);
    // The width goes from 1 to 0 at 0.2 seconds and back to 1 at 0.4. "Turn" fires at that same
    // 0.2, when the card has no width, so the change of sides cannot be seen; both must stay at
    // half of kFlipTime.
    const Curve squeeze{{0, 1}, {kFlipTime * 0.5f, 0}, {kFlipTime, 1}};
    flip->AddState("Back", 0);
    flip->AddState("FlipToFront", kFlipTime)
        .ScaleTrack(squeeze, Curve::Constant(1))
        .Event(0, "FlipSound")
        .Event(kFlipTime * 0.5f, "Turn");
    flip->AddState("Front", 0);
    flip->AddState("FlipToDescription", kFlipTime)
        .ScaleTrack(squeeze, Curve::Constant(1))
        .Event(0, "FlipSound")
        .Event(kFlipTime * 0.5f, "Turn");
    // No transition leads out of this state, so a further trigger turns nothing.
    flip->AddState("Description", 0);
    flip->AddTransition("Back", "FlipToFront").When(SecretScreen::kFlipTrigger);
    flip->AddTransition("FlipToFront", "Front").AtExitTime(1);
    flip->AddTransition("Front", "FlipToDescription").When(SecretScreen::kFlipTrigger);
    flip->AddTransition("FlipToDescription", "Description").AtExitTime(1);
    return flip;
}

TemplateRef MakeSecretTemplate(TemplateRef next) {
    // `next` is captured by value because the builder runs later, whenever a copy is made.
    return Template::Make("SecretScreen", [next](Element& root) {
        // The look is read for each copy, so a style that appears after the template was made is
        // still picked up.
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        SecretScreen& screen = root.AddComponent<SecretScreen>();
        screen.showContinueButton = true;
        if (next) {
            screen.nextScreen = next;
        } else if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            // Read at build time, so the question screen may be registered after this one. Without
            // `next` and without a registry, `nextScreen` keeps its default.
            screen.nextScreen = objects->questionIntroScreen;
        }
        screen.transitionDelay = kTransitionDelay;
        screen.tipDelay = kTipDelay;
        screen.descriptionTipDelay = kDescriptionTipDelay;
        screen.continueButtonDelay = Motion::kSecretContinueDelay;
        screen.continueDelay = 0;

        // Everything sits on a panel that fits the safe area on the guard view and opens to
        // the full screen for the card.
        Element& panel = root.CreateChild("SafePanel");
        Stretch(panel);
        SafeAnim& safe = panel.AddComponent<SafeAnim>();
        safe.time = kSmoothTime;

        Element& name = AddShadowedText(panel, "PlayerName", "$PLAYER$", Theme::kTitleSize, look);
        TextSetter& nameSetter = *name.GetComponent<TextSetter>();
        // "$PLAYER$" is literal text with a tag, unlike the guard lines below, whose strings are
        // keys to look up.
        nameSetter.useKey = true;
        nameSetter.replaceTags = true;
        RectTransform& nr = name.Rect();
        nr.anchorMin = {0, 1};
        nr.anchorMax = {1, 1};
        nr.pivot = {0.5f, 1};
        nr.sizeDelta = {-2 * Theme::kSideMargin, kNameHeight};
        nr.anchoredPosition = {0, -kNameTop};
        // The negative distance brings the name in from above, where the lines at the bottom rise
        // from below.
        TweenTransition& nameMove = TransitionPresets::AddRise(name, -Motion::kRiseDistance);
        screen.both = {HandleOf(nameMove)};

        // The guard view: who gets the device next.
        Element& guardTitle = AddShadowedText(panel, "GuardTitle", "SecretScreenGuardTitle",
                                              Theme::kHeadingSize, look);
        guardTitle.GetComponent<TextSetter>()->replaceTags = true;
        guardTitle.Rect().sizeDelta = {-2 * Theme::kSideMargin, kGuardHeight * 0.5f};
        guardTitle.Rect().anchorMin = {0, 0.5f};
        guardTitle.Rect().anchorMax = {1, 0.5f};
        // Title and hint are each 210 high and centred 105 above and 105 below the middle, so they
        // meet there and fill kGuardHeight together.
        guardTitle.Rect().anchoredPosition = {0, kGuardHeight * 0.25f};
        TweenTransition& titleMove = TransitionPresets::AddSlide(
            guardTitle, TweenTransition::SlideType::Right, TweenTransition::SlideType::Left);
        titleMove.disableWhileOut = true;
        Element& guardHint =
            AddShadowedText(panel, "GuardHint", "SecretScreenGuardHint", Theme::kBodySize, look);
        guardHint.GetComponent<TextSetter>()->replaceTags = true;
        guardHint.Rect().sizeDelta = {-2 * Theme::kSideMargin, kGuardHeight * 0.5f};
        guardHint.Rect().anchorMin = {0, 0.5f};
        guardHint.Rect().anchorMax = {1, 0.5f};
        guardHint.Rect().anchoredPosition = {0, -kGuardHeight * 0.25f};
        TweenTransition& hintMove =
            TransitionPresets::AddSlide(guardHint, TweenTransition::SlideType::Right,
                                        TweenTransition::SlideType::Left, Motion::kCascadeStep);
        hintMove.disableWhileOut = true;
        // The guard lines slide as one group, and `disableWhileOut` on both keeps them off the
        // secret view.
        screen.guardScreen = {HandleOf(titleMove), HandleOf(hintMove)};

        // The secret view.
        Element& card = panel.CreateChild("Card");
        BuildCard(card, screen, look);

        // A child of the card, so it comes and goes with the card's transition; it is made after
        // the card's body and draws over it.
        Element& tap = AddShadowedText(card, "TapInstructions", "SecretScreenTapCard",
                                       Theme::kSmallSize, look);
        tap.GetComponent<TextSetter>()->replaceTags = true;
        RectTransform& tr = tap.Rect();
        tr.anchorMin = {0, 0};
        tr.anchorMax = {1, 0};
        // The top edge is the pivot and the anchor is the card's bottom, so the line hangs below
        // the card. Its top is at 600 - 8 = 592, the same height as the tip's, so the two lines
        // share that room and should not show together.
        tr.pivot = {0.5f, 1};
        tr.sizeDelta = {0, Theme::kSmallSize * 1.6f};
        tr.anchoredPosition = {0, -8};
        screen.tapInstructions = tap.GetHandle();

        screen.tipTransition =
            AddLine(panel, "Tip", "SecretScreenTip", kTipBottom, look, kTipHeight);
        // AddLine returns only the transition, so the setter is found by name. The name must match
        // the one passed to AddLine, since the result is used without a check; the same holds for
        // "DescriptionInvite" below.
        screen.tipSetter = TransformExtension::FindDeepChild(panel, "Tip")
                               ->GetComponent<TextSetter>()
                               ->GetHandle<TextSetter>();
        screen.descriptionTransition =
            AddLine(panel, "DescriptionInvite", "SecretScreenTapDescription", kInviteBottom, look,
                    kInviteHeight);
        screen.descriptionTipSetter = TransformExtension::FindDeepChild(panel, "DescriptionInvite")
                                          ->GetComponent<TextSetter>()
                                          ->GetHandle<TextSetter>();
        screen.continuePrompt =
            AddLine(panel, "ContinuePrompt", SecretScreen::kConfirmKey, kPromptBottom, look);
    });
}

void AssembleSecretScreen(ScreenObjects& objects) {
    // Made without `next`, so each copy continues to whatever `questionIntroScreen` holds at that
    // time.
    objects.secretScreen = MakeSecretTemplate();
}

}  // namespace tells
