// The player picker and the active-player picker: which players get a button, choosing one
// button after another, picking for the players, the cascade out, and the turns of choosing
// one's own name until everyone has been picked.
#include "screens/PlayerPicker.h"

#include <gtest/gtest.h>

#include "core/ScreenObjects.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputSystem.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/QuestionTestKit.h"
#include "screens/RefreshQuestions.h"
#include "screens/ScreenTestKit.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {
namespace {

/// One button: a name label, the three looks, and a tween that goes out in `outTime`.
TemplateRef ButtonTemplate(float outTime = 0.2f) {
    // The builder runs each time a copy is made, after this function has returned, so outTime is
    // captured by value. A reference would point to a parameter that is gone.
    return Template::Make("PlayerButton", [outTime](Element& root) {
        PlayerPickerButton& button = root.AddComponent<PlayerPickerButton>();
        TweenTransition& tween = root.AddComponent<TweenTransition>();
        tween.outTime = outTime;
        button.selected = root.CreateChild("Selected").GetHandle();
        button.unselected = root.CreateChild("Unselected").GetHandle();
        button.picked = root.CreateChild("Picked").GetHandle();
        // No field of the button points to this label. The test that checks the shown name finds
        // it by searching the button's children for a TextLabel.
        root.CreateChild("Name").AddComponent<TextLabel>();
    });
}

// Runs a picker alone under the UI root, with no screen around it. The session's default roster
// gives Ann, Ben, Cy and Dee the indexes 0 to 3, which the tests use for Player(i) and, when
// everyone gets a button, for buttons[i] as well.
class PlayerPickerTest : public ::testing::Test {
protected:
    // The list is not built here but in the first frame after this call. Settings such as
    // excludeActivePlayer can therefore still be changed on the returned picker, as long as that
    // happens before StepFrames.
    PlayerPicker& MakePicker(bool initOnStart = true) {
        Element& root = s.ctx.Ui().Root().CreateChild("Picker");
        PlayerPicker& made = root.AddComponent<PlayerPicker>();
        made.playerList = root.CreateChild("PlayerList").GetHandle();
        made.playerButton = ButtonTemplate();
        made.cascadeInterval = 0.05f;
        made.initOnStart = initOnStart;
        return made;
    }
    // Reads the picker's own button list in its order and not the children in the scene, so a
    // comparison with it checks the order too.
    static std::vector<std::string> Names(const PlayerPicker& picker) {
        std::vector<std::string> out;
        for (const auto& button : picker.buttons) out.push_back(button->Player()->name);
        return out;
    }
    static bool Shown(const Handle<Element>& e) { return e->ActiveSelf(); }
    // The index is not checked and must be inside the roster.
    PlayerRef Player(int index) { return s.session.players[static_cast<std::size_t>(index)]; }

    test::QuestionSession s;
};

TEST_F(PlayerPickerTest, TheSettingsDecideWhoGetsAButton) {
    struct Case {
        bool excludeActive;
        bool hidePicked;
        std::vector<std::string> names;
    };
    // Ben is the active player; Ann and Cy have been picked. Leaving out the active player drops
    // Ben, hiding the picked drops Ann and Cy, and both together leave only Dee.
    const Case cases[] = {
        {true, false, {"Ann", "Cy", "Dee"}},
        {false, false, {"Ann", "Ben", "Cy", "Dee"}},
        {false, true, {"Ben", "Dee"}},
        {true, true, {"Dee"}},
    };
    s.session.activePlayer = Player(1);
    Player(0)->hasBeenPicked = true;
    Player(2)->hasBeenPicked = true;
    // With initOnStart off the frame below builds nothing, so each list in the loop comes from the
    // loop's own InitList call.
    PlayerPicker& picker = MakePicker(false);
    s.ctx.StepFrames(1);
    for (const Case& c : cases) {
        picker.excludeActivePlayer = c.excludeActive;
        picker.hidePicked = c.hidePicked;
        const float cascade = picker.InitList();
        // The children are counted a frame after the rebuild, which gives the buttons of the
        // previous case time to go.
        s.ctx.StepFrames(1);
        EXPECT_EQ(Names(picker), c.names);
        // The returned time is one interval for each button: 3 buttons give 0.15 s, 4 give 0.2 s
        // and a single one 0.05 s.
        EXPECT_FLOAT_EQ(cascade, 0.05f * static_cast<float>(c.names.size()));
        // Buttons left over from the first case would make this 3 + 4 = 7 in the second.
        EXPECT_EQ(picker.playerList->ChildCount(), c.names.size()) << "the old buttons are gone";
    }
}

TEST_F(PlayerPickerTest, TheListIsBuiltOnStartAndButtonsNameTheirPlayers) {
    Player(1)->hasBeenPicked = true;
    PlayerPicker& picker = MakePicker();
    picker.excludeActivePlayer = false;
    picker.showPickedStatus = true;
    s.ctx.StepFrames(1);
    ASSERT_EQ(Names(picker), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}));
    const PlayerPickerButton& ben = *picker.buttons[1].Get();
    EXPECT_EQ(ben.GetElement().GetComponentInChildren<TextLabel>(true)->text, "Ben");
    EXPECT_TRUE(ben.hasBeenPicked);
    // The three looks exclude one another. For a player picked before, with showPickedStatus on,
    // the picked look takes the place of the unselected one.
    EXPECT_TRUE(Shown(ben.picked));
    EXPECT_FALSE(Shown(ben.unselected));
    EXPECT_FALSE(Shown(ben.selected));
    EXPECT_TRUE(Shown(picker.buttons[0]->unselected));
    EXPECT_FALSE(Shown(picker.buttons[0]->picked));
}

TEST_F(PlayerPickerTest, OnlyTheLastChosenButtonStaysSelected) {
    PlayerPicker& picker = MakePicker();
    picker.excludeActivePlayer = false;
    s.ctx.StepFrames(1);
    int raised = 0;
    // The callback holds a reference to raised, which is declared first and so outlives the
    // subscription.
    Subscription counting = picker.OnPlayerPicked.Subscribe([&] { ++raised; });

    picker.buttons[0]->Select();
    picker.buttons[2]->Select();
    // One event for each new choice. Taking the selection away from button 0 raises none, or the
    // count would be 3.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(picker.PickedPlayer(), Player(2));
    EXPECT_FALSE(picker.buttons[0]->isSelected);
    EXPECT_FALSE(Shown(picker.buttons[0]->selected));
    EXPECT_TRUE(Shown(picker.buttons[0]->unselected));
    EXPECT_TRUE(picker.buttons[2]->isSelected);
    EXPECT_TRUE(Shown(picker.buttons[2]->selected));

    picker.buttons[2]->Select();
    EXPECT_EQ(raised, 2) << "choosing the chosen button again changes nothing";
}

TEST_F(PlayerPickerTest, PickFirstPlayerEndsOnTheLastPlayerNotPickedBefore) {
    // Replaces the default roster with three players, the first already picked, so that exactly B
    // and C are left to choose from.
    s.session.ResetPlayerList();
    for (const char* name : {"A", "B", "C"}) s.session.NewPlayer(name, 0);
    Player(0)->hasBeenPicked = true;
    PlayerPicker& picker = MakePicker();
    picker.excludeActivePlayer = false;
    picker.showPickedStatus = true;
    s.ctx.StepFrames(1);
    int raised = 0;
    Subscription counting = picker.OnPlayerPicked.Subscribe([&] { ++raised; });

    // Despite the name the choice ends on the last candidate. A is passed over, then B and C are
    // chosen one after the other, which gives two events and leaves C as the picked player.
    picker.PickFirstPlayer();
    EXPECT_EQ(picker.PickedPlayer(), Player(2));
    EXPECT_EQ(raised, 2);
}

TEST_F(PlayerPickerTest, ButtonsLeaveLastFirst) {
    PlayerPicker& picker = MakePicker();
    picker.excludeActivePlayer = false;
    // Lets the buttons finish coming in. The checks on isIn below mean something only if every
    // tween was in before the cascade out.
    s.Step(0.5f);
    for (const auto& button : picker.buttons)
        ASSERT_TRUE(button->GetElement().GetComponent<TweenTransition>()->isIn);

    const float out = picker.CascadeButtonsOut();
    // The first button waits longest, three intervals of 0.05 s, and then needs its tween's 0.2 s,
    // so the whole cascade takes 0.35 s. A caller can wait this long before it removes the list.
    EXPECT_FLOAT_EQ(out, 3 * 0.05f + 0.2f);
    s.ctx.StepFrames(1);
    auto isIn = [&](int i) {
        return picker.buttons[static_cast<std::size_t>(i)]
            ->GetElement()
            .GetComponent<TweenTransition>()
            ->isIn;
    };
    // Button 3 has no wait and button 0 has 0.15 s. isIn turns false when a button starts to
    // leave, not when it has left, so a single frame is enough to tell them apart.
    EXPECT_FALSE(isIn(3));
    EXPECT_TRUE(isIn(0));
    s.Step(0.2f);
    EXPECT_FALSE(isIn(0));
    EXPECT_EQ(Names(picker), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}))
        << "the order is kept";
}

TEST_F(PlayerPickerTest, RefreshDealsTheTurnsAgainAndRebuildsTheList) {
    PlayerPicker& picker = MakePicker();
    picker.excludeActivePlayer = false;
    RefreshQuestions& refresh = picker.GetElement().AddComponent<RefreshQuestions>();
    refresh.picker = picker.GetHandle<PlayerPicker>();
    s.ctx.StepFrames(1);
    s.session.InitializeQuestions();
    // Moves away from the first turn, so that the index 0 expected below can come only from the
    // refresh.
    s.session.currentQuestionIndex = 3;
    // The handle is taken before the refresh and tests false once its button is gone. A plain
    // reference could not be asked that.
    const Handle<PlayerPickerButton> before = picker.buttons.front();

    refresh.Refresh();
    s.ctx.StepFrames(1);
    EXPECT_EQ(s.session.currentQuestionIndex, 0);
    EXPECT_EQ(s.session.questions.size(), 4u);
    EXPECT_FALSE(before) << "the old buttons are gone";
    EXPECT_EQ(Names(picker), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}));
}

// Puts the picker inside an ActivePlayerPicker that the session opens. The base fixture is built
// first, so the session and its singletons exist when this constructor registers the continue
// button.
class ActivePlayerPickerTest : public PlayerPickerTest {
protected:
    ActivePlayerPickerTest() {
        allPicked = test::ScreenTemplate("AllPicked");
        next = test::ScreenTemplate("NextVoter");
        ScreenObjects::Instance()->continueButton = Template::Make(
            "ContinueButton", [](Element& root) { root.AddComponent<test::FakeTransition>(); });
    }
    TemplateRef PickerScreen(bool hidePicked) {
        // The builder captures this and reads next and allPicked when a copy is made. Both must be
        // set before a screen is opened, and the fixture must outlive the template.
        return Template::Make("ChooseYourName", [this, hidePicked](Element& root) {
            ActivePlayerPicker& screen = root.AddComponent<ActivePlayerPicker>();
            screen.showContinueButton = true;
            screen.nextScreen = next;
            screen.hidePicked = hidePicked;
            screen.allPickedScreen = allPicked;
            Element& pickerRoot = root.CreateChild("Picker");
            PlayerPicker& picker = pickerRoot.AddComponent<PlayerPicker>();
            picker.playerList = pickerRoot.CreateChild("PlayerList").GetHandle();
            picker.playerButton = ButtonTemplate();
            screen.picker = picker.GetHandle<PlayerPicker>();
            screen.forwardButton =
                test::AddFakeTransition(root, "ForwardButton", 0).GetHandle<Transition>();
        });
    }
    // Works only when the picker itself stays open, because Open throws if the active screen is of
    // another kind. The half second lets the buttons come in.
    ActivePlayerPicker& OpenPicker(bool hidePicked) {
        ActivePlayerPicker& screen = s.Open<ActivePlayerPicker>(PickerScreen(hidePicked));
        s.Step(0.5f);
        return screen;
    }
    // Needs an open screen, since the pointer is not checked here.
    std::string ActiveName() { return s.session.ActiveScreen()->GetElement().Name(); }

    TemplateRef allPicked;
    TemplateRef next;
};

TEST_F(ActivePlayerPickerTest, PlayersAlreadyPickedGetNoButtonUntilEveryoneHasBeenPicked) {
    s.session.activePlayer = Player(0);
    Player(0)->hasBeenPicked = true;
    Player(2)->hasBeenPicked = true;
    ActivePlayerPicker& screen = OpenPicker(true);
    EXPECT_EQ(Names(*screen.picker.Get()), (std::vector<std::string>{"Ben", "Dee"}));

    Player(1)->hasBeenPicked = true;
    Player(3)->hasBeenPicked = true;
    // Opened through the session and not through OpenPicker: with everyone picked the active
    // screen is AllPicked, and the helper would throw on it.
    s.session.OpenScreen(PickerScreen(true), true);
    ASSERT_NE(s.session.ActiveScreen(), nullptr);
    EXPECT_EQ(ActiveName(), "AllPicked") << "replaced at once";
}

TEST_F(ActivePlayerPickerTest, WithoutHidingEveryoneHasAButtonThatShowsWhoWasPicked) {
    s.session.activePlayer = Player(0);
    Player(2)->hasBeenPicked = true;
    ActivePlayerPicker& screen = OpenPicker(false);
    // Ann is the active player and has a button all the same, although PickerScreen never sets the
    // picker's excludeActivePlayer.
    ASSERT_EQ(Names(*screen.picker.Get()), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}));
    EXPECT_TRUE(screen.picker->buttons[2]->hasBeenPicked);
}

TEST_F(ActivePlayerPickerTest, TheForwardButtonGoesOutWhileSomeoneIsStillToBePicked) {
    auto forwardOuts = [](const ActivePlayerPicker& screen) {
        // The cast holds because PickerScreen puts a FakeTransition there. Each opening makes a
        // new copy of the screen, so its count of outs starts again at zero.
        return static_cast<test::FakeTransition*>(screen.forwardButton.Get())->outs;
    };
    Player(0)->hasBeenPicked = true;
    EXPECT_EQ(forwardOuts(OpenPicker(false)), 1);
    for (const PlayerRef& player : s.session.players) player->hasBeenPicked = true;
    // With hidePicked off a full set of picked players does not lead to the AllPicked screen, so
    // the picker stays and its forward button can be checked.
    EXPECT_EQ(forwardOuts(OpenPicker(false)), 0);
}

TEST_F(ActivePlayerPickerTest, AListBuiltBeforeTheScreenWasInitialisedIsBuiltAgain) {
    // With a pause between screens the copy is alive, and its picker started, before Init.
    s.session.screenTransitionDelay = 0.3f;
    s.session.activePlayer = Player(0);
    // Opened without the second argument, so that the pause applies. Open could not be used, as it
    // looks for the active screen straight after the call.
    s.session.OpenScreen(PickerScreen(false));
    s.Step(1.0f);
    auto* screen = s.Active<ActivePlayerPicker>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Names(*screen->picker.Get()), (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}));
    // A second list added to the first would leave more than 4 children, even if the picker's own
    // list of buttons were right.
    EXPECT_EQ(screen->picker->playerList->ChildCount(), 4u);
}

TEST_F(ActivePlayerPickerTest, TheChosenPlayerBecomesActiveAndIsMarked) {
    ActivePlayerPicker& screen = OpenPicker(true);
    Transition& continueButton = *screen.ContinueButtonTransition();
    EXPECT_FALSE(continueButton.isIn) << "nobody chosen yet";

    screen.picker->buttons[2]->Select();
    // The continue button reacts to the choice within one frame.
    s.ctx.StepFrames(1);
    EXPECT_TRUE(continueButton.isIn);

    screen.Continue();
    // Continue changes the active player and marks the choice during the call itself; only the
    // next screen needs the time stepped below.
    EXPECT_EQ(s.session.activePlayer, Player(2));
    EXPECT_TRUE(Player(2)->hasBeenPicked);
    EXPECT_FALSE(Player(1)->hasBeenPicked);
    s.Step(0.5f);
    EXPECT_EQ(ActiveName(), "NextVoter");
}

TEST_F(ActivePlayerPickerTest, ContinuingWithNobodyChosenMarksNobodyAndLeaves) {
    s.session.activePlayer = Player(1);
    ActivePlayerPicker& screen = OpenPicker(true);
    screen.Continue();
    // Without a choice the active player stays Ben and is not reset to nobody.
    EXPECT_EQ(s.session.activePlayer, Player(1));
    for (const PlayerRef& player : s.session.players) EXPECT_FALSE(player->hasBeenPicked);
    s.Step(0.5f);
    EXPECT_EQ(ActiveName(), "NextVoter");
}

TEST_F(ActivePlayerPickerTest, SpaceOnContinuePicksForThePlayers) {
    // Dee still has a button because hidePicked is off, but she is passed over when picking for
    // the players, so the choice ends on Cy at index 2.
    Player(3)->hasBeenPicked = true;
    ActivePlayerPicker& screen = OpenPicker(false);
    InputSystem::Of(s.ctx.Ui()).KeyDown(Key::Space);
    bool continued = false;
    Element& probe = s.ctx.Ui().Root().CreateChild("SpaceProbe");
    // Calls Continue from a component's Update, in the middle of the frame that carries the Space
    // press. A call from the test body would fall between frames. The done flag limits it to one
    // call.
    struct OnSpace : Component {
        ActivePlayerPicker* screen = nullptr;
        bool* done = nullptr;
        void Update() override {
            if (!*done) screen->Continue();
            *done = true;
        }
    };
    OnSpace& onSpace = probe.AddComponent<OnSpace>();
    // Update follows both pointers without a check, so they are set before the frame is stepped.
    onSpace.screen = &screen;
    onSpace.done = &continued;
    s.ctx.StepFrames(1);
    ASSERT_TRUE(continued);
    EXPECT_EQ(s.session.activePlayer, Player(2)) << "the last of the players not picked before";
    EXPECT_TRUE(Player(2)->hasBeenPicked);
}

}  // namespace
}  // namespace tells
