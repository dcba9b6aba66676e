/*
 * Draws images into an off-screen canvas and compares single pixels with the colours that
 * blending, clipping and ordering should give. A typical test places images with AddImage, sets
 * their fields, calls Frame and reads points through PixelAt and ExpectColor. Field changes show
 * up in the picture at the next Frame, so a test that alters a scene draws it again before it
 * samples. Probe points are in canvas units, two to a pixel in the default harness, and those near
 * an edge keep a unit or more away from it.
 */
#include "engine/draw/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DrawHarness.h"
#include "engine/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Material.h"

namespace tells {
namespace {

using test::ColorDistance;
using test::DrawHarness;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Lets a channel be off by two of its 255 levels but not by three, which leaves room for rounding
// in blends.
constexpr float kTolerance = 2.5f / 255;

// The rectangle is relative to the parent's bottom-left corner, not to the canvas. The returned
// image belongs to the new element, and later calls draw over earlier ones under the same parent.
Image& AddImage(Element& parent, const char* name, const Rect& rect, Color color) {
    Image& image = DrawHarness::Place(parent, name, rect).AddComponent<Image>();
    image.color = color;
    return image;
}

// A miss does not stop the test, so one run reports the other probes as well; `where` tells them
// apart.
void ExpectColor(Color actual, Color expected, const char* where, float tolerance = kTolerance) {
    EXPECT_LE(ColorDistance(actual, expected), tolerance)
        << where << ": got " << actual.r << "," << actual.g << "," << actual.b << "," << actual.a;
}

// The image spans x 100 to 400 and y 200 to 600, which is 50 to 200 and 100 to 300 in pixels. The
// probe at x = 101 falls in column 50, the first one covered, and x = 97 in column 48, outside.
TEST(ImageDrawTest, ASolidImageFillsExactlyItsRectangle) {
    DrawHarness h;
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = kBlue;
    AddImage(*h.canvas, "Red", {100, 200, 300, 400}, kRed);
    h.Frame();
    ExpectColor(h.PixelAt({101, 201}), kRed, "inside the bottom-left corner");
    ExpectColor(h.PixelAt({399, 599}), kRed, "inside the top-right corner");
    ExpectColor(h.PixelAt({97, 300}), kBlue, "left of it");
    ExpectColor(h.PixelAt({250, 603}), kBlue, "above it");
}

TEST(ImageDrawTest, RoundedCornersAreCutAndSmooth) {
    DrawHarness h;
    Image& card = AddImage(*h.canvas, "Card", {100, 100, 600, 400}, kWhite);
    card.cornerRadius = 100;
    h.Frame();
    h.Save("rounded.png");
    // The corner's arc is centred at (200, 200) with radius 100. This point is 96 away on both
    // axes, about 136 in a straight line, so it lies outside the arc.
    ExpectColor(h.PixelAt({104, 104}), h.clearColor, "the cut corner");
    ExpectColor(h.PixelAt({400, 300}), kWhite, "the middle");
    ExpectColor(h.PixelAt({103, 300}), kWhite, "the middle of the left edge");
    ExpectColor(h.PixelAt({400, 497}), kWhite, "the middle of the top edge");
    // The arc's edge is antialiased: somewhere along the diagonal a pixel is partly covered.
    bool partial = false;
    // The arc crosses the diagonal at d = 100 - 100 / sqrt(2), about 29, well within the scan.
    // Steps of 2 visit one pixel after another, so the edge cannot be jumped over. White on black
    // makes the red channel the coverage itself.
    for (float d = 0; d < 60 && !partial; d += 2) {
        const float v = h.PixelAt({100 + d, 100 + d}).r;
        partial = v > 0.1f && v < 0.9f;
    }
    EXPECT_TRUE(partial);
}

// The image's own colour is the bottom or left end and gradientColor the opposite one. At y = 500
// of 1000 red and blue are mixed half and half, giving 0.5, 0, 0.5. The tolerances are wider here
// because a probe near an end is already a small step along the gradient.
TEST(ImageDrawTest, GradientsRunBottomToTopOrLeftToRight) {
    DrawHarness h;
    Image& vertical = AddImage(*h.canvas, "Vertical", {0, 0, 500, 1000}, kRed);
    vertical.gradient = Image::Gradient::Vertical;
    vertical.gradientColor = kBlue;
    Image& horizontal = AddImage(*h.canvas, "Horizontal", {540, 0, 540, 1000}, kRed);
    horizontal.gradient = Image::Gradient::Horizontal;
    horizontal.gradientColor = kGreen;
    h.Frame();
    ExpectColor(h.PixelAt({250, 1}), kRed, "vertical bottom", 0.02f);
    ExpectColor(h.PixelAt({250, 998}), kBlue, "vertical top", 0.02f);
    ExpectColor(h.PixelAt({250, 500}), {0.5f, 0, 0.5f, 1}, "vertical middle", 0.03f);
    ExpectColor(h.PixelAt({541, 500}), kRed, "horizontal left", 0.02f);
    ExpectColor(h.PixelAt({1078, 500}), kGreen, "horizontal right", 0.02f);
}

TEST(ImageDrawTest, AChangedMaterialRecoloursEveryImageUsingIt) {
    DrawHarness h;
    MaterialRef accent = Material::Make("accent", kRed);
    Image& a = AddImage(*h.canvas, "A", {0, 0, 200, 200}, kWhite);
    Image& b = AddImage(*h.canvas, "B", {300, 0, 200, 200}, {1, 1, 1, 0.5f});
    Image& own = AddImage(*h.canvas, "Own", {600, 0, 200, 200}, kWhite);
    // The three images share one material, whose colour multiplies the image's own: white gives
    // plain red, and white at alpha 0.5 gives half red over the black background.
    a.material = b.material = own.material = accent;
    h.Frame();
    ExpectColor(h.PixelAt({100, 100}), kRed, "a before");
    ExpectColor(h.PixelAt({400, 100}), {0.5f, 0, 0, 1}, "b before (half transparent)");

    own.MaterialInstance().color = kBlue;  // a copy: the shared material keeps its colour
    // Neither a nor b is touched, yet both follow at the next frame because they refer to the
    // material rather than hold its colour. b keeps its own alpha, hence half green.
    accent->color = kGreen;
    h.Frame();
    ExpectColor(h.PixelAt({100, 100}), kGreen, "a after");
    ExpectColor(h.PixelAt({400, 100}), {0, 0.5f, 0, 1}, "b after");
    ExpectColor(h.PixelAt({700, 100}), kBlue, "the image with its own material");
    EXPECT_EQ(a.material, accent);
    EXPECT_NE(own.material, accent);
}

TEST(ImageDrawTest, CanvasGroupsMultiplyOpacityDownTheTree) {
    DrawHarness h;
    // Covers the whole canvas, so positions inside it are canvas positions too.
    Element& outer = DrawHarness::Place(*h.canvas, "Outer", {0, 0, 1080, 1920});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage(outer, "Half", {0, 0, 400, 400}, kWhite);
    Element& inner = DrawHarness::Place(outer, "Inner", {500, 0, 500, 500});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage(inner, "Quarter", {0, 0, 400, 400}, kWhite);
    Element& hidden = DrawHarness::Place(*h.canvas, "Hidden", {0, 1000, 400, 400});
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    AddImage(hidden, "Invisible", {0, 0, 400, 400}, kWhite);
    h.Frame();
    ExpectColor(h.PixelAt({200, 200}), {0.5f, 0.5f, 0.5f, 1}, "alpha 0.5");
    // White at 0.5 x 0.5 = 0.25 over black reads 0.25 in the colour channels, while the picture's
    // own alpha stays 1 because the background is opaque.
    ExpectColor(h.PixelAt({700, 200}), {0.25f, 0.25f, 0.25f, 1}, "alpha 0.5 x 0.5");
    ExpectColor(h.PixelAt({200, 1200}), h.clearColor, "alpha 0");
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
}

TEST(ImageDrawTest, AMaskClipsItsChildrenAndLeavesTheRestUntouched) {
    DrawHarness h;
    Image& maskImage = AddImage(*h.canvas, "Mask", {200, 200, 400, 400}, kBlue);
    maskImage.GetElement().AddComponent<Mask>();
    // Relative to the mask at (200, 200), this child spans x 0 to 1000 and y 300 to 500 of the
    // canvas. The probes at x = 150 and 650 are inside the child but outside the mask, and the one
    // at y = 250 is inside the mask but below the child.
    AddImage(maskImage.GetElement(), "Wide", {-200, 100, 1000, 200},
             kRed);  // spills out both sides
    h.Frame();
    h.Save("mask.png");
    ExpectColor(h.PixelAt({400, 400}), kRed, "the child inside the mask");
    ExpectColor(h.PixelAt({400, 250}), kBlue, "the mask's own graphic");
    ExpectColor(h.PixelAt({150, 400}), h.clearColor, "the child left of the mask");
    ExpectColor(h.PixelAt({650, 400}), h.clearColor, "the child right of the mask");

    // Hides the blue picture without ending the clipping: the two are separate, which is why both
    // are probed again.
    maskImage.GetElement().GetComponent<Mask>()->showMaskGraphic = false;
    h.Frame();
    ExpectColor(h.PixelAt({400, 250}), h.clearColor, "the hidden mask graphic");
    ExpectColor(h.PixelAt({400, 400}), kRed, "the child still clipped and drawn");
    ExpectColor(h.PixelAt({650, 400}), h.clearColor, "still clipped");
}

TEST(ImageDrawTest, LaterSiblingsDrawOnTopAndInactiveOrDisabledOnesNotAtAll) {
    DrawHarness h;
    AddImage(*h.canvas, "Under", {0, 0, 400, 400}, kRed);
    AddImage(*h.canvas, "Over", {200, 0, 400, 400}, kGreen);
    Image& inactive = AddImage(*h.canvas, "Inactive", {0, 500, 400, 400}, kBlue);
    // Two different switches with the same outcome: this one turns off the element, the other
    // below just its image component.
    inactive.GetElement().SetActive(false);
    Image& disabled = AddImage(*h.canvas, "Disabled", {500, 500, 400, 400}, kBlue);
    disabled.SetEnabled(false);
    h.Frame();
    ExpectColor(h.PixelAt({100, 200}), kRed, "only the first");
    ExpectColor(h.PixelAt({300, 200}), kGreen, "the overlap");
    ExpectColor(h.PixelAt({200, 700}), h.clearColor, "the inactive element");
    ExpectColor(h.PixelAt({700, 700}), h.clearColor, "the disabled image");

    // Child 1 is Over, the second image added. As first sibling it is drawn before Under, so red
    // now wins where they overlap, x 200 to 400.
    h.canvas->Child(1)->SetAsFirstSibling();  // Over goes under
    h.Frame();
    ExpectColor(h.PixelAt({300, 200}), kRed, "the overlap after reordering");
}

TEST(ImageDrawTest, AnEmojiIsDrawnInColourAndASilhouetteInItsTint) {
    DrawHarness h;
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = kWhite;
    Image& emoji = AddImage(*h.canvas, "Emoji", {100, 100, 400, 400}, kWhite);
    emoji.sprite = Sprite::Emoji("🍕");
    emoji.preserveAspect = true;
    Image& shadow = AddImage(*h.canvas, "Silhouette", {600, 100, 400, 400}, {0.2f, 0.1f, 0.6f, 1});
    shadow.sprite = Sprite::Emoji("🍕");
    shadow.silhouette = true;
    h.Frame();
    h.Save("emoji.png");

    int colourful = 0, covered = 0, offTint = 0;
    // 64 x 64 = 4096 points are sampled. The limits below ask for about a tenth of them to be
    // colourful and a quarter to be covered, loose enough for different emoji fonts.
    for (float y = 110; y < 490; y += 6) {
        for (float x = 110; x < 490; x += 6) {
            if (test::Chroma(h.PixelAt({x, y})) > 0.25f) ++colourful;
            // The silhouette sits 500 units to the right, so this is the matching point in its
            // rectangle.
            const Color s = h.PixelAt({x + 500, y});
            if (ColorDistance(s, kWhite) > 0.05f) {
                ++covered;
                // Every silhouette pixel is the tint blended over the white background by some
                // coverage: the same coverage in each channel, none of the emoji's own colours.
                const float ar = (1 - s.r) / 0.8f, ag = (1 - s.g) / 0.9f, ab = (1 - s.b) / 0.4f;
                // The divisors are 1 minus the tint's channels. At half coverage the pixel reads
                // 0.6, 0.55, 0.8, and 0.4 / 0.8, 0.45 / 0.9 and 0.2 / 0.4 are all 0.5. The slack
                // of 0.08 is for rounding, which weighs most in blue with its small divisor.
                if (std::max({ar, ag, ab}) - std::min({ar, ag, ab}) > 0.08f) ++offTint;
            }
        }
    }
    EXPECT_GT(colourful, 400) << "the pizza should be coloured, not grey";
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(offTint, 0);
    EXPECT_EQ(Image::NaturalSize(emoji.sprite), h.renderer->SpriteSize(emoji.sprite));
}

TEST(ImageDrawTest, APngPictureIsDrawnAndAMissingOneLogsOnce) {
    DrawHarness h;
    // Make a small two-colour PNG to load.
    const auto file = h.ctx.DataDir() / "two-colours.png";
    {
        // At 64 x 32 the canvas units no longer map to neat pixels, so the two images are laid out
        // by anchors: with a zero sizeDelta they fill their share of the parent exactly. Left
        // covers everything, and Right then covers the right half over it.
        DrawHarness painter(64, 32);
        Image& left = AddImage(*painter.canvas, "Left", {0, 0, 0, 0}, kRed);
        left.GetElement().Rect().anchorMax = {1, 1};
        Image& right = AddImage(*painter.canvas, "Right", {0, 0, 0, 0}, kGreen);
        right.GetElement().Rect().anchorMin = {0.5f, 0};
        right.GetElement().Rect().anchorMax = {1, 1};
        painter.Frame();
        std::string error;
        ASSERT_TRUE(painter.target.SavePng(file, error)) << error;
    }
    // 800 x 400 keeps the picture's 2:1 shape, so its colours meet at x = 400, between the probes
    // at 100 and 700.
    Image& picture = AddImage(*h.canvas, "Picture", {0, 0, 800, 400}, kWhite);
    picture.sprite = Sprite::File(file.string());
    EXPECT_EQ(Image::NaturalSize(picture.sprite), (Vec2{64, 32}));

    Image& missing = AddImage(*h.canvas, "Missing", {0, 1000, 400, 400}, kWhite);
    missing.sprite = Sprite::File("no/such/picture.png");
    LogCapture log;
    h.Frame();
    // The second frame tries the missing picture again; the count of one error afterwards shows
    // that the failure is remembered.
    h.Frame();
    ExpectColor(h.PixelAt({100, 200}), kRed, "left half of the picture");
    ExpectColor(h.PixelAt({700, 200}), kGreen, "right half of the picture");
    ExpectColor(h.PixelAt({200, 1200}), h.clearColor, "the missing picture");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load"));
    EXPECT_EQ(Image::NaturalSize(missing.sprite), (Vec2{0, 0}));
}

TEST(ImageDrawTest, ATurnedImageIsDrawnTurned) {
    DrawHarness h;
    Image& bar = AddImage(*h.canvas, "Bar", {340, 860, 400, 200}, kWhite);
    bar.GetElement().Rect().pivot = {0.5f, 0.5f};
    // The pivot moved to the middle, so the position must now name the bar's centre: 340 + 200 and
    // 860 + 100. Turned about it, the bar spans x 440 to 640 and y 760 to 1160; the first probe is
    // covered only after the turn, the second only before it.
    bar.GetElement().Rect().anchoredPosition = {540, 960};
    bar.GetElement().Rect().rotation = 90;
    h.Frame();
    ExpectColor(h.PixelAt({540, 960 + 180}), kWhite, "along the turned bar");
    ExpectColor(h.PixelAt({540 + 180, 960}), h.clearColor, "where the bar was before it turned");
}

}  // namespace
}  // namespace tells
