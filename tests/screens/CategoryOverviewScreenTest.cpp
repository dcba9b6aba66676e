// The category overview from the real template: the round is set up when it opens, the
// double-round check box starts at the session's default at the first round of a game and
// keeps the players' choice later, and the back key returns to the picker.
#include "screens/CategoryOverviewScreen.h"

#include <gtest/gtest.h>

#include "assembly/ShopTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/Canvas.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Runs the overview screen inside a real session rather than alone: SetUp loads the categories and
// starts a game of three, and each test opens the screen, clicks elements it finds by name and
// reads the outcome back from the session. Session and registry are shared objects reached through
// references, so what a test sets on them before Open() is what the screen sees when it opens.
class CategoryOverviewScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
        Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session.screenTransitionDelay = 0;
        session.screenParent = canvas.GetHandle();
        session.minGuessOptionCount = 3;
        session.maxGuessOptionCount = 5;
        // The list holds 3 and three players join below, so by default the first round of a game
        // is a double one here.
        session.defaultDoubleRoundPlayerCount = {3};
        ScreenObjects& objects = *ScreenObjects::Instance();
        objects.shopScreen = picker;
        objects.secretScreen = secret;
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        for (const char* name : {"Ann", "Ben", "Cy"}) session.NewPlayer(name, 0);
        session.NewGame();
        // Subscribing after NewGame() leaves anything the set-up raises out of the count; rounds
        // then counts only what the test itself causes.
        roundStarted = session.OnRoundStarted.Subscribe([this] { ++rounds; });
    }

    // The screen is fetched straight after OpenScreen(), before any time passes; the second
    // stepped afterwards lets it come in before a test clicks.
    CategoryOverviewScreen& Open() {
        session.OpenScreen(overview, true);
        auto* screen = dynamic_cast<CategoryOverviewScreen*>(session.ActiveScreen());
        EXPECT_NE(screen, nullptr);
        ctx.StepSeconds(1.0f);
        return *screen;
    }
    Element& Named(const char* name) {
        Element* e = FindDeepChild(ctx.Ui().Root(), name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    bool CheckShown() { return Named("Check").ActiveSelf(); }
    // Calls the handler directly, with no pointer event, so a click reaches a button even while
    // its screen is on the way out.
    void Click(const char* name) { Named(name).GetComponent<Button>()->onClick.Invoke(); }
    /// The name of the screen the session shows now.
    std::string Active() {
        return session.ActiveScreen() ? session.ActiveScreen()->GetElement().Name() : "";
    }

    // Stays the first member: the references below call Instance() as they are initialised, and
    // the subscription must be gone before the context is.
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
    TemplateRef picker = test::ScreenTemplate("Picker");
    TemplateRef secret = test::ScreenTemplate("Secret");
    TemplateRef overview = MakeCategoryOverviewTemplate();
    int rounds = 0;
    Subscription roundStarted;
};

TEST_F(CategoryOverviewScreenTest, OpeningSetsUpTheRoundAndNamesTheCategoryItLeftCurrent) {
    session.randomizeCategory = true;
    const std::string before = registry.currentCategory->Name();
    Open();
    EXPECT_EQ(rounds, 1);
    EXPECT_FALSE(session.randomizeCategory);
    ASSERT_TRUE(registry.currentCategory);
    // Name() is compared with Name() here, while the title below is compared with
    // GetCategoryName(), the text that is shown.
    EXPECT_NE(registry.currentCategory->Name(), before) << "the round set-up drew another category";
    EXPECT_NE(session.OutPlayer(), nullptr);
    EXPECT_EQ(FindDeepChild(Named("Title"), "Text")->GetComponent<TextLabel>()->text,
              registry.currentCategory->GetCategoryName());
    EXPECT_EQ(Named("MainButton").GetComponentInChildren<TextSetter>()->stringKey,
              "OverviewStartButton");
}

TEST_F(CategoryOverviewScreenTest, FirstRoundTakesTheDefaultAndLaterRoundsKeepTheChoice) {
    // Starting from false means the true seen after opening can only come from the default list.
    session.doubleQuestionRound = false;
    CategoryOverviewScreen& first = Open();
    EXPECT_TRUE(session.doubleQuestionRound) << "three players are in the default list";
    EXPECT_TRUE(CheckShown());

    Click("DoubleRoundCheckbox");
    EXPECT_FALSE(session.doubleQuestionRound);
    EXPECT_FALSE(CheckShown());

    Click("MainButton");
    // Read before any stepping: the screen counts as continued at once, though the next one is
    // checked only a second later.
    EXPECT_TRUE(first.HasContinued());
    ctx.StepSeconds(1.0f);
    EXPECT_EQ(Active(), "Secret");

    // One round played makes the next opening a later round. The choice is now false and the
    // default for three players would be true, so a screen that applied the default again would be
    // caught.
    session.roundsPlayed = 1;
    Open();
    EXPECT_FALSE(session.doubleQuestionRound) << "a later round keeps the players' choice";
    EXPECT_FALSE(CheckShown());
    Click("DoubleRoundCheckbox");
    EXPECT_TRUE(session.doubleQuestionRound);
    EXPECT_TRUE(CheckShown());
}

TEST_F(CategoryOverviewScreenTest, FirstRoundWithAPlayerCountOutsideTheDefaultsIsSingle) {
    // Three players are not in {4, 5}, so the true set below has to be overwritten, not merely
    // left alone.
    session.defaultDoubleRoundPlayerCount = {4, 5};
    session.doubleQuestionRound = true;  // left over from an earlier game
    Open();
    EXPECT_FALSE(session.doubleQuestionRound);
    EXPECT_FALSE(CheckShown());
}

TEST_F(CategoryOverviewScreenTest, ALeavingScreenIgnoresTheCheckBox) {
    Open();
    // The box must be on before the screen leaves: a click that still counted would turn it off,
    // and the last check would see it.
    ASSERT_TRUE(session.doubleQuestionRound);
    Click("MainButton");
    Click("DoubleRoundCheckbox");
    EXPECT_TRUE(session.doubleQuestionRound);
}

TEST_F(CategoryOverviewScreenTest, BackReturnsToThePickerAndTheRoundIsSetUpAgainNextTime) {
    CategoryOverviewScreen& screen = Open();
    const Transition* checkbox = screen.doubleRoundCheckbox.Get();
    ASSERT_NE(checkbox, nullptr);
    EXPECT_TRUE(checkbox->isIn);

    session.BackButtonPressed();
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_FALSE(checkbox->isIn) << "the check box goes out with the screen";
    ctx.StepSeconds(1.0f);
    EXPECT_EQ(Active(), "Picker");

    Open();
    // One round from the first opening and one from this: going back does not keep the earlier
    // set-up.
    EXPECT_EQ(rounds, 2);
}

}  // namespace
}  // namespace tells
