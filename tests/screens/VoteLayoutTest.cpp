// The vote screens drawn with ten players of the longest names in every language: every text
// fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/ScreenTemplates.h"
#include "assembly/SessionSettings.h"
#include "assembly/VoteTemplate.h"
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
#include "screens/ActivePlayerPicker.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/IDPickerButton.h"
#include "screens/PlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenTestKit.h"
#include "screens/VoteScreen.h"
#include "support/TestContext.h"
#include "text/Loco.h"

namespace tells {
namespace {

class VoteLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    VoteLayoutTest() : target(1080, 1920) {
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
        objects = ScreenObjects::Instance();
        objects->continueButton = MakeContinueButtonTemplate();
        objects->revealScreen = test::ScreenTemplate("Reveal");
        AssembleVoteScreens(*objects);
        ctx.StepFrames(1);
        // Ten players (the most a game takes) with names of the longest length allowed.
        for (const char* name : {"Maximilianus", "Bartholomew", "Wilhelmina", "Christopher", "Anastasiaaa",
                                 "Konstantinos", "Guinevereee", "Theodoricus", "Evangelineee", "Marguerites"}) {
            session->NewPlayer(name, 0);
        }
        session->NewGame();
        session->InitializeVote();
        session->ClearPlayerPickedState();
        session->InitializePlayerQueue(false, 1);
        session->PopNewActivePlayer();
    }

    void Draw(const std::string& picture) {
        ctx.StepSeconds(1.5f);
        FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            EXPECT_TRUE(label->Fits()) << GetParam() << ": " << label->GetElement().Path() << " \"" << label->text
                                       << "\" at " << label->RenderedFontSize();
        }
        std::string error;
        EXPECT_TRUE(target.SavePng(test::OutputPath("screens/vote/" + std::string(GetParam()) + "-" + picture), error))
            << error;
    }

    test::TestContext ctx;
    SdlSurfaceTarget target;
    std::unique_ptr<SdlRenderer> renderer;
    Element* canvas = nullptr;
    GameManager* session = nullptr;
    ScreenObjects* objects = nullptr;
};

TEST_P(VoteLayoutTest, EveryTextFitsOnTheVoteScreens) {
    session->mode = GameManager::GameMode::OneIn;
    session->OpenScreen(objects->voteStartScreen, true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    Draw("intro.png");

    session->OpenScreen(objects->voteScreen, true);
    auto* vote = dynamic_cast<VoteScreen*>(session->ActiveScreen());
    ASSERT_NE(vote, nullptr);
    Draw("guard.png");
    vote->Continue();
    ctx.StepSeconds(1.0f);
    ASSERT_EQ(vote->picker->buttons.size(), 9u);
    vote->picker->buttons[4]->Select();
    Draw("vote.png");

    session->mode = GameManager::GameMode::Confused;
    session->players[3]->hasBeenPicked = true;
    session->OpenScreen(objects->voteStartScreen, true);
    auto* intro = session->ActiveScreen();
    ASSERT_NE(intro, nullptr);
    session->OpenScreen(intro->nextScreen, true);
    auto* picker = dynamic_cast<ActivePlayerPicker*>(session->ActiveScreen());
    ASSERT_NE(picker, nullptr);
    ctx.StepSeconds(0.2f);
    ASSERT_EQ(picker->picker->buttons.size(), 9u);
    picker->picker->buttons[0]->Select();
    Draw("confused-picker.png");

    session->OpenScreen(objects->confusedVote, true);
    auto* confused = dynamic_cast<ConfusedGuessScreen*>(session->ActiveScreen());
    ASSERT_NE(confused, nullptr);
    ASSERT_EQ(confused->buttons.size(), 10u);
    confused->buttons.back()->Select();
    Draw("confused-vote.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, VoteLayoutTest, ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
