// A table read from text in memory (FromText, which tools and the fuzz targets use) is the
// table its resource file gives: the same headers, cells, keys, readiness and messages.
#include "content/GDocData.h"

#include <gtest/gtest.h>

#include "content/HashedGDocData.h"
#include "content/LocalizedGDocData.h"
#include "content/Resources.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class GDocDataFromTextTest : public testing::TestWithParam<const char*> {
protected:
    GDocDataFromTextTest() {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content");
    }

    std::string Text() const {
        const auto text = Resources::Load(GDocData::GetFilePath(GetParam(), ""));
        EXPECT_TRUE(text) << GetParam();
        return text.value_or("");
    }

    test::TestContext ctx;
};

std::vector<std::string> Texts(const LogCapture& log) {
    std::vector<std::string> texts;
    for (const LogLine& line : log.Lines()) texts.push_back(line.text);
    return texts;
}

TEST_P(GDocDataFromTextTest, ReadsLikeTheResource) {
    const std::string text = Text();
    LogCapture fromFile;
    const GDocData file(GetParam(), "");
    const LocalizedGDocData localizedFile(GetParam(), "");
    const HashedGDocData hashedFile(GetParam(), "");
    LogCapture fromText;
    const GDocData memory = GDocData::FromText(GetParam(), "", text);
    const LocalizedGDocData localizedMemory = LocalizedGDocData::FromText(GetParam(), "", text);
    const HashedGDocData hashedMemory = HashedGDocData::FromText(GetParam(), "", text);

    EXPECT_EQ(memory.filePath, file.filePath);
    EXPECT_EQ(memory.IsReady(), file.IsReady());
    EXPECT_EQ(memory.Headers(), file.Headers());
    EXPECT_EQ(memory.columns, file.columns);
    EXPECT_EQ(localizedMemory.IsReady(), localizedFile.IsReady());
    EXPECT_EQ(localizedMemory.columns, localizedFile.columns);
    EXPECT_EQ(hashedMemory.IsReady(), hashedFile.IsReady());
    EXPECT_EQ(hashedMemory.Headers(), hashedFile.Headers());
    EXPECT_EQ(hashedMemory.hashedData, hashedFile.hashedData);
    // fromFile saw both sets of lines; the second half is what the text gave.
    std::vector<std::string> fileLines = Texts(fromFile);
    fileLines.resize(fileLines.size() - fromText.Lines().size());
    EXPECT_EQ(Texts(fromText), fileLines);
}

// A plain table, a keyed one, and each kind of fault.
INSTANTIATE_TEST_SUITE_P(Fixtures, GDocDataFromTextTest,
                         testing::Values("sheet", "hashed", "ragged", "brokenquote", "repeated"));

}  // namespace
}  // namespace tells
