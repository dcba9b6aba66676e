/*
 * Draws real labels off-screen and checks both what a label reports (size, lines, fit, render
 * count) and the pixels that come out. A test places labels on the harness's canvas, sets their
 * fields and calls Frame; the results reflect the last Frame, so a later change needs another one.
 * The canvas is 1080 x 1920 units while the default picture is 540 x 960, so one pixel is two
 * units. Rendering turns text into an image and drawing puts that image on screen, and separate
 * counters tell the two apart. Some checks go past the label to the renderer, which works in
 * pixels.
 */
#include "engine/draw/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DrawHarness.h"
#include "engine/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextMaterial.h"
#include "engine/layout/Layout.h"

namespace tells {
namespace {

using test::ColorDistance;
using test::DrawHarness;

constexpr Color kWhite{1, 1, 1, 1};

TextLabel& AddLabel(Element& parent, const char* name, const Rect& rect, std::string text) {
    TextLabel& label = DrawHarness::Place(parent, name, rect).AddComponent<TextLabel>();
    label.text = std::move(text);
    return label;
}

// Counts the pixels inside `rect` (canvas units) that are within `tolerance` of `color`,
// sampling every 2 units (every pixel of a 540 x 960 picture).
int CountPixels(const DrawHarness& h, const Rect& rect, Color color, float tolerance = 0.1f) {
    int count = 0;
    // Starting one unit in and stepping by two hits the pixel centres: a rect from 100 is sampled
    // at 101, 103 and so on.
    for (float y = rect.y + 1; y < rect.YMax(); y += 2) {
        for (float x = rect.x + 1; x < rect.XMax(); x += 2) {
            if (ColorDistance(h.PixelAt({x, y}), color) <= tolerance) ++count;
        }
    }
    return count;
}

const char* const kLongText =
    "Every player but one sees the secret word; the one who is out must bluff their way through "
    "the questions without being caught.";

TEST(TextLabelTest, AutoSizeTakesTheLargestSizeThatFitsTheBox) {
    DrawHarness h;
    const Rect box{100, 100, 600, 300};
    TextLabel& label = AddLabel(*h.canvas, "Rules", box, kLongText);
    label.autoSize = true;
    label.minFontSize = 20;
    label.maxFontSize = 96;
    h.Frame();

    ASSERT_TRUE(label.Fits());
    EXPECT_LT(label.RenderedFontSize(), 96);
    EXPECT_GE(label.RenderedFontSize(), 20);
    EXPECT_LE(label.RenderedTextSize().x, box.width + 0.01f);
    EXPECT_LE(label.RenderedTextSize().y, box.height + 0.01f);
    EXPECT_GT(label.LineCount(), 2);

    // One pixel larger would not fit: it is the largest size, not merely one that fits.
    TextRequest larger;
    larger.text = kLongText;
    // RenderText takes pixels, so size and box are halved from canvas units: the box becomes 300 x
    // 150, and the added 1 is a whole pixel, or two units.
    larger.fontSize = label.RenderedFontSize() * 0.5f + 1;
    larger.box = {box.width * 0.5f, box.height * 0.5f};
    EXPECT_FALSE(h.renderer->RenderText(larger)->fits);
}

TEST(TextLabelTest, AutoSizeKeepsTheLargestSizeWhenTheTextFitsAndStopsAtTheSmallest) {
    DrawHarness h;
    TextLabel& roomy = AddLabel(*h.canvas, "Roomy", {0, 0, 1000, 400}, "Tells");
    roomy.autoSize = true;
    roomy.minFontSize = 40;
    roomy.maxFontSize = 120;
    // Even at the minimum of 30 the sentence overflows 200 x 60. The label then stays at 30 and
    // reports that it does not fit, rather than going smaller.
    TextLabel& cramped = AddLabel(*h.canvas, "Cramped", {0, 1000, 200, 60}, kLongText);
    cramped.autoSize = true;
    cramped.minFontSize = 30;
    cramped.maxFontSize = 60;
    h.Frame();
    EXPECT_FLOAT_EQ(roomy.RenderedFontSize(), 120);
    EXPECT_TRUE(roomy.Fits());
    EXPECT_FLOAT_EQ(cramped.RenderedFontSize(), 30);
    EXPECT_FALSE(cramped.Fits());
}

TEST(TextLabelTest, WrapsAtWordsAndCutsOnlyAWordTooLongForAnyLine) {
    DrawHarness h;
    TextLabel& words =
        AddLabel(*h.canvas, "Words", {0, 0, 500, 1000}, "one two three four five six");
    words.fontSize = 60;
    // There is no space to break at, so only a cut inside the word can keep it within 300.
    TextLabel& oneWord =
        AddLabel(*h.canvas, "OneWord", {0, 1000, 300, 800}, "Donaudampfschifffahrtsgesellschaft");
    oneWord.fontSize = 60;
    TextLabel& unwrapped =
        AddLabel(*h.canvas, "Unwrapped", {500, 0, 300, 800}, "one two three four");
    unwrapped.fontSize = 60;
    unwrapped.wordWrap = false;
    h.Frame();
    EXPECT_GT(words.LineCount(), 1);
    EXPECT_LE(words.RenderedTextSize().x, 500);
    EXPECT_GT(oneWord.LineCount(), 1);
    EXPECT_LE(oneWord.RenderedTextSize().x, 300);
    EXPECT_EQ(unwrapped.LineCount(), 1);
    // With wrapping off the text runs past the 300 of its box, and Fits says so.
    EXPECT_FALSE(unwrapped.Fits());

    TextLabel& paragraphs = AddLabel(*h.canvas, "Paragraphs", {0, 0, 1000, 1000}, "a\n\nb");
    h.Frame();
    // The empty line between the two breaks counts as a line.
    EXPECT_EQ(paragraphs.LineCount(), 3);
}

TEST(TextLabelTest, AnUnchangedLabelIsNotRenderedAgain) {
    DrawHarness h;
    TextLabel& label = AddLabel(*h.canvas, "Label", {100, 800, 880, 200}, "¿Quién está fuera?");
    label.fontSize = 72;
    h.Frame();
    const auto rendersAfterFirst = h.renderer->Stats().textRenders;
    ASSERT_EQ(label.RenderCount(), 1);

    h.Frame();
    h.Frame();
    EXPECT_EQ(h.renderer->Stats().textRenders, rendersAfterFirst);
    EXPECT_EQ(label.RenderCount(), 1);
    // One rendering, but a draw in each of the three frames so far.
    EXPECT_EQ(h.renderer->Stats().textDraws, 3);

    // Colours are applied when drawing: no new rendering for them either.
    label.color = {1, 0, 0, 1};
    h.Frame();
    EXPECT_EQ(label.RenderCount(), 1);
    EXPECT_GT(CountPixels(h, {100, 800, 880, 200}, {1, 0, 0, 1}), 50);

    label.text = "¿Quién está dentro?";
    h.Frame();
    EXPECT_EQ(label.RenderCount(), 2);
    label.GetElement().Rect().sizeDelta.x = 700;  // a new box lays the text out again
    h.Frame();
    EXPECT_EQ(label.RenderCount(), 3);
}

TEST(TextLabelTest, ATextMaterialSetsFaceAndOutlineAndCanBeSwapped) {
    DrawHarness h;
    // White is far from the face and outline colours counted below, so the background adds nothing
    // to those counts.
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = kWhite;
    const Rect box{40, 800, 1000, 300};
    TextLabel& label = AddLabel(*h.canvas, "Label", box, "Tells");
    label.fontSize = 200;
    auto dark = TextMaterial::Make("dark", {0.1f, 0.1f, 0.5f, 1}, {1, 0.5f, 0, 1}, 8);
    label.material = dark;
    h.Frame();
    h.Save("outline.png");
    EXPECT_GT(CountPixels(h, box, {0.1f, 0.1f, 0.5f, 1}), 300) << "face";
    EXPECT_GT(CountPixels(h, box, {1, 0.5f, 0, 1}), 100) << "outline";

    // Recolouring the shared material recolours the label without a new rendering.
    dark->faceColor = {0, 0.6f, 0, 1};
    h.Frame();
    EXPECT_EQ(label.RenderCount(), 1);
    EXPECT_GT(CountPixels(h, box, {0, 0.6f, 0, 1}), 300);
    // The tighter tolerance keeps out blended edge pixels that merely come near the old colour.
    EXPECT_EQ(CountPixels(h, box, {0.1f, 0.1f, 0.5f, 1}, 0.02f), 0);

    // A material without an outline: rendered again, and no outline colour left.
    label.material = TextMaterial::Make("plain", {0, 0, 0, 1});
    h.Frame();
    // The outline is part of the rendered image, unlike the colours, so dropping it costs a second
    // rendering.
    EXPECT_EQ(label.RenderCount(), 2);
    EXPECT_EQ(CountPixels(h, box, {1, 0.5f, 0, 1}, 0.05f), 0);
}

TEST(TextLabelTest, AlignmentPlacesTheTextBlockInItsBox) {
    DrawHarness h;
    TextRequest request;
    request.text = "Tells";
    request.fontSize = 40;
    request.box = {400, 200};
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    for (const Case c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top},
                         Case{HorizontalAlignment::Center, VerticalAlignment::Middle},
                         Case{HorizontalAlignment::Right, VerticalAlignment::Bottom}}) {
        request.horizontalAlignment = c.h;
        request.verticalAlignment = c.v;
        const auto image = h.renderer->RenderText(request);
        // The free space is what the text leaves of the box, and the fraction says how much of it
        // goes before the text: with 300 free and a fraction of 0.5 the offset is 150. The
        // vertical fraction runs the opposite way to the offset, hence 1 minus it. The 0.51 allows
        // for rounding to a whole pixel.
        const float freeX = request.box.x - image->size.x, freeY = request.box.y - image->size.y;
        EXPECT_NEAR(image->offset.x, freeX * AlignmentFraction(c.h), 0.51f);
        EXPECT_NEAR(image->offset.y, freeY * (1 - AlignmentFraction(c.v)), 0.51f);
    }
}

TEST(TextLabelTest, TheUiFontHasEveryLetterOfTheFiveLanguages) {
    DrawHarness h;
    // The face is checked first, because a fallback face could have all the letters and hide that
    // the intended one was not loaded.
    EXPECT_NE(h.renderer->Fonts().UiPath().filename().string().find("Quicksand"),
              std::string::npos);
    const std::string letters = "¿¡ ç ß ã é ñ ü àâêîôûëïÿœæ äöÄÖÜ áíóúÁÉÍÓÚÑ õâêôÃÕÇ « » € – ’ “ ”";
    EXPECT_TRUE(h.renderer->Fonts().MissingGlyphs(letters).empty());
    // The bytes are U+2603 in UTF-8. Only the missing character comes back, without the a and b
    // before it, which shows that the empty answer above means something.
    EXPECT_EQ(h.renderer->Fonts().MissingGlyphs("ab\xE2\x98\x83"),
              U"\u2603");  // no snowman in the UI face
}

TEST(TextLabelTest, HiDpiRendersAtTheDrawableSizeWithTheSameLayout) {
    DrawHarness normal(540, 960), sharp(1080, 1920);
    for (DrawHarness* h : {&normal, &sharp}) {
        TextLabel& label = AddLabel(*h->canvas, "Label", {100, 100, 600, 300}, kLongText);
        label.autoSize = true;
        label.minFontSize = 20;
        label.maxFontSize = 80;
        h->Frame();
    }
    // Sizes are whole pixels, so in units the first picture moves in steps of 2 and the second in
    // steps of 1. A text that fits up to 63.5 units gets 31 pixels (62 units) in one and 63 in the
    // other.
    const auto* a = normal.ctx.Ui().FindObjectOfType<TextLabel>();
    const auto* b = sharp.ctx.Ui().FindObjectOfType<TextLabel>();
    // Whole pixel sizes on both: the layouts agree to within a pixel of the smaller picture.
    EXPECT_NEAR(a->RenderedFontSize(), b->RenderedFontSize(), 2.01f);
    EXPECT_EQ(a->LineCount(), b->LineCount());
    EXPECT_TRUE(b->Fits());
}

TEST(TextLabelTest, WithoutAnyFontTextLogsOneErrorAndDrawsNothing) {
    SdlFonts::Candidates none;
    none.ui = {"/nonexistent/Quicksand-Bold.ttf"};
    // The capture starts before the harness is built, so errors logged while the fonts are opened
    // count too.
    LogCapture log;
    DrawHarness h(540, 960, none);
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    TextLabel& label = AddLabel(*h.canvas, "Label", {0, 0, 1080, 1920}, "Tells");
    label.fontSize = 200;
    h.Frame();
    h.Frame();
    // New text asks for a new rendering, which must not log the error a second time.
    label.text = "Still nothing";
    h.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No UI font found"));
    // The grid takes each pixel once, so a count of 540 * 960 means that none differs from the
    // background.
    EXPECT_EQ(CountPixels(h, {0, 0, 1080, 1920}, {0.2f, 0.2f, 0.2f, 1}, 0.01f), 540 * 960);
    EXPECT_FLOAT_EQ(label.RenderedFontSize(), 0);
}

TEST(TextLabelTest, AMissingUiFaceFallsBackWithOneError) {
    SdlFonts::Candidates fallback = SdlFonts::DefaultCandidates(TELLS_ASSET_DIR);
    // Only the UI path is replaced; the other candidates stay, so there is still a face to draw
    // the text with.
    fallback.ui = {"/nonexistent/Quicksand-Bold.ttf"};
    LogCapture log;
    DrawHarness h(540, 960, fallback);
    TextLabel& label = AddLabel(*h.canvas, "Label", {0, 0, 1080, 400}, "Straße");
    label.fontSize = 100;
    h.Frame();
    h.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Quicksand Bold not found"));
    EXPECT_GT(CountPixels(h, {0, 0, 1080, 400}, kWhite), 100);
}

TEST(TextLabelTest, NonsenseSizesAreClampedOrSkippedNeverACrash) {
    DrawHarness h;
    TextLabel& huge = AddLabel(*h.canvas, "Huge", {0, 0, 1080, 400}, "Tells");
    huge.fontSize = 1e9f;
    huge.outlineWidth = 1e9f;
    // NaN fails every ordered comparison, so a simple check against a limit can let it through.
    huge.lineSpacing = std::nanf("");
    TextLabel& broken = AddLabel(*h.canvas, "Broken", {0, 500, 400, 400}, "Tells");
    // A box without a valid width leaves nothing to lay out: the label is skipped and reports size
    // 0, where the huge one is brought down to 2048 or less.
    broken.GetElement().Rect().sizeDelta = {std::nanf(""), 100};
    Image& round =
        DrawHarness::Place(*h.canvas, "Round", {0, 1000, 400, 400}).AddComponent<Image>();
    round.cornerRadius = 1e30f;
    // Nothing is checked for this image beyond Frame coming back.
    round.GetElement().Rect().localScale = {1e30f, 1e30f};
    h.Frame();
    EXPECT_LE(huge.RenderedFontSize(), 2048);
    EXPECT_GT(huge.RenderedFontSize(), 0);
    EXPECT_FLOAT_EQ(broken.RenderedFontSize(), 0);
}

}  // namespace
}  // namespace tells
