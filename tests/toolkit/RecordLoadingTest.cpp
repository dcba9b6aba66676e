// Record files the game did not write itself (hand-edited, damaged, or made up): numbers that
// do not fit their field and values nested absurdly deep load as none, never as a wrapped
// number or a crash; the largest numbers that do fit load exactly.
#include "toolkit/FileIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "content/CategoryHistory.h"
#include "persistence/SavedStateData.h"
#include "persistence/StatsData.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Opening for output empties an existing file first, so a short text written over a longer one
// leaves no old tail behind.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Both numbers are put in as raw text, so a test can write values that no C++ integer holds, or
// even a quoted string. The other fields are valid, which leaves the number as the only reason to
// refuse the file.
std::string StatsFile(const std::string& gamesStarted, const std::string& lastPopupTime = "0") {
    return R"({"type":"StatsData","version":1,"data":{"installId":"","overviewShown":false,"lastPopupTime":)" +
           lastPopupTime +
           R"(,"stopReviewPopup":false,"stopDunmerrowPopup":false,"gamesStarted":)" + gamesStarted +
           R"(,"gamesFinished":0}})";
}

TEST(RecordLoadingTest, NumbersThatDoNotFitTheirFieldLoadAsNone) {
    test::TestContext ctx;
    struct Case {
        const char* what;
        std::string file;
    };
    // The first two rows lie one step outside the 32-bit range of -2147483648 to 2147483647. The
    // number of 32 digits is too long even for 64 bits, so the JSON library reads it as a
    // floating-point value. The limit for the time is 9223372036854775807, and 1e19 lies above it.
    const Case cases[] = {
        {"a 32-bit count one past its largest value", StatsFile("2147483648")},
        {"a 32-bit count one below its smallest value", StatsFile("-2147483649")},
        {"a count too large for any integer", StatsFile("86666666666666666666666666666666")},
        {"a count with a fraction", StatsFile("1.5")},
        {"a count written as a number with an exponent", StatsFile("1e300")},
        {"a count in quotes", StatsFile("\"12\"")},
        {"a 64-bit time past its largest value", StatsFile("0", "9223372036854775808")},
        {"a 64-bit time with an exponent", StatsFile("0", "1e19")},
    };
    for (const Case& c : cases) {
        WriteText(ctx.DataDir() / "stats.dat", c.file);
        EXPECT_FALSE(FileIO::LoadFile<StatsData>("stats.dat")) << c.what;
    }

    // The category is 2 to the power of 32. Cut down to 32 bits it would become 0, which looks
    // like an ordinary index, so it has to be refused and not converted.
    WriteText(ctx.DataDir() / "state.dat",
              R"({"type":"SavedStateData","version":1,"data":{"category":4294967296,"language":"",)"
              R"("playerNames":null,"muteSound":false}})");
    EXPECT_FALSE(FileIO::LoadFile<SavedStateData>("state.dat")) << "a category index past 32 bits";

    // The words and the first two questions fit; one bad element is enough to refuse the whole
    // record, not just that entry or list.
    WriteText(ctx.DataDir() / "x-history",
              R"({"type":"CategoryHistory","version":1,"data":{"words":[3,1],)"
              R"("questions":[2,7,86666666666666666666666666666],"lastQuestionBatchCount":4}})");
    EXPECT_FALSE(FileIO::LoadFile<CategoryHistory>("x-history")) << "a huge question index";
    // Converted to an integer, 0.5 would silently turn into 0, a different word.
    WriteText(ctx.DataDir() / "x-history",
              R"({"type":"CategoryHistory","version":1,"data":{"words":[3,0.5],"questions":[],)"
              R"("lastQuestionBatchCount":0}})");
    EXPECT_FALSE(FileIO::LoadFile<CategoryHistory>("x-history")) << "a word index with a fraction";
}

TEST(RecordLoadingTest, TheLargestNumbersThatFitLoadExactly) {
    test::TestContext ctx;
    // The large time also shows that the number does not pass through a double on its way, which
    // would round it up to 9223372036854775808.
    WriteText(ctx.DataDir() / "stats.dat", StatsFile("2147483647", "9223372036854775807"));
    const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->gamesStarted, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(stats->lastPopupTime, std::numeric_limits<std::int64_t>::max());

    // Negative numbers load as they are, even for a count: the loader checks that a value fits its
    // type, not that it makes sense.
    WriteText(ctx.DataDir() / "x-history",
              R"({"type":"CategoryHistory","version":1,"data":{"words":[-2147483648,0,2147483647],)"
              R"("questions":[],"lastQuestionBatchCount":-1}})");
    const auto history = FileIO::LoadFile<CategoryHistory>("x-history");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->words,
              (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0,
                                         std::numeric_limits<std::int32_t>::max()}));
    EXPECT_EQ(history->lastQuestionBatchCount, -1);
}

TEST(RecordLoadingTest, DataNestedDeeperThanAnyRecordLoadsAsNone) {
    test::TestContext ctx;
    // Deep enough that walking it recursively overflows the stack.
    const std::size_t depth = 300000;
    // The brackets are balanced, 600000 characters in all, so this is well-formed JSON and only
    // its depth is unusual.
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    WriteText(ctx.DataDir() / "stats.dat",
              R"({"type":"StatsData","version":1,"data":)" + nested + "}");
    // Getting a result at all is half of the test, since a stack overflow would end the whole test
    // program.
    EXPECT_FALSE(FileIO::LoadFile<StatsData>("stats.dat"));

    // The same inside a field the record does not have: ignored, the record loads.
    WriteText(ctx.DataDir() / "x-history",
              R"({"type":"CategoryHistory","version":1,"data":{"extra":)" + nested +
                  R"(,"words":[1],"questions":[2],"lastQuestionBatchCount":1}})");
    // Skipping the unknown field has to cope with the same depth, and the fields after it must
    // still be read.
    const auto history = FileIO::LoadFile<CategoryHistory>("x-history");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->words, std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace tells
