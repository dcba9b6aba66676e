// Cached drawing against drawing directly, pixel by pixel on the software renderer: a column of
// tinted icons from one layer, a frame compared with the one before it, and the background's
// gradient from a one-pixel strip.
#include "engine/draw/LayerCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DrawHarness.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/DrawRecord.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"

namespace tells {
namespace {

using test::DrawHarness;

// Shared by the icons of a strip, since a layer with a second colour in it is drawn directly.
constexpr Color kTint{0.55f, 0.45f, 0.95f, 1};

/// The largest difference of one channel between two pictures, in 0-255 levels, skipping the
/// pixel columns from `skipFromX` on.
int LargestDifference(const DrawHarness& a, const DrawHarness& b, int skipFromX = 1 << 30) {
    // Reads a fixed 540 x 960 area, so both harnesses must have the default size. Alpha is
    // compared as well, and rounding to whole levels keeps float noise from counting as a
    // difference.
    int largest = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < std::min(540, skipFromX); ++x) {
            const Color p = a.target.Pixel(x, y), q = b.target.Pixel(x, y);
            for (float d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a})
                largest = std::max(largest, static_cast<int>(std::lround(std::fabs(d) * 255)));
        }
    }
    return largest;
}

/// A faint strip of icon silhouettes, as the background draws them, at sub-pixel places.
struct IconStrip {
    // Builds the same scene with or without a LayerCache on the column, so that two harnesses can
    // be compared. The elements belong to the harness; the strip just points at them and may go
    // away before they do. Without caching, `cache` stays null.
    explicit IconStrip(DrawHarness& h, bool cached) {
        h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = {0.35f, 0.3f, 0.8f, 1};
        Element& faint = DrawHarness::Place(*h.canvas, "Faint", {0, 0, 1080, 1920});
        faint.AddComponent<CanvasGroup>().alpha = 0.3f;
        column = &DrawHarness::Place(faint, "Column", {300, 0, 200, 1920});
        if (cached) cache = &column->AddComponent<LayerCache>();
        const char* emoji[] = {"🍎", "🍕", "🥕", "🍌"};
        for (int i = 0; i < 4; ++i) {
            Image& icon =
                DrawHarness::Place(*column, "Icon", {10.3f, 100.7f + 430.0f * i, 123, 117})
                    .AddComponent<Image>();
            icon.sprite = Sprite::Emoji(emoji[i]);
            icon.silhouette = true;
            icon.color = kTint;
            icons.push_back(&icon);
        }
    }
    // Shifts the icons inside the column and leaves the column where it is, so a cache has to
    // notice by itself that they moved together.
    void MoveIcons(float dy) {
        for (Image* icon : icons) icon->GetElement().Rect().anchoredPosition.y += dy;
    }

    Element* column = nullptr;
    LayerCache* cache = nullptr;
    std::vector<Image*> icons;
};

// The cached scene needs two frames, one to be seen and one to be found unchanged and filled. The
// direct scene does not move, so a single frame of it is enough to compare with.
TEST(LayerCacheTest, ALayerOfTintedIconsDrawsWhatDrawingThemDirectlyDraws) {
    DrawHarness direct, cached;
    IconStrip plain(direct, false), layered(cached, true);
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 0) << "drawn directly until it has held still a frame";
    direct.Frame();
    cached.Frame();
    cached.Save("layer-icons.png");
    ASSERT_TRUE(layered.cache->Cached());
    EXPECT_EQ(layered.cache->Fills(), 1);
    // Blending through a layer rounds once more: a level or two, never more.
    EXPECT_LE(LargestDifference(direct, cached), 2);
}

TEST(LayerCacheTest, IconsMovingTogetherMoveTheLayerWithoutFillingItAgain) {
    DrawHarness direct, cached;
    IconStrip plain(direct, false), layered(cached, true);
    cached.Frame();
    cached.Frame();
    // Two canvas units are one pixel here: the layer moves by whole pixels.
    for (int frame = 0; frame < 10; ++frame) {
        // Both scenes get the same move before either is drawn; otherwise the comparison would
        // show the move and not the cache.
        plain.MoveIcons(2);
        layered.MoveIcons(2);
        direct.Frame();
        cached.Frame();
    }
    EXPECT_EQ(layered.cache->Fills(), 1);
    EXPECT_LE(LargestDifference(direct, cached), 2);

    // The column itself moving is the same to the layer.
    plain.column->Rect().anchoredPosition.y -= 40;
    // 40 units are 20 whole pixels, so the layer can again be shifted without a new fill.
    layered.column->Rect().anchoredPosition.y -= 40;
    direct.Frame();
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 1);
    EXPECT_LE(LargestDifference(direct, cached), 2);
}

TEST(LayerCacheTest, ASubPixelMoveStaysOnWholePixelsUnlessThePictureIsKept) {
    DrawHarness h;
    IconStrip layered(h, true);
    h.Frame();
    h.Frame();
    layered.MoveIcons(0.4f);  // a fifth of a pixel
    h.Frame();
    EXPECT_EQ(layered.cache->Fills(), 1) << "a live frame moves the layer by whole pixels";
    h.ctx.StepFrames(1);
    // Frame has no way to ask for a kept picture, so the step and the draw are made separately
    // here, with the last argument set. The icons have not moved since the frame before: the
    // second fill comes from the exact placing alone.
    FrameDrawer::DrawFrame(h.ctx.Ui(), *h.renderer, true);
    EXPECT_EQ(layered.cache->Fills(), 2) << "a kept picture has every icon in its exact place";
}

TEST(LayerCacheTest, AKeptPictureOfIconsCutByTheWindowsEdgeIsTheDirectDrawing) {
    DrawHarness direct, cached;
    IconStrip plain(direct, false), layered(cached, true);
    for (IconStrip* strip : {&plain, &layered}) {
        // The icons are 117 high: this one reaches from 1870.3 to 1987.3, past the canvas top at
        // 1920, and the other from -60.6 to 56.4, past the bottom at 0.
        strip->icons[3]->GetElement().Rect().anchoredPosition.y = 1870.3f;  // half off the top
        strip->icons[0]->GetElement().Rect().anchoredPosition.y = -60.6f;   // half off the bottom
    }
    direct.Frame();
    cached.ctx.StepFrames(1);
    FrameDrawer::DrawFrame(cached.ctx.Ui(), *cached.renderer, true);
    // A kept picture fills the layer at its very first draw, while a live frame would first wait
    // for the icons to hold still.
    EXPECT_EQ(layered.cache->Fills(), 1);
    EXPECT_LE(LargestDifference(direct, cached), 2);
    // The next live frame finds the layer where it was and keeps it; a move fills it again.
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 1);
    layered.MoveIcons(2);
    // Two frames again: the first meets the moved icons, and by the second they have held still.
    cached.Frame();
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 2);
}

TEST(LayerCacheTest, AChangeToTheIconsFillsTheLayerAgainOnceTheyHoldStill) {
    DrawHarness direct, cached;
    IconStrip plain(direct, false), layered(cached, true);
    cached.Frame();
    cached.Frame();
    // Both scenes change alike. A new sprite alters what the layer shows, and one icon moving
    // alone alters the spacing, so shifting the old layer could not give either.
    for (IconStrip* strip : {&plain, &layered}) {
        strip->icons[1]->sprite = Sprite::Emoji("🍩");
        strip->icons[2]->GetElement().Rect().anchoredPosition.y += 30;  // one moves alone
    }
    direct.Frame();
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 1) << "the changed icons are drawn directly at first";
    EXPECT_LE(LargestDifference(direct, cached), 2);
    direct.Frame();
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 2);
    EXPECT_LE(LargestDifference(direct, cached), 2);
}

TEST(LayerCacheTest, AFadingLayerIsDrawnDirectlyAndFilledOnceTheFadeIsOver) {
    DrawHarness direct, cached;
    IconStrip plain(direct, false), layered(cached, true);
    CanvasGroup* fades[] = {plain.column->Parent()->GetComponent<CanvasGroup>(),
                            layered.column->Parent()->GetComponent<CanvasGroup>()};
    // Alpha climbs from 0 to 0.03 x 10 = 0.3, the strip's usual value, and differs in each of the
    // eleven frames, so the layer never holds still long enough to be filled. The frame after the
    // loop repeats 0.3 and fills it.
    for (int frame = 0; frame <= 10; ++frame) {
        for (CanvasGroup* fade : fades) fade->alpha = 0.03f * static_cast<float>(frame);
        direct.Frame();
        cached.Frame();
        EXPECT_LE(LargestDifference(direct, cached), 2) << frame;
    }
    EXPECT_EQ(layered.cache->Fills(), 0);
    cached.Frame();
    EXPECT_EQ(layered.cache->Fills(), 1);
}

TEST(LayerCacheTest, AFrameFillsOnlyAFewLayersAndTheRestFollow) {
    DrawHarness h;
    std::vector<LayerCache*> caches;
    for (int i = 0; i < 25; ++i) {
        // The strip is gone after each round, but its cache lives on in the harness's tree, so the
        // kept pointer stays good.
        IconStrip strip(h, true);
        // From the seventh strip on, x is 1200 or more, beyond the 1080 units of the canvas. Those
        // strips are expected to be filled too.
        strip.column->Rect().anchoredPosition.x = 200.0f * static_cast<float>(i);
        caches.push_back(strip.cache);
    }
    auto filled = [&] {
        int n = 0;
        for (LayerCache* cache : caches) n += cache->Fills();
        return n;
    };
    const int strips = static_cast<int>(caches.size());
    h.Frame();
    EXPECT_EQ(filled(), 0);
    // Each strip has four icons: a frame fills as many strips as its budget of shapes allows.
    const int perFrame = std::max(1, LayerBudget{}.shapes / 4);
    ASSERT_LT(perFrame, strips) << "the test wants more strips than one frame fills";
    for (int frame = 1; filled() < strips; ++frame) {
        h.Frame();
        EXPECT_EQ(filled(), std::min(strips, perFrame * frame));
    }
}

TEST(LayerCacheTest, WhatALayerCannotHoldExactlyIsDrawnDirectly) {
    struct Case {
        const char* what;
        void (*change)(IconStrip&);
    };
    const Case cases[] = {
        {"a picture in its own colours", [](IconStrip& s) { s.icons[0]->silhouette = false; }},
        {"a second colour",
         [](IconStrip& s) {
             s.icons[3]->color = {1, 0, 0, 1};
         }},
        {"a text",
         [](IconStrip& s) {
             TextLabel& label =
                 DrawHarness::Place(*s.column, "Label", {0, 0, 200, 80}).AddComponent<TextLabel>();
             label.text = "Tells";
             // The label takes the icons' own tint, so this case is about the text itself and not
             // about a second colour.
             label.color = kTint;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawHarness direct, cached;
        IconStrip plain(direct, false), layered(cached, true);
        c.change(plain);
        c.change(layered);
        direct.Frame();
        cached.Frame();
        EXPECT_FALSE(layered.cache->Cached());
        EXPECT_EQ(layered.cache->Fills(), 0);
        // No difference at all is allowed here, unlike the two levels elsewhere: without a layer
        // there is no extra rounding.
        EXPECT_EQ(LargestDifference(direct, cached), 0);
    }
}

TEST(DrawRecordTest, AFrameLikeTheOneOnTheScreenIsNotDrawnAgain) {
    DrawHarness h;
    Image& box = DrawHarness::Place(*h.canvas, "Box", {100, 100, 300, 300}).AddComponent<Image>();
    TextLabel& label =
        DrawHarness::Place(*h.canvas, "Label", {100, 600, 800, 200}).AddComponent<TextLabel>();
    label.text = "12";
    // Starts empty, so the first call has nothing to match and must draw. The same record is
    // passed to each later call and stands for what is on the screen.
    DrawRecord shown;
    h.ctx.StepFrames(1);
    EXPECT_TRUE(FrameDrawer::DrawFrameIfChanged(h.ctx.Ui(), *h.renderer, shown));
    const std::int64_t frames = h.renderer->Stats().frames;
    h.ctx.StepFrames(1);
    EXPECT_FALSE(FrameDrawer::DrawFrameIfChanged(h.ctx.Ui(), *h.renderer, shown));
    EXPECT_EQ(h.renderer->Stats().frames, frames) << "nothing was handed to SDL";
    EXPECT_TRUE(FrameDrawer::DrawFrameIfChanged(h.ctx.Ui(), *h.renderer, shown, true))
        << "unless the window asks for it";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a move", [&] { box.GetElement().Rect().anchoredPosition.x += 0.25f; }},
        {"a colour", [&] { box.color.a = 0.5f; }},
        // The same size of text: its new image may take the old one's memory, yet it differs.
        {"a text", [&] { label.text = "13"; }},
        {"a hidden element", [&] { box.GetElement().SetActive(false); }},
    };
    // The changes pile up on one scene, and the box is hidden last because its move and its colour
    // would not show once it is gone. The second call for each change proves that the record was
    // brought up to date by the first. Even the move of 0.25 units, an eighth of a pixel, counts.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        h.ctx.StepFrames(1);
        EXPECT_TRUE(FrameDrawer::DrawFrameIfChanged(h.ctx.Ui(), *h.renderer, shown));
        h.ctx.StepFrames(1);
        EXPECT_FALSE(FrameDrawer::DrawFrameIfChanged(h.ctx.Ui(), *h.renderer, shown));
    }
}

TEST(DrawRecordTest, ARecordMovedAsAWholeIsKnownByItsOffset) {
    DrawHarness h;
    IconStrip strip(h, false);
    // Draws the frame into a record through a recorder that stands in for the renderer. The strip
    // is not cached, so its icons are recorded one by one.
    auto record = [&] {
        DrawRecord out;
        DrawRecorder recorder(*h.renderer, out);
        h.ctx.StepFrames(1);
        FrameDrawer::DrawFrame(h.ctx.Ui(), recorder);
        return out;
    };
    const DrawRecord before = record();
    EXPECT_EQ(before.SingleColor(), std::nullopt) << "the frame's clear is no shape";
    strip.MoveIcons(6);  // three pixels up the window
    const DrawRecord after = record();
    // The offset is optional and is read just below, so an empty one must end the test here. It is
    // in pixels with y running down: 6 units up are 3 pixels, hence -3.
    ASSERT_TRUE(after.OffsetFrom(before));
    EXPECT_NEAR(after.OffsetFrom(before)->x, 0, 1e-4);
    EXPECT_NEAR(after.OffsetFrom(before)->y, -3, 1e-4);
    // Icons that move frame by frame each gather their own rounding: a hair apart is the same
    // move, a tenth of a pixel is not.
    strip.icons[1]->GetElement().Rect().anchoredPosition.y += 0.01f;
    EXPECT_TRUE(record().OffsetFrom(before));
    // Comparison is still with the first record: 0.01 + 0.2 = 0.21 units is about 0.105 pixels,
    // more than the allowed drift.
    strip.icons[1]->GetElement().Rect().anchoredPosition.y += 0.2f;
    EXPECT_EQ(record().OffsetFrom(before), std::nullopt);
    // Takes back both small shifts, so that the next check fails to match because of icon 0 alone,
    // a full pixel away from the rest.
    strip.icons[1]->GetElement().Rect().anchoredPosition.y -= 0.21f;
    strip.icons[0]->GetElement().Rect().anchoredPosition.y += 2;
    EXPECT_EQ(record().OffsetFrom(before), std::nullopt) << "one icon moved on its own";
}

TEST(GradientStripTest, ALargeGradientFromItsStripIsTheGradientItself) {
    // The same full-window gradient: once whole (from a strip), once inside a mask one pixel
    // narrower than the window (cut, so drawn as triangles).
    DrawHarness whole, cut;
    for (DrawHarness* h : {&whole, &cut}) {
        Element& frame =
            DrawHarness::Place(*h->canvas, "Frame", {0, 0, h == &cut ? 1078.0f : 1080.0f, 1920});
        // The mask clips without drawing anything, which leaves the gradient as the one thing to
        // compare.
        if (h == &cut) frame.AddComponent<Mask>().showMaskGraphic = false;
        Image& gradient =
            DrawHarness::Place(frame, "Gradient", {0, 0, 1080, 1920}).AddComponent<Image>();
        gradient.color = {0.36f, 0.29f, 0.82f, 1};
        gradient.gradient = Image::Gradient::Vertical;
        gradient.gradientColor = {0.56f, 0.44f, 0.94f, 1};
        h->Frame();
    }
    EXPECT_EQ(whole.renderer->GradientStripCount(), 1u);
    EXPECT_EQ(cut.renderer->GradientStripCount(), 0u);
    // 1078 units are 539 pixels, so columns 0 to 538 are covered in both pictures. Column 539 is
    // cut off by the mask in one of them and has to be left out.
    EXPECT_EQ(LargestDifference(whole, cut, 539), 0);
}

TEST(GradientStripTest, ANewStyleGetsItsOwnStripAndOnlyAFewAreKept) {
    DrawHarness h;
    Image& gradient =
        DrawHarness::Place(*h.canvas, "Gradient", {0, 0, 1080, 1920}).AddComponent<Image>();
    gradient.gradient = Image::Gradient::Horizontal;
    // Six different colours make six styles, yet the count afterwards is four, so older strips
    // have been dropped. The probe at the left edge shows that a new colour is not served from an
    // earlier style's strip.
    for (int style = 0; style < 6; ++style) {
        gradient.color = {0.1f * static_cast<float>(style), 0.2f, 0.3f, 1};
        h.Frame();
        const Color left = h.PixelAt({1, 960});
        EXPECT_NEAR(left.r, 0.1f * static_cast<float>(style), 1.5f / 255) << style;
    }
    EXPECT_EQ(h.renderer->GradientStripCount(), 4u);
    gradient.color.a = 0.5f;  // see-through: drawn as triangles over what lies below
    h.Frame();
    EXPECT_EQ(h.renderer->GradientStripCount(), 4u);
}

}  // namespace
}  // namespace tells
