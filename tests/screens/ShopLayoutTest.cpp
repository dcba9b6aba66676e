// The category picker and the category overview drawn with the shipped categories in every
// language: every text fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/SessionSettings.h"
#include "assembly/ShopTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "persistence/SavedState.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "text/Loco.h"

namespace tells {
namespace {

class ShopLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    ShopLayoutTest() : target(1080, 1920) {
        renderer = std::make_unique<SdlRenderer>(target.NativeRenderer(), ctx.Context().AssetDir());
        Display::Of(ctx.Ui()).SetSize(1080, 1920);
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(GetParam());
        SavedState::Instance();
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = GameManager::Instance();
        ApplySessionSettings(*session);
        session->screenTransitionDelay = 0;
        session->screenParent = canvas->GetHandle();
        ScreenObjects::Instance()->secretScreen = test::ScreenTemplate("Secret");
        ctx.StepFrames(1);
        for (const char* name : {"Ann", "Ben", "Cy"}) session->NewPlayer(name, 0);
        session->NewGame();
    }

    void Draw(const std::string& picture) {
        ctx.StepSeconds(1.5f);
        FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            EXPECT_TRUE(label->Fits()) << GetParam() << ": " << label->GetElement().Path() << " \"" << label->text
                                       << "\" at " << label->RenderedFontSize();
        }
        std::string error;
        EXPECT_TRUE(target.SavePng(test::OutputPath("screens/shop/" + std::string(GetParam()) + "-" + picture), error))
            << error;
    }

    test::TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;
    GameManager* session = nullptr;
};

TEST_P(ShopLayoutTest, EveryTextFitsOnThePickerAndTheOverview) {
    TemplateRef overview = MakeCategoryOverviewTemplate();
    session->OpenScreen(MakeShopTemplate(overview), true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    Draw("picker.png");

    session->OpenScreen(overview, true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    Draw("overview.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShopLayoutTest, ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
