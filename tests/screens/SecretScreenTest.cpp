// The secret screens as the players use them: the real template on a phone-sized canvas, one
// copy per player, taps on the continue button and the card, frames stepped. The privacy run
// records everything the room could notice (sounds, movements, card sides, timings) and
// requires it to be the same for the out player as for everyone else.
#include "screens/SecretScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/ScreenTemplates.h"
#include "assembly/SecretTemplate.h"
#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputScene.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Animator.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

/// Ann, Ben and Cy (Ben out) with the fixture category "Animals" on its first word ("lion",
/// which has a description), the secret screen registered, and Ann's screen about to open.
class SecretSession {
public:
    SecretSession() {
        scene.ctx.Context().MutableConfig().assetDir = test::FixturePath("text");
        std::vector<test::Row> rows;
        for (std::string_view name : SoundNames::kAll) rows.push_back({std::string(name), 0.05f});
        test::MakeSoundService(scene.ctx, rows, 8).logSounds = true;
        Loco::creationSettings = {};
        Loco::Instance()->SetLanguage("EN_US");
        registry = QuestionMaster::Instance();
        registry->categoryList = CategoryList::Load(scene.ctx.Context().AssetDir());
        scene.ctx.StepFrames(1);  // the registry builds its categories when it starts
        registry->currentCategory->currentWord = 0;

        session = GameManager::Instance();
        session->screenTransitionDelay = 0.3f;
        session->screenParent = scene.canvas->GetHandle();
        for (const char* name : {"Ann", "Ben", "Cy"}) session->NewPlayer(name, 0);
        session->players[1]->isOut = true;

        ScreenObjects& objects = *ScreenObjects::Instance();
        objects.continueButton = MakeContinueButtonTemplate();
        after = test::ScreenTemplate("AfterSecrets");
        objects.secretScreen = MakeSecretTemplate(after);

        session->InitializePlayerQueue(false, 1);
        session->PopNewActivePlayer();
    }

    /// Opens the first screen the way every later one opens (after the pause between screens).
    SecretScreen& Open() {
        session->OpenScreen(ScreenObjects::Instance()->secretScreen);
        for (int i = 0; i < 120 && !Active(); ++i) scene.ctx.StepFrames(1);
        SecretScreen* screen = Active();
        if (!screen) throw std::runtime_error("no secret screen opened");
        return *screen;
    }
    SecretScreen* Active() const { return dynamic_cast<SecretScreen*>(session->ActiveScreen()); }
    Element* Named(const SecretScreen& screen, const char* name) const {
        return FindDeepChild(screen.GetElement(), name);
    }
    Vec2 CenterOf(const Element& e) const { return Layout::WorldRect(e).Center(); }
    void Tap(const Element& e) { scene.Tap(CenterOf(e)); }
    std::string LabelText(const SecretScreen& screen, const char* name) const {
        Element* e = Named(screen, name);
        TextLabel* label = e ? e->GetComponentInChildren<TextLabel>(true) : nullptr;
        return label ? label->text : "<none>";
    }
    void Step(float seconds) { scene.ctx.StepSeconds(seconds); }
    /// Guard view away, card flipped once, and the secret view settled.
    void ToFlippedCard(SecretScreen& screen) {
        Step(0.6f);
        Tap(*screen.ContinueButtonObject());
        Step(1.0f);
        Tap(*Named(screen, "Card"));
    }

    test::InputScene scene;
    QuestionMaster* registry = nullptr;
    GameManager* session = nullptr;
    TemplateRef after;
};

/// What the room can see and hear of one secret screen, frame by frame, while a fixed script
/// of taps plays it: the sounds, the movements of the lines and the button, the card's state
/// and which of its sides is up.
struct Trace {
    std::vector<std::string> events;
    std::string playerName;
    std::string word;
};

Trace PlayOneScreen(SecretSession& s) {
    Trace trace;
    SecretScreen* screen = s.Active();
    if (!screen) return trace;
    const Handle<Element> screenElement = screen->GetElement().GetHandle();
    const Handle<Element> card = s.Named(*screen, "Card")->GetHandle();
    const Handle<Element> back = s.Named(*screen, "Back")->GetHandle();
    const Handle<Element> description = s.Named(*screen, "DescriptionGroup")->GetHandle();
    const Handle<Animator> flip = screen->revealAnimator;
    const Handle<Element> button = screen->ContinueButtonObject()->GetHandle();
    const Handle<Transition> observed[] = {
        screen->ContinueButtonTransition()->GetHandle<Transition>(),
        screen->tipTransition,
        screen->descriptionTransition,
        screen->continuePrompt,
        screen->guardScreen.front(),
        screen->secretScreen.front()};
    const char* observedNames[] = {"button", "tip", "invite", "prompt", "guard", "card"};

    // frame: the tap target (the continue button or the card).
    struct TapAt {
        int frame;
        bool onCard;
    };
    const std::vector<TapAt> script = {
        {40, false},   // the guard view's continue
        {100, true},   // flip to the secret
        {150, false},  // too early: ignored
        {180, true},   // flip to the description
        {240, true},   // a third tap: nothing
        {300, false},  // hand on
    };

    LogCapture log;
    std::size_t seen = 0;
    std::vector<std::string> last(std::size(observed) + 3);
    for (int frame = 0; frame < 600; ++frame) {
        for (const TapAt& tap : script) {
            if (screenElement && (tap.frame == frame || tap.frame + 1 == frame)) {
                Element* target = tap.onCard ? card.Get() : button.Get();
                const Vec2 p = s.scene.Pixel(s.CenterOf(*target));
                if (tap.frame == frame) {
                    s.scene.Input().PointerDown(p);
                } else {
                    s.scene.Input().PointerUp(p);
                }
            }
        }
        if (frame == 10 && screenElement) trace.playerName = s.LabelText(*screen, "PlayerName");
        if (frame == 110 && screenElement) trace.word = s.LabelText(*screen, "Word");
        s.scene.ctx.StepFrames(1);
        for (; seen < log.Lines().size(); ++seen) {
            const std::string& text = log.Lines()[seen].text;
            if (text.rfind("Play Sound", 0) == 0)
                trace.events.push_back(std::to_string(frame) + " " + text);
        }
        // Recorded up to the opening of the next screen.
        if (!screenElement) {
            if (s.session->ActiveScreen()) break;
            continue;
        }
        std::vector<std::string> now;
        for (const Handle<Transition>& t : observed) now.push_back(t && t->isIn ? "in" : "out");
        now.push_back(flip ? flip->CurrentStateName() : "");
        now.push_back(back.Get()->ActiveSelf() ? "back shown" : "back hidden");
        now.push_back(description.Get()->ActiveSelf() ? "description shown" : "description hidden");
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] == last[i]) continue;
            const std::string what = i < std::size(observedNames) ? observedNames[i] : "card";
            trace.events.push_back(std::to_string(frame) + " " + what + " " + now[i]);
            last[i] = now[i];
        }
    }
    return trace;
}

bool Has(const Trace& trace, const std::string& fragment) {
    for (const std::string& e : trace.events) {
        if (e.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(SecretScreenTest, OneScreenPerPlayerAndTheOutPlayerSeesAndHearsTheSameExceptTheFace) {
    SecretSession s;
    AppContext::Current().GetRandom().ScriptInts({4});  // Ben's out tip
    s.Open();
    std::vector<Trace> traces;
    std::vector<std::string> outKeys;
    for (int i = 0; i < 3; ++i) {
        SecretScreen* screen = s.Active();
        ASSERT_NE(screen, nullptr) << "screen " << i;
        outKeys.push_back(screen->wordSetter->stringKey + " " + screen->tipSetter->stringKey + " " +
                          screen->descriptionSetter->stringKey);
        traces.push_back(PlayOneScreen(s));
    }

    // One screen each, in roster order, each naming its player; then the screen after the phase.
    EXPECT_EQ(traces[0].playerName, "Ann");
    EXPECT_EQ(traces[1].playerName, "Ben");
    EXPECT_EQ(traces[2].playerName, "Cy");
    ASSERT_NE(s.session->ActiveScreen(), nullptr);
    EXPECT_EQ(s.session->ActiveScreen()->GetElement().Name(), "AfterSecrets");

    // Only Ben's card tells him he is out, with the out tips.
    EXPECT_EQ(traces[0].word, "lion");
    EXPECT_EQ(traces[2].word, "lion");
    EXPECT_NE(traces[1].word, "lion");
    EXPECT_EQ(outKeys[1], "SecretScreenOut VexmoorTip SecretScreenOutTip4");
    EXPECT_EQ(outKeys[0].find("SecretScreenOut"), std::string::npos);
    EXPECT_EQ(outKeys[0], outKeys[2]);

    // Everything else is the same for all three, frame for frame.
    ASSERT_TRUE(Has(traces[0], "Play Sound CardFlip"));
    ASSERT_TRUE(Has(traces[0], "card Description"));
    ASSERT_TRUE(Has(traces[0], "button in"));
    ASSERT_TRUE(Has(traces[0], "Play Sound Continue"));
    EXPECT_EQ(traces[1].events, traces[0].events);
    EXPECT_EQ(traces[2].events, traces[0].events);
}

TEST(SecretScreenTest, InAConfusedRoundOneInsiderSeesTheOtherWordAndNothingElseDiffers) {
    SecretSession s;
    s.session->mode = GameManager::GameMode::Confused;
    s.session->confusedWord = 1;  // "tiger"; the secret word stays "lion"
    s.session->confusedPlayer = s.session->players[2];
    AppContext::Current().GetRandom().ScriptInts({4});  // Ben's out tip
    s.Open();
    std::vector<Trace> traces;
    std::vector<std::string> descriptions;
    for (int i = 0; i < 3; ++i) {
        SecretScreen* screen = s.Active();
        ASSERT_NE(screen, nullptr) << "screen " << i;
        traces.push_back(PlayOneScreen(s));
    }
    EXPECT_EQ(traces[0].word, "lion");
    EXPECT_NE(traces[1].word, "lion") << "Ben is out";
    EXPECT_EQ(traces[2].word, "tiger") << "Cy has the other word";
    // Cy cannot tell: the same sounds, movements, sides and timings as Ann and as Ben.
    ASSERT_TRUE(Has(traces[0], "card Description"));
    EXPECT_EQ(traces[2].events, traces[0].events);
    EXPECT_EQ(traces[1].events, traces[0].events);
}

TEST(SecretScreenTest, TheOtherWordComesWithItsOwnDescription) {
    SecretSession s;
    s.session->mode = GameManager::GameMode::Confused;
    s.session->confusedWord = 3;  // "wolf"
    s.session->confusedPlayer = s.session->players[0];
    SecretScreen& screen = s.Open();
    EXPECT_TRUE(screen.hasDescription);
    s.ToFlippedCard(screen);
    s.Step(2.5f);
    EXPECT_EQ(s.LabelText(screen, "Word"), "wolf");
    s.Tap(*s.Named(screen, "Card"));
    s.Step(0.6f);
    EXPECT_EQ(s.LabelText(screen, "DescriptionWord"), "wolf");
    EXPECT_EQ(s.LabelText(screen, "Description"), "Howls at the moon");

    // A change of language shows the other word in the new language.
    Loco::Instance()->SetLanguage("FR");
    s.Step(0.1f);
    EXPECT_EQ(s.LabelText(screen, "Word"), "loup");
}

TEST(SecretScreenTest, OutTextsAreTheSameInEveryMode) {
    for (GameManager::GameMode mode :
         {GameManager::GameMode::Normal, GameManager::GameMode::Confused,
          GameManager::GameMode::OneIn}) {
        SecretSession s;
        s.session->mode = mode;
        s.session->PopNewActivePlayer();                    // Ben
        AppContext::Current().GetRandom().ScriptInts({9});  // clamped into 1..6
        SecretScreen& screen = s.Open();
        EXPECT_EQ(screen.wordSetter->stringKey, "SecretScreenOut");
        EXPECT_FALSE(screen.wordSetter->useKey);
        EXPECT_EQ(screen.wordSetterDescription->stringKey, "SecretScreenOut");
        EXPECT_EQ(screen.tipSetter->stringKey, "VexmoorTip");
        EXPECT_EQ(screen.descriptionTipSetter->stringKey, "SecretScreenTapDescriptionOut");
        EXPECT_EQ(screen.descriptionSetter->stringKey, "SecretScreenOutTip6");
    }
}

TEST(SecretScreenTest, ContinueIsIgnoredUntilTheButtonHasReturned) {
    SecretSession s;
    SecretScreen& screen = s.Open();
    s.Step(0.6f);
    s.Tap(*screen.ContinueButtonObject());
    EXPECT_FALSE(screen.onGuardScreen);
    EXPECT_FALSE(screen.ContinueButtonTransition()->isIn);
    s.Step(1.0f);

    // Before the flip, and up to the button's delay after it, a continue does nothing.
    s.session->Continue();
    EXPECT_FALSE(screen.HasContinued());
    s.Tap(*s.Named(screen, "Card"));
    s.Step(screen.continueButtonDelay - 0.1f);
    s.session->Continue();
    EXPECT_FALSE(screen.HasContinued());
    EXPECT_FALSE(screen.canContinue);
    EXPECT_EQ(s.Active(), &screen);

    s.Step(0.3f);  // the delay, then the button's own short wait before it rises
    EXPECT_TRUE(screen.canContinue);
    EXPECT_TRUE(screen.ContinueButtonTransition()->isIn);
    EXPECT_EQ(s.LabelText(screen, "ContinuePrompt"),
              Loco::Instance()->GetString("SecretScreenWordConfirm"));
    s.Tap(*screen.ContinueButtonObject());
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_EQ(s.session->activePlayer->name, "Ben");
}

TEST(SecretScreenTest, SecondTapShowsTheDescriptionOnlyWhenTheWordHasOne) {
    struct Case {
        const char* category;
        bool hasDescription;
    };
    for (const Case& c : {Case{"Animals", true}, Case{"Friends", false}}) {
        SCOPED_TRACE(c.category);
        SecretSession s;
        for (const CategoryRef& category : s.registry->categories) {
            if (category->Name() == c.category) s.registry->currentCategory = category;
        }
        s.registry->currentCategory->currentWord = 0;
        SecretScreen& screen = s.Open();
        EXPECT_EQ(screen.hasDescription, c.hasDescription);
        Element& description = *screen.descriptionGroup.Get();
        Element& tap = *screen.tapInstructions.Get();
        EXPECT_FALSE(description.ActiveSelf());

        s.ToFlippedCard(screen);
        s.Step(0.6f);
        EXPECT_TRUE(screen.hasShownSecret);
        EXPECT_EQ(screen.revealAnimator->CurrentStateName(), "Front");
        EXPECT_FALSE(s.Named(screen, "Back")->ActiveSelf());
        EXPECT_FALSE(tap.ActiveSelf()) << "the tap invitation must not stay over the tip lines";

        s.Tap(*s.Named(screen, "Card"));
        s.Step(0.6f);
        EXPECT_EQ(screen.hasShownDescription, c.hasDescription);
        EXPECT_EQ(description.ActiveSelf(), c.hasDescription);
        EXPECT_FALSE(tap.ActiveSelf());
        EXPECT_EQ(screen.revealAnimator->CurrentStateName(),
                  c.hasDescription ? "Description" : "Front");
        EXPECT_EQ(s.Named(screen, "Front")->ActiveSelf(), !c.hasDescription);

        // A further tap changes nothing.
        s.Tap(*s.Named(screen, "Card"));
        s.Step(0.6f);
        EXPECT_EQ(screen.revealAnimator->CurrentStateName(),
                  c.hasDescription ? "Description" : "Front");
        EXPECT_EQ(description.ActiveSelf(), c.hasDescription);
    }
}

TEST(SecretScreenTest, AutomaticPlayHandsOnWithoutTouches) {
    SecretSession s;
    SecretScreen& screen = s.Open();
    const Handle<Element> first = screen.GetElement().GetHandle();
    screen.StartRoutine(screen.AutoContinue());
    s.Step(0.6f);
    EXPECT_FALSE(screen.onGuardScreen);
    EXPECT_TRUE(screen.continueButtonAction.has_value());
    EXPECT_FALSE(screen.HasContinued());
    s.Step(screen.continueButtonDelay + 0.1f);
    EXPECT_TRUE(screen.HasContinued());
    s.Step(1.0f);
    EXPECT_FALSE(first);
    ASSERT_NE(s.Active(), nullptr);
    EXPECT_EQ(s.LabelText(*s.Active(), "PlayerName"), "Ben");
}

TEST(SecretScreenTest, TheContinueButtonIsScheduledOnce) {
    SecretSession s;
    SecretScreen& screen = s.Open();
    s.ToFlippedCard(screen);
    s.Step(0.5f);
    screen.ShowContinueButton();  // as the automatic play does after a tap
    s.Step(screen.continueButtonDelay - 0.5f + 0.3f);
    Transition& button = *screen.ContinueButtonTransition();
    ASSERT_TRUE(button.isIn);
    button.Out();
    s.Step(1.0f);  // a second scheduling would have brought it back by now
    EXPECT_FALSE(button.isIn);
}

TEST(SecretScreenTest, TheCardIsTheLargestThingOnTheScreen) {
    SecretSession s;
    SecretScreen& screen = s.Open();
    s.ToFlippedCard(screen);
    s.Step(3.0f);  // everything of the secret view is in
    const Element& card = *s.Named(screen, "Card");
    const Rect cardRect = Layout::WorldRect(card);
    const Rect whole = Layout::WorldRect(screen.GetElement());
    const float cardArea = cardRect.width * cardRect.height;
    std::vector<const Element*> pending = {&screen.GetElement()};
    int compared = 0;
    while (!pending.empty()) {
        const Element* e = pending.back();
        pending.pop_back();
        for (const Element* child : e->Children()) pending.push_back(child);
        if (e == &card || e->IsDescendantOf(card) || !e->ActiveInHierarchy()) continue;
        const Rect r = Layout::WorldRect(*e);
        if (r == whole) continue;  // the screen and its full-screen panel
        EXPECT_LT(r.width * r.height, cardArea) << e->Path();
        ++compared;
    }
    EXPECT_GT(compared, 5);
}

}  // namespace
}  // namespace tells
