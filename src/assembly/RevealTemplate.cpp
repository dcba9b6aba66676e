#include "assembly/RevealTemplate.h"

#include <string>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "assembly/VoteBreakdownTemplate.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Curve.h"
#include "screens/OutPlayerReveal.h"
#include "screens/OutRevealSoundTrigger.h"
#include "screens/RevealScreen.h"
#include "screens/VoteResultText.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen, from the top down: the header (centred
// while it is alone), the vote result card, the announcement, the name window, the points text;
// the prompt sits above the continue button.
constexpr float kTop = 120;
constexpr float kHeaderTitleHeight = 200;
constexpr float kHeaderHintHeight = 180;
constexpr float kResultCardTop = 130;
constexpr float kResultCardHeight = 240;
constexpr float kIntroTop = 400;
constexpr float kIntroHeight = 120;
constexpr float kWindowTop = 540;
constexpr float kWindowHeight = 280;
constexpr float kBannerTop = 850;
constexpr float kBannerHeight = 150;
constexpr float kBannerWidth = 720;
constexpr float kScoreTop = 1020;
constexpr float kScoreHeight = 220;
constexpr float kPointsTop = kScoreTop + kScoreHeight + 10;
constexpr float kPointsHeight = 160;
constexpr float kPromptBottom = Theme::kAboveContinueButton + 24;
constexpr float kPromptHeight = 120;
constexpr float kCardInset = 48;

constexpr float kBumpTime = 0.35f;

/// A shadowed text that fills its tags in and rises in from below, hidden while it is out.
TweenTransition& AddRisingText(Element& parent, const char* name, const std::string& key,
                               float size, const SharedLook& look) {
    Element& e = AddShadowedText(parent, name, key, size, look);
    e.GetComponent<TextSetter>()->replaceTags = true;
    TweenTransition& move = TransitionPresets::AddRise(e);
    move.disableWhileOut = true;
    return move;
}

/// One name of the strip: the width of the window, the name in the dark accent, large.
TemplateRef MakePlayerNameTemplate() {
    return Template::Make("PlayerName", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        RectTransform& r = root.Rect();
        r.anchorMin = {0.5f, 0};
        r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = {Theme::kReference.x - 2 * Theme::kSideMargin, 0};
        Element& name = root.CreateChild("Name");
        Stretch(name);
        name.Rect().sizeDelta = {-2 * kCardInset, -kCardInset};
        TextLabel& label = AddStretchedLabel(name, "Text", Theme::kTitleSize, look);
        look.DarkText(label);
        TextGroup& group = name.AddComponent<TextGroup>();
        group.autoSize = true;
        group.fontSize = Theme::kTitleSize * 1.25f;
        group.minFontSize = Theme::kTitleSize * Theme::kAutoSizeFloor;
    });
}

/// The white window in which the names race past; it rises in with the announcement and its
/// animation starts the scroll on the screen's trigger "Flip".
TweenTransition& BuildNameWindow(Element& window, RevealScreen& screen, const SharedLook& look) {
    PlaceAtTop(window, kWindowTop, kWindowHeight);
    Image& card = window.AddComponent<Image>();
    look.Card(card);
    card.cornerRadius = Theme::kCardRadius;
    card.raycastTarget = false;
    window.AddComponent<Mask>();

    // Until the names start, a question mark.
    Element& mark = window.CreateChild("WindowMark");
    Stretch(mark);
    TextLabel& markLabel = mark.AddComponent<TextLabel>();
    markLabel.text = "?";
    markLabel.fontSize = Theme::kTitleSize * 1.5f;
    markLabel.raycastTarget = false;
    look.DarkText(markLabel);

    // The strip is one name wide; the names stand side by side to its right and it scrolls
    // left until the out player's name is in the window.
    Element& stripElement = window.CreateChild("NameStrip");
    RectTransform& sr = stripElement.Rect();
    sr.anchorMin = {0.5f, 0};
    sr.anchorMax = {0.5f, 1};
    sr.pivot = {0.5f, 0.5f};
    sr.sizeDelta = {Theme::kReference.x - 2 * Theme::kSideMargin, 0};
    TweenTransition& stripMove = stripElement.AddComponent<TweenTransition>();
    stripMove.isIn = true;  // it stays in the window; the window itself goes in and out
    stripMove.outTime = Motion::kOutTime;
    OutPlayerReveal& strip = stripElement.AddComponent<OutPlayerReveal>();
    strip.playerNameObject = MakePlayerNameTemplate();
    strip.minNameCount = Motion::Reveal::kMinNameCount;
    strip.time = Motion::Reveal::kScrollTime;
    // Fast at first, then a long slow crawl onto the last names.
    strip.curve = Ease::FromCurve(std::make_shared<const Curve>(
        Curve{{0, 0, Curve::Interpolation::Linear}, {0.35f, 0.72f}, {0.75f, 0.97f}, {1, 1}}));

    Animator& animator =
        window.AddComponent<Animator>(MakeNameRevealController(Motion::Reveal::kScrollTime));
    screen.flipAnimator = animator.GetHandle<Animator>();
    const Handle<OutPlayerReveal> stripHandle = strip.GetHandle<OutPlayerReveal>();
    const Handle<Element> markHandle = mark.GetHandle();
    animator.BindEvent("StartReveal", [stripHandle, markHandle] {
        if (Element* m = markHandle.Get()) m->SetActive(false);
        if (OutPlayerReveal* s = stripHandle.Get()) s->StartReveal();
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundNames::kWhoosh);
    });

    TweenTransition& move = TransitionPresets::AddRise(window, Motion::kRiseDistance + kWindowTop);
    move.disableWhileOut = true;
    move.inSound = std::string(SoundNames::kCardFlip);
    return move;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeNameRevealController(float scrollTime) {
    auto reveal = std::make_shared<AnimatorController>("NameReveal");
    reveal->AddTrigger(RevealScreen::kFlipTrigger);
    const float length = scrollTime + kBumpTime;
    reveal->AddState("Waiting", 0);
    reveal->AddState("Reveal", length)
        .ScaleTrack(
            Curve{{0, 1}, {scrollTime, 1}, {scrollTime + kBumpTime * 0.4f, 1.12f}, {length, 1}})
        .Event(0, "StartReveal");
    reveal->AddState(RevealScreen::kShownState, 0);
    reveal->AddTransition("Waiting", "Reveal").When(RevealScreen::kFlipTrigger);
    reveal->AddTransition("Reveal", RevealScreen::kShownState).AtExitTime(1);
    return reveal;
}

TemplateRef MakeRevealTemplate(TemplateRef next) {
    return Template::Make("RevealScreen", [next](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        RevealScreen& screen = root.AddComponent<RevealScreen>();
        screen.showContinueButton = true;
        if (next) {
            screen.nextScreen = next;
        } else if (ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.nextScreen = objects->guessScreen;
        }
        namespace timing = Motion::Reveal;
        screen.firstRevealDelay = timing::kVoteResultDelay;
        screen.firstRevealCascade = Motion::kCascadeStep;
        screen.secondRevealDelay = timing::kAnnouncementDelay;
        screen.secondRevealCascade = timing::kWindowCascade;
        screen.flipStartDelay = timing::kNamesDelay;
        // The "flip" starts the names and the drumroll; the result, the points text and the
        // button wait for them to stop on the out player.
        screen.resultSoundDelay = timing::kScrollTime;
        screen.postRevealDelay = timing::kScrollTime + timing::kPointsDelay;
        screen.continueButtonDelay = timing::kButtonDelay;
        screen.skippedPostRevealDelay = timing::kSkippedPointsDelay;
        screen.skippedContinueButtonDelay = timing::kSkippedButtonDelay;
        screen.drumrollSound = std::string(SoundNames::kDrumroll);
        screen.firstContinueKey = "VoteResultsProgress";
        screen.secondContinueKey = "RevealSeeVotes";
        OutRevealSoundTrigger& sound = root.AddComponent<OutRevealSoundTrigger>();
        sound.rightSound = std::string(SoundNames::kRevealRight);
        sound.wrongSound = std::string(SoundNames::kRevealWrong);

        // The header, alone on the screen until the first continue.
        Element& header = root.CreateChild("VoteRevealHeader");
        header.Rect().anchorMin = {0, 0.5f};
        header.Rect().anchorMax = {1, 0.5f};
        header.Rect().sizeDelta = {0, kHeaderTitleHeight + kHeaderHintHeight};
        header.Rect().anchoredPosition = {0, kTop};
        Element& title =
            AddShadowedText(header, "HeaderTitle", "VoteRevealTitle", Theme::kTitleSize, look);
        PlaceAtTop(title, 0, kHeaderTitleHeight);
        Element& hint =
            AddShadowedText(header, "HeaderHint", "VoteRevealHint", Theme::kBodySize, look);
        PlaceAtTop(hint, kHeaderTitleHeight, kHeaderHintHeight);
        TweenTransition& headerMove = TransitionPresets::AddSlide(
            header, TweenTransition::SlideType::Right, TweenTransition::SlideType::Left);
        headerMove.disableWhileOut = true;
        screen.preReveal = {HandleOf(headerMove)};

        // The outcome's colour veils the whole screen behind the results.
        for (const bool caught : {true, false}) {
            Element& veil = root.CreateChild(caught ? "CaughtVeil" : "EscapedVeil");
            Stretch(veil);
            // Strongest at the bottom, where the outcome's words are, fading out towards the top.
            Image& image = veil.AddComponent<Image>();
            image.color = caught ? Theme::kGoodOutcome : Theme::kBadOutcome;
            image.gradient = Image::Gradient::Vertical;
            image.gradientColor = WithAlpha(image.color, 0);
            image.raycastTarget = false;
            AnimTransition& fade = TransitionPresets::AddFade(
                veil, Theme::kOutcomeVeil, Motion::Reveal::kTintTime, Motion::kOutTime);
            (caught ? screen.caughtReveal : screen.escapedReveal).push_back(HandleOf(fade));
        }

        // Everything of the reveal stands on a stage that is in from the start and slides out
        // with the screen, so the results leave together. While the reveal runs, a tap on it
        // skips to the result.
        Element& stage = root.CreateChild("Stage");
        Stretch(stage);
        Image& stageCatch = stage.AddComponent<Image>();
        stageCatch.color = {1, 1, 1, 0};
        Button& skip = stage.AddComponent<Button>();
        skip.pressedScale = 1;  // the whole stage must not shrink under the finger
        skip.pressedTint = {1, 1, 1, 1};
        skip.onClick.AddListener(screen, [&screen] { screen.SkipToResult(); });
        screen.skipButton = skip.GetHandle<Button>();
        TweenTransition& stageMove = stage.AddComponent<TweenTransition>();
        stageMove.isIn = true;
        stageMove.slideOut = TweenTransition::SlideType::Left;
        stageMove.slidePadding = Motion::kSlidePadding;
        stageMove.outTime = Motion::kOutTime;
        stageMove.easeOut = true;
        screen.transitions = {HandleOf(stageMove)};

        Element& resultCard = stage.CreateChild("VoteResultCard");
        PlaceAtTop(resultCard, kResultCardTop, kResultCardHeight);
        Image& resultImage = resultCard.AddComponent<Image>();
        look.Card(resultImage);
        resultImage.cornerRadius = Theme::kCardRadius;
        resultImage.raycastTarget = false;
        TextLabel& resultLabel =
            AddStretchedLabel(resultCard, "VoteResult", Theme::kHeadingSize, look);
        look.DarkText(resultLabel);
        resultLabel.GetElement().Rect().sizeDelta = {-2 * kCardInset, -2 * kCardInset};
        TextSetter& result = resultLabel.GetElement().AddComponent<TextSetter>();
        result.stringKey = "VoteResultMostVoted";
        result.replaceTags = true;
        TweenTransition& resultMove =
            TransitionPresets::AddRise(resultCard, Motion::kRiseDistance + kResultCardTop);
        resultMove.disableWhileOut = true;
        resultMove.inSound = std::string(SoundNames::kVoteCast);
        screen.firstReveal = {HandleOf(resultMove)};

        TweenTransition& intro =
            AddRisingText(stage, "OutPlayerIntro", "OutRevealIntro", Theme::kHeadingSize, look);
        PlaceAtTop(intro.GetElement(), kIntroTop, kIntroHeight);
        Element& window = stage.CreateChild("NameWindow");
        TweenTransition& windowMove = BuildNameWindow(window, screen, look);
        screen.secondReveal = {HandleOf(intro), HandleOf(windowMove)};

        // The outcome in a word, on a pill of its colour, popping in with the result.
        for (const bool caught : {true, false}) {
            Element& banner = stage.CreateChild(caught ? "CaughtBanner" : "EscapedBanner");
            RectTransform& br = banner.Rect();
            br.anchorMin = br.anchorMax = {0.5f, 1};
            br.pivot = {0.5f, 1};
            br.sizeDelta = {kBannerWidth, kBannerHeight};
            br.anchoredPosition = {0, -kBannerTop};
            Image& pill = banner.AddComponent<Image>();
            pill.color = caught ? Theme::kGoodOutcome : Theme::kBadOutcome;
            pill.cornerRadius = kBannerHeight * 0.5f;
            pill.raycastTarget = false;
            TextLabel& word = AddStretchedLabel(banner, "Text", Theme::kTitleSize, look);
            word.GetElement().Rect().sizeDelta = {-2 * kCardInset, -24};
            word.GetElement().AddComponent<TextSetter>().stringKey =
                caught ? "RevealCaught" : "RevealEscaped";
            TweenTransition& pop = TransitionPresets::AddRise(banner, kBannerTop * 0.5f);
            pop.disableWhileOut = true;
            pop.overshoot = Motion::kInSettle * 0.6f;  // a livelier bounce than most
            (caught ? screen.caughtReveal : screen.escapedReveal).push_back(HandleOf(pop));
        }

        // A white flash over everything at the result.
        Element& flash = root.CreateChild("ResultFlash");
        Stretch(flash);
        Image& flashImage = flash.AddComponent<Image>();
        flashImage.color = Theme::kFlash;
        flashImage.raycastTarget = false;
        AnimTransition& burst =
            TransitionPresets::AddFlash(flash, Theme::kFlashPeak, Motion::Reveal::kFlashTime);
        screen.caughtReveal.push_back(HandleOf(burst));
        screen.escapedReveal.push_back(HandleOf(burst));

        TweenTransition& score =
            AddRisingText(stage, "ScoreInfo", "ScoreInfoCaught", Theme::kBodySize, look);
        PlaceAtTop(score.GetElement(), kScoreTop, kScoreHeight);
        TweenTransition& points =
            AddRisingText(stage, "VotePoints", "RevealVotePoints", Theme::kBodySize, look);
        PlaceAtTop(points.GetElement(), kPointsTop, kPointsHeight);
        points.inDelay = Motion::kCascadeStep;
        screen.postReveal = {HandleOf(score), HandleOf(points)};

        // The tie and escape wording, chosen when the screen has opened, and what each player
        // got from the vote.
        VoteResultText& texts = root.AddComponent<VoteResultText>();
        texts.voteResultSetter = result.GetHandle<TextSetter>();
        texts.tieKey = "VoteResultTie";
        texts.scoreInfoSetter =
            score.GetElement().GetComponent<TextSetter>()->GetHandle<TextSetter>();
        texts.scoreInfoEvadeKey = "ScoreInfoEscaped";
        texts.scoreInfoNoVotesKey = "ScoreInfoEscapedNoVotes";
        texts.pointsSetter =
            points.GetElement().GetComponent<TextSetter>()->GetHandle<TextSetter>();
        texts.pointsKey = "RevealVotePoints";

        TweenTransition& prompt =
            AddRisingText(root, "ContinuePrompt", "VoteResultsProgress", Theme::kBodySize, look);
        RectTransform& pr = prompt.GetElement().Rect();
        pr.anchorMin = {0, 0};
        pr.anchorMax = {1, 0};
        pr.pivot = {0.5f, 0};
        pr.sizeDelta = {-2 * Theme::kSideMargin, kPromptHeight};
        pr.anchoredPosition = {0, kPromptBottom};
        prompt.inDelay = Motion::kContinueButtonDelay;
        screen.continuePrompt = HandleOf(prompt);
    });
}

void AssembleRevealScreen(ScreenObjects& objects) {
    // After the reveal, everyone sees who voted for whom; then the guess.
    objects.revealScreen = MakeRevealTemplate(MakeVoteBreakdownTemplate());
}

}  // namespace tells
