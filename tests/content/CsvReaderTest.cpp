/*
 * Runs the CSV reader over a table of short texts, each paired with the header, the rows and,
 * where reading must fail, a fragment of the error message. One parameterized body feeds a text
 * through ReadHeader and then ReadRow until a result other than Row comes back, so rows ahead of a
 * broken one still count. Separate tests cover reusing one vector for several rows and calling
 * ReadRow without ReadHeader.
 */
#include "content/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tells {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    // Holds just the rows read before the end or the error: with "1,2", "1,2,3", "4,5" under a
    // header of two fields, only the first is expected.
    Rows rows;
    /// Empty when the text reads to its end; otherwise a fragment of the error message.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CsvCase; it makes a failure show the case's name.
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvReaderCases : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, ReadsHeaderAndRows) {
    const CsvCase& c = GetParam();
    CsvReader reader(c.text);
    const bool hasHeader = reader.ReadHeader();
    EXPECT_EQ(reader.Header(), c.header);
    // Ties success to a non-empty header, so a case whose header is absent or broken must leave
    // `header` empty.
    EXPECT_EQ(hasHeader, !c.header.empty());

    Rows rows;
    std::vector<std::string> fields;
    // Declared outside the loop because the result that ends it is checked below. After a failed
    // ReadHeader the loop still runs once and expects Error, not End.
    CsvReader::Result r;
    while ((r = reader.ReadRow(fields)) == CsvReader::Result::Row) rows.push_back(fields);
    EXPECT_EQ(rows, c.rows);
    // The header, comments, blank lines and the broken row are not counted.
    EXPECT_EQ(reader.RowsRead(), c.rows.size());
    if (c.error.empty()) {
        EXPECT_EQ(r, CsvReader::Result::End);
        EXPECT_EQ(reader.ErrorMessage(), "");
        EXPECT_EQ(CsvReader::Check(c.text), "");
    } else {
        EXPECT_EQ(r, CsvReader::Result::Error);
        EXPECT_NE(reader.ErrorMessage().find(c.error), std::string::npos) << reader.ErrorMessage();
        // Check gets the whole text at once and must report the same message as reading row by
        // row.
        EXPECT_EQ(CsvReader::Check(c.text), reader.ErrorMessage());
        EXPECT_EQ(reader.ReadRow(fields), CsvReader::Result::Error) << "an error ends the reading";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Format, CsvReaderCases,
    testing::Values(
        CsvCase{"Plain", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"ByteOrderMarkSkipped",
                "\xEF\xBB\xBF"
                "a,b\n1,2\n",
                {"a", "b"},
                {{"1", "2"}},
                ""},
        CsvCase{"CrLfLineEnds", "a,b\r\n1,2\r\n3,4\r\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"LoneCrLineEnds", "a,b\r1,2\r", {"a", "b"}, {{"1", "2"}}, ""},
        CsvCase{"NoFinalLineEnd", "a\nx", {"a"}, {{"x"}}, ""},
        CsvCase{"HeaderOnly", "a,b\n", {"a", "b"}, {}, ""},
        CsvCase{"QuotedCommaLineBreakAndDoubledQuote",
                "k,v\nx,\"one, two\nthree \"\"q\"\"\"\n",
                {"k", "v"},
                {{"x", "one, two\nthree \"q\""}},
                ""},
        CsvCase{
            "QuotedCrLfKeptExactly", "k,v\r\n1,\"a\r\nb\"\r\n", {"k", "v"}, {{"1", "a\r\nb"}}, ""},
        CsvCase{"UnquotedTrimmedQuotedKept",
                "k,v\n  hello \t,\"  hello  \"\n",
                {"k", "v"},
                {{"hello", "  hello  "}},
                ""},
        CsvCase{
            "BlanksAroundQuotesIgnored", "k,v\n  \"x, y\"  ,z\n", {"k", "v"}, {{"x, y", "z"}}, ""},
        CsvCase{"EmptyQuotedField", "k,v\n\"\",2\n", {"k", "v"}, {{"", "2"}}, ""},
        CsvCase{
            "TrailingCommasGiveEmptyFields", "a,b,c\n1,,\n", {"a", "b", "c"}, {{"1", "", ""}}, ""},
        CsvCase{"QuoteInsideUnquotedFieldIsText", "a\n5\" screen\n", {"a"}, {{"5\" screen"}}, ""},
        CsvCase{"CommentsAndEmptyLinesSkipped",
                "# about this table\nk,v\n\n# a row that is left out\n1,2\n   \n\r\n3,4\n#last\n",
                {"k", "v"},
                {{"1", "2"}, {"3", "4"}},
                ""},
        CsvCase{"HashInsideQuotedLineIsNoComment",
                "k,v\n1,\"a\n#b\"\n",
                {"k", "v"},
                {{"1", "a\n#b"}},
                ""},
        CsvCase{"HashAfterBlankIsAField", "k\n #x\n", {"k"}, {{"#x"}}, ""},
        CsvCase{"RowWithTooManyFields",
                "a,b\n1,2\n1,2,3\n4,5\n",
                {"a", "b"},
                {{"1", "2"}},
                "line 3: the row has 3 fields"},
        CsvCase{"RowWithTooFewFields",
                "a,b\n# note\n1,2\n\n9\n",
                {"a", "b"},
                {{"1", "2"}},
                "line 5: the row has 1 fields"},
        CsvCase{"LineNumbersCountLinesInsideQuotes",
                "a,b\n1,\"x\ny\"\n7\n",
                {"a", "b"},
                {{"1", "x\ny"}},
                "line 4"},
        CsvCase{"QuoteNeverClosed",
                "a,b\n1,2\n3,\"open\n4,5\n",
                {"a", "b"},
                {{"1", "2"}},
                "line 3: a quoted field is never closed"},
        CsvCase{"TextAfterClosingQuote",
                "a,b\n\"x\"y,2\n",
                {"a", "b"},
                {},
                "unexpected text after a closing quote"},
        CsvCase{"BrokenHeader", "\"a,b\n1,2\n", {}, {}, "never closed"},
        CsvCase{"EmptyText", "", {}, {}, "no header row"},
        CsvCase{
            "OnlyByteOrderMarkAndComments", "\xEF\xBB\xBF# nothing\n\n", {}, {}, "no header row"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvReaderTest, ReusesTheCallersFieldsAcrossRowsOfTheHeadersWidth) {
    CsvReader reader("a,b,c\nlong enough to leave the small buffer,2,3\nx,y,z\n");
    ASSERT_TRUE(reader.ReadHeader());
    // Starts with more entries than the header has columns, so the first row must cut the vector
    // from five to three.
    std::vector<std::string> fields{"stale", "stale", "stale", "stale", "stale"};
    ASSERT_EQ(reader.ReadRow(fields), CsvReader::Result::Row);
    EXPECT_EQ(fields,
              (std::vector<std::string>{"long enough to leave the small buffer", "2", "3"}));
    ASSERT_EQ(reader.ReadRow(fields), CsvReader::Result::Row);
    EXPECT_EQ(fields, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(reader.ReadRow(fields), CsvReader::Result::End);
    // End can be asked for again and stays End.
    EXPECT_EQ(reader.ReadRow(fields), CsvReader::Result::End);
}

// ReadRow must take "k,v" as the header by itself and not hand it out as data.
TEST(CsvReaderTest, ReadRowReadsTheHeaderFirstWhenNobodyDid) {
    CsvReader reader("k,v\n1,2\n");
    std::vector<std::string> fields;
    ASSERT_EQ(reader.ReadRow(fields), CsvReader::Result::Row);
    EXPECT_EQ(reader.Header(), (std::vector<std::string>{"k", "v"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace tells
