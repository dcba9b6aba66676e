// A face that is not there yet comes on demand: the browser build ships the game's face and
// the emoji it draws, and fetches every other face (the whole emoji face among them) the first
// time a text needs it. The face is asked for once, skipped while it comes, and opened when it
// has arrived.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Platform.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlLibraries.h"
#include "support/TestContext.h"

namespace tells {
namespace {

std::filesystem::path WholeEmojiFace() {
    for (const auto& candidates : SdlFonts::DefaultCandidates(TELLS_ASSET_DIR).fallbacks) {
        if (!candidates.face.color) continue;
        for (const auto& path : candidates.paths) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
    }
    return {};
}

TEST(EmojiOnDemandTest, AFaceOnDemandIsAskedForOnceAndOpensWhenItHasCome) {
    const std::filesystem::path whole = WholeEmojiFace();
    ASSERT_FALSE(whole.empty()) << "no colour emoji font on this machine";
    const SdlLibraries libraries(false);
    Platform::TestDouble platform;
    test::TempDir folder;
    SdlFonts::Candidates candidates = SdlFonts::DefaultCandidates(TELLS_ASSET_DIR);
    const std::filesystem::path onDemand = folder.Path() / "ondemand" / "NotoColorEmoji.ttf";
    for (auto& c : candidates.fallbacks) {
        if (!c.face.color) continue;
        c.paths.clear();
        c.onDemand = onDemand;
    }
    SdlFonts fonts(std::move(candidates));
    const int face = fonts.ColorFace();
    ASSERT_GE(face, 0);

    EXPECT_FALSE(fonts.Provides(face, U'🦄')) << "skipped while it comes";
    EXPECT_FALSE(fonts.Available(face));
    ASSERT_EQ(platform.fetchedOnDemand.size(), 1u) << "asked for once, not at every question";
    EXPECT_EQ(platform.fetchedOnDemand.front(), onDemand);
    const auto generation = fonts.Generation();
    EXPECT_FALSE(fonts.RetryMissingFaces()) << "not there yet";

    std::filesystem::create_directories(onDemand.parent_path());
    std::filesystem::copy_file(whole, onDemand);
    EXPECT_TRUE(fonts.RetryMissingFaces());
    EXPECT_GT(fonts.Generation(), generation) << "texts drawn without it are drawn again";
    EXPECT_TRUE(fonts.Provides(face, U'🦄'));
    EXPECT_NE(fonts.Emoji(), nullptr);
}

}  // namespace
}  // namespace tells
