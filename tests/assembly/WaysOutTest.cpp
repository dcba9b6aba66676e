// The ways out of a game as the assembled interface offers them: "Change category" on the
// overview, "New game" (after a question) and "Edit players" in the menu while a game is under
// way, and the question the back key asks before it closes the game on the names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "screens/CategoryOverviewScreen.h"
#include "screens/RegistrationScreen.h"
#include "screens/ShopScreen.h"
#include "support/TestContext.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/panels/MenuPanelControl.h"
#include "ui/ConfirmPopup.h"

namespace tells {
namespace {

class WaysOutTest : public ::testing::Test {
protected:
    WaysOutTest() {
        Display::Of(ctx.Ui()).SetSize(540, 960);
        StartServices(ctx.Context());
        BuildInterface(ctx.Context());
        ctx.StepSeconds(1.5f);
        session = GameManager::Instance();
    }

    template <class T>
    T* Active() {
        return dynamic_cast<T*>(session->ActiveScreen());
    }
    Element* Named(const std::string& name) {
        return TransformExtension::FindDeepChild(ctx.Ui().Root(), name);
    }
    void Press(const std::string& name) {
        Element* e = Named(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->ActiveInHierarchy()) << name;
        e->GetComponent<Button>()->onClick.Invoke();
        ctx.StepSeconds(1.5f);
    }
    void BackKey() {
        InputSystem& input = InputSystem::Of(ctx.Ui());
        input.KeyDown(Key::Back);
        input.KeyUp(Key::Back);
        ctx.StepFrames(1);
    }
    void OpenMenu() {
        session->menuPanel->Open();
        ctx.StepSeconds(1);
    }
    ConfirmPopup& Question() { return *ConfirmPopup::Find(); }
    /// Whether an entry of the menu shows and takes taps.
    bool Shown(const std::string& name) {
        const Element& entry = Entry(name);
        return CanvasGroup::EffectiveAlpha(entry) > 0 &&
               entry.GetComponent<Button>()->interactable &&
               !(entry.GetComponent<CanvasGroup>() &&
                 !entry.GetComponent<CanvasGroup>()->blocksRaycasts);
    }
    /// An entry of the menu's main list (the names screen has a how-to button of its own).
    Element& Entry(const std::string& name) {
        return *TransformExtension::FindDeepChild(*Named("MainMenu"), name);
    }

    /// Three names, the first category, and the overview of the first round.
    void StartGame() {
        RegistrationScreen* names = Active<RegistrationScreen>();
        ASSERT_NE(names, nullptr);
        for (const char* name : {"Ann", "Ben", "Cy"}) names->AddPlayerName(name);
        ctx.StepSeconds(1);
        names->Continue();
        ctx.StepSeconds(2);
        ShopScreen* shop = Active<ShopScreen>();
        ASSERT_NE(shop, nullptr);
        QuestionMaster::Instance()->ChooseCategory(0);
        shop->Continue();
        ctx.StepSeconds(2);
        ASSERT_NE(Active<CategoryOverviewScreen>(), nullptr);
    }

    test::TestContext ctx;
    GameManager* session = nullptr;
};

TEST_F(WaysOutTest, TheOverviewOffersAnotherCategory) {
    StartGame();
    Press("ChangeCategoryButton");
    EXPECT_NE(Active<ShopScreen>(), nullptr);
}

TEST_F(WaysOutTest, ANewGameFromTheMenuAsksFirstThenClearsThePointsAndGoesBackToTheNames) {
    StartGame();
    for (const PlayerRef& p : session->players) p->score = 3;
    session->roundsPlayed = 2;
    OpenMenu();
    Press("NewGameButton");
    ASSERT_TRUE(Question().IsShowing());
    Press("NoButton");
    EXPECT_FALSE(Question().IsShowing());
    EXPECT_NE(Active<CategoryOverviewScreen>(), nullptr) << "nothing changed";
    EXPECT_EQ(session->players[0]->score, 3);

    Press("NewGameButton");
    Press("YesButton");
    ctx.StepSeconds(1);
    EXPECT_NE(Active<RegistrationScreen>(), nullptr);
    EXPECT_FALSE(session->menuPanel->IsOpen());
    for (const PlayerRef& p : session->players) EXPECT_EQ(p->score, 0) << p->name;
    EXPECT_EQ(session->roundsPlayed, 0);
    EXPECT_EQ(Active<RegistrationScreen>()->EntryTexts(),
              (std::vector<std::string>{"Ann", "Ben", "Cy", ""}))
        << "the names stay";
}

TEST_F(WaysOutTest, EditPlayersFromTheMenuGoesToTheNamesWithThePointsKept) {
    StartGame();
    session->players[1]->score = 4;
    OpenMenu();
    Press("EditPlayersButton");
    ctx.StepSeconds(1);
    RegistrationScreen* names = Active<RegistrationScreen>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(session->players[1]->score, 4);
    Element* ben = Named("NameEntry2");
    ASSERT_NE(ben, nullptr);
    EXPECT_TRUE(TransformExtension::FindDeepChild(*ben, "Score")->ActiveSelf())
        << "the points show beside the name";
}

TEST_F(WaysOutTest, OnTheNamesTheMenuOffersNoGameToLeave) {
    OpenMenu();
    EXPECT_FALSE(Shown("NewGameButton"));
    EXPECT_FALSE(Shown("EditPlayersButton"));
    // The other entries close up to the top of the list: "How to play" takes the first place.
    EXPECT_FLOAT_EQ(Entry("HowToButton").Rect().anchoredPosition.y,
                    Entry("NewGameButton").Rect().anchoredPosition.y);
    EXPECT_GT(Entry("HowToButton").Rect().anchoredPosition.y,
              Entry("SettingsButton").Rect().anchoredPosition.y);
    session->menuPanel->Close();
    ctx.StepSeconds(1);
    StartGame();
    OpenMenu();
    EXPECT_TRUE(Shown("NewGameButton"));
    EXPECT_TRUE(Shown("EditPlayersButton"));
    EXPECT_GT(Entry("EditPlayersButton").Rect().anchoredPosition.y,
              Entry("HowToButton").Rect().anchoredPosition.y);
}

TEST_F(WaysOutTest, TheBackKeyOnTheNamesAsksBeforeItClosesTheGame) {
    InputSystem& input = InputSystem::Of(ctx.Ui());
    BackKey();
    ASSERT_TRUE(Question().IsShowing());
    EXPECT_FALSE(input.QuitRequested());
    BackKey();  // the back key answers "Cancel"
    EXPECT_FALSE(Question().IsShowing());
    EXPECT_FALSE(input.QuitRequested());
    EXPECT_NE(Active<RegistrationScreen>(), nullptr);
    ctx.StepSeconds(1);

    BackKey();
    ctx.StepSeconds(1);
    Press("YesButton");
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace tells
