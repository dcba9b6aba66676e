// The category picker and the category overview drawn with the shipped categories in every
// language: every text fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "assembly/ShopTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"

namespace tells {
namespace {

class ShopLayoutTest : public test::LayoutTest {
protected:
    ShopLayoutTest() : LayoutTest("screens/shop", 1.5f) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects::Instance()->secretScreen = test::ScreenTemplate("Secret");
        ctx.StepFrames(1);
        for (const char* name : {"Ann", "Ben", "Cy"}) session->NewPlayer(name, 0);
        session->NewGame();
    }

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

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShopLayoutTest, ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
