/*
 * Builds the templates for the question phase: an intro, a player picker, the question itself and
 * the discussion with its reminder list. Each Make function returns a template whose builder adds
 * a screen or row component to the root, lays out child elements in code, and gives the component
 * handles to the parts it drives later. Control passes through `nextScreen`: the intro leads to
 * the question screen, which leads to the discussion, which leads to ScreenObjects'
 * `voteStartScreen`; the picker's targets come from its caller. Row templates are made before the
 * screen that uses them and captured by its builder. AssembleQuestionScreens ties the question
 * screens together and stores them in ScreenObjects.
 */
#include "assembly/QuestionTemplate.h"

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/Screen.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Sprite.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/GridLayout.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/DiscussionScreen.h"
#include "screens/FirstRoundText.h"
#include "screens/PlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/QuestionReminder.h"
#include "screens/QuestionScreen.h"
#include "screens/QuestionSetup.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/layout/ScrollHint.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/TapButtonSounds.h"

#include <string>

namespace tells {
namespace {

constexpr float kPlayerRowHeight = 132;
// A reminder line: its player's name, then one reminder a line (one per pass), all in body
// text; the height grows with the reminders.
constexpr float kReminderPad = 18;
constexpr float kReminderLine = Theme::kBodySize * 1.3f;
// The height of a line card without its reminders: the pad above and below plus the name's line. A
// card with n reminders needs this plus n * kReminderLine. With a body size of 40, say, a line is
// 52 and the base 88, so three reminders make 244.
constexpr float kReminderBaseHeight = 2 * kReminderPad + kReminderLine;
/// The reminders stand in from the name, so that each line reads as one player's.
constexpr float kReminderIndent = 48;
/// The sign of more lines below the discussion's window.
constexpr float kMoreBelowSize = 100;
constexpr float kRowGap = 14;
constexpr float kCardInset = 40;
constexpr float kQuestionCardHeight = 620;
// Tied to the continue button's height, because the lists below use this value to stop above that
// button, while the question screen puts its own two buttons in the same place.
constexpr float kBottomButtonHeight = Theme::kContinueButtonHeight;

/// A bottom button `name` with the text `key`, on the left or right share of the bottom place.
Element& AddBottomButton(Element& parent, const char* name, const char* key, bool right,
                         float widthShare, const SharedLook& look) {
    Element& e = parent.CreateChild(name);
    PlaceAtBottomSide(e, kBottomButtonHeight, right, widthShare);
    MakeTextButton(e, key, look);
    // The caller can fetch this transition again with GetComponent<TweenTransition>, as the
    // question screen does to list its buttons among its transitions.
    TransitionPresets::AddRise(e, Motion::kRiseDistance, Motion::kContinueButtonDelay);
    return e;
}

}  // namespace

TemplateRef MakePlayerButtonTemplate() {
    return Template::Make("PlayerButton", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {Theme::kRowWidth, kPlayerRowHeight};
        PlayerPickerButton& button = root.AddComponent<PlayerPickerButton>();

        // The lambda's reference is to the component on the root, not to a local object, so it
        // still holds after the builder has returned.
        Element& card = AddTapCard(root, button, [&button] { button.Select(); });

        // The three looks, stacked: only one shows at a time.
        auto look3 = [&](const char* name, bool filled, float alpha) -> Element& {
            Element& e = AddCardFace(card, name, filled, look);
            // Relies on AddCardFace having put an Image on the face. The colour is read back and
            // only its alpha replaced, so the face keeps the tint of the current look.
            Image& image = *e.GetComponent<Image>();
            image.color = WithAlpha(image.color, alpha);
            return e;
        };
        button.selected = look3("Selected", true, 1).GetHandle();
        button.unselected = look3("Unselected", false, 1).GetHandle();
        // The same unfilled face as "Unselected", faded to 45%, so a player already picked differs
        // from a free one by strength and not by shape.
        button.picked = look3("Picked", false, 0.45f).GetHandle();

        // The name is a sibling of the three faces rather than a child of one, so a single label
        // serves whichever face is showing.
        TextLabel& name = AddStretchedLabel(card, "Name", Theme::kBodySize, look);
        look.DarkText(name);

        TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                    TweenTransition::SlideType::Right);
    });
}

TemplateRef MakeReminderLineTemplate() {
    return Template::Make("ReminderLine", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        // The size for one reminder. The discussion's grid starts with the same cell size, so the
        // two should change together.
        root.Rect().sizeDelta = {Theme::kRowWidth, kReminderBaseHeight + kReminderLine};
        QuestionReminder& reminder = root.AddComponent<QuestionReminder>();
        Element& card = AddCardFace(root, "Card", false, look);

        // The whole group reads the list together: nothing here is smaller than body text.
        Element& nameElement = card.CreateChild("Name");
        TextLabel& name = AddStretchedLabel(nameElement, "Text", Theme::kBodySize, look);
        look.DarkText(name);
        name.horizontalAlignment = HorizontalAlignment::Left;
        // The name takes one line, kReminderPad below the card's top edge; the reminders' area
        // below starts exactly where it ends.
        PlaceAtTop(nameElement, kReminderPad, kReminderLine, kCardInset);
        TextGroup& nameGroup = nameElement.AddComponent<TextGroup>();
        nameGroup.fontSize = Theme::kBodySize;

        Element& lines = card.CreateChild("Reminders");
        RectTransform& r = lines.Rect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        // The area stretches with the card, so it gains a line whenever the card does: a card of
        // base height plus n lines leaves n lines here. Across, 2 * 40 + 48 = 128 is taken off the
        // card's width.
        r.sizeDelta = {-(2 * kCardInset + kReminderIndent), -kReminderBaseHeight};
        // Moves the centred area so that the cuts fall unevenly. Across, 64 a side shifted right
        // by 24 gives 88 on the left (inset plus indent) and 40 on the right. Down, the shift of
        // half a line leaves the pad and the name's line free above, and just the pad below.
        r.anchoredPosition = {kReminderIndent * 0.5f, -kReminderLine * 0.5f};
        TextLabel& text = AddStretchedLabel(lines, "Text", Theme::kBodySize, look);
        look.DarkText(text);
        text.horizontalAlignment = HorizontalAlignment::Left;
        text.verticalAlignment = VerticalAlignment::Top;
        TextGroup& reminderGroup = lines.AddComponent<TextGroup>();
        reminderGroup.fontSize = Theme::kBodySize;

        reminder.nameGroup = nameGroup.GetHandle<TextGroup>();
        reminder.reminderGroup = reminderGroup.GetHandle<TextGroup>();
        TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                    TweenTransition::SlideType::Right);
    });
}

TemplateRef MakeDiscussionTemplate() {
    // Made once outside the builder and captured by value, so the discussion's builder reuses one
    // row template.
    TemplateRef line = MakeReminderLineTemplate();
    return Template::Make("DiscussionScreen", [line](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        DiscussionScreen& screen = root.AddComponent<DiscussionScreen>();
        screen.showContinueButton = true;
        // Read when the builder runs and not when the template is made, so the vote screen may be
        // assigned after this function was called. Without a ScreenObjects instance `nextScreen`
        // keeps its default.
        if (ScreenObjects* objects = ScreenObjects::Instance())
            screen.nextScreen = objects->voteStartScreen;
        screen.reminderTemplate = line;
        // The two parts of the row height, base and growth for one reminder. They must match the
        // layout inside MakeReminderLineTemplate, or the text won't fit its card.
        screen.lineBaseHeight = kReminderBaseHeight;
        screen.reminderHeight = kReminderLine;
        screen.listSound = std::string(SoundNames::kListPop);
        screen.reminderListCascadeIn = Motion::kCascadeStep * 2;
        screen.reminderListCascadeOut = Motion::kCascadeStep;

        Element& title = AddShadowedText(root, "Title", "DiscussionTitle", Theme::kTitleSize, look);
        PlaceAtTop(title, Theme::kScreenTop, Theme::kTitleHeight);
        // The negative distance makes the texts at the top come in from the opposite side to the
        // buttons at the bottom, which use the positive one.
        TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);

        Element& intro =
            AddShadowedText(root, "Instruction", "DiscussionIntro", Theme::kBodySize, look);
        PlaceAtTop(intro, Theme::kScreenTop + Theme::kTitleHeight, Theme::kTitleHeight);
        intro.GetComponent<TextSetter>()->replaceTags = true;
        TweenTransition& introIn = TransitionPresets::AddRise(intro, -Motion::kRiseDistance);
        screen.instructionText = intro.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        // The lines fill the room between the introduction and the continue button, in as many
        // columns as a wide screen holds; a longer list scrolls under the finger.
        const float listTop = Theme::kScreenTop + 2 * Theme::kTitleHeight + 24;
        const float listBottom = Theme::kBlockGap + kBottomButtonHeight + 24;
        Element& viewport = root.CreateChild("ReminderViewport");
        RectTransform& vr = viewport.Rect();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        vr.sizeDelta = {0, -(listTop + listBottom)};
        // Together with the size above this leaves listTop free over the window and listBottom
        // under it. With 300 and 200, the height shrinks by 500, which is 250 at each end, and the
        // shift of -50 turns that into 300 above and 200 below.
        vr.anchoredPosition = {0, (listBottom - listTop) * 0.5f};
        // Cuts off rows outside the window without drawing a shape of its own.
        viewport.AddComponent<Mask>().showMaskGraphic = false;
        Element& list = viewport.CreateChild("ReminderList");
        RectTransform& lr = list.Rect();
        lr.anchorMin = {0, 1};
        lr.anchorMax = {1, 1};
        // Hung from the window's top edge, so that as the list gets taller it extends downwards
        // and its first row stays at the top. The height starts at zero and is left to the grid's
        // `fitHeight`.
        lr.pivot = {0.5f, 1};
        lr.sizeDelta = {0, 0};
        GridLayout& grid = list.AddComponent<GridLayout>();
        grid.cellSize = {Theme::kRowWidth, kReminderBaseHeight + kReminderLine};
        grid.spacing = {kRowGap, kRowGap};
        grid.columnCount = 0;
        grid.horizontalAlignment = HorizontalAlignment::Center;
        grid.fitHeight = true;
        viewport.AddComponent<ScrollView>().content = list.GetHandle();
        screen.reminderList = list.GetHandle();

        // While lines are hidden below the window, a sign in its bottom corner says so, over
        // the empty end of the last line shown; a tap on it scrolls on.
        Element& more = root.CreateChild("MoreBelow");
        RectTransform& mr = more.Rect();
        mr.anchorMin = mr.anchorMax = {1, 0};
        mr.pivot = {1, 0};
        mr.sizeDelta = {kMoreBelowSize, kMoreBelowSize};
        mr.anchoredPosition = {-(Theme::kSideMargin + kCardInset), listBottom + kRowGap};
        Image& disc = more.AddComponent<Image>();
        look.Accent(disc);
        // Half the side length, 50 of 100, turns the square into a circle.
        disc.cornerRadius = kMoreBelowSize * 0.5f;
        Element& arrow = more.CreateChild("Arrow");
        Stretch(arrow);
        // Takes 30 off each dimension, which leaves a 70 by 70 arrow centred in the disc of 100.
        arrow.Rect().sizeDelta = {-kMoreBelowSize * 0.3f, -kMoreBelowSize * 0.3f};
        Image& arrowImage = arrow.AddComponent<Image>();
        arrowImage.sprite = Sprite::Emoji("\u2b07\ufe0f");
        arrowImage.preserveAspect = true;
        // Lets a tap on the arrow reach the disc behind it, where the button is.
        arrowImage.raycastTarget = false;
        ScrollHint& hint = viewport.AddComponent<ScrollHint>();
        hint.sign = more.GetHandle();
        // The listener keeps a handle and looks it up at each tap, so it does nothing if the hint
        // is gone by then.
        const Handle<ScrollHint> hintHandle = hint.GetHandle<ScrollHint>();
        more.AddComponent<Button>().onClick.AddListener(screen, [hintHandle] {
            if (ScrollHint* h = hintHandle.Get()) h->ScrollOn();
        });
        more.AddComponent<TapButtonSounds>();
        screen.transitions = {titleIn.GetHandle<Transition>(), introIn.GetHandle<Transition>()};
    });
}

TemplateRef MakeQuestionScreenTemplate(TemplateRef discussion) {
    return Template::Make("QuestionScreen", [discussion](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        QuestionScreen& screen = root.AddComponent<QuestionScreen>();
        screen.nextScreen = discussion;

        Element& indicator = root.CreateChild("RoundIndicator");
        PlaceAtTop(indicator, Theme::kScreenTop, Theme::kSmallSize * 2);
        // The pill is nested so that the outer element can span the top strip and carry the
        // transition, while the coloured shape stays narrow in its middle.
        Element& pill = indicator.CreateChild("Pill");
        pill.Rect().sizeDelta = {Theme::kButtonMinWidth * 1.4f, Theme::kSmallSize * 2};
        Image& pillImage = pill.AddComponent<Image>();
        look.Accent(pillImage);
        // Half of the pill's height of 2 * kSmallSize, which makes its ends full half circles.
        pillImage.cornerRadius = Theme::kSmallSize;
        pillImage.raycastTarget = false;
        TextLabel& pass = AddStretchedLabel(pill, "Text", Theme::kSmallSize, look);
        // White on the light accent would be unreadable; the dark accent reads at 8:1 or more.
        look.DarkText(pass);
        pass.GetElement().AddComponent<TextSetter>().stringKey = QuestionScreen::kFirstRoundKey;
        TweenTransition& indicatorIn =
            TransitionPresets::AddRise(indicator, -Motion::kRiseDistance);
        // The same transition is also listed in `transitions` below, so the screen can reach the
        // indicator on its own as well as with the rest.
        screen.roundIndicator = indicatorIn.GetHandle<Transition>();

        Element& asker = AddShadowedText(root, "Asker", "QuestionAsks", Theme::kHeadingSize, look);
        // Starts 24 below the round indicator, whose height is kSmallSize * 2; a change to that
        // height has to be repeated here.
        PlaceAtTop(asker, Theme::kScreenTop + Theme::kSmallSize * 2 + 24,
                   Theme::kTitleHeight * 1.5f);
        asker.GetComponent<TextSetter>()->replaceTags = true;
        TweenTransition& askerIn = TransitionPresets::AddRise(asker, -Motion::kRiseDistance);

        Element& card = root.CreateChild("QuestionCard");
        RectTransform& cr = card.Rect();
        cr.anchorMin = cr.anchorMax = {0.5f, 0.5f};
        cr.sizeDelta = {Theme::kRowWidth, kQuestionCardHeight};
        // Lifted 40 above the centre: the card of 620 reaches 350 up and 270 down, which gives the
        // bottom buttons more room.
        cr.anchoredPosition = {0, 40};
        Image& cardImage = card.AddComponent<Image>();
        look.Card(cardImage);
        cardImage.cornerRadius = Theme::kCardRadius;
        cardImage.raycastTarget = false;
        Element& questionElement = card.CreateChild("Question");
        Stretch(questionElement);
        questionElement.Rect().sizeDelta = {-2 * kCardInset, -2 * kCardInset};
        TextLabel& question = AddStretchedLabel(questionElement, "Text", Theme::kHeadingSize, look);
        look.DarkText(question);
        TextSetter& questionText = question.GetElement().AddComponent<TextSetter>();
        // The key is itself written as a tag, so what the card shows depends on tag replacement
        // being on.
        questionText.SetKey("$QUESTION$", true);
        questionText.replaceTags = true;
        TweenTransition& cardIn = TransitionPresets::AddSlide(
            card, TweenTransition::SlideType::Right, TweenTransition::SlideType::Left);

        // The shares of the two buttons, 0.35 and 0.65, add up to the whole bottom place. Widening
        // one means narrowing the other by the same amount.
        Element& back = AddBottomButton(root, "BackButton", "QuestionBack", false, 0.35f, look);
        back.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Back(); });
        // The screen gets a handle to this button but none to the forward button, which it knows
        // just through its transition.
        screen.backButton = back.GetHandle();
        Element& forward =
            AddBottomButton(root, "ForwardButton", "QuestionForward", true, 0.65f, look);
        forward.GetComponent<Button>()->onClick.AddListener(screen,
                                                            [&screen] { screen.Forward(); });

        screen.transitions = {indicatorIn.GetHandle<Transition>(), askerIn.GetHandle<Transition>(),
                              cardIn.GetHandle<Transition>(),
                              back.GetComponent<TweenTransition>()->GetHandle<Transition>(),
                              forward.GetComponent<TweenTransition>()->GetHandle<Transition>()};
    });
}

TemplateRef MakeActivePlayerPickerTemplate(TemplateRef next, bool hidePicked,
                                           TemplateRef allPicked) {
    TemplateRef button = MakePlayerButtonTemplate();
    return Template::Make(
        "ActivePlayerPicker", [button, next, hidePicked, allPicked](Element& root) {
            const SharedLook look = SharedLook::Current();
            Stretch(root);
            ActivePlayerPicker& screen = root.AddComponent<ActivePlayerPicker>();
            screen.showContinueButton = true;
            screen.nextScreen = next;
            screen.hidePicked = hidePicked;
            screen.allPickedScreen = allPicked;

            Element& title =
                AddShadowedText(root, "Title", "ActivePickerTitle", Theme::kTitleSize, look);
            PlaceAtTop(title, Theme::kScreenTop, Theme::kTitleHeight);
            TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);

            Element& pickerRoot = root.CreateChild("Picker");
            // Fills the screen, so the distances given to the grid below count from the screen's
            // own top and bottom edges.
            Stretch(pickerRoot);
            PlayerPicker& picker = pickerRoot.AddComponent<PlayerPicker>();
            // The same settings the screen gives it, so a list built before the screen's Init
            // already shows the right buttons.
            picker.excludeActivePlayer = false;
            // The opposite of `hidePicked`: players already picked are either left out or shown
            // with their picked look, and the two settings never apply together.
            picker.showPickedStatus = !hidePicked;
            picker.hidePicked = hidePicked;
            picker.playerButton = button;
            picker.cascadeInterval = Motion::kCascadeStep;
            picker.inSound = std::string(SoundNames::kListPop);
            const float listBottom = Theme::kBlockGap + kBottomButtonHeight + 24;
            // One column, starting 32 below the title and ending 24 plus the block gap above the
            // height kept for the continue button.
            picker.playerList =
                AddGrid(pickerRoot, "PlayerList", Theme::kScreenTop + Theme::kTitleHeight + 32,
                        listBottom, {Theme::kRowWidth, kPlayerRowHeight}, {0, kRowGap}, 1)
                    .GetHandle();
            screen.picker = picker.GetHandle<PlayerPicker>();
            screen.transitions = {titleIn.GetHandle<Transition>()};
        });
}

TemplateRef MakeQuestionIntroTemplate() {
    return Template::Make("QuestionIntroScreen", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        Screen& screen = root.AddComponent<Screen>();
        root.AddComponent<QuestionSetup>();
        screen.showContinueButton = true;
        if (ScreenObjects* objects = ScreenObjects::Instance()) {
            // Looked up when the builder runs, so a question screen assigned after this template
            // was made is still found.
            screen.nextScreen = objects->questionScreen;
        }

        Element& title =
            AddShadowedText(root, "Title", "QuestionIntroTitle", Theme::kTitleSize, look);
        PlaceAtTop(title, Theme::kScreenTop, Theme::kTitleHeight);
        TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);

        Element& intro =
            AddShadowedText(root, "Instruction", "QuestionIntroText", Theme::kHeadingSize, look);
        // The full rules in a game's first round, a short reminder after.
        FirstRoundText& rules = intro.AddComponent<FirstRoundText>();
        // The same key the label was created with, so the full rules are its starting text even
        // before this component has chosen.
        rules.firstRoundKey = "QuestionIntroText";
        rules.laterRoundKey = "QuestionIntroTextShort";
        RectTransform& r = intro.Rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        // The size of the question card, so the rules take up about the same space as the question
        // that follows, but centred without the card's lift of 40.
        r.sizeDelta = {Theme::kRowWidth, kQuestionCardHeight};
        TweenTransition& introIn = TransitionPresets::AddSlide(
            intro, TweenTransition::SlideType::Right, TweenTransition::SlideType::Left);
        screen.transitions = {titleIn.GetHandle<Transition>(), introIn.GetHandle<Transition>()};
    });
}

void AssembleQuestionScreens(ScreenObjects& objects) {
    // The discussion template is made first and passed in, since the question screen needs it as
    // its next screen. This assignment replaces an earlier question screen, unlike the intro
    // below, which is set only while its place is empty.
    objects.questionScreen = MakeQuestionScreenTemplate(MakeDiscussionTemplate());
    // The phase's first screen may come from elsewhere; this one is the plain default.
    if (!objects.questionIntroScreen) objects.questionIntroScreen = MakeQuestionIntroTemplate();
}

}  // namespace tells
