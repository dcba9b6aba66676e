#include "engine/layout/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "support/TestContext.h"

namespace tells {
namespace {

struct ScalerCase {
    Vec2 screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

TEST(CanvasScalerTest, BlendsBetweenMatchingWidthAndHeightOnALogScale) {
    // Reference 1080 x 1920. The blends are what a tall phone, the reference shape and a
    // tablet get from the aspect rule of the interface (0, 0.25 and 1).
    const ScalerCase cases[] = {
        {{1080, 1920}, 0.25f, 1.0f, {1080, 1920}},
        {{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},            // tall phone: as wide as the reference
        {{1536, 2048}, 1.0f, 2048.0f / 1920, {1440, 1920}},  // tablet: as tall as the reference
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}},
        {{1080, 2400}, 1.0f, 1.25f, {864, 1920}},
        // Twice as wide and half as tall balance out at 0.5 (a plain average would give 1.25).
        {{2160, 960}, 0.5f, 1.0f, {2160, 960}},
        {{2160, 960}, 0.25f, std::exp2(0.5f), {2160 / std::exp2(0.5f), 960 / std::exp2(0.5f)}},
        {{1080, 1920}, 7.0f, 1.0f, {1080, 1920}},  // out-of-range blends are clamped
        {{2160, 960}, -1.0f, 2.0f, {1080, 480}},
    };
    for (const auto& c : cases) {
        test::TestContext ctx;
        Display::Of(ctx.Ui()).SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Element& e = ctx.Ui().Root().CreateChild("Canvas");
        Canvas& canvas = e.AddComponent<Canvas>();
        CanvasScaler& scaler = e.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = c.match;
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " blend " << c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.05);
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.05);
    }
}

TEST(CanvasScalerTest, WithoutAScalerTheCanvasUsesItsOwnFactor) {
    test::TestContext ctx;
    Display::Of(ctx.Ui()).SetSize(800, 600);
    Element& e = ctx.Ui().Root().CreateChild("Canvas");
    Canvas& canvas = e.AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    canvas.scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas.Size().x, 400);
    canvas.scaleFactor = 0;  // nonsense falls back to one pixel per unit
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);

    CanvasScaler& scaler = e.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    scaler.referenceResolution = {400, 300};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
}

TEST(CanvasScalerTest, FollowsTheScreenWhenItChangesSize) {
    test::TestContext ctx;
    Element& e = ctx.Ui().Root().CreateChild("Canvas");
    Canvas& canvas = e.AddComponent<Canvas>();
    e.AddComponent<CanvasScaler>();
    Display::Of(ctx.Ui()).SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    Display::Of(ctx.Ui()).SetSize(2160, 3840);  // the same window on a hi-DPI display
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_FLOAT_EQ(canvas.Size().y, 1920);
}

}  // namespace
}  // namespace tells
