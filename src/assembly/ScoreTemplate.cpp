/*
 * Builds the templates for the standings shown after a round and for the screen that ends the
 * game, with the rows and animator controllers they need. Each builder function fills a root
 * element: it creates children, places them with the constants below, and gives the screen
 * component handles, delays and neighbouring screens to work with. The screen component then
 * drives those parts, so a part that isn't handed over stays as built. Both screens share one
 * winner record and one standings record, made in AssembleScoreScreens. The game over template has
 * to exist first, because the score template captures it as its way out.
 */
#include "assembly/ScoreTemplate.h"

#include <string>

#include "assembly/GlobalUiTemplate.h"
#include "assembly/LinkSettings.h"
#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Sprite.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/GridLayout.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Curve.h"
#include "engine/motion/ParticleBurst.h"
#include "screens/GameOverScreen.h"
#include "screens/LerpList.h"
#include "screens/ScoreScreen.h"
#include "screens/VoteCountEntry.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/panels/FeedbackButton.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen, from the top down: the title, the round
// pill, the standings; from the bottom up: the continue button, its prompt, the winner's line.
constexpr float kPillTop = Theme::kScreenTop + Theme::kTitleHeight + 8;
constexpr float kPillHeight = Theme::kSmallSize * 2;
constexpr float kPillWidth = Theme::kButtonMinWidth * 1.4f;
constexpr float kFeedbackWidth = 220;
// The space between kListTop and kListBottom is all the list gets, so a taller pill, prompt or
// winner's band shortens the list instead of overlapping it.
constexpr float kListTop = kPillTop + kPillHeight + 32;
constexpr float kRowHeight = 112;
// The distance from one row's top to the next, so it includes the row itself: 112 + 20 = 132. The
// standings grid on the end screen is given its cell height and gap separately instead.
constexpr float kRowSpacing = kRowHeight + 20;
constexpr float kRowInset = 40;
// The name takes the left 72% of the card and the score the other 28%. Both labels use this one
// share as an anchor, so they meet without overlapping when it changes.
constexpr float kNameShare = 0.72f;
constexpr float kProgressHeight = 10;
constexpr float kProgressBottom = 10;
constexpr float kPromptBottom = Theme::kAboveContinueButton + 12;
constexpr float kPromptHeight = 90;
// The bottom stack adds up from the continue button: the prompt starts 12 above
// kAboveContinueButton, the winner's band 112 above it (12 + 90 + 10), and the list ends 322 above
// it (112 + 200 + 10).
constexpr float kRevealBottom = kPromptBottom + kPromptHeight + 10;
constexpr float kRevealHeight = 200;
constexpr float kListBottom = kRevealBottom + kRevealHeight + 10;
// Between rounds the winner's band holds the button to the registration instead.
constexpr float kEditButtonHeight = Theme::kButtonMinHeight;
constexpr float kEditButtonWidth = 640;
// The list waits a little lower and lifts into place once the standings are settled.
constexpr float kListLift = 60;
constexpr float kListSpeed = 1600;
constexpr int kConfettiCount = 160;

// The timeline of the score screen, in seconds.
constexpr float kListDelay = 0.3f;
constexpr float kScoreDelay = 0.5f;
constexpr float kTotalScoreDelay = 0.6f;
constexpr float kScoreCascade = 0.3f;
constexpr float kMaxScoreCascadeTime = 1.2f;
constexpr float kListReorderDelay = 0.5f;
constexpr float kListUpDelay = 0.7f;
constexpr float kWinnerRevealDelay = 0.3f;
constexpr float kContinueButtonDelay = 0.4f;
constexpr float kPopTime = 0.3f;
constexpr float kRevealTime = 0.6f;
constexpr float kLiftTime = 0.45f;
constexpr float kProgressTime = 0.35f;

// The end-of-game screen: the title, a big trophy, the winners in big letters, the final
// standings.
constexpr float kTrophyTop = Theme::kScreenTop + Theme::kTitleHeight;
constexpr float kTrophySize = 260;
constexpr float kWinnerTitleTop = kTrophyTop + kTrophySize + 12;
constexpr float kWinnerTitleHeight = 110;
constexpr float kHeroTop = kWinnerTitleTop + kWinnerTitleHeight;
constexpr float kHeroHeight = 250;
constexpr float kHeroSize = 150;
// Many winners with long names still fit, smaller.
constexpr float kHeroMinSize = Theme::kSmallSize * 0.8f;
// Counted from the trophy's top, the winner title starts at 272 (260 + 12), the names at 382 and
// the standings at 652 (382 + 250 + 20). Enlarging something higher up pushes the rest down and
// takes the height from the scrolling standings.
constexpr float kStandingsTop = kHeroTop + kHeroHeight + 20;
constexpr float kStandingsBottom = Theme::kAboveContinueButton + 24;
constexpr float kStandingHeight = 72;
constexpr float kStandingGap = 6;
constexpr float kRankWidth = 90;
constexpr float kStandingScoreWidth = 160;
constexpr float kConfettiDelay = 0.4f;
constexpr float kStandingsDelay = 0.8f;
// A popup after a few games, at most once a day.

/// A white card row `Theme::kRowWidth` wide, anchored at the top of its list, with a dark label
/// "Name" at its left; it slides in from the left and out to the right.
Element& BuildCardRow(Element& root, const SharedLook& look, float nameShare) {
    // Anchor and pivot are both at the top centre, so a row's anchored position is the place of
    // its top edge, and moving it down the list means a more negative y.
    RectTransform& r = root.Rect();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {Theme::kRowWidth, kRowHeight};

    Element& card = AddCardFace(root, "Card", false, look);

    TextLabel& name = AddStretchedLabel(card, "Name", Theme::kBodySize, look);
    look.DarkText(name);
    // A name that shares the card with something to its right is set left; one with the whole
    // width (a share of 1) is centred.
    name.horizontalAlignment =
        nameShare < 1 ? HorizontalAlignment::Left : HorizontalAlignment::Center;
    RectTransform& nr = name.GetElement().Rect();
    // Narrowing the anchors limits the label to its share of the card, and the size is then
    // relative to that share: 40 units are kept free at each side. The 24 taken off the height
    // leave 12 below, and the shift of 10 makes that 22, just above the progress bar, which ends
    // at 10 + 10 = 20.
    nr.anchorMax = {nameShare, 1};
    nr.sizeDelta = {-2 * kRowInset, -24};
    // A little above the middle: the progress bar runs along the bottom.
    nr.anchoredPosition = {0, kProgressBottom};

    TweenTransition& move = TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                                        TweenTransition::SlideType::Right);
    move.disableWhileOut = true;
    return card;
}

/// A small white pill with the localized text `key` in the dark accent.
Element& AddPill(Element& parent, const char* name, const char* key, Vec2 size, bool accent,
                 const SharedLook& look) {
    // The pill gets a size but no position: the caller either puts it in a placed parent, as the
    // round indicator does, or sets its anchors afterwards, as the feedback button does.
    Element& pill = parent.CreateChild(name);
    pill.Rect().sizeDelta = size;
    Image& image = pill.AddComponent<Image>();
    if (accent) {
        look.Accent(image);
    } else {
        look.Card(image);
    }
    // Half the height as radius makes the ends full half circles at whatever size is passed.
    image.cornerRadius = size.y * 0.5f;
    // A pill ignores taps by default; a caller that turns it into a button has to switch this back
    // on.
    image.raycastTarget = false;
    TextLabel& text = AddStretchedLabel(pill, "Text", Theme::kSmallSize, look);
    text.GetElement().Rect().sizeDelta = {-size.y * 0.5f, 0};
    // Dark text on both fills: white on the light accent would be unreadable.
    look.DarkText(text);
    TextSetter& setter = text.GetElement().AddComponent<TextSetter>();
    setter.stringKey = key;
    setter.replaceTags = true;
    return pill;
}

// The element is only a small source point for the burst. `y` counts from `anchor`, so it is
// negative under a top anchor and positive over a bottom one. The component is returned so that
// the caller can hand its handle to the screen that fires it.
ParticleBurst& AddConfetti(Element& parent, Vec2 anchor, float y) {
    Element& e = parent.CreateChild("Confetti");
    RectTransform& r = e.Rect();
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = {10, 10};
    r.anchoredPosition = {0, y};
    ParticleBurst& burst = e.AddComponent<ParticleBurst>();
    burst.count = kConfettiCount;
    burst.emitExtent = {Theme::kRowWidth * 0.3f, 20};
    burst.raycastTarget = false;
    return burst;
}

/// One line of the final standings: the rank, the name and the score, on a white card or, for
/// a winner, on the accent.
TemplateRef MakeStandingRowTemplate() {
    // Both card faces are built on top of each other and neither is hidden here; their names,
    // "Plain" and "Highlight", tell them apart for the code that fills the row.
    return Template::Make("Standing", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {Theme::kRowWidth, kStandingHeight};
        AddCardFace(root, "Plain", false, look);
        AddCardFace(root, "Highlight", true, look);
        // `left` and `right` are the margins kept free at the row's edges. The width shrinks by
        // their sum, and the centre moves by half their difference to keep each margin exact. The
        // rank's margins of 40 and row width - 130 leave a column from 40 to 130; the name starts
        // at 130 and stops 200 short of the right edge, where the score's 160 units begin.
        auto label = [&](const char* name, HorizontalAlignment align, float left, float right) {
            TextLabel& l = AddStretchedLabel(root, name, Theme::kBodySize, look);
            look.DarkText(l);
            l.horizontalAlignment = align;
            l.wordWrap = false;
            RectTransform& r = l.GetElement().Rect();
            r.sizeDelta = {-(left + right), -12};
            r.anchoredPosition = {(left - right) * 0.5f, 0};
        };
        label("Rank", HorizontalAlignment::Left, kRowInset,
              Theme::kRowWidth - kRowInset - kRankWidth);
        label("Name", HorizontalAlignment::Left, kRowInset + kRankWidth,
              kRowInset + kStandingScoreWidth);
        label("Score", HorizontalAlignment::Right,
              Theme::kRowWidth - kRowInset - kStandingScoreWidth, kRowInset);
        TweenTransition& move = TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                                            TweenTransition::SlideType::Right);
        move.disableWhileOut = true;
    });
}

}  // namespace

// A short swell of the score each time the trigger fires. The scale peaks at 1.45 after 0.105 s
// (0.3 * 0.35) and is back at 1 when the state ends. "Idle" has no track of its own, so the curve
// must end at 1 for the text to rest at its normal size.
std::shared_ptr<const AnimatorController> MakeScorePopController() {
    auto pop = std::make_shared<AnimatorController>("ScorePop");
    pop->AddTrigger(VoteCountEntry::kScorePopTrigger);
    pop->AddState("Idle", 0);
    pop->AddState("Pop", kPopTime)
        .FloatTrack("ScoreScale", Curve{{0, 1}, {kPopTime * 0.35f, 1.45f}, {kPopTime, 1}});
    // Starting from any state means the trigger doesn't depend on the animator having returned to
    // "Idle" first.
    pop->AddTransition(std::string(AnimatorController::kAnyState), "Pop")
        .When(VoteCountEntry::kScorePopTrigger);
    pop->AddTransition("Pop", "Idle").AtExitTime(1);
    return pop;
}

// Runs the winner's line through Hidden, Reveal, Shown, Hide and back to Hidden. The scale
// overshoots to 1.15 at 0.33 s, dips to 0.96 at 0.48 s and settles at 1 at 0.6 s, while the
// opacity is already full at 0.18 s, so the bounce is seen in full.
std::shared_ptr<const AnimatorController> MakeWinnerRevealController() {
    auto reveal = std::make_shared<AnimatorController>("WinnerReveal");
    reveal->AddBool(ScoreScreen::kIsInBool);
    reveal->AddTrigger(ScoreScreen::kRevealTrigger);
    reveal->AddState("Hidden", 0).ScaleTrack(Curve::Constant(0)).OpacityTrack(Curve::Constant(0));
    reveal->AddState("Reveal", kRevealTime)
        .ScaleTrack(Curve{
            {0, 0}, {kRevealTime * 0.55f, 1.15f}, {kRevealTime * 0.8f, 0.96f}, {kRevealTime, 1}})
        .OpacityTrack(Curve::Linear(0, 0, kRevealTime * 0.3f, 1));
    reveal->AddState("Shown", 0).ScaleTrack(Curve::Constant(1)).OpacityTrack(Curve::Constant(1));
    reveal->AddState("Hide", Motion::kOutTime)
        .ScaleTrack(Curve::EaseInOut(0, 1, Motion::kOutTime, 0))
        .OpacityTrack(Curve::Linear(0, 1, Motion::kOutTime, 0));
    // Both conditions must hold: the trigger alone does not show the line while the screen's "in"
    // flag is false.
    reveal->AddTransition("Hidden", "Reveal")
        .When(ScoreScreen::kRevealTrigger)
        .When(ScoreScreen::kIsInBool, true);
    reveal->AddTransition("Reveal", "Shown").AtExitTime(1);
    reveal->AddTransition("Shown", "Hide").When(ScoreScreen::kIsInBool, false);
    // Without this way out, a screen that leaves during the reveal would first have to play it to
    // the end before the line could hide.
    reveal->AddTransition("Reveal", "Hide").When(ScoreScreen::kIsInBool, false);
    // Going back to "Hidden" makes the line ready to be revealed again.
    reveal->AddTransition("Hide", "Hidden").AtExitTime(1);
    return reveal;
}

// Holds the list 60 units low, then eases it up to its resting place in 0.45 s on the trigger. The
// tracks are offsets from the frame's own position, so 0 means where the layout put it. No
// transition leads back to "Low": a second trigger after the lift has no effect.
std::shared_ptr<const AnimatorController> MakeListUpController() {
    auto up = std::make_shared<AnimatorController>("ScoreList");
    up->AddTrigger(ScoreScreen::kUpTrigger);
    up->AddState("Low", 0).OffsetTrack(Curve::Constant(0), Curve::Constant(-kListLift));
    up->AddState("Up", kLiftTime)
        .OffsetTrack(Curve::Constant(0), Curve::EaseInOut(0, -kListLift, kLiftTime, 0));
    up->AddState("Raised", 0).OffsetTrack(Curve::Constant(0), Curve::Constant(0));
    up->AddTransition("Low", "Up").When(ScoreScreen::kUpTrigger);
    up->AddTransition("Up", "Raised").AtExitTime(1);
    return up;
}

TemplateRef MakeScoreRowTemplate() {
    return Template::Make("ScoreRow", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Element& card = BuildCardRow(root, look, kNameShare);

        TextLabel& score = AddStretchedLabel(card, "Score", Theme::kHeadingSize, look);
        look.DarkText(score);
        RectTransform& sr = score.GetElement().Rect();
        // The score fills the share to the right of the name. Taking 40 off the width and moving
        // the centre 20 to the left puts the whole inset on the right edge and leaves the left
        // edge on the boundary with the name.
        sr.anchorMin = {kNameShare, 0};
        sr.sizeDelta = {-kRowInset, -16};
        sr.anchoredPosition = {-kRowInset * 0.5f, kProgressBottom};

        VoteCountEntry& entry = root.AddComponent<VoteCountEntry>();
        // This takes the first label found under the card. It is "Name" because BuildCardRow adds
        // that one before "Score" is created; a label added ahead of it would receive the player's
        // name instead.
        entry.nameText = card.GetComponentInChildren<TextLabel>(true)->GetHandle<TextLabel>();
        entry.scoreText = score.GetHandle<TextLabel>();

        // How far towards the winning score: a thin bar along the bottom of the card.
        Element& bar = card.CreateChild("Progress");
        RectTransform& pr = bar.Rect();
        // The bar is stretched across the card but pinned to its bottom edge, so its size is
        // relative in width (40 less at each side) and absolute in height (10).
        pr.anchorMin = {0, 0};
        pr.anchorMax = {1, 0};
        pr.pivot = {0.5f, 0};
        pr.sizeDelta = {-2 * kRowInset, kProgressHeight};
        pr.anchoredPosition = {0, kProgressBottom};
        Image& track = bar.AddComponent<Image>();
        look.Dark(track);
        // Track and fill use the same dark colour; the track's low opacity is what makes the
        // filled part stand out.
        track.color = WithAlpha(track.color, 0.15f);
        track.cornerRadius = kProgressHeight * 0.5f;
        track.raycastTarget = false;
        Element& fill = bar.CreateChild("Fill");
        RectTransform& fr = fill.Rect();
        // The fill starts with no width at the left end of the track. With its pivot on the left
        // edge, widening it makes it grow to the right only.
        fr.anchorMin = {0, 0};
        fr.anchorMax = {0, 1};
        fr.pivot = {0, 0.5f};
        fr.sizeDelta = {0, 0};
        Image& fillImage = fill.AddComponent<Image>();
        look.Dark(fillImage);
        fillImage.cornerRadius = kProgressHeight * 0.5f;
        fillImage.raycastTarget = false;
        entry.progressBar = bar.GetHandle();
        entry.progressFill = fill.GetHandle();
        entry.progressTime = kProgressTime;

        // The pop swells the score text only; the row keeps its place in the list.
        Animator& pop = root.AddComponent<Animator>(MakeScorePopController());
        // The binding keeps a handle, not a reference, so a call that comes after the score
        // element is gone finds nothing and does nothing.
        const Handle<Element> scoreElement = score.GetElement().GetHandle();
        // The name must match the track in MakeScorePopController exactly; it is the only link
        // between the curve and the text's scale.
        pop.BindFloat("ScoreScale", [scoreElement](float scale) {
            if (Element* e = scoreElement.Get()) e->Rect().localScale = {scale, scale};
        });
    });
}

TemplateRef MakeGameOverTemplate(std::shared_ptr<ScoreScreen::WinnerRecord> record,
                                 std::shared_ptr<FinalStandings> standings) {
    TemplateRef row = MakeStandingRowTemplate();
    // The row template is made once and captured, as are the two records. The captured pointers
    // keep the records alive for as long as the template exists.
    return Template::Make("GameOverScreen", [row, record, standings](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        GameOverScreen& screen = root.AddComponent<GameOverScreen>();
        // The registry is read inside the builder, not when the template is made, so the
        // registration screen may be registered after AssembleScoreScreens has run. Without a
        // registry, the next and previous screens keep their defaults.
        if (ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.nextScreen = objects->registrationScreen;
            screen.previousScreen = objects->registrationScreen;
        }
        screen.winnerRecord = record;
        screen.standingsRecord = standings;
        screen.standingRow = row;
        screen.standingsDelay = kStandingsDelay;
        screen.standingsCascade = Motion::kCascadeStep;
        screen.confettiDelay = kConfettiDelay;
        screen.continueSound = std::string(SoundNames::kContinue);

        // After a game the players may be asked for a review (or shown the other game).
        AddReviewPopup(root);

        Element& title = AddShadowedText(root, "Title", "GameOverTitle", Theme::kTitleSize, look);
        PlaceAtTop(title, Theme::kScreenTop, Theme::kTitleHeight);
        // A negative distance brings an element in from above; those lower down use a positive one
        // and come from below.
        TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);

        // The trophy drops in after the title and before the winners are named.
        Element& trophy = root.CreateChild("Trophy");
        RectTransform& tr = trophy.Rect();
        tr.anchorMin = tr.anchorMax = {0.5f, 1};
        tr.pivot = {0.5f, 1};
        tr.sizeDelta = {kTrophySize, kTrophySize};
        tr.anchoredPosition = {0, -kTrophyTop};
        Image& cup = trophy.AddComponent<Image>();
        cup.sprite = Sprite::Emoji("🏆");
        cup.preserveAspect = true;
        cup.raycastTarget = false;
        TweenTransition& trophyIn =
            TransitionPresets::AddRise(trophy, -Motion::kRiseDistance, Motion::kCascadeStep);
        trophyIn.bounceIn = true;

        // The line over the names says nothing until the screen knows how many won.
        Element& winnerTitle = AddShadowedText(root, "WinnerTitle", "", Theme::kHeadingSize, look);
        winnerTitle.GetComponent<TextSetter>()->useKey = true;
        PlaceAtTop(winnerTitle, kWinnerTitleTop, kWinnerTitleHeight);
        // Delays set the order of entry: the title at once, the trophy one cascade step later,
        // this line after two, and the names together with the confetti at kConfettiDelay.
        TweenTransition& winnerTitleIn = TransitionPresets::AddRise(
            winnerTitle, -Motion::kRiseDistance, 2 * Motion::kCascadeStep);
        winnerTitleIn.disableWhileOut = true;
        screen.winnerTitle = winnerTitle.GetComponent<TextSetter>()->GetHandle<TextSetter>();

        // The winners, in big letters, springing in with the confetti.
        Element& names = AddShadowedText(root, "WinnerNames", "", kHeroSize, look);
        names.GetComponent<TextSetter>()->useKey = true;
        names.GetComponent<TextGroup>()->minFontSize = kHeroMinSize;
        PlaceAtTop(names, kHeroTop, kHeroHeight);
        TweenTransition& namesIn =
            TransitionPresets::AddRise(names, Motion::kRiseDistance, kConfettiDelay);
        namesIn.disableWhileOut = true;
        namesIn.overshoot = Motion::kInSettle * 0.6f;
        screen.winnerNames = names.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        // The burst comes from the middle of the names' band, 125 units below kHeroTop, and has to
        // move with that band.
        screen.confetti = AddConfetti(root, {0.5f, 1}, -(kHeroTop + kHeroHeight * 0.5f))
                              .GetHandle<ParticleBurst>();

        // The final standings below, in a window that scrolls should they outgrow it.
        Element& viewport = root.CreateChild("StandingsViewport");
        RectTransform& vr = viewport.Rect();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        // The viewport fills what the top and bottom margins leave. With margins of 1000 and 300
        // on a 1920 high canvas, the height is 620 and the centre moves down by 350, which puts
        // the edges exactly 1000 from the top and 300 from the bottom.
        vr.sizeDelta = {0, -(kStandingsTop + kStandingsBottom)};
        vr.anchoredPosition = {0, (kStandingsBottom - kStandingsTop) * 0.5f};
        viewport.AddComponent<Mask>().showMaskGraphic = false;
        // The image is fully transparent but still takes touches, so a drag that begins in a gap
        // between two rows scrolls the list too.
        Image& catcher = viewport.AddComponent<Image>();
        catcher.color = {1, 1, 1, 0};
        Element& list = viewport.CreateChild("Standings");
        RectTransform& lr = list.Rect();
        lr.anchorMin = lr.anchorMax = {0.5f, 1};
        // With the pivot at the top, extra height extends downwards and the first row keeps its
        // place.
        lr.pivot = {0.5f, 1};
        lr.sizeDelta = {Theme::kReference.x, 0};
        GridLayout& grid = list.AddComponent<GridLayout>();
        grid.cellSize = {Theme::kRowWidth, kStandingHeight};
        grid.spacing = {0, kStandingGap};
        grid.columnCount = 1;
        grid.horizontalAlignment = HorizontalAlignment::Center;
        viewport.AddComponent<ScrollView>().content = list.GetHandle();
        screen.standingsList = list.GetHandle();

        Element& button = root.CreateChild("PlayAgainButton");
        PlaceAtBottom(button, Theme::kContinueButtonHeight);
        MakeTextButton(button, "GameOverPlayAgain", look);
        button.GetComponent<Button>()->onClick.AddListener(screen,
                                                           [&screen] { screen.Continue(); });
        // Sent in by the screen once the standings come in.
        TweenTransition& buttonIn = TransitionPresets::AddRise(button, Motion::kRiseDistance, 0);
        screen.playAgainTransition = HandleOf(buttonIn);

        // The play again button is not in this list; it is handed over separately as
        // playAgainTransition, since it comes in later than these.
        screen.transitions = {HandleOf(titleIn), HandleOf(trophyIn), HandleOf(winnerTitleIn),
                              HandleOf(namesIn)};
    });
}

TemplateRef MakeScoreTemplate(TemplateRef gameOver,
                              std::shared_ptr<ScoreScreen::WinnerRecord> record,
                              std::shared_ptr<FinalStandings> standings) {
    TemplateRef row = MakeScoreRowTemplate();
    return Template::Make("ScoreScreen", [row, gameOver, record, standings](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        ScoreScreen& screen = root.AddComponent<ScoreScreen>();
        screen.showContinueButton = true;
        if (ScreenObjects* objects = ScreenObjects::Instance())
            screen.nextScreen = objects->nextRoundScreen;
        // The game's end is a second way out beside nextScreen, and the screen component chooses
        // between the two.
        screen.gameOverScreen = gameOver;
        screen.winnerRecord = record;
        screen.standingsRecord = standings;
        screen.playerEntry = row;
        screen.listDelay = kListDelay;
        screen.cascadeIntervalIn = Motion::kCascadeStep * 1.5f;
        screen.scoreDelay = kScoreDelay;
        screen.totalScoreDelay = kTotalScoreDelay;
        screen.scoreCascade = kScoreCascade;
        screen.maxScoreCascadeTime = kMaxScoreCascadeTime;
        screen.listReorderDelay = kListReorderDelay;
        screen.listUpDelay = kListUpDelay;
        screen.winnerRevealDelay = kWinnerRevealDelay;
        screen.continueButtonDelay = kContinueButtonDelay;
        screen.outCascadeInterval = Motion::kCascadeStep;
        screen.outCascadeTransitionTime = Motion::kOutTime;
        screen.outDelay = 0;
        screen.feedbackURL = std::string(LinkSettings::kFeedbackUrl);
        // This reads the address set on the line before, so the order matters; with no address the
        // feedback button is not offered.
        screen.showFeedbackButton = !screen.feedbackURL.empty();

        Element& header = AddShadowedText(root, "Header", "ScoreTitle", Theme::kTitleSize, look);
        PlaceAtTop(header, Theme::kScreenTop, Theme::kTitleHeight);
        TweenTransition& headerIn = TransitionPresets::AddRise(header, -Motion::kRiseDistance);
        screen.header = HandleOf(headerIn);

        Element& indicator = root.CreateChild("RoundIndicator");
        // The transition sits on this full band and the pill is its child, so the slide moves the
        // band while the pill keeps its place inside it.
        PlaceAtTop(indicator, kPillTop, kPillHeight);
        AddPill(indicator, "Pill", ScoreScreen::kRoundKey, {kPillWidth, kPillHeight}, true, look);
        TweenTransition& indicatorIn =
            TransitionPresets::AddRise(indicator, -Motion::kRiseDistance);
        indicatorIn.disableWhileOut = true;
        screen.roundIndicator = HandleOf(indicatorIn);

        Element& feedback = AddPill(root, "FeedbackButton", "ScoreFeedback",
                                    {kFeedbackWidth, kPillHeight}, false, look);
        RectTransform& fr = feedback.Rect();
        fr.anchorMin = fr.anchorMax = {1, 1};
        fr.pivot = {1, 1};
        fr.anchoredPosition = {-Theme::kSideMargin * 0.5f, -kPillTop};
        // AddPill turns touches off, and the button below would never be pressed without this.
        feedback.GetComponent<Image>()->raycastTarget = true;
        feedback.AddComponent<Button>().onClick.AddListener(
            screen, [&screen] { screen.OpenFeedbackPage(); });
        feedback.AddComponent<FeedbackButton>().feedbackURL = screen.feedbackURL;
        TweenTransition& feedbackIn = TransitionPresets::AddRise(feedback, -Motion::kRiseDistance);
        feedbackIn.disableWhileOut = true;
        screen.feedbackButton = HandleOf(feedbackIn);

        Element& frame = root.CreateChild("PlayerList");
        RectTransform& lr = frame.Rect();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        // The same sums as for the standings viewport, here between kListTop and kListBottom.
        // While the animator holds the frame 60 units low, its bottom edge reaches 50 units into
        // the winner's band, because the gap between them is only 10; the lift clears it.
        lr.sizeDelta = {-2 * Theme::kSideMargin, -(kListTop + kListBottom)};
        lr.anchoredPosition = {0, (kListBottom - kListTop) * 0.5f};
        // The animator moves the frame while LerpList moves the rows inside it, so the lift and
        // the reordering don't overwrite each other's positions.
        frame.AddComponent<Animator>(MakeListUpController());
        screen.playerList = frame.GetHandle();

        // The rows hang from the top; the last row's top may come down to one row above the
        // frame's bottom, so a squeezed list still ends inside the frame.
        Element& rows = frame.CreateChild("Rows");
        RectTransform& rr = rows.Rect();
        rr.anchorMin = {0, 0};
        rr.anchorMax = {1, 1};
        rr.pivot = {0.5f, 1};
        // The pivot at the top keeps the upper edge in place, and the height is one row less than
        // the frame's. In a frame 1000 high, the last row's top can come down to 888, and the row
        // ends at 1000.
        rr.sizeDelta = {0, -kRowHeight};
        rr.anchoredPosition = {0, 0};
        LerpList& lerp = rows.AddComponent<LerpList>();
        lerp.spacing = kRowSpacing;
        lerp.speed = kListSpeed;
        lerp.curve = Curve{{0, 1}, {1, 0.25f}};
        screen.lerpList = lerp.GetHandle<LerpList>();

        Element& reveal = root.CreateChild("WinnerReveal");
        PlaceBand(reveal, kRevealBottom, kRevealHeight);
        // Scale and opacity start at the values of the animator's "Hidden" state, so the line
        // cannot show for a moment before the animator first applies it.
        reveal.Rect().localScale = {0, 0};
        reveal.AddComponent<CanvasGroup>().alpha = 0;
        Element& winner =
            AddShadowedText(reveal, "WinnerText", "WinnerRevealShared", Theme::kHeadingSize, look);
        Stretch(winner);
        winner.GetComponent<TextSetter>()->replaceTags = true;
        // The key given above is only the starting text; the screen gets this handle so that it
        // can set the line to suit the result.
        screen.winnerText = winner.GetComponent<TextSetter>()->GetHandle<TextSetter>();
        screen.winnerRevealAnimator =
            reveal.AddComponent<Animator>(MakeWinnerRevealController()).GetHandle<Animator>();

        Element& prompt = AddShadowedText(root, "ContinuePrompt", ScoreScreen::kNextRoundKey,
                                          Theme::kBodySize, look);
        PlaceBand(prompt, kPromptBottom, kPromptHeight);
        TweenTransition& promptIn = TransitionPresets::AddRise(prompt);
        promptIn.disableWhileOut = true;
        screen.continuePrompt = HandleOf(promptIn);

        // Anchored at the bottom, unlike the burst on the end screen, so the height is positive:
        // the middle of the winner's band, 100 units above kRevealBottom.
        screen.gameOverParticles =
            AddConfetti(root, {0.5f, 0}, kRevealBottom + kRevealHeight * 0.5f)
                .GetHandle<ParticleBurst>();

        Element& edit = root.CreateChild("EditPlayersButton");
        RectTransform& er = edit.Rect();
        er.anchorMin = er.anchorMax = {0.5f, 0};
        er.pivot = {0.5f, 0};
        er.sizeDelta = {kEditButtonWidth, kEditButtonHeight};
        // Half the height left over goes below the button, which centres it in the winner's band.
        er.anchoredPosition = {0, kRevealBottom + (kRevealHeight - kEditButtonHeight) * 0.5f};
        MakeTextButton(edit, ScoreScreen::kEditPlayersKey, look);
        edit.GetComponent<Button>()->onClick.AddListener(screen,
                                                         [&screen] { screen.EditPlayers(); });
        TweenTransition& editIn = TransitionPresets::AddRise(edit);
        editIn.disableWhileOut = true;
        screen.editPlayersButton = HandleOf(editIn);
        if (ScreenObjects* objects = ScreenObjects::Instance())
            screen.editPlayersScreen = objects->registrationScreen;

        // Only the header belongs to the common list. The pill, feedback button, prompt and edit
        // button each have their own handle, so the screen can bring them in, or leave them out,
        // one by one.
        screen.transitions = {HandleOf(headerIn)};
    });
}

// Registers the score screen as the round's end. The end screen gets no entry of its own and is
// reached only through the score screen's template. Both must receive the same two records: with
// separate ones, what the score screen stores about winners and standings would not reach the end
// screen.
void AssembleScoreScreens(ScreenObjects& objects) {
    auto record = std::make_shared<ScoreScreen::WinnerRecord>();
    auto standings = std::make_shared<FinalStandings>();
    objects.roundEndScreen =
        MakeScoreTemplate(MakeGameOverTemplate(record, standings), record, standings);
}

}  // namespace tells
