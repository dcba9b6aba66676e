#pragma once
// Reads the CSV text of a sheet table, one record at a time, straight from memory.
//
// The format is the one the spreadsheets export:
//   - UTF-8; a byte-order mark at the start is skipped.
//   - Fields are separated by commas. A field may be enclosed in double quotes; inside quotes,
//     commas and line breaks belong to the field and "" stands for one double quote. White space
//     around the quotes is ignored; anything else after a closing quote is a broken quote.
//     A double quote inside an unquoted field is kept as a plain character.
//   - Spaces and tabs around an unquoted field are removed; a quoted field is taken exactly.
//   - A line whose first character is '#' is a comment; empty lines (and lines of nothing but
//     spaces and tabs) are skipped. Neither counts as a row.
//   - Lines end with "\n", "\r\n" or "\r".
//   - The first record is the header; every data row must have exactly as many fields.
// A broken quote or a row of the wrong width is an error: the reader stops there and says why.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tells {

class CsvReader {
public:
    enum class Result { Row, End, Error };

    /// Reads `text`, which must outlive the reader.
    explicit CsvReader(std::string_view text);

    /// Reads the header record. False when the text holds no record at all or it is broken.
    bool ReadHeader();
    const std::vector<std::string>& Header() const { return header_; }

    /// Reads the next data row into `fields` (resized to the header's width; the strings'
    /// storage is reused). Row on success, End after the last row, Error on a fault; after
    /// End or Error every further call answers the same.
    Result ReadRow(std::vector<std::string>& fields);

    /// What went wrong, with its line number; empty while nothing did.
    const std::string& ErrorMessage() const { return error_; }
    /// Data rows read so far.
    std::size_t RowsRead() const { return rowsRead_; }

    /// Reads the whole text as a table with a header. Empty when it is one, otherwise what
    /// is wrong with it.
    static std::string Check(std::string_view text);

private:
    /// Reads one record into `fields`; `count` receives its number of fields.
    Result ReadRecord(std::vector<std::string>& fields, std::size_t& count);
    /// Skips comment lines and empty lines; false at the end of the text.
    bool SkipToRecord();
    void EndLine();
    Result Fail(std::string message);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::vector<std::string> header_;
    std::size_t rowsRead_ = 0;
    bool headerRead_ = false;
    bool finished_ = false;
    Result finalResult_ = Result::End;
    std::string error_;
};

}  // namespace tells
