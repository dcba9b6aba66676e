// The `tells` binary run headless: it opens on the offscreen driver, steps its frames and writes
// a PNG of the last one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Sprite.h"
#include "engine/draw/Image.h"
#include "support/TestContext.h"

namespace tells {
namespace {

int RunTells(const std::string& arguments) {
    const std::string command = std::string("\"") + TELLS_BINARY + "\" " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

TEST(HeadlessAppTest, WritesAScreenshotOfTheLastFrameAtTheWindowSize) {
    test::TempDir data;
    struct Case {
        const char* window;
        const char* file;
        Vec2 size;
    };
    for (const Case& c : {Case{"", "app-default.png", {540, 960}}, Case{"--window 360x800", "app-tall.png", {360, 800}}}) {
        const auto shot = test::OutputPath(std::string("engine/draw/") + c.file);
        std::filesystem::remove(shot);
        const int rc = RunTells("--headless --frames 3 " + std::string(c.window) + " --screenshot " + Quoted(shot) +
                                " --data-dir " + Quoted(data.Path()));
        EXPECT_EQ(rc, 0) << c.file;
        ASSERT_TRUE(std::filesystem::exists(shot)) << c.file;
        EXPECT_EQ(Image::NaturalSize(Sprite::File(shot.string())), c.size) << c.file;
    }
}

TEST(HeadlessAppTest, AnUnwritableScreenshotFailsTheRun) {
    test::TempDir data;
    const auto shot = data.Path() / "no-such-folder" / "shot.png";
    EXPECT_NE(RunTells("--headless --frames 2 --screenshot " + Quoted(shot) + " --data-dir " + Quoted(data.Path())), 0);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace tells
