/*
 * Builds the stage in the constructor, lets a derived test put its screen on the canvas, and
 * checks and saves one frame per Draw() call. The context, the drawing target and the canvas are
 * shared by all three steps.
 */
#include "support/LayoutTestKit.h"

#include "assembly/SessionSettings.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "persistence/SavedState.h"

#include <utility>

namespace tells::test {

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
}  // namespace

LayoutTest::LayoutTest(std::string pictures, float settleSeconds)
    : target(kWidth, kHeight), pictures_(std::move(pictures)), settleSeconds_(settleSeconds) {
    // Draws through the target's own renderer, so it must not outlive `target`; being declared
    // after it, it is destroyed first.
    renderer = std::make_unique<SdlRenderer>(target.NativeRenderer(), ctx.Context().AssetDir());
    Display::Of(ctx.Ui()).SetSize(kWidth, kHeight);
    canvas = &ctx.Ui().Root().CreateChild("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>().referenceResolution = {kWidth, kHeight};
    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco::Instance()->SetLanguage(GetParam());
    SavedState::Instance();
}

GameManager& LayoutTest::StartSession() {
    GameManager& session = *GameManager::Instance();
    ApplySessionSettings(session);
    session.screenParent = canvas->GetHandle();
    return session;
}

int LayoutTest::Draw(const std::string& picture) {
    // A settle time of 0 draws the interface as it stands, without stepping it.
    if (settleSeconds_ > 0) ctx.StepSeconds(settleSeconds_);
    FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
    // Counted so that a caller can tell a canvas without any text, where the loop checks nothing,
    // from one whose texts all fit.
    int checked = 0;
    for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
        ++checked;
        EXPECT_TRUE(label->Fits())
            << Language() << " " << picture << ": " << label->GetElement().Path() << " \""
            << label->text << "\" at " << label->RenderedFontSize();
    }
    std::string error;
    EXPECT_TRUE(target.SavePng(OutputPath(pictures_ + "/" + Language() + "-" + picture), error))
        << error;
    return checked;
}

}  // namespace tells::test
