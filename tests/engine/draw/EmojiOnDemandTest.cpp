// An emoji the shipped emoji face lacks is drawn from the whole face once the platform has
// brought it on demand (the browser build ships a cut of the face and fetches the whole of it
// the first time a text needs it).
#include <gtest/gtest.h>

#include <filesystem>

#include "DrawHarness.h"
#include "engine/Platform.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "engine/draw/Material.h"

namespace tells {
namespace {

std::filesystem::path WholeEmojiFace() {
    for (const auto& path : SdlFonts::DefaultCandidates(TELLS_ASSET_DIR).emoji) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

TEST(EmojiOnDemandTest, AnEmojiTheCutLacksIsFetchedOnceAndDrawnWhenItArrives) {
    const std::filesystem::path whole = WholeEmojiFace();
    ASSERT_FALSE(whole.empty()) << "no colour emoji font on this machine";
    Platform::TestDouble platform;
    test::TempDir folder;
    SdlFonts::Candidates fonts = SdlFonts::DefaultCandidates(TELLS_ASSET_DIR);
    // A face without a single emoji stands for the cut; the whole face is not there yet.
    fonts.emoji = fonts.ui;
    fonts.emojiOnDemand = folder.Path() / "ondemand" / "NotoColorEmoji.ttf";
    test::DrawHarness h(540, 960, fonts);
    h.ctx.Ui().FindObjectOfType<Camera>()->backgroundColor = {1, 1, 1, 1};
    Element& element = test::DrawHarness::Place(*h.canvas, "Unicorn", {100, 100, 600, 600});
    Image& image = element.AddComponent<Image>();
    image.sprite = Sprite::Emoji("🦄");
    image.preserveAspect = true;

    h.Frame();
    h.Frame();
    EXPECT_EQ(h.renderer->SpriteSize(image.sprite), (Vec2{0, 0})) << "nothing while it comes";
    ASSERT_EQ(platform.fetchedOnDemand.size(), 1u) << "asked for once, not every frame";
    EXPECT_EQ(platform.fetchedOnDemand.front(), fonts.emojiOnDemand);

    std::filesystem::create_directories(fonts.emojiOnDemand.parent_path());
    std::filesystem::copy_file(whole, fonts.emojiOnDemand);
    platform.onDemandArrivals = 1;
    h.Frame();
    h.Save("emoji-on-demand.png");
    EXPECT_GT(h.renderer->SpriteSize(image.sprite).x, 0);
    int colourful = 0;
    for (float y = 120; y < 680; y += 8) {
        for (float x = 120; x < 680; x += 8) {
            if (test::Chroma(h.PixelAt({x, y})) > 0.25f) ++colourful;
        }
    }
    EXPECT_GT(colourful, 300) << "the unicorn should be drawn in colour";
    EXPECT_EQ(platform.fetchedOnDemand.size(), 1u);
}

}  // namespace
}  // namespace tells
