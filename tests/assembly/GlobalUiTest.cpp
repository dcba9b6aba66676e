// The assembled overlay: the menu's tab, backdrop and lists, the back key, the language and
// sound settings, the link buttons and the two popups, driven like a player would.
#include "assembly/GlobalUiTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assembly/SessionSettings.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "persistence/SavedState.h"
#include "persistence/SavedStateData.h"
#include "persistence/Stats.h"
#include "persistence/StatsData.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/panels/Menu.h"
#include "toolkit/panels/MenuList.h"
#include "toolkit/panels/SlidePanel.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"
#include "ui/ReviewPopup.h"

namespace tells {
namespace {

// Assembles the whole overlay on a fresh canvas for each test. Tests then reach elements by name
// and drive them through Press, which fires a button directly, or through TapAt and the key calls,
// which go through the input system.
class GlobalUiTest : public ::testing::Test {
protected:
    GlobalUiTest() {
        // The window has the size of the scaler's reference resolution, so fixed pixel points such
        // as {540, 1880} fit the layout.
        Display::Of(ctx.Ui()).SetSize(1080, 1920);
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        // The settings are assigned before this constructor first asks for the Loco instance,
        // which it then sets to English, the language the expected texts start in.
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        // The results are dropped: these calls are here to have the instances up before the
        // session is set up and the overlay assembled.
        SavedState::Instance();
        Stats::Instance();
        SoundManager::Instance();
        session = GameManager::Instance();
        ApplySessionSettings(*session);
        session->screenParent = canvas->GetHandle();
        AssembleGlobalUi(*canvas);
        ctx.StepFrames(2);
        // GetComponent may give null here, and a constructor cannot use ASSERT, so the first test
        // checks the pointer.
        panel = Find("MenuPanel").GetComponent<SlidePanel>();
    }

    /// The element at `path`, names separated by "/", each found anywhere below the one before.
    Element& Find(const std::string& path) {
        Element* found = canvas;
        std::size_t start = 0;
        while (found && start <= path.size()) {
            // Without a further "/", find gives npos and min cuts it back to the path's length.
            // For "Menu" the end is 4, the whole name is looked up, and start becomes 5, which
            // ends the loop.
            const std::size_t end = std::min(path.find('/', start), path.size());
            found = TransformExtension::FindDeepChild(*found, path.substr(start, end - start));
            start = end + 1;
        }
        // ASSERT macros work only in functions returning void, so a missing element is reported by
        // an exception, which gtest turns into a failure of the test.
        if (!found) throw std::runtime_error("no element " + path);
        return *found;
    }
    // Fires the click event without a raycast, so it does not show that a player could reach the
    // button. A missing button ends only this helper, not the test that called it.
    void Press(const std::string& name) {
        Button* button = Find(name).GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
        ctx.StepFrames(1);
    }
    std::string TextOf(const std::string& name) {
        // `true` includes inactive elements, which is needed to read a How To page that is not the
        // one showing.
        return Find(name).GetComponentInChildren<TextLabel>(true)->text;
    }
    /// A tap (down, a frame, up) at `pixel` in window pixels.
    void TapAt(Vec2 pixel) {
        InputSystem& input = InputSystem::Of(ctx.Ui());
        input.PointerDown(pixel);
        ctx.StepFrames(1);
        input.PointerUp(pixel);
        ctx.StepFrames(1);
    }
    Vec2 CentreOf(const Element& e) {
        // Goes from the element's own rectangle to canvas units and then to window pixels, the
        // units in which Raycast and PointerDown take a point.
        const Vec2 point = Layout::LocalToCanvas(e).Apply(Layout::LocalRect(e).Center());
        return Layout::CanvasToScreenMap(e).Apply(point);
    }
    void OpenMenu() {
        // Opens the panel directly, without the tab, and gives the slide time to finish.
        panel->Open();
        ctx.StepSeconds(1.5f);
    }

    // Owns the element tree. `canvas` and `panel` are borrowed from it and hold only for the one
    // test.
    test::TestContext ctx;
    Element* canvas = nullptr;
    GameManager* session = nullptr;
    SlidePanel* panel = nullptr;
};

TEST_F(GlobalUiTest, TheTabOpensTheMenuAndATapOnTheBackdropClosesIt) {
    ASSERT_NE(panel, nullptr);
    Transition* tab = session->menuTabTransition.Get();
    ASSERT_NE(tab, nullptr);
    // No screen is open here to bring the tab in, so the test does it before tapping it.
    tab->In();
    ctx.StepSeconds(1);
    // Noted before the tap, so that the end of the test can check that the panel returns to
    // exactly this place.
    const float closed = panel->Position();

    Element& tabElement = Find("MenuTab");
    // Makes sure that nothing covers the tab, so a failure further down concerns the panel and not
    // a tap that hit something else.
    ASSERT_EQ(InputSystem::Of(ctx.Ui()).Raycast(CentreOf(tabElement)), &tabElement);
    TapAt(CentreOf(tabElement));
    ctx.StepSeconds(1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FLOAT_EQ(panel->Position(), panel->openPosition);
    EXPECT_LT(panel->openPosition, closed);

    // Below the open panel only the backdrop is left to catch the tap.
    const Vec2 below{540, 1880};
    ASSERT_EQ(InputSystem::Of(ctx.Ui()).Raycast(below), &Find("MenuCloser"));
    TapAt(below);
    ctx.StepSeconds(1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FLOAT_EQ(panel->Position(), closed);
    // A backdrop that stayed in place after closing would go on swallowing the taps meant for the
    // screen.
    EXPECT_NE(InputSystem::Of(ctx.Ui()).Raycast(below), &Find("MenuCloser"));
}

TEST_F(GlobalUiTest, TheBackKeyClosesTheMenuBeforeTheScreenHearsIt) {
    // The probe screen counts the back presses that reach it.
    session->OpenScreen(test::ScreenTemplate("Probe"), true);
    auto* screen = dynamic_cast<test::ProbeScreen*>(session->ActiveScreen());
    ASSERT_NE(screen, nullptr);
    session->OpenHowTo();
    ctx.StepSeconds(1);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(Find("Menu").GetComponent<Menu>()->currentMenuList.Get(), session->howToList.Get());

    InputSystem& input = InputSystem::Of(ctx.Ui());
    input.KeyDown(Key::Back);
    input.KeyUp(Key::Back);
    ctx.StepFrames(1);
    EXPECT_FALSE(panel->IsOpen());
    // One press does one thing: it closes the menu, and the screen hears nothing of it. Only the
    // second press, with the menu shut, gets through.
    EXPECT_EQ(screen->backs, 0);

    input.KeyDown(Key::Back);
    input.KeyUp(Key::Back);
    ctx.StepFrames(1);
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(GlobalUiTest, ALanguageButtonSwitchesTheInterfacesTexts) {
    OpenMenu();
    Press("SettingsButton");
    ctx.StepSeconds(1.5f);
    EXPECT_EQ(TextOf("SettingsTitle"), "Settings");
    // Each language is named in its own words, so this button reads "Français" while the interface
    // is still English.
    EXPECT_EQ(TextOf("LanguageFR"), "Français");

    Press("LanguageFR");
    EXPECT_EQ(Loco::Instance()->CurrentLanguageKey(), "FR");
    // The texts change in place, without the list being reopened. HowToButton belongs to the main
    // list, so the switch reaches beyond the settings list that is in use.
    EXPECT_EQ(TextOf("SettingsTitle"), "Réglages");
    EXPECT_EQ(TextOf("SettingsBackButton"), "Retour au menu");
    EXPECT_EQ(TextOf("HowToButton"), "Comment jouer");
    for (const char* key : {"EN_US", "FR", "DE", "ES", "PT_BR"}) {
        // Exactly one language carries the mark, so choosing FR must also clear the one on EN_US.
        EXPECT_EQ(Find(std::string("Language") + key + "/Selected").ActiveSelf(),
                  std::string(key) == "FR")
            << key;
    }
    EXPECT_EQ(SavedState::Instance()->data.language, "FR");
}

TEST_F(GlobalUiTest, TheSoundButtonTogglesTheSoundAndSavesIt) {
    OpenMenu();
    Press("SettingsButton");
    ctx.StepSeconds(1.5f);
    ASSERT_FALSE(SoundManager::Instance()->mute);
    EXPECT_EQ(TextOf("SoundButton/Text"), "Sound on");

    Press("SoundButton");
    ctx.StepFrames(1);
    EXPECT_TRUE(SoundManager::Instance()->mute);
    EXPECT_EQ(TextOf("SoundButton/Text"), "Sound off");
    // Read back from the file and not from memory, which shows that the toggle itself saves and
    // does not wait for the game to close.
    auto saved = FileIO::LoadFile<SavedStateData>(SavedState::Instance()->filename);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->muteSound);

    Press("SoundButton");
    ctx.StepFrames(1);
    EXPECT_FALSE(SoundManager::Instance()->mute);
    EXPECT_EQ(TextOf("SoundButton/Text"), "Sound on");
    saved = FileIO::LoadFile<SavedStateData>(SavedState::Instance()->filename);
    ASSERT_TRUE(saved.has_value());
    // Turning the sound on again must be written too, or the next start would be silent.
    EXPECT_FALSE(saved->muteSound);
}

TEST_F(GlobalUiTest, LinkButtonsWithoutAnAddressAreHidden) {
    OpenMenu();
    // These two show that the main list is really open, so the link buttons below are hidden by
    // their own flag and not by an inactive parent.
    EXPECT_TRUE(Find("HowToButton").ActiveInHierarchy());
    EXPECT_TRUE(Find("SettingsButton").ActiveInHierarchy());
    for (const char* link : {"WebsiteButton", "PrivacyButton", "FeedbackButton"}) {
        EXPECT_FALSE(Find(link).ActiveSelf()) << link;
    }
}

TEST_F(GlobalUiTest, TheHowToPagesStepAndNameThePointsOfTheSettings) {
    // Four different values, so that swapped points would show. They are set after the fixture has
    // assembled the overlay, so the page has to take them up later than that.
    session->pointsForIndividualVote = 3;
    session->pointsForGroupVote = 4;
    session->pointsForDodge = 5;
    session->pointsForGuess = 6;
    session->OpenHowTo();
    ctx.StepSeconds(1.5f);

    EXPECT_TRUE(Find("HowToPage1").ActiveSelf());
    EXPECT_FALSE(Find("PreviousPageButton").ActiveSelf());
    for (int page = 2; page <= kHowToPageCount; ++page) {
        Press("NextPageButton");
        // Checks all pages after each step, so a page left showing beneath the new one is caught
        // as well.
        for (int other = 1; other <= kHowToPageCount; ++other) {
            EXPECT_EQ(Find("HowToPage" + std::to_string(other)).ActiveSelf(), other == page)
                << page << " " << other;
        }
    }
    // The buttons vanish at the ends: no Previous on the first page, no Next on the last.
    EXPECT_FALSE(Find("NextPageButton").ActiveSelf());
    EXPECT_TRUE(Find("PreviousPageButton").ActiveSelf());

    const std::string points = TextOf("HowToPage6/Body");
    for (const char* value : {"+3", "+4", "+5", "+6"})
        EXPECT_NE(points.find(value), std::string::npos) << points;
    // A "$" still in the text would mean that a placeholder was not filled in.
    EXPECT_EQ(points.find('$'), std::string::npos) << points;
    EXPECT_NE(TextOf("HowToPage1/Body").find("3"), std::string::npos);  // the fewest players

    // The last page tells of the Confused round.
    EXPECT_EQ(TextOf("HowToPage7/Heading"), Loco::Instance()->GetString("HowToConfusedHeading"));

    // One step back from the last page lands on page 6 only while kHowToPageCount is 7; a new page
    // changes this and the page numbers above.
    Press("PreviousPageButton");
    EXPECT_TRUE(Find("HowToPage6").ActiveSelf());
    // The menu opens on its main list and the first page again.
    panel->Close();
    // Lets the panel finish closing before it opens again. It was left on page 6 of the How To
    // list, so both the list and the page have something to reset.
    ctx.StepSeconds(1);
    panel->Open();
    ctx.StepSeconds(1.5f);
    EXPECT_EQ(Find("Menu").GetComponent<Menu>()->currentMenuList.Get(),
              Find("MainMenu").GetComponent<MenuList>());
    EXPECT_TRUE(Find("HowToPage1").ActiveSelf());
}

// One answer on one popup, with the values both stop flags must have afterwards.
struct PopupCase {
    const char* popup;
    const char* button;
    bool stopsReview;
    bool stopsDunmerrow;
};

class GlobalUiPopupTest : public GlobalUiTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(GlobalUiPopupTest, EveryAnswerLiftsTheBlockerAndNeverStopsThePopup) {
    const PopupCase& c = GetParam();
    GlobalUI* overlay = GlobalUI::Instance();
    ASSERT_NE(overlay, nullptr);
    // The popup's name serves twice, to choose the transition here and to find the element below.
    // Any name but "ReviewPopUp" chooses the Dunmerrow popup.
    Transition* popup = std::string(c.popup) == "ReviewPopUp" ? overlay->reviewPopUp.Get()
                                                              : overlay->dunmerrowPopUp.Get();
    ASSERT_NE(popup, nullptr);
    Element& popupElement = Find(c.popup);
    EXPECT_FALSE(popupElement.ActiveSelf());
    EXPECT_FALSE(Find("InputBlocker").ActiveSelf());

    // The test shows the popup and raises the blocker itself, in two separate calls, so the answer
    // has to undo both.
    popup->In();
    overlay->SetInputBlocked(true);
    ctx.StepSeconds(1);
    ASSERT_TRUE(popupElement.ActiveSelf());
    ASSERT_TRUE(Find("InputBlocker").ActiveSelf());

    // Capturing starts only now, so an error logged while the popup opened cannot pass for the
    // button's.
    LogCapture log;
    // Both popups have buttons of the same names, so the path starts from the popup; the bare name
    // could find the other one's.
    Press(std::string(c.popup) + "/" + c.button);
    ctx.StepSeconds(1);
    if (std::string(c.button) == "SureButton") {
        // This build links to no store or game (LinkSettings), so the game never shows these
        // popups; forced open, the button asks for its empty address and is refused.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refusing to open \"\""));
    }
    EXPECT_FALSE(Find("InputBlocker").ActiveSelf());
    EXPECT_FALSE(popupElement.ActiveSelf());
    const StatsData& data = Stats::Instance()->data;
    // Both flags are checked in each case, so a button that sets the other popup's flag fails too.
    EXPECT_EQ(data.stopReviewPopup, c.stopsReview);
    EXPECT_EQ(data.stopDunmerrowPopup, c.stopsDunmerrow);
    if (c.stopsReview || c.stopsDunmerrow) {
        // Written at once, so closing the game right after cannot lose the answer.
        auto saved = FileIO::LoadFile<StatsData>(Stats::Instance()->filename);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->stopReviewPopup, c.stopsReview);
        EXPECT_EQ(saved->stopDunmerrowPopup, c.stopsDunmerrow);
    }
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, GlobalUiPopupTest,
                         ::testing::Values(PopupCase{"ReviewPopUp", "SureButton", false, false},
                                           PopupCase{"ReviewPopUp", "LaterButton", false, false},
                                           PopupCase{"ReviewPopUp", "NeverButton", true, false},
                                           PopupCase{"DunmerrowPopUp", "SureButton", false, false},
                                           PopupCase{"DunmerrowPopUp", "LaterButton", false, false},
                                           PopupCase{"DunmerrowPopUp", "NeverButton", false, true}),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             // gtest wants unique test names of letters, digits and underscores,
                             // so the two names are simply joined, as in ReviewPopUpSureButton.
                             return std::string(info.param.popup) + info.param.button;
                         });

TEST_F(GlobalUiTest, TheBackKeyAnswersLaterOnAnOpenPopup) {
    GlobalUI* overlay = GlobalUI::Instance();
    overlay->reviewPopUp->In();
    overlay->SetInputBlocked(true);
    ctx.StepSeconds(1);
    // Calls the session directly instead of sending Key::Back, so this covers the session's
    // handling and not the key input.
    session->BackButtonPressed();
    ctx.StepSeconds(1);
    EXPECT_FALSE(Find("ReviewPopUp").ActiveSelf());
    EXPECT_FALSE(Find("InputBlocker").ActiveSelf());
    // This tells Later from Never: both close the popup, but only Never sets the flag.
    EXPECT_FALSE(Stats::Instance()->data.stopReviewPopup);
}

TEST_F(GlobalUiTest, APopupWithoutAnAddressIsNeverOffered) {
    // A high count, so that too few finished games cannot be the reason why no popup shows.
    Stats::Instance()->sessionData.gamesFinished = 100;
    auto holder = std::make_unique<Element>("PopupCheck");
    AddReviewPopup(*holder);
    ReviewPopup* decision = holder->GetComponent<ReviewPopup>();
    ASSERT_NE(decision, nullptr);
    // Both are already set when AddReviewPopup returns, before the element joins the tree and any
    // frame runs.
    EXPECT_TRUE(decision->neverReview);
    EXPECT_TRUE(decision->neverDunmerrow);
    // Ownership passes to the canvas and `holder` is empty afterwards. `decision` stays valid,
    // because only the pointer moves and not the element.
    canvas->AddChild(std::move(holder));
    ctx.StepFrames(2);
    EXPECT_EQ(decision->Shown(), ReviewPopup::Choice::None);
    EXPECT_FALSE(Find("InputBlocker").ActiveSelf());
    EXPECT_FALSE(Find("ReviewPopUp").ActiveSelf());
    EXPECT_FALSE(Find("DunmerrowPopUp").ActiveSelf());
}

}  // namespace
}  // namespace tells
