// Wrapping and auto-size on made-up metrics, without SDL: every character is half the size
// wide (a space too), lines are 1.25 sizes high. The metrics count what they are asked, so the
// measure cache can be seen to spare the auto-size search its repeats.
#include "engine/draw/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Unicode.h"
#include "engine/draw/MeasureCache.h"
#include "engine/draw/TextImageCache.h"

namespace tells {
namespace {

class HalfWidthMetrics : public FontMetrics {
public:
    // User-perceived characters are counted, not bytes, so a joined emoji is one. Multiplying
    // before halving loses at most half a pixel in all: 5 characters at 73 are 365 / 2 = 182.
    int MeasureWidth(std::string_view text, int pixelSize) override {
        ++measured;
        return static_cast<int>(Unicode::GraphemeCount(text)) * pixelSize / 2;
    }
    // Whole-number division: size 40 gives a height of 50, size 10 gives 12.
    LineMetrics Line(int pixelSize) override {
        return {pixelSize * 5 / 4, pixelSize * 5 / 4, pixelSize};
    }
    int measured = 0;
};

TextRequest Request(std::string text, float size, Vec2 box) {
    TextRequest r;
    r.text = std::move(text);
    r.fontSize = size;
    r.box = box;
    return r;
}

TEST(TextLayoutTest, WrapsAtSpacesAndCutsOnlyAWordTooLongForAnyLine) {
    HalfWidthMetrics metrics;
    // 20 px a character: 10 characters to a 200 px line.
    const auto lines =
        TextLayout::Wrap(metrics, Request("one two three four", 40, {200, 1000}), 40, true);
    // "one two" is 7 characters or 140 px, and adding " three" would make 260. "three four" is
    // exactly 200, so a line may fill the width to the last pixel. The space at the break belongs
    // to neither line.
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(lines.widths, (std::vector<int>{140, 200}));
    EXPECT_EQ(lines.width, 200);
    EXPECT_EQ(lines.height, 50 + 50);
    EXPECT_TRUE(lines.fits);

    const auto cut =
        TextLayout::Wrap(metrics, Request("Donaudampfschiff", 40, {200, 1000}), 40, true);
    EXPECT_EQ(cut.lines, (std::vector<std::string>{"Donaudampf", "schiff"}));
    // The last argument allows cutting. Without it the 16 characters stay whole at 320 px and the
    // layout reports that it does not fit.
    const auto whole =
        TextLayout::Wrap(metrics, Request("Donaudampfschiff", 40, {200, 1000}), 40, false);
    EXPECT_EQ(whole.lines.size(), 1u);
    EXPECT_FALSE(whole.fits);

    // Between user-perceived characters: a family emoji is never split.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const auto emoji =
        TextLayout::Wrap(metrics, Request(family + family + family, 100, {120, 1000}), 100, true);
    // Each family is one character of 50 px: two make 100, three would need 150 in a box of 120.
    EXPECT_EQ(emoji.lines, (std::vector<std::string>{family + family, family}));

    TextRequest paragraphs = Request("a\n\nb", 40, {200, 1000});
    EXPECT_EQ(TextLayout::Wrap(metrics, paragraphs, 40, true).lines.size(), 3u);
    TextRequest unwrapped = Request("one two three four", 40, {200, 1000});
    // This wins over the permission to cut: 18 characters, 360 px, stay on one line.
    unwrapped.wordWrap = false;
    EXPECT_EQ(TextLayout::Wrap(metrics, unwrapped, 40, true).lines.size(), 1u);
}

TEST(TextLayoutTest, AutoSizeTakesTheLargestWholeSizeThatFitsAndStopsAtTheSmallest) {
    HalfWidthMetrics metrics;
    TextRequest request = Request("Tells", 100, {200, 200});
    request.autoSize = true;
    request.minFontSize = 10;
    // Five characters at size s are 2.5 s wide: 80 is the largest that fits 200.
    EXPECT_EQ(TextLayout::Fit(metrics, request).fontSize, 80);
    request.box = {1000, 1000};
    // The request's fontSize is the upper limit of the search, however much room is left.
    EXPECT_EQ(TextLayout::Fit(metrics, request).fontSize, 100) << "the largest when it fits";
    request.box = {20, 20};
    const auto smallest = TextLayout::Fit(metrics, request);
    // At 10 the word is 25 px wide, and cut into two lines it would be 24 high; a box of 20 takes
    // neither.
    EXPECT_EQ(smallest.fontSize, 10);
    EXPECT_FALSE(smallest.fits);

    // The outline takes its width off both sides of the box.
    request.box = {200, 200};
    request.outlineWidth = 10;
    // The box loses 10 on each side and is 180 wide. Size 72 gives exactly 180, while 73 already
    // gives 182.
    EXPECT_EQ(TextLayout::Fit(metrics, request).fontSize, 72);
    EXPECT_EQ(TextLayout::OutlinePixels(request), 10);
}

TEST(TextLayoutTest, TheMeasureCacheMeasuresEachTextOncePerSize) {
    HalfWidthMetrics metrics;
    MeasureCache cache(metrics);
    TextRequest request =
        Request("Every player but one sees the secret word tonight", 96, {600, 300});
    request.autoSize = true;
    request.minFontSize = 20;
    const auto first = TextLayout::Fit(cache, request);
    // The metrics sit behind the cache, so this counts only what the cache had to ask for.
    const int measuredOnce = metrics.measured;
    EXPECT_GT(cache.Hits(), 0) << "the search asks some widths twice already";
    const auto again = TextLayout::Fit(cache, request);
    EXPECT_EQ(metrics.measured, measuredOnce) << "a second layout measures nothing";
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(again.fontSize, first.fontSize);

    // A counter of its own keeps the uncached layout out of the total that is compared again after
    // Clear.
    HalfWidthMetrics direct;
    EXPECT_EQ(TextLayout::Fit(direct, request).lines, first.lines) << "the same layout";
    EXPECT_GT(direct.measured, measuredOnce);

    cache.Clear();
    TextLayout::Fit(cache, request);
    EXPECT_EQ(metrics.measured, 2 * measuredOnce) << "cleared, it measures afresh";

    // Room for 4 against 20 different texts. It shares the metrics used above, so its calls must
    // come after the last check of their count.
    MeasureCache tiny(metrics, 4);
    for (int i = 0; i < 20; ++i) tiny.MeasureWidth(std::to_string(i), 10);
    EXPECT_EQ(tiny.MeasureWidth("19", 10), 10) << "a full cache starts afresh, never wrong";
}

// The byte count is only stated and no pixels are made here, so a test can fill a budget cheaply.
std::shared_ptr<TextImage> Image(std::size_t bytes, int missing = 0, std::uint64_t generation = 0) {
    auto image = std::make_shared<TextImage>();
    image->memoryBytes = bytes;
    image->missingGlyphs = missing;
    image->fontGeneration = generation;
    return image;
}

TEST(TextImageCacheTest, AnswersTheSameImageForTheSameRequestAndKeepsRecentOnesToABudget) {
    TextImageCache cache(1000);
    const TextRequest a = Request("Ann", 40, {200, 100});
    TextRequest b = a;
    b.box.x = 201;
    std::shared_ptr<const TextImage> imageA = Image(600);
    cache.Store(a, imageA);
    EXPECT_EQ(cache.Find(a, 0), imageA);
    EXPECT_EQ(cache.Find(b, 0), nullptr) << "another box is another image";

    // Kept while used recently, up to the budget; beyond it only while someone holds it.
    std::weak_ptr<const TextImage> weakA = imageA;
    imageA.reset();
    // The pointer Find returns here is a temporary, gone at the end of the statement, so the cache
    // alone keeps the image. Storing another 600 then exceeds the budget of 1000 and lets it go.
    EXPECT_NE(cache.Find(a, 0), nullptr) << "kept by the cache";
    cache.Store(b, Image(600));
    EXPECT_LE(cache.KeptBytes(), 1000u);
    EXPECT_TRUE(weakA.expired()) << "the older one made room";
    EXPECT_EQ(cache.Find(a, 0), nullptr);
    EXPECT_NE(cache.Find(b, 0), nullptr);

    // Larger than the whole budget, so the cache can find it later only because the test itself
    // still holds it.
    std::shared_ptr<const TextImage> held = Image(5000);
    const TextRequest c = Request("Cy", 40, {200, 100});
    cache.Store(c, held);
    cache.Store(a, Image(600));
    EXPECT_EQ(cache.Find(c, 0), held) << "an image a label holds is found over the budget";
}

TEST(TextImageCacheTest, AnImageWithMissingGlyphsIsNotAnsweredOnceTheFontsChanged) {
    TextImageCache cache;
    const TextRequest request = Request("\u05D3\u05E0\u05D4", 40, {200, 100});
    cache.Store(request, Image(100, 3, 0));
    EXPECT_NE(cache.Find(request, 0), nullptr);
    // The second argument is the current font generation. The image was made at 0 with 3 glyphs
    // missing, and at 1 a new face might supply them.
    EXPECT_EQ(cache.Find(request, 1), nullptr) << "a face arrived: render it again";
    const TextRequest complete = Request("Ann", 40, {200, 100});
    cache.Store(complete, Image(100, 0, 0));
    EXPECT_NE(cache.Find(complete, 1), nullptr) << "nothing was missing: still good";
}

}  // namespace
}  // namespace tells
