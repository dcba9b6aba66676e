#include "assembly/GuessTemplate.h"

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/GridLayout.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Curve.h"
#include "screens/GuessButton.h"
#include "screens/GuessResultText.h"
#include "screens/GuessRevealScreen.h"
#include "screens/GuessRevealSoundTrigger.h"
#include "screens/GuessRevealWordSetter.h"
#include "screens/GuessScreen.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/TapButtonSounds.h"
#include "toolkit/transitions/TweenTransition.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tells {
namespace {

// Canvas units on the 1080 x 1920 reference screen.
constexpr float kCardInset = 40;
constexpr float kBottomRoom = Theme::kAboveContinueButton + 40;

// The guess screen, from the top: the title, the instruction, the list of words.
constexpr float kTitleHeight = 250;
constexpr float kInstructionHeight = 130;
constexpr float kWordRowHeight = 160;
constexpr float kWordRowGap = 28;
constexpr float kCheckSize = 88;
/// Room the continue button's arrow keeps on its right, beside the label.
constexpr float kArrowRoom = 140;

// The reveal, from the top.
constexpr float kVoteTop = 130;
constexpr float kVoteHeight = 130;
constexpr float kGuessLineHeight = 110;
constexpr float kGuessCardHeight = 170;
constexpr float kGuessCardWidth = Theme::kRowWidth * 0.8f;
constexpr float kAnswerTitleHeight = 110;
constexpr float kAnswerCardHeight = 420;
constexpr float kResultHeight = 200;
/// Under the result, in a Confused round: both words of the round.
constexpr float kConfusedWordsHeight = 190;
constexpr float kBlock = 36;

// The reveal's timing. The guess card holds the room's eyes before the answer comes in.
constexpr float kStageDelay = 0.3f;
constexpr float kGuessHold = 1.2f;
constexpr float kGuessNextStage = 1.0f;
// The answer card's turns, edge-on at these moments after it has come in; the last one lands
// on the secret word. They slow down like a wheel running out.
constexpr float kFirstTurn = 0.75f;
constexpr float kTurnGaps[] = {0.14f, 0.14f, 0.15f, 0.17f, 0.2f, 0.24f, 0.3f, 0.38f};
constexpr float kPopScale = 1.12f;
constexpr float kPopTime = 0.25f;
constexpr float kResultAfterLanding = 0.1f;
constexpr float kNextStageAfterLanding = 0.6f;
constexpr float kContinueAfterLanding = 1.1f;

constexpr const char* kNextStageEvent = "NextStage";

/// Anchors `e` at the top middle of its parent, `top` down from the edge, `width` wide and
/// `height` high.
void PlaceCentredAtTop(Element& e, float top, float height, float width = Theme::kRowWidth) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0.5f, 1};
    r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {width, height};
    r.anchoredPosition = {0, -top};
}

/// A label over `parent` inset from its edges, in the dark accent or in white.
TextLabel& AddInsetLabel(Element& parent, const char* name, float size, bool dark, float rightRoom,
                         const SharedLook& look) {
    TextLabel& label = AddStretchedLabel(parent, name, size, look);
    if (dark) look.DarkText(label);
    RectTransform& r = label.GetElement().Rect();
    r.sizeDelta = {-(2 * kCardInset + rightRoom), -24};
    r.anchoredPosition = {-rightRoom * 0.5f, 0};
    return label;
}

/// A line of white text on a dark shadow that comes in from above and hides while it is out.
TweenTransition& AddTopLine(Element& parent, const char* name, const std::string& key, float size,
                            float top, float height, float inDelay, const SharedLook& look) {
    Element& line = AddShadowedText(parent, name, key, size, look);
    line.GetComponent<TextSetter>()->replaceTags = true;
    PlaceCentredAtTop(line, top, height);
    TweenTransition& move = TransitionPresets::AddRise(line, -Motion::kRiseDistance, inDelay);
    move.disableWhileOut = true;
    return move;
}

/// The moments the answer card is edge-on; the last is the landing.
std::vector<float> TurnTimes() {
    std::vector<float> times{kFirstTurn};
    for (float gap : kTurnGaps) times.push_back(times.back() + gap);
    return times;
}

/// Gives the guess screen's own continue button a label that names the chosen word, with the
/// arrow moved to its right end.
void LabelContinueButton(GuessScreen& screen, const SharedLook& look) {
    screen.AddContinueButton();
    Element* button = screen.ContinueButtonObject();
    if (!button) return;
    if (Element* arrow = TransformExtension::FindDeepChild(*button, "Arrow")) {
        RectTransform& r = arrow->Rect();
        r.anchorMin = r.anchorMax = {1, 0.5f};
        r.pivot = {1, 0.5f};
        r.anchoredPosition = {-kCardInset, 0};
    }
    TextLabel& label = AddInsetLabel(*button, "Label", Theme::kHeadingSize, true, kArrowRoom, look);
    TextSetter& text = label.GetElement().AddComponent<TextSetter>();
    text.stringKey = "GuessContinue";
    text.replaceTags = true;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeGuessTimelineController() {
    auto timeline = std::make_shared<AnimatorController>("GuessTimeline");
    timeline->AddState("Hold", kGuessHold).Event(kGuessNextStage, kNextStageEvent);
    timeline->AddState("Done", 0);
    timeline->AddTransition("Hold", "Done").AtExitTime(1);
    return timeline;
}

std::shared_ptr<const AnimatorController> MakeAnswerSpinController() {
    const std::vector<float> turns = TurnTimes();
    const float landing = turns.back();

    // Each turn squeezes the card to its edge and opens it again, within half of the shorter
    // gap beside it, so that two turns never overlap.
    std::vector<Curve::Key> width{{0, 1}};
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const float before = i == 0 ? kFirstTurn * 0.5f : turns[i] - turns[i - 1];
        const float after = i + 1 < turns.size() ? turns[i + 1] - turns[i] : before;
        const float half = 0.4f * std::min(before, after);
        width.push_back({turns[i] - half, 1});
        width.push_back({turns[i], 0});
        width.push_back({turns[i] + half, 1});
    }
    // Landed: a pop.
    width.push_back({landing + kPopTime, kPopScale});
    width.push_back({landing + 2 * kPopTime, 1});
    const Curve height{
        {0, 1}, {landing, 1}, {landing + kPopTime, kPopScale}, {landing + 2 * kPopTime, 1}};

    auto spin = std::make_shared<AnimatorController>("AnswerSpin");
    AnimationState& state = spin->AddState("Spin", landing + kContinueAfterLanding + 0.1f);
    state.ScaleTrack(Curve(width), height);
    for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
        state.Event(turns[i], "FlipSound").Event(turns[i], i % 2 == 0 ? "Flip1" : "Flip2");
    }
    state.Event(landing, "FlipSound")
        .Event(landing, "FlipFinal")
        .Event(landing + kResultAfterLanding, "Result")
        .Event(landing + kNextStageAfterLanding, kNextStageEvent)
        .Event(landing + kContinueAfterLanding, "ShowContinue");
    spin->AddState("Done", 0);
    spin->AddTransition("Spin", "Done").AtExitTime(1);
    return spin;
}

TemplateRef MakeGuessButtonTemplate() {
    return Template::Make("GuessButton", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        root.Rect().sizeDelta = {Theme::kRowWidth, kWordRowHeight};
        GuessButton& button = root.AddComponent<GuessButton>();

        Element& card = AddTapCard(root, button, [&button] { button.Select(); });

        Element& unselected = AddCardFace(card, "Unselected", false, look);
        AddInsetLabel(unselected, "Word", Theme::kHeadingSize, true, 0, look);
        // Chosen, the card takes the accent and a mark like a ticked radio button: it says
        // "my pick", not "right", which only the reveal may tell.
        Element& selected = AddCardFace(card, "Selected", true, look);
        AddInsetLabel(selected, "Word", Theme::kHeadingSize, true, 2 * kCheckSize, look);
        Element& check = selected.CreateChild("Check");
        RectTransform& cr = check.Rect();
        cr.anchorMin = cr.anchorMax = {1, 0.5f};
        cr.pivot = {1, 0.5f};
        cr.sizeDelta = {kCheckSize, kCheckSize};
        cr.anchoredPosition = {-kCardInset, 0};
        AddChoiceMark(check, look);
        button.selected = selected.GetHandle();
        button.unselected = unselected.GetHandle();

        TweenTransition& move = TransitionPresets::AddSlide(card, TweenTransition::SlideType::Right,
                                                            TweenTransition::SlideType::Left);
        move.inSound = std::string(SoundNames::kListPop);
    });
}

TemplateRef MakeGuessTemplate(TemplateRef reveal) {
    TemplateRef button = MakeGuessButtonTemplate();
    return Template::Make("GuessScreen", [button, reveal](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        GuessScreen& screen = root.AddComponent<GuessScreen>();
        screen.showContinueButton = true;
        screen.nextScreen = reveal;
        screen.guessButton = button;
        screen.cascadeIntervalIn = Motion::kCascadeStep;
        screen.cascadeIntervalOut = Motion::kCascadeStep;

        Element& title = AddShadowedText(root, "Title", "GuessTitle", Theme::kTitleSize, look);
        title.GetComponent<TextSetter>()->replaceTags = true;
        PlaceCentredAtTop(title, Theme::kScreenTop, kTitleHeight);
        TweenTransition& titleIn = TransitionPresets::AddRise(title, -Motion::kRiseDistance);

        Element& instruction =
            AddShadowedText(root, "Instruction", "GuessInstruction", Theme::kBodySize, look);
        instruction.GetComponent<TextSetter>()->replaceTags = true;
        PlaceCentredAtTop(instruction, Theme::kScreenTop + kTitleHeight, kInstructionHeight);
        TweenTransition& instructionIn =
            TransitionPresets::AddRise(instruction, -Motion::kRiseDistance, Motion::kCascadeStep);

        const float listTop = Theme::kScreenTop + kTitleHeight + kInstructionHeight + 24;
        Element& list = AddGrid(root, "GuessList", listTop, kBottomRoom,
                                {Theme::kRowWidth, kWordRowHeight}, {0, kWordRowGap}, 1);
        list.GetComponent<GridLayout>()->verticalAlignment = VerticalAlignment::Middle;
        screen.guessList = list.GetHandle();

        screen.transitions = {HandleOf(titleIn), HandleOf(instructionIn)};
        LabelContinueButton(screen, look);
    });
}

TemplateRef MakeGuessRevealTemplate() {
    return Template::Make("GuessRevealScreen", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        GuessRevealScreen& screen = root.AddComponent<GuessRevealScreen>();
        screen.showContinueButton = true;
        if (ScreenObjects* objects = ScreenObjects::Instance())
            screen.nextScreen = objects->roundEndScreen;
        screen.transitionStageDelay = kStageDelay;
        screen.voteResultKey = "GuessRevealVoteTie";
        const Handle<GuessRevealScreen> screenHandle = screen.GetHandle<GuessRevealScreen>();
        auto nextStage = [screenHandle] {
            if (GuessRevealScreen* s = screenHandle.Get()) s->NextTransitionStage(true);
        };

        // The result's colour veils the screen behind everything when the answer card lands: the
        // colour of a good outcome for a right guess, with a flash, the other one for a wrong.
        for (const bool right : {true, false}) {
            Element& veil = root.CreateChild(right ? "RightVeil" : "WrongVeil");
            Stretch(veil);
            Image& image = veil.AddComponent<Image>();
            image.color = right ? Theme::kGoodOutcome : Theme::kBadOutcome;
            image.gradient = Image::Gradient::Vertical;
            image.gradientColor = {image.color.r, image.color.g, image.color.b, 0};
            image.raycastTarget = false;
            AnimTransition& fade = TransitionPresets::AddFade(
                veil, Theme::kOutcomeVeil, Motion::Reveal::kTintTime, Motion::kOutTime);
            (right ? screen.rightReveal : screen.wrongReveal).push_back(HandleOf(fade));
        }

        // Stage 0: how the vote went and what the out player guessed.
        float top = kVoteTop;
        TweenTransition& voteIn = AddTopLine(root, "VoteResult", "GuessRevealVoteResult",
                                             Theme::kBodySize, top, kVoteHeight, 0, look);
        screen.voteResultSetter =
            voteIn.GetElement().GetComponent<TextSetter>()->GetHandle<TextSetter>();
        top += kVoteHeight + kBlock;
        TweenTransition& guessedIn =
            AddTopLine(root, "GuessLine", "GuessRevealGuessed", Theme::kHeadingSize, top,
                       kGuessLineHeight, Motion::kCascadeStep, look);
        top += kGuessLineHeight + 12;

        Element& guessCard = root.CreateChild("GuessCard");
        PlaceCentredAtTop(guessCard, top, kGuessCardHeight, kGuessCardWidth);
        Image& guessImage = guessCard.AddComponent<Image>();
        look.Card(guessImage);
        guessImage.cornerRadius = Theme::kCardRadius;
        guessImage.raycastTarget = false;
        TextLabel& guessWord = AddInsetLabel(guessCard, "Word", Theme::kHeadingSize, true, 0, look);
        TextSetter& guessText = guessWord.GetElement().AddComponent<TextSetter>();
        guessText.SetKey("$GUESS$", true);
        guessText.replaceTags = true;
        TweenTransition& guessCardIn =
            TransitionPresets::AddSlide(guessCard, TweenTransition::SlideType::Right,
                                        TweenTransition::SlideType::Left, 2 * Motion::kCascadeStep);
        guessCardIn.disableWhileOut = true;
        // After the card's own transition: the timeline starts when the card first shows.
        Animator& timeline = guessCard.AddComponent<Animator>(MakeGuessTimelineController());
        timeline.BindEvent(kNextStageEvent, nextStage);
        top += kGuessCardHeight + 2 * kBlock;

        // Stage 1: the answer card, turning through the round's words.
        TweenTransition& answerTitleIn =
            AddTopLine(root, "AnswerTitle", "GuessRevealAnswer", Theme::kHeadingSize, top,
                       kAnswerTitleHeight, 0, look);
        top += kAnswerTitleHeight + 12;

        Element& answerCard = root.CreateChild("AnswerCard");
        PlaceCentredAtTop(answerCard, top, kAnswerCardHeight);
        TweenTransition& answerIn = TransitionPresets::AddRise(
            answerCard, Motion::kRiseDistance + top, Motion::kCascadeStep);
        answerIn.disableWhileOut = true;
        // After the transition, so that the words are read when the card first shows.
        GuessRevealWordSetter& words = answerCard.AddComponent<GuessRevealWordSetter>();
        GuessRevealSoundTrigger& sound = answerCard.AddComponent<GuessRevealSoundTrigger>();
        sound.rightSound = std::string(SoundNames::kRevealRight);
        sound.wrongSound = std::string(SoundNames::kRevealWrong);

        Element& body = answerCard.CreateChild("CardBody");
        Stretch(body);
        Image& bodyImage = body.AddComponent<Image>();
        look.Card(bodyImage);
        bodyImage.cornerRadius = Theme::kCardRadius;
        bodyImage.raycastTarget = false;
        TextLabel& word1 = AddInsetLabel(body, "Word1", Theme::kTitleSize, true, 0, look);
        TextLabel& word2 = AddInsetLabel(body, "Word2", Theme::kTitleSize, true, 0, look);
        word1.GetElement().SetActive(false);  // the card starts on face 2
        words.word1 = word1.GetHandle<TextLabel>();
        words.word2 = word2.GetHandle<TextLabel>();

        const Handle<GuessRevealWordSetter> wordsHandle = words.GetHandle<GuessRevealWordSetter>();
        const Handle<Element> face1 = word1.GetElement().GetHandle();
        const Handle<Element> face2 = word2.GetElement().GetHandle();
        // Turns the card to `side` (0: face 1) with `final` deciding the word.
        auto turnTo = [wordsHandle, face1, face2](std::int32_t side, bool final) {
            if (GuessRevealWordSetter* w = wordsHandle.Get()) w->SetName(side, final);
            if (Element* f = face1.Get()) f->SetActive(side == 0);
            if (Element* f = face2.Get()) f->SetActive(side != 0);
        };
        Animator& spin = body.AddComponent<Animator>(MakeAnswerSpinController());
        spin.BindEvent("Flip1", [turnTo] { turnTo(0, false); });
        spin.BindEvent("Flip2", [turnTo] { turnTo(1, false); });
        spin.BindEvent("FlipFinal", [turnTo, face1] {
            // Land on the face that is not showing, so the landing is a turn like the others.
            const Element* f = face1.Get();
            turnTo(f && f->ActiveSelf() ? 1 : 0, true);
        });
        spin.BindEvent("FlipSound", [] {
            if (SoundManager* manager = SoundManager::Instance())
                manager->PlaySound(SoundNames::kCardFlip);
        });
        const Handle<GuessRevealSoundTrigger> soundHandle =
            sound.GetHandle<GuessRevealSoundTrigger>();
        spin.BindEvent("Result", [soundHandle, screenHandle] {
            if (GuessRevealSoundTrigger* s = soundHandle.Get()) s->Trigger();
            if (GuessRevealScreen* s = screenHandle.Get()) s->ShowOutcome();
        });
        spin.BindEvent(kNextStageEvent, nextStage);
        spin.BindEvent("ShowContinue", [screenHandle] {
            if (GuessRevealScreen* s = screenHandle.Get()) s->ShowContinueButton();
        });
        top += kAnswerCardHeight + 2 * kBlock;

        // Stage 2: what the guess earned.
        Element& result =
            AddShadowedText(root, "ResultText", "GuessResultBonus", Theme::kBodySize, look);
        result.GetComponent<TextSetter>()->replaceTags = true;
        // Before the transition hides the line: it must hear the screen open.
        GuessResultText& resultText = result.AddComponent<GuessResultText>();
        resultText.spoilerKey = "GuessResultSpoiler";
        resultText.bonusKey = "GuessResultBonus";
        resultText.failKey = "GuessResultFail";
        PlaceCentredAtTop(result, top, kResultHeight);
        TweenTransition& resultIn = TransitionPresets::AddRise(result);
        resultIn.disableWhileOut = true;
        top += kResultHeight;

        // A Confused round ends with the truth about the words: most had one, one had another.
        Element& confused = AddShadowedText(root, "ConfusedWords", "GuessRevealConfusedWords",
                                            Theme::kBodySize, look);
        confused.GetComponent<TextSetter>()->replaceTags = true;
        PlaceCentredAtTop(confused, top, kConfusedWordsHeight);
        TweenTransition& confusedIn =
            TransitionPresets::AddRise(confused, Motion::kRiseDistance, Motion::kCascadeStep);
        confusedIn.disableWhileOut = true;
        screen.confusedWordsLine = HandleOf(confusedIn);

        screen.transitionStages = {
            {{HandleOf(voteIn), HandleOf(guessedIn), HandleOf(guessCardIn)}},
            {{HandleOf(answerTitleIn), HandleOf(answerIn)}},
            {{HandleOf(resultIn), HandleOf(confusedIn)}},
        };

        // A white flash over everything when the guess is right.
        Element& flash = root.CreateChild("RightFlash");
        Stretch(flash);
        Image& flashImage = flash.AddComponent<Image>();
        flashImage.color = Theme::kFlash;
        flashImage.raycastTarget = false;
        screen.rightReveal.push_back(HandleOf(
            TransitionPresets::AddFlash(flash, Theme::kFlashPeak, Motion::Reveal::kFlashTime)));
    });
}

void AssembleGuessScreens(ScreenObjects& objects) {
    objects.guessScreen = MakeGuessTemplate(MakeGuessRevealTemplate());
}

}  // namespace tells
