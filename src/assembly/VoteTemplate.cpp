/*
 * Builds the templates of the voting phase and registers them. In a normal round the introduction
 * leads to the vote screen; in a Confused round it leads to a name picker, which alternates with
 * the Confused vote until everyone has voted. Links between these screens come in two kinds: a
 * template captured when the builder is made, as with the picker, or one read from ScreenObjects
 * each time a copy is built. The second kind lets screens refer to one another whatever order they
 * are registered in. The builders mostly place elements and give the screen components handles to
 * them; those components then run the vote.
 */
#include "assembly/VoteTemplate.h"

#include "assembly/Motion.h"
#include "assembly/QuestionTemplate.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/FirstRoundText.h"
#include "screens/IDPickerButton.h"
#include "screens/PlayerPicker.h"
#include "screens/VoteIntroScreen.h"
#include "screens/VotePickerScreen.h"
#include "screens/VoteScreen.h"
#include "text/TextSetter.h"
#include "toolkit/panels/SafeAnim.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/TapButtonSounds.h"

#include <string>

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen.
constexpr float kNameHeight = 140;
// The two guard lines share this height, half each. At 420, a line is 210 high and sits 105 above
// or below the middle, so the pair meets there without overlapping.
constexpr float kGuardHeight = 420;
// Ten players leave nine to vote for: the rows are a little slimmer than the picker's.
constexpr float kVoteRowHeight = 112;
// With this gap, nine rows of 112 take 9 x 112 + 8 x 12 = 1104 units between the instructions and
// the prompt.
constexpr float kRowGap = 12;
// The prompt's band starts 24 above the continue button's area and the list stops 16 above the
// band, so kListBottom is kAboveContinueButton + 136.
constexpr float kPromptBottom = Theme::kAboveContinueButton + 24;
constexpr float kPromptHeight = 96;
constexpr float kListBottom = kPromptBottom + kPromptHeight + 16;
// The Confused vote lays its choices out in two columns.
constexpr float kChoiceWidth = (Theme::kRowWidth - 2 * kRowGap) * 0.5f;
constexpr float kChoiceHeight = 132;
constexpr float kBackButtonHeight = Theme::kButtonMinHeight;
constexpr float kSmoothTime = 0.25f;
constexpr float kTransitionDelay = 0.1f;
constexpr float kContinueDelay = 0;
constexpr float kChoiceCascade = Motion::kCascadeStep * 2;

/// A guard-view line in the middle of the screen that slides across; `offset` from the middle.
TweenTransition& AddGuardLine(Element& parent, const char* name, const std::string& key, float size,
                              float offset, float delay, const SharedLook& look) {
    // The line stretches across the parent less a side margin at both ends, and its vertical
    // anchor is the middle, so a positive `offset` moves it up. Tags are replaced in its text
    // because the guard lines can name the player.
    Element& line = AddShadowedText(parent, name, key, size, look);
    line.GetComponent<TextSetter>()->replaceTags = true;
    RectTransform& r = line.Rect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.sizeDelta = {-2 * Theme::kSideMargin, kGuardHeight * 0.5f};
    r.anchoredPosition = {0, offset};
    TweenTransition& move = TransitionPresets::AddSlide(line, TweenTransition::SlideType::Right,
                                                        TweenTransition::SlideType::Left, delay);
    move.disableWhileOut = true;
    return move;
}

/// One choice of the Confused vote: a white card that turns to the accent colour when chosen.
TemplateRef MakeChoiceButtonTemplate() {
    return Template::Make("ChoiceButton", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {kChoiceWidth, kChoiceHeight};
        IDPickerButton& button = root.AddComponent<IDPickerButton>();

        // The tap handler keeps a reference to the picker button, so that component has to live as
        // long as the card. Both belong to the same copy: the button sits on the root and the card
        // hangs below it.
        Element& card = AddTapCard(root, button, [&button] { button.Select(); });

        // Both faces are made here and handed to the button, which has one for either state of the
        // choice.
        button.selected = AddCardFace(card, "Selected", true, look).GetHandle();
        button.unselected = AddCardFace(card, "Unselected", false, look).GetHandle();

        TextLabel& name = AddStretchedLabel(card, "Name", Theme::kBodySize, look);
        name.GetElement().Rect().sizeDelta = {-Theme::kSideMargin, 0};
        look.DarkText(name);

        TweenTransition& move = TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                                            TweenTransition::SlideType::Right);
        move.disableWhileOut = true;
    });
}

}  // namespace

// The transitions are handed over in groups that follow the two views: `both` for the voter's
// name, `guardScreen` for the lines asking to pass the device, `voteScreen` for the instructions.
// A new element has to join the right group to move with its view. The player list and the prompt
// are handed over separately, through the picker and `continuePrompt`.
TemplateRef MakeVoteScreenTemplate() {
    TemplateRef button = MakePlayerButtonTemplate();
    return Template::Make("VoteScreen", [button](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        VoteScreen& screen = root.AddComponent<VoteScreen>();
        screen.showContinueButton = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance())
            screen.nextScreen = objects->revealScreen;
        screen.transitionDelay = kTransitionDelay;
        screen.continueDelay = kContinueDelay;
        // One sound for every vote, whoever was chosen.
        screen.continueSound = std::string(SoundNames::kVoteCast);

        // The guard view fits the safe area; the list opens to the full screen.
        Element& panel = root.CreateChild("SafePanel");
        Stretch(panel);
        panel.AddComponent<SafeAnim>().time = kSmoothTime;

        // The heading's text is the player tag, not a fixed title, and it stays in place while the
        // views change beneath it.
        TweenTransition& name = AddHeading(panel, "PlayerName", "$PLAYER$", Theme::kTitleSize,
                                           Theme::kScreenTop, kNameHeight, look);
        name.GetElement().GetComponent<TextSetter>()->useKey = true;
        screen.both = {HandleOf(name)};

        // The hint sits below the title and starts one cascade step after it, so the two lines
        // come in one after the other.
        TweenTransition& guardTitle =
            AddGuardLine(panel, "GuardTitle", "VoteGuardTitle", Theme::kHeadingSize,
                         kGuardHeight * 0.25f, 0, look);
        TweenTransition& guardHint =
            AddGuardLine(panel, "GuardHint", "VoteGuardHint", Theme::kBodySize,
                         -kGuardHeight * 0.25f, Motion::kCascadeStep, look);
        screen.guardScreen = {HandleOf(guardTitle), HandleOf(guardHint)};

        // The instructions start right under the name's band, and the list starts 16 below theirs.
        // Both positions derive from this value, so a change to the name's height moves them
        // together.
        const float instructionTop = Theme::kScreenTop + kNameHeight;
        TweenTransition& instruction =
            AddHeading(panel, "Instruction", "VoteInstructions", Theme::kBodySize, instructionTop,
                       Theme::kTitleHeight, look);
        instruction.disableWhileOut = true;
        // Unlike the name, this setter has useKey off, and the screen gets a handle to the setter
        // itself as well as to its transition: one reaches the text, the other the movement.
        instruction.GetElement().GetComponent<TextSetter>()->useKey = false;
        screen.instructions =
            instruction.GetElement().GetComponent<TextSetter>()->GetHandle<TextSetter>();
        screen.voteScreen = {HandleOf(instruction)};

        Element& pickerRoot = panel.CreateChild("Picker");
        Stretch(pickerRoot);
        PlayerPicker& picker = pickerRoot.AddComponent<PlayerPicker>();
        // The voter is left out of the list, so players cannot vote for themselves.
        picker.excludeActivePlayer = true;
        picker.initOnStart = false;  // the vote view builds the list when it comes in
        picker.playerButton = button;
        picker.cascadeInterval = Motion::kCascadeStep;
        picker.inSound = std::string(SoundNames::kListPop);
        picker.playerList =
            AddGrid(pickerRoot, "PlayerList", instructionTop + Theme::kTitleHeight + 16,
                    kListBottom, {Theme::kRowWidth, kVoteRowHeight}, {kRowGap, kRowGap}, 1)
                .GetHandle();
        screen.picker = picker.GetHandle<PlayerPicker>();

        // The key comes from VoteScreen, so the template and the screen's own code share one
        // definition of it.
        Element& prompt = AddShadowedText(panel, "ContinuePrompt", VoteScreen::kConfirmKey,
                                          Theme::kBodySize, look);
        prompt.GetComponent<TextSetter>()->replaceTags = true;
        PlaceBand(prompt, kPromptBottom, kPromptHeight);
        // No delay here, unlike the breakdown's prompt: this one comes in on its own once a name
        // is chosen, which is also why it is not part of `voteScreen`.
        TweenTransition& promptMove = TransitionPresets::AddRise(prompt);
        promptMove.disableWhileOut = true;
        screen.continuePrompt = HandleOf(promptMove);
    });
}

// Two components share the root: ActivePlayerPicker carries the settings and the list, and
// VotePickerScreen adds the step on to the Confused vote.
TemplateRef MakeConfusedVotePickerTemplate() {
    TemplateRef button = MakePlayerButtonTemplate();
    return Template::Make("ConfusedVotePicker", [button](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        ActivePlayerPicker& screen = root.AddComponent<ActivePlayerPicker>();
        root.AddComponent<VotePickerScreen>();
        screen.showContinueButton = true;
        screen.hidePicked = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            // The vote picker sends each voter on to the Confused vote; this is the fallback.
            screen.nextScreen = objects->voteScreen;
            screen.allPickedScreen = objects->revealScreen;
        }

        TweenTransition& title = AddHeading(root, "Title", "VotePickerTitle", Theme::kTitleSize,
                                            Theme::kScreenTop, Theme::kTitleHeight, look);

        Element& pickerRoot = root.CreateChild("Picker");
        Stretch(pickerRoot);
        PlayerPicker& picker = pickerRoot.AddComponent<PlayerPicker>();
        // Everyone is listed, since this screen asks who is voting. Names already picked are
        // hidden, a setting made on both the screen and the picker.
        picker.excludeActivePlayer = false;
        picker.showPickedStatus = false;
        picker.hidePicked = true;
        picker.playerButton = button;
        picker.cascadeInterval = Motion::kCascadeStep;
        picker.inSound = std::string(SoundNames::kListPop);
        // There is no prompt on this screen, so the list may run down to 24 above the continue
        // button's area.
        picker.playerList =
            AddGrid(pickerRoot, "PlayerList", Theme::kScreenTop + Theme::kTitleHeight + 32,
                    Theme::kAboveContinueButton + 24, {Theme::kRowWidth, kVoteRowHeight},
                    {kRowGap, kRowGap}, 1)
                .GetHandle();
        screen.picker = picker.GetHandle<PlayerPicker>();
        screen.transitions = {HandleOf(title)};
    });
}

// Continuing leads back to `picker`, which makes the loop: pick a name, vote, return for the next
// voter. `picker` has to be the template the introduction opens, so that the loop returns to the
// same screen.
TemplateRef MakeConfusedVoteTemplate(TemplateRef picker) {
    TemplateRef choice = MakeChoiceButtonTemplate();
    return Template::Make("ConfusedVoteScreen", [choice, picker](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        ConfusedGuessScreen& screen = root.AddComponent<ConfusedGuessScreen>();
        screen.showContinueButton = true;
        screen.nextScreen = picker;
        screen.pickerButton = choice;
        screen.cascadeInterval = kChoiceCascade;
        screen.continueSound = std::string(SoundNames::kVoteCast);

        Element& back = root.CreateChild("BackButton");
        // Anchor and pivot are both the top left corner, so the position is simply the distance of
        // the button's corner from the screen's. The y value is negative because the axis points
        // up.
        RectTransform& br = back.Rect();
        br.anchorMin = br.anchorMax = {0, 1};
        br.pivot = {0, 1};
        br.sizeDelta = {Theme::kButtonMinWidth, kBackButtonHeight};
        br.anchoredPosition = {Theme::kSideMargin, -Theme::kScreenTop};
        MakeTextButton(back, "VoteBack", look);
        // The negative distance turns the rise round: the button starts above its place, comes
        // down into it and leaves upwards.
        TweenTransition& backMove = TransitionPresets::AddRise(back, -Motion::kRiseDistance);
        screen.backButton = back.GetComponent<Button>()->GetHandle<Button>();

        // The heading starts 24 below the back button, the instructions one title height further
        // down, and the grid 32 below the instructions' band.
        const float titleTop = Theme::kScreenTop + kBackButtonHeight + 24;
        TweenTransition& title = AddHeading(root, "Title", "ConfusedVoteTitle", Theme::kHeadingSize,
                                            titleTop, Theme::kTitleHeight, look);
        TweenTransition& instruction =
            AddHeading(root, "Instruction", "ConfusedVoteInstructions", Theme::kBodySize,
                       titleTop + Theme::kTitleHeight, Theme::kTitleHeight, look);

        // Two columns of kChoiceWidth and the gap between them come to kRowWidth - 12, so the grid
        // stays just inside the width of a full row.
        screen.pickerParent = AddGrid(root, "ChoiceList", titleTop + 2 * Theme::kTitleHeight + 32,
                                      Theme::kAboveContinueButton + 32,
                                      {kChoiceWidth, kChoiceHeight}, {kRowGap, kRowGap}, 2)
                                  .GetHandle();
        // The choices are not listed here: they carry a slide of their own, and the screen
        // staggers them by `cascadeInterval`.
        screen.transitions = {HandleOf(backMove), HandleOf(title), HandleOf(instruction)};
    });
}

// The screen is given both ways on, `nextScreen` for a normal round and `confusedScreen` for a
// Confused one, and its component chooses between them.
TemplateRef MakeVoteIntroTemplate(TemplateRef confusedPicker) {
    return Template::Make("VoteIntroScreen", [confusedPicker](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        VoteIntroScreen& screen = root.AddComponent<VoteIntroScreen>();
        screen.showContinueButton = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance())
            screen.nextScreen = objects->voteScreen;
        screen.confusedScreen = confusedPicker;

        TweenTransition& title = AddHeading(root, "Title", "VoteIntroTitle", Theme::kTitleSize,
                                            Theme::kScreenTop, Theme::kTitleHeight, look);

        Element& intro =
            AddShadowedText(root, "Instruction", "VoteIntroText", Theme::kHeadingSize, look);
        // The full rules in a game's first round, a short reminder after.
        FirstRoundText& rules = intro.AddComponent<FirstRoundText>();
        // The first key repeats the one the text was created with, so the full rules are also what
        // the element starts from.
        rules.firstRoundKey = "VoteIntroText";
        rules.laterRoundKey = "VoteIntroTextShort";
        RectTransform& r = intro.Rect();
        // With both anchors on the middle point, sizeDelta is the real size of the text box and
        // not a difference from the parent's.
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.sizeDelta = {Theme::kRowWidth, 620};
        TweenTransition& introMove = TransitionPresets::AddSlide(
            intro, TweenTransition::SlideType::Right, TweenTransition::SlideType::Left);
        screen.transitions = {HandleOf(title), HandleOf(introMove)};
    });
}

// The picker is made first because the Confused vote and the introduction both take it, and they
// must get the same one; it has no entry of its own in `objects`. The builders look up the vote
// and reveal screens through ScreenObjects::Instance() when a copy is made, so `objects` has to be
// that instance for the links to find what is registered here. `revealScreen` is not set here and
// must be in place before a copy that reads it is built.
void AssembleVoteScreens(ScreenObjects& objects) {
    TemplateRef picker = MakeConfusedVotePickerTemplate();
    objects.voteScreen = MakeVoteScreenTemplate();
    objects.confusedVote = MakeConfusedVoteTemplate(picker);
    objects.voteStartScreen = MakeVoteIntroTemplate(picker);
}

}  // namespace tells
