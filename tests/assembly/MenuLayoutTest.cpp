// The menu drawn in every language: the open main list, the settings, each how-to page and
// both popups; every text fits its box. The pictures go to the test output for a person to
// look at.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assembly/GlobalUiTemplate.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "persistence/Stats.h"
#include "support/LayoutTestKit.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/panels/SlidePanel.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

class MenuLayoutTest : public test::LayoutTest {
protected:
    MenuLayoutTest() : LayoutTest("assembly/menu", 1.5f) {
        Stats::Instance();
        SoundManager::Instance();
        session = &StartSession();
        // Two-digit values: the widest the point texts get.
        session->pointsForIndividualVote = 10;
        session->pointsForGroupVote = 10;
        session->pointsForDodge = 10;
        session->pointsForGuess = 10;
        AssembleGlobalUi(*canvas);
        ctx.StepFrames(2);
        panel = Find("MenuPanel").GetComponent<SlidePanel>();
    }

    Element& Find(const std::string& name) {
        Element* found = TransformExtension::FindDeepChild(*canvas, name);
        if (!found) throw std::runtime_error("no element " + name);
        return *found;
    }
    void Press(const std::string& name) {
        Find(name).GetComponent<Button>()->onClick.Invoke();
        ctx.StepFrames(1);
    }
    /// Draws the overlay; `showsText` says whether any text should be visible.
    void Draw(const std::string& picture, bool showsText = true) {
        const int drawn = LayoutTest::Draw(picture);
        EXPECT_EQ(drawn > 0, showsText) << picture << ": " << drawn << " texts";
    }

    GameManager* session = nullptr;
    SlidePanel* panel = nullptr;
};

TEST_P(MenuLayoutTest, EveryListPageAndPopupFits) {
    ASSERT_NE(panel, nullptr);
    session->menuTabTransition->In();
    // Closed, only the tab shows: none of the menu's texts wait above the screen.
    Draw("closed.png", false);

    panel->Open();
    Draw("menu.png");
    Press("SettingsButton");
    Draw("settings.png");
    Press("SettingsBackButton");
    Press("HowToButton");
    Draw("howto-1.png");
    for (int page = 2; page <= kHowToPageCount; ++page) {
        Press("NextPageButton");
        ASSERT_TRUE(Find("HowToPage" + std::to_string(page)).ActiveSelf());
        Draw("howto-" + std::to_string(page) + ".png");
    }
    panel->Close();

    GlobalUI* overlay = GlobalUI::Instance();
    overlay->reviewPopUp->In();
    overlay->SetInputBlocked(true);
    Draw("review.png");
    overlay->reviewPopUp->Out();
    overlay->dunmerrowPopUp->In();
    Draw("dunmerrow.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuLayoutTest, ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
