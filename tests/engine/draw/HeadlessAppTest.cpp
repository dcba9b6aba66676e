// The `tells` binary run headless: it opens on the offscreen driver, steps its frames and writes
// a PNG of the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/draw/Image.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

TEST(HeadlessAppTest, WritesAScreenshotOfTheLastFrameAtTheWindowSize) {
    test::TempDir data;
    struct Case {
        std::vector<std::string> window;
        const char* file;
        Vec2 size;
    };
    // The first case passes no --window and so pins the default size, 540 x 960; the second must
    // override it.
    for (const Case& c : {Case{{}, "app-default.png", {540, 960}},
                          Case{{"--window", "360x800"}, "app-tall.png", {360, 800}}}) {
        const auto shot = test::OutputPath(std::string("engine/draw/") + c.file);
        // A picture left by an earlier run would satisfy the existence check below even if this
        // run wrote nothing.
        std::filesystem::remove(shot);
        std::vector<std::string> arguments = {"--headless", "--frames", "3"};
        arguments.insert(arguments.end(), c.window.begin(), c.window.end());
        arguments.insert(arguments.end(), {"--screenshot", shot.string()});
        const test::BinaryRun run = test::RunBinary(arguments, {.dataDir = data.Path()});
        EXPECT_EQ(run.exitCode, 0) << c.file << "\n" << run.Output();
        // Fatal, since the size of a picture that is not there says nothing; it ends the whole
        // test, the second case included.
        ASSERT_TRUE(std::filesystem::exists(shot)) << c.file;
        EXPECT_EQ(Image::NaturalSize(Sprite::File(shot.string())), c.size) << c.file;
    }
}

TEST(HeadlessAppTest, AnUnwritableScreenshotFailsTheRun) {
    test::TempDir data;
    // The parent folder is never created here, so the path cannot be written.
    const auto shot = data.Path() / "no-such-folder" / "shot.png";
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--frames", "2", "--screenshot", shot.string()}, {.dataDir = data.Path()});
    EXPECT_NE(run.exitCode, 0) << run.Output();
    // A crash would also give a failing result; a zero signal shows that the program ended by
    // itself and reported the error through its exit code.
    EXPECT_EQ(run.signal, 0) << "the run was killed instead of failing";
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace tells
