/*
 * Checks the plain, localized and hashed tables by loading small fixture files and comparing
 * cells, readiness and log lines. A table reads its resource while it is constructed, so the asset
 * folder is set before a test builds one, and a failed load shows through IsReady() and an Info
 * line rather than an exception. The plain form is read by column and row, the localized one by
 * row in the current language, the hashed one by key and value column. Lookups of an unknown
 * language or key log an Error, while positions outside a table give an empty text silently.
 */
#include "content/GDocData.h"

#include <gtest/gtest.h>

#include "content/HashedGDocData.h"
#include "content/LocalizedGDocData.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

using Strings = std::vector<std::string>;

// Members are built in declaration order, so the context exists before the capture starts, and the
// capture ends before the context goes. Each test therefore starts with its own log.
class GDocDataTest : public testing::Test {
protected:
    GDocDataTest() { ctx.Context().MutableConfig().assetDir = test::FixturePath("content"); }
    // The downloader settings are static and outlive a test. Without this reset, the host set in
    // one test would show up in the URLs that later ones expect.
    ~GDocDataTest() override { Downloader::settings = {}; }

    test::TestContext ctx;
    LogCapture log;
};

// An empty tab id stands for tab 0, in the resource name as well as in the URL.
TEST_F(GDocDataTest, FilePathNamesTheSheetAndTab) {
    EXPECT_EQ(GDocData::GetFilePath("abc", ""), "abc-0");
    EXPECT_EQ(GDocData::GetFilePath("abc", "123"), "abc-123");
}

TEST_F(GDocDataTest, UrlIsTheCsvExportOnTheConfiguredHost) {
    EXPECT_EQ(GDocData::GetUrl("abc", ""),
              "https://docs.google.com/spreadsheets/d/abc/export?format=csv&gid=0");
    // The host is read on each GetUrl call, so a change takes effect without building anything
    // new.
    Downloader::settings.host = "sheets.example.org";
    EXPECT_EQ(GDocData::GetUrl("a_B-9", "123"),
              "https://sheets.example.org/spreadsheets/d/a_B-9/export?format=csv&gid=123");
}

// Reserved characters are percent-encoded: "/" becomes %2F, "?" %3F, "&" %26, "=" %3D and "#" %23.
// Dots stay, but ".." can't act as a parent folder, because the slash after it is encoded and the
// whole id remains one segment.
TEST_F(GDocDataTest, UrlKeepsOddIdsInsideTheirPathSegmentAndQueryValue) {
    EXPECT_EQ(GDocData::GetUrl("../a/b?c", "1&x=2#f"),
              "https://docs.google.com/spreadsheets/d/..%2Fa%2Fb%3Fc/"
              "export?format=csv&gid=1%26x%3D2%23f");
}

TEST_F(GDocDataTest, OnlyLettersDigitsDashAndUnderscoreMakeAnId) {
    for (const char* ok : {"abc", "1BxiMVs0XRA5nFMdKvBdBZjgmUUqptlbs74OgvE2upms", "a-b_c"}) {
        EXPECT_TRUE(GDocData::IsValidSheetId(ok)) << ok;
    }
    for (const char* bad : {"", "..", "a/b", "a\\b", "a b", "a%2F", "a?b", "ä", "a\nb"}) {
        EXPECT_FALSE(GDocData::IsValidSheetId(bad)) << bad;
    }
    // The tab id may be empty, unlike the sheet id, since empty means the first tab.
    EXPECT_TRUE(GDocData::IsValidSheetGid(""));
    EXPECT_FALSE(GDocData::IsValidSheetGid("1;2"));
}

TEST_F(GDocDataTest, PlainTableReadsColumnsOfAnExportedTab) {
    GDocData table("sheet", "");
    EXPECT_TRUE(table.IsReady());
    EXPECT_EQ(table.filePath, "sheet-0");
    EXPECT_EQ(table.Headers(), (Strings{"name", "count", "note"}));
    EXPECT_EQ(table.ColumnCount(), 3);
    ASSERT_EQ(table.RowCount(), 3) << "the comment line and the empty line are no rows";
    EXPECT_EQ(table.columns[0], (Strings{"apple", "pear", "plum"}));
    // The empty last cell is kept as "", so the columns stay equally long and a row index means
    // the same row in each.
    EXPECT_EQ(table.columns[1], (Strings{"3", "5", ""}));
    // Cell text arrives unchanged: a comma, outer spaces and a CRLF break all stay inside their
    // cell.
    EXPECT_EQ(table.columns[2], (Strings{"red, round", "  spaced  ", "two\r\nlines"}));
    EXPECT_EQ(table.GetDataAt(0, 1), "pear");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GDocDataTest, CellsOutsideTheTableAreEmptyWithoutAMessage) {
    GDocData table("sheet", "");
    ASSERT_TRUE(table.IsReady());
    EXPECT_EQ(table.GetDataAt(-1, 0), "");
    EXPECT_EQ(table.GetDataAt(0, -1), "");
    // The table is 3 by 3, so index 3 is the first one past the end in either direction.
    EXPECT_EQ(table.GetDataAt(3, 0), "");
    EXPECT_EQ(table.GetDataAt(0, 3), "");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GDocDataTest, MissingResourceLeavesAnEmptyTableThatIsNotReady) {
    GDocData table("nothere", "7");
    EXPECT_FALSE(table.IsReady());
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.GetDataAt(0, 0), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unable to load nothere-7"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One faulty fixture and the first-column cells that must survive from the rows before its fault.
struct FaultCase {
    const char* sheetId;
    Strings firstColumn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it, failures would show the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.sheetId;
}

// WithParamInterface adds only GetParam(). TestWithParam would bring in a second testing::Test
// base beside the one from GDocDataTest.
class GDocDataFaults : public GDocDataTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(GDocDataFaults, KeepTheRowsBeforeTheFaultAndReportNotReady) {
    const FaultCase& c = GetParam();
    GDocData table(c.sheetId, "");
    EXPECT_FALSE(table.IsReady());
    // An assertion that stops the test, because the next line indexes columns[0].
    ASSERT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.columns[0], c.firstColumn);
    EXPECT_EQ(table.RowCount(), static_cast<int>(c.firstColumn.size()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Unable to load ") + c.sheetId + "-0"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a broken table is no error in play";
}

// The sheet id becomes part of the test name, so it must be unique here and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tables, GDocDataFaults,
                         testing::Values(FaultCase{"ragged", {"1", "3"}},
                                         FaultCase{"brokenquote", {"1"}}),
                         [](const auto& info) { return std::string(info.param.sheetId); });

TEST_F(GDocDataTest, LocalizedTableReadsTheCurrentLanguageWithEnglishFallback) {
    LocalizedGDocData table("sheet", "123");
    ASSERT_TRUE(table.IsReady());
    EXPECT_EQ(table.languageSetting, 0);
    EXPECT_EQ(table.StringCount(), 3);
    EXPECT_EQ(table.GetDataAt(1), "Cat");

    table.SetLanguage("FR");
    EXPECT_EQ(table.languageSetting, 1);
    EXPECT_EQ(table.GetDataAt(0), "Chien");
    EXPECT_TRUE(table.HasDataAt(0));
    // GetDataAt falls back but HasDataAt does not: row 1 reads "Cat" while HasDataAt(1) is false,
    // which is how a caller can tell a real translation from a borrowed one.
    EXPECT_EQ(table.GetDataAt(1), "Cat") << "the empty French field falls back to EN_US";
    EXPECT_FALSE(table.HasDataAt(1));
    EXPECT_EQ(table.GetDataAt(5), "");
    EXPECT_FALSE(table.HasDataAt(5));
    // With two arguments the first is the column, and the current language plays no part: column 2
    // gives the German text although French is set.
    EXPECT_EQ(table.GetDataAt(2, 0), "Hund")
        << "the column form of the plain table stays reachable";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GDocDataTest, LocalizedTableKeepsItsLanguageForAnUnknownKey) {
    LocalizedGDocData table("sheet", "123");
    table.SetLanguage("DE");
    table.SetLanguage("IT");
    // The failed switch to IT leaves index 2, the German column, instead of going back to English.
    EXPECT_EQ(table.languageSetting, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language not found: IT in sheet-123"));
    EXPECT_EQ(table.GetLanguageIndex("ES"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language not found: ES in sheet-123"));
    EXPECT_EQ(table.GetLanguageIndex("FR"), 1);
    table.SetLanguage("en_us");
    EXPECT_EQ(table.languageSetting, 2) << "keys match exactly";
}

// The missing EN_US column does not make the load fail. It is noticed only when an empty cell
// needs the fallback, which then logs the error and yields "".
TEST_F(GDocDataTest, LocalizedTableWithoutEnglishHasNoFallback) {
    LocalizedGDocData table("nolang", "");
    ASSERT_TRUE(table.IsReady());
    EXPECT_EQ(table.GetDataAt(0), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language not found: EN_US in nolang-0"));
}

TEST_F(GDocDataTest, HashedTableReadsValuesByKeyFromTheSecondColumnOn) {
    HashedGDocData table("hashed", "");
    ASSERT_TRUE(table.IsReady());
    // The key column is not counted among the headers, so value index 0 is EN_US and 1 is FR.
    EXPECT_EQ(table.Headers(), (Strings{"EN_US", "FR"}));
    EXPECT_EQ(table.ColumnCount(), 2);
    // The rows live in hashedData only. A loop over RowCount() would visit nothing here, even
    // though two keys are loaded.
    EXPECT_TRUE(table.columns.empty());
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.hashedData.size(), 2u);
    EXPECT_EQ(table.GetData("hello", 1), "Bonjour");
    EXPECT_EQ(table.GetData("bye", 0), "Bye");
    EXPECT_EQ(table.GetData("bye", 1), "Au revoir");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GDocDataTest, HashedTableAnswersEmptyForAMissingKeyOrColumn) {
    HashedGDocData table("hashed", "");
    EXPECT_EQ(table.GetData("nope", 0), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find key nope"));
    // Drops the error of the missing key, so that the count below covers just the two column
    // lookups.
    log.Clear();
    EXPECT_EQ(table.GetData("hello", 2), "");
    EXPECT_EQ(table.GetData("hello", -1), "");
    EXPECT_EQ(log.Lines().size(), 0u) << "a cell outside the row is no message";
}

// Reading ends at the second "first": the rows before it stay usable, the repeat does not
// overwrite "1", and "third" is never stored, so asking for it reports a missing key.
TEST_F(GDocDataTest, HashedTableStopsAtARepeatedKey) {
    HashedGDocData table("repeated", "");
    EXPECT_FALSE(table.IsReady());
    EXPECT_EQ(table.GetData("first", 0), "1") << "the first row of the key stays";
    EXPECT_EQ(table.GetData("second", 0), "2");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unable to load repeated-0"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"first\" is repeated"));
    EXPECT_EQ(table.GetData("third", 0), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find key third"));
}

}  // namespace
}  // namespace tells
