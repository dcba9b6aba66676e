/*
 * Builds a small scene of a camera and a scaled canvas over an off-screen target, then steps,
 * draws and samples it for the render tests. At the default 540 x 960 both axes scale by 0.5, so
 * two canvas units make one pixel.
 */
#include "DrawHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Interface.h"
#include "engine/draw/Camera.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"

namespace tells::test {

DrawHarness::DrawHarness(int width, int height)
    : DrawHarness(width, height, SdlFonts::DefaultCandidates(TELLS_ASSET_DIR)) {}

DrawHarness::DrawHarness(int width, int height, SdlFonts::Candidates fonts)
    : target(width, height) {
    // The renderer draws through the target's native renderer, so the target must exist first and
    // outlive it; the member order in the class sees to both.
    renderer = std::make_unique<SdlRenderer>(target.NativeRenderer(), ctx.Context().AssetDir(),
                                             std::move(fonts));
    Display::Of(ctx.Ui()).SetSize(width, height);
    Element& root = ctx.Ui().Root();
    root.CreateChild("Main Camera").AddComponent<Camera>().backgroundColor = clearColor;
    canvas = &root.CreateChild("Canvas");
    canvas->AddComponent<Canvas>();
    CanvasScaler& scaler = canvas->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
}

void DrawHarness::Frame() {
    ctx.StepFrames(1);
    FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
}

Color DrawHarness::PixelAt(Vec2 canvasPoint) const {
    // Floor picks the pixel that holds the point: x = 101 lands at 50.5 and reads column 50.
    const Vec2 p = Layout::CanvasToScreen(*canvas->GetComponent<Canvas>(), canvasPoint);
    return target.Pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void DrawHarness::Save(const std::string& name) const {
    std::string error;
    EXPECT_TRUE(target.SavePng(OutputPath("engine/draw/" + name), error)) << error;
}

Element& DrawHarness::Place(Element& parent, const std::string& name, const Rect& rect) {
    Element& e = parent.CreateChild(name);
    // With both anchors and the pivot at the bottom-left corner, sizeDelta is the size itself and
    // anchoredPosition the corner's offset. A test that changes the pivot afterwards has to set
    // the position again.
    e.Rect().anchorMin = {0, 0};
    e.Rect().anchorMax = {0, 0};
    e.Rect().pivot = {0, 0};
    e.Rect().anchoredPosition = {rect.x, rect.y};
    e.Rect().sizeDelta = {rect.width, rect.height};
    return e;
}

// Alpha counts like the other channels, so two equal colours of different opacity are apart.
float ColorDistance(Color a, Color b) {
    return std::max(
        {std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

float Chroma(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

}  // namespace tells::test
