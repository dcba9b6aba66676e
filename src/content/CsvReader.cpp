/*
 * Splits CSV text into records in a single forward pass, skipping blank lines and lines that start
 * with '#'. ReadRow reads the header first if needed and holds each row to its width. SkipToRecord
 * finds the next record, ReadRecord cuts it into fields, and both move the shared position and
 * line number. The first error or the end is final, and later ReadRow calls repeat that result.
 */
#include "content/CsvReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace tells {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
    // A byte order mark left in place would become part of the first header name.
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
}

CsvReader::Result CsvReader::Fail(std::string message) {
    error_ = std::move(message);
    finished_ = true;
    finalResult_ = Result::Error;
    return Result::Error;
}

// Expects the position on a line end or at the end of the text. "\r\n" counts as one line, and a
// lone '\r' also ends one.
void CsvReader::EndLine() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else {
        ++pos_;  // '\n'
    }
    ++line_;
}

bool CsvReader::SkipToRecord() {
    const std::size_t n = text_.size();
    while (pos_ < n) {
        const char c = text_[pos_];
        if (c == '#') {
            while (pos_ < n && !IsLineEnd(text_[pos_])) ++pos_;
            EndLine();
            continue;
        }
        // Looks ahead without moving, so a record keeps its leading blanks for ReadRecord to trim.
        // '#' counts only as the very first character: " #a" is data.
        std::size_t p = pos_;
        while (p < n && IsBlank(text_[p])) ++p;
        if (p == n) {
            pos_ = n;
            return false;
        }
        if (IsLineEnd(text_[p])) {
            pos_ = p;
            EndLine();
            continue;
        }
        return true;
    }
    return false;
}

CsvReader::Result CsvReader::ReadRecord(std::vector<std::string>& fields, std::size_t& count) {
    if (!SkipToRecord()) return Result::End;
    const std::size_t n = text_.size();
    const char* data = text_.data();
    count = 0;
    for (;;) {
        // Strings from earlier rows are reused and the vector never shrinks here, so only the
        // first `count` entries belong to this record.
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];

        std::size_t start = pos_;
        while (pos_ < n && IsBlank(data[pos_])) ++pos_;
        if (pos_ < n && data[pos_] == '"') {
            // An unclosed quote is noticed only at the end of the text, so the opening line is
            // kept for the message.
            const std::size_t quoteLine = line_;
            ++pos_;
            field.clear();
            for (;;) {
                const void* hit = pos_ < n ? std::memchr(data + pos_, '"', n - pos_) : nullptr;
                if (!hit) {
                    return Fail(fmt::format("line {}: a quoted field is never closed", quoteLine));
                }
                const std::size_t q =
                    static_cast<std::size_t>(static_cast<const char*>(hit) - data);
                field.append(data + pos_, q - pos_);
                line_ += static_cast<std::size_t>(std::count(data + pos_, data + q, '\n'));
                pos_ = q + 1;
                // A doubled quote stands for one: "a""b" in quotes adds a, then a quote, then goes
                // round again for b. Commas and line ends in between stay in the field.
                if (pos_ < n && data[pos_] == '"') {
                    field.push_back('"');
                    ++pos_;
                    continue;
                }
                break;
            }
            while (pos_ < n && IsBlank(data[pos_])) ++pos_;
            if (pos_ < n && data[pos_] != ',' && !IsLineEnd(data[pos_])) {
                return Fail(fmt::format("line {}: unexpected text after a closing quote", line_));
            }
        } else {
            // An unquoted field is taken again from its start and trimmed at both ends. A quote
            // further in, as in 5" nail, is plain text.
            pos_ = start;
            while (pos_ < n) {
                const char c = data[pos_];
                if (c == ',' || c == '\n' || c == '\r') break;
                ++pos_;
            }
            std::size_t b = start;
            std::size_t e = pos_;
            while (b < e && IsBlank(data[b])) ++b;
            while (e > b && IsBlank(data[e - 1])) --e;
            field.assign(data + b, e - b);
        }

        if (pos_ < n && data[pos_] == ',') {
            // A comma promises another field, so "a," gives two, the second empty, even at the end
            // of the text.
            ++pos_;
            continue;
        }
        EndLine();
        break;
    }
    return Result::Row;
}

bool CsvReader::ReadHeader() {
    // Later calls repeat the outcome: a record has at least one field, so an empty header means
    // the read failed.
    if (headerRead_) return !header_.empty();
    headerRead_ = true;
    std::size_t count = 0;
    const Result r = ReadRecord(header_, count);
    if (r == Result::Row) {
        header_.resize(count);
        return true;
    }
    header_.clear();
    if (r == Result::End) Fail("the table has no header row");
    return false;
}

CsvReader::Result CsvReader::ReadRow(std::vector<std::string>& fields) {
    if (!headerRead_ && !ReadHeader()) return finalResult_;
    if (finished_) return finalResult_;
    const std::size_t recordLine = [&] {
        // The line the row starts on, for the message about its width.
        SkipToRecord();
        return line_;
    }();
    std::size_t count = 0;
    const Result r = ReadRecord(fields, count);
    if (r == Result::End) {
        // ReadRecord does not mark the end itself; this makes later calls return End at once.
        finished_ = true;
        finalResult_ = Result::End;
        return r;
    }
    if (r == Result::Error) return r;
    if (count != header_.size()) {
        fields.resize(count);
        return Fail(fmt::format("line {}: the row has {} fields, the header has {}", recordLine,
                                count, header_.size()));
    }
    fields.resize(count);
    ++rowsRead_;
    return Result::Row;
}

std::string CsvReader::Check(std::string_view text) {
    CsvReader reader(text);
    if (!reader.ReadHeader()) return reader.ErrorMessage();
    std::vector<std::string> fields;
    // Rows are read only for their faults, and the first one stops the loop.
    while (reader.ReadRow(fields) == Result::Row) {
    }
    return reader.ErrorMessage();
}

}  // namespace tells
