// The menu drawn in every language: the open main list, the settings, each how-to page and
// both popups; every text fits its box. The pictures go to the test output for a person to
// look at.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "assembly/GlobalUiTemplate.h"
#include "assembly/SessionSettings.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "persistence/SavedState.h"
#include "persistence/Stats.h"
#include "support/TestContext.h"
#include "text/Loco.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/panels/SlidePanel.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

class MenuLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    MenuLayoutTest() : target(1080, 1920) {
        renderer = std::make_unique<SdlRenderer>(target.NativeRenderer(), ctx.Context().AssetDir());
        Display::Of(ctx.Ui()).SetSize(1080, 1920);
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(GetParam());
        SavedState::Instance();
        Stats::Instance();
        SoundManager::Instance();
        session = GameManager::Instance();
        ApplySessionSettings(*session);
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
        ctx.StepSeconds(1.5f);
        FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
        int drawn = 0;
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            ++drawn;
            EXPECT_TRUE(label->Fits()) << GetParam() << " " << picture << ": " << label->GetElement().Path() << " \""
                                       << label->text << "\" at " << label->RenderedFontSize();
        }
        EXPECT_EQ(drawn > 0, showsText) << picture << ": " << drawn << " texts";
        std::string error;
        EXPECT_TRUE(
            target.SavePng(test::OutputPath("assembly/menu/" + std::string(GetParam()) + "-" + picture), error))
            << error;
    }

    test::TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;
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

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuLayoutTest, ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
