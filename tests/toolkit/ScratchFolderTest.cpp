/*
 * Checks that two scratch folders made with the same prefix get different directories, that a new
 * one starts empty, and that a folder goes away together with nested contents.
 */
#include "toolkit/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tells {
namespace {

TEST(ScratchFolderTest, EachIsANewEmptyFolderRemovedWithWhatItHolds) {
    std::filesystem::path kept;
    {
        const ScratchFolder first("tells-scratch-test");
        const ScratchFolder second("tells-scratch-test");
        ASSERT_TRUE(first.Ok());
        ASSERT_TRUE(second.Ok());
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
        EXPECT_EQ(first.Path().filename().string().rfind("tells-scratch-test-", 0), 0u);
        std::filesystem::create_directories(first.Path() / "inner");
        std::ofstream(first.Path() / "inner" / "stats.dat") << "{}";
        // The path is copied out because the folder object no longer exists at the last check.
        kept = first.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace tells
