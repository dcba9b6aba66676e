/*
 * Builds the registration screen and the name row it repeats, as two templates whose builders
 * create the elements, place them and connect them. The screen's builder captures the row template
 * and hands it to the RegistrationScreen component along with the list element and the cascade
 * pace, so no row is created here. Button taps go to that component's methods, and it receives
 * handles to the transitions, the list and the error text. The sizes at the top tie the parts
 * together: the name field, score, counter and clear button share one row's width, and the list
 * gets the height left between the title and the bottom place.
 */
#include "assembly/RegistrationTemplate.h"

#include <string>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "engine/layout/GridLayout.h"
#include "screens/RegistrationScreen.h"
#include "text/TextSetter.h"
#include "toolkit/sound/ListMelody.h"
#include "toolkit/sound/TapButtonSounds.h"

namespace tells {
namespace {

// The list holds up to ten entries between the title and the play button on a 1920-high
// canvas, so its rows are a little shorter than a free-standing button.
constexpr float kHeaderHeight = 150;
// The title and the corner buttons start below the menu's tab.
constexpr float kHeaderTop = Theme::kMenuTabReach + 8;
constexpr float kListTop = kHeaderTop + kHeaderHeight + 32;
constexpr float kRowHeight = 132;
// Ten rows with nine gaps take 10 * 132 + 9 * 10 = 1410 units of height; check this sum against
// the list's room when changing either number.
constexpr float kRowGap = 10;
constexpr float kRowWidth = Theme::kReference.x - 2 * Theme::kSideMargin;
constexpr float kFieldInset = 44;
// The strip kept free for the score, not the pill's own width: the pill and the counter are each a
// little narrower, which leaves a gap after the name.
constexpr float kScoreWidth = 112;
constexpr float kScoreHeight = 84;
// As wide as the row is high, so the tap area is a square filling the row's right end.
constexpr float kClearSize = kRowHeight;
constexpr float kClearDisc = 84;
constexpr float kCornerButtonSize = Theme::kButtonMinHeight;
constexpr float kPlayButtonHeight = Theme::kContinueButtonHeight;
/// Rows slide in one after another at this pace.
constexpr float kEntryCascade = Motion::kCascadeStep;
constexpr float kResetButtonDelay = 0.5f;
/// A name's counter shows once this few characters are left.
constexpr int kCounterShowFrom = 4;

// Anchor and pivot sit in the same corner, so the offset runs from the screen's corner to the
// element's own. Y points up, hence the negative offset to move down; x changes sign with the side
// so that the margin always leads inwards.
void PlaceTopCorner(Element& e, bool right, float size) {
    RectTransform& r = e.Rect();
    r.anchorMin = r.anchorMax = {right ? 1.0f : 0.0f, 1};
    r.pivot = {right ? 1.0f : 0.0f, 1};
    r.sizeDelta = {size, size};
    r.anchoredPosition = {right ? -Theme::kSideMargin : Theme::kSideMargin, -kHeaderTop};
}

/// A round white button in a top corner with an emoji on it, coming down from above.
Element& AddCornerButton(Element& parent, const char* name, const char* emoji,
                         const SharedLook& look) {
    Element& e = parent.CreateChild(name);
    PlaceTopCorner(e, true, kCornerButtonSize);
    Image& disc = e.AddComponent<Image>();
    look.Card(disc);
    // Half the side length as the radius turns the square into a circle.
    disc.cornerRadius = kCornerButtonSize * 0.5f;
    e.AddComponent<Button>();
    e.AddComponent<TapButtonSounds>();

    Element& icon = e.CreateChild("Icon");
    icon.Rect().sizeDelta = {kCornerButtonSize * 0.56f, kCornerButtonSize * 0.56f};
    Image& image = icon.AddComponent<Image>();
    image.sprite = Sprite::Emoji(emoji);
    image.preserveAspect = true;
    // The icon lies over the disc, so it must let taps through to the element that holds the
    // button.
    image.raycastTarget = false;

    TweenTransition& t = TransitionPresets::AddRise(e, -Motion::kRiseDistance);
    t.disableWhileOut = true;
    return e;
}

// Stretches the field over the card, less an inset on the left and the room for the score and
// clear button on the right, then gives the input one label for the typed name and one for the
// placeholder.
void BuildNameField(Element& field, const SharedLook& look) {
    RectTransform& r = field.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    const float right = kScoreWidth + kClearSize;
    // With a centred pivot, unequal margins need both a smaller width and a shifted centre. Here
    // right is 112 + 132 = 244, so the width shrinks by 44 + 244 = 288 and the centre moves by (44
    // - 244) / 2 = -100, leaving 44 free on the left and 244 on the right.
    r.sizeDelta = {-(kFieldInset + right), 0};
    r.anchoredPosition = {(kFieldInset - right) * 0.5f, 0};
    InputField& input = field.AddComponent<InputField>();
    input.caretColor = look.DarkColor();

    TextLabel& text = AddStretchedLabel(field, "Text", Theme::kBodySize, look);
    look.DarkText(text);
    text.horizontalAlignment = HorizontalAlignment::Left;
    text.wordWrap = false;
    input.textComponent = text.GetHandle<TextLabel>();

    TextLabel& hint = AddStretchedLabel(field, "Placeholder", Theme::kBodySize, look);
    // Has to come before the alpha is changed, because the line below starts from the colour set
    // here.
    look.DarkText(hint);
    // Lighter than a name, yet as readable as any text.
    hint.color = WithAlpha(hint.color, 0.7f);
    hint.horizontalAlignment = HorizontalAlignment::Left;
    hint.GetElement().AddComponent<TextSetter>().stringKey = "RegisterNamePlaceholder";
    input.placeholder = hint.GetHandle<TextLabel>();
}

// Sits directly left of the clear button. The pill is 112 - 16 = 96 wide, so it covers 132 to 228
// units from the card's right edge, 16 short of where the name field ends at 244.
void BuildScore(Element& score, const SharedLook& look) {
    RectTransform& r = score.Rect();
    r.anchorMin = r.anchorMax = {1, 0.5f};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {kScoreWidth - 16, kScoreHeight};
    r.anchoredPosition = {-kClearSize, 0};
    Image& pill = score.AddComponent<Image>();
    look.Accent(pill);
    pill.cornerRadius = kScoreHeight * 0.5f;
    pill.raycastTarget = false;
    TextLabel& label = AddStretchedLabel(score, "Value", Theme::kBodySize, look);
    // Dark on the light accent: white would be unreadable there.
    look.DarkText(label);
}

/// The characters used of the limit, in the score's place while a long name is edited.
void BuildCounter(Element& counter, const SharedLook& look) {
    RectTransform& r = counter.Rect();
    r.anchorMin = r.anchorMax = {1, 0.5f};
    r.pivot = {1, 0.5f};
    // Wider than the score pill, 104 against 96, but still 8 short of the name field. It overlaps
    // the pill, so only one of the two can be readable at a time.
    r.sizeDelta = {kScoreWidth - 8, kScoreHeight};
    r.anchoredPosition = {-kClearSize, 0};
    TextLabel& label = AddStretchedLabel(counter, "Value", Theme::kSmallSize, look);
    look.DarkText(label);
    label.horizontalAlignment = HorizontalAlignment::Right;
}

// Two layers: a transparent square that carries the button and takes the tap, and a smaller faint
// disc with the cross, centred in it.
void BuildClearButton(Element& clear, const SharedLook& look) {
    RectTransform& r = clear.Rect();
    r.anchorMin = r.anchorMax = {1, 0.5f};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {kClearSize, kClearSize};
    // The whole end of the row catches the tap; the disc only shows where it is.
    Image& area = clear.AddComponent<Image>();
    area.color = {1, 1, 1, 0};
    Button& button = clear.AddComponent<Button>();
    clear.AddComponent<TapButtonSounds>();

    Element& disc = clear.CreateChild("Disc");
    disc.Rect().sizeDelta = {kClearDisc, kClearDisc};
    Image& image = disc.AddComponent<Image>();
    look.Dark(image);
    image.color = WithAlpha(image.color, 0.14f);
    image.cornerRadius = kClearDisc * 0.5f;
    image.raycastTarget = false;
    // Points the button at the disc as its graphic, since the square that takes the tap is fully
    // transparent.
    button.targetGraphic = image.GetHandle<Graphic>();
    TextLabel& cross = AddStretchedLabel(disc, "Cross", Theme::kHeadingSize, look);
    look.DarkText(cross);
    cross.text = "\u00D7";
}

}  // namespace

TemplateRef MakePlayerEntryTemplate() {
    return Template::Make("NameEntry", [](Element& root) {
        // Fetched inside the builder, so the row gets the look that is current when the builder
        // runs, not when the template was declared.
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {kRowWidth, kRowHeight};

        // The root keeps the fixed cell size for the grid, while everything visible hangs on this
        // stretched child. The slide moves only the child, so it does not compete with the layout
        // for the root's position.
        Element& card = root.CreateChild("Card");
        card.Rect().anchorMin = {0, 0};
        card.Rect().anchorMax = {1, 1};
        card.Rect().sizeDelta = {0, 0};
        Image& image = card.AddComponent<Image>();
        look.Card(image);
        image.cornerRadius = Theme::kCardRadius;
        image.raycastTarget = false;

        BuildNameField(card.CreateChild("NameField"), look);
        BuildScore(card.CreateChild("Score"), look);
        BuildCounter(card.CreateChild("Counter"), look);
        BuildClearButton(card.CreateChild("ClearButton"), look);

        TransitionPresets::AddSlide(card, TweenTransition::SlideType::Left,
                                    TweenTransition::SlideType::Right);
    });
}

TemplateRef MakeRegistrationTemplate(TemplateRef next) {
    // Made once and captured by value together with `next`, because the builder can run after this
    // function has returned.
    TemplateRef entry = MakePlayerEntryTemplate();
    return Template::Make("RegistrationScreen", [entry, next](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        RegistrationScreen& screen = root.AddComponent<RegistrationScreen>();
        root.AddComponent<ListMelody>();
        screen.nextScreen = next;
        screen.quitOnBackButton = true;
        screen.quitQuestion = {.title = "QuitConfirmTitle",
                               .body = "QuitConfirmBody",
                               .yes = "QuitConfirmYes",
                               .no = "ConfirmCancel"};
        screen.playerEntry = entry;
        screen.playerEntryCascadeInterval = kEntryCascade;
        screen.resetButtonDelay = kResetButtonDelay;
        screen.counterShowFrom = kCounterShowFrom;

        // The title, between the two corner buttons.
        Element& title = AddShadowedText(root, "Title", "RegisterTitle", Theme::kTitleSize, look);
        RectTransform& tr = title.Rect();
        tr.anchorMin = {0, 1};
        tr.anchorMax = {1, 1};
        tr.pivot = {0.5f, 1};
        // Left-aligned with the names below it, up to the corner button.
        const float buttonRoom = kCornerButtonSize + 16;
        // The same sum as for the name field: the width loses both side margins and the button's
        // room, and the centre shifts left by half that room. The left edge thus stays on the side
        // margin, and the right edge stops 16 units before the corner button.
        tr.sizeDelta = {-(2 * Theme::kSideMargin + buttonRoom), kHeaderHeight};
        tr.anchoredPosition = {-buttonRoom * 0.5f, -kHeaderTop};
        // The heading consists of a text and its shadow, each a label of its own; aligning just
        // one would pull them apart.
        for (TextLabel* line : title.GetComponentsInChildren<TextLabel>(true)) {
            line->horizontalAlignment = HorizontalAlignment::Left;
        }
        TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);
        screen.transitions = {titleIn.GetHandle<Transition>()};

        Element& howTo = AddCornerButton(root, "HowToButton", "\u2753", look);
        // The listener holds a plain reference to the component, so it must not run after the
        // screen is gone. The same holds for the other two listeners below.
        howTo.GetComponent<Button>()->onClick.AddListener(screen,
                                                          [&screen] { screen.OpenHowTo(); });
        // Relies on AddCornerButton having added the transition; the result of the lookup is used
        // without a check.
        screen.howToButton = howTo.GetComponent<TweenTransition>()->GetHandle<Transition>();

        // Takes the same top right place as the how-to button, so the two are meant to be in by
        // turns. The title leaves room for just one button.
        Element& reset = AddCornerButton(root, "ResetScoresButton", "\U0001F504", look);
        reset.GetComponent<Button>()->onClick.AddListener(screen,
                                                          [&screen] { screen.ResetScores(); });
        screen.resetButton = reset.GetComponent<TweenTransition>()->GetHandle<Transition>();

        Element& list = root.CreateChild("PlayerList");
        RectTransform& lr = list.Rect();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        // The height kept free below the list for the bottom place, with 24 units of air above the
        // play button.
        const float bottom = Theme::kBlockGap + kPlayButtonHeight + 24;
        lr.sizeDelta = {-2 * Theme::kSideMargin, -(kListTop + bottom)};
        // Moves the centre by half the difference of the margins. With 300 above and 200 below,
        // for example, the height shrinks by 500 and the centre drops by 50, which gives exactly
        // those two margins.
        lr.anchoredPosition = {0, (bottom - kListTop) * 0.5f};
        GridLayout& grid = list.AddComponent<GridLayout>();
        // Cells have a fixed width taken from the reference canvas, while the list stretches with
        // the screen; on a wider one the single column stays centred.
        grid.cellSize = {kRowWidth, kRowHeight};
        grid.spacing = {0, kRowGap};
        grid.columnCount = 1;
        grid.horizontalAlignment = HorizontalAlignment::Center;
        screen.playerList = list.GetHandle();

        // The error line and the play button share the bottom place: one shows at a time.
        Element& error =
            AddShadowedText(root, "MinPlayersError", RegistrationScreen::kMinPlayersErrorKey,
                            Theme::kBodySize, look);
        PlaceAtBottom(error, kPlayButtonHeight);
        error.GetComponent<TextSetter>()->replaceTags = true;
        TweenTransition& errorMove = TransitionPresets::AddRise(error);
        errorMove.disableWhileOut = true;
        screen.errorText = error.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        screen.errorTextTransition = errorMove.GetHandle<Transition>();

        Element& play = root.CreateChild("PlayButton");
        PlaceAtBottom(play, kPlayButtonHeight);
        // Must run before the listener is added, as the play element was created bare and gets its
        // Button here.
        MakeTextButton(play, "RegisterPlayButton", look);
        play.GetComponent<Button>()->onClick.AddListener(screen, [&screen] { screen.Continue(); });
        TweenTransition& playMove = TransitionPresets::AddRise(play);
        playMove.disableWhileOut = true;
        screen.playButtonTransition = playMove.GetHandle<Transition>();
    });
}

}  // namespace tells
