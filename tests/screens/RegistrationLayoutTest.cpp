// The registration screen drawn in every language with the longest names and both errors:
// every text fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/RegistrationTemplate.h"
#include "assembly/SessionSettings.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputField.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "persistence/SavedState.h"
#include "screens/RegistrationScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "text/Loco.h"
#include "text/TextSetter.h"

namespace tells {
namespace {

class RegistrationLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    RegistrationLayoutTest() : target(1080, 1920) {
        renderer = std::make_unique<SdlRenderer>(target.NativeRenderer(), ctx.Context().AssetDir());
        Display::Of(ctx.Ui()).SetSize(1080, 1920);
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(GetParam());
        SavedState::Instance();
        session = GameManager::Instance();
        ApplySessionSettings(*session);
        session->screenParent = canvas->GetHandle();
        session->OpenScreen(MakeRegistrationTemplate(test::ScreenTemplate("Next")), true);
        screen = dynamic_cast<RegistrationScreen*>(session->ActiveScreen());
    }

    void Draw(const std::string& picture) {
        ctx.StepSeconds(1.5f);
        FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            EXPECT_TRUE(label->Fits()) << GetParam() << ": " << label->GetElement().Path() << " \"" << label->text
                                       << "\" at " << label->RenderedFontSize();
        }
        std::string error;
        EXPECT_TRUE(target.SavePng(test::OutputPath("screens/layout/" + std::string(GetParam()) + "-" + picture),
                                   error))
            << error;
    }
    void Name(std::size_t position, const std::string& text) {
        screen->playerEntries.at(position)->GetComponentInChildren<InputField>()->SetText(text);
    }

    test::TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;
    GameManager* session = nullptr;
    RegistrationScreen* screen = nullptr;
};

TEST_P(RegistrationLayoutTest, EveryTextFitsWithTheLongestNamesAndBothErrors) {
    ASSERT_NE(screen, nullptr);
    Draw("empty.png");
    ASSERT_EQ(screen->errorText->stringKey, RegistrationScreen::kMinPlayersErrorKey);

    const std::string wide(static_cast<std::size_t>(session->maxPlayerNameLength), 'W');
    Name(0, wide);
    Name(1, wide);
    Draw("same-names.png");
    ASSERT_FALSE(screen->canContinue);

    for (int i = 1; i < session->maxPlayers; ++i) {
        Name(static_cast<std::size_t>(i), std::string(static_cast<std::size_t>(session->maxPlayerNameLength - 1), 'W') +
                                              static_cast<char>('A' + i));
    }
    ASSERT_EQ(static_cast<int>(screen->playerEntries.size()), session->maxPlayers);
    Draw("full.png");
    EXPECT_TRUE(screen->canContinue);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RegistrationLayoutTest, ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
