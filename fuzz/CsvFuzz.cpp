// Fuzzes the CSV reader and the three kinds of sheet table with arbitrary text as the resource.
//
// Besides the sanitizers, it checks what must hold for any text:
//   - the reader gives every data row the header's width, and stays at End or Error once there;
//   - a plain table is ready exactly when the reader finds nothing wrong with the text;
//   - a ready table, written out again with every field quoted, reads back the same;
//   - a localized table holds the plain table's cells and falls back to "EN_US" cell by cell;
//   - a hashed table holds the plain table's rows by key, and fails only on a repeated key;
//   - a table that is not ready said "Unable to load" with its name, and kept the rows before
//     the fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "content/CsvReader.h"
#include "content/GDocData.h"
#include "content/HashedGDocData.h"
#include "content/LocalizedGDocData.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "support/FuzzSupport.h"

namespace tells {
namespace {

using fuzz::Check;
using fuzz::Fail;

constexpr std::string_view kSheetId = "fuzz";

/// Reads `text` record by record and answers the number of data rows before the end or a fault.
std::size_t CheckReader(std::string_view text) {
    CsvReader reader(text);
    if (!reader.ReadHeader()) {
        Check(!reader.ErrorMessage().empty(), "a header that cannot be read says why");
        std::vector<std::string> fields;
        Check(reader.ReadRow(fields) == CsvReader::Result::Error, "no rows after a failed header");
        return 0;
    }
    Check(!reader.Header().empty(), "a header has at least one field");
    std::vector<std::string> fields;
    CsvReader::Result r;
    std::size_t rows = 0;
    while ((r = reader.ReadRow(fields)) == CsvReader::Result::Row) {
        ++rows;
        Check(fields.size() == reader.Header().size(), "a row has the header's width");
        Check(reader.RowsRead() == rows, "RowsRead counts the rows");
    }
    Check(r == CsvReader::Result::End ? reader.ErrorMessage().empty()
                                      : !reader.ErrorMessage().empty(),
          "an error has a message, the end has none");
    Check(reader.ReadRow(fields) == r && reader.ReadRow(fields) == r,
          "the reader stays where it stopped");
    Check(reader.RowsRead() == rows, "nothing is read after the end");
    return rows;
}

/// `fields` as one CSV record with every field quoted, so that it reads back exactly.
void AppendQuoted(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        for (const char c : fields[i]) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

std::string WriteQuoted(const GDocData& table) {
    std::string out = "\xEF\xBB\xBF";
    AppendQuoted(out, table.Headers());
    std::vector<std::string> row(table.columns.size());
    for (int r = 0; r < table.RowCount(); ++r) {
        for (std::size_t c = 0; c < row.size(); ++c)
            row[c] = table.columns[c][static_cast<std::size_t>(r)];
        AppendQuoted(out, row);
    }
    return out;
}

void CheckShape(const GDocData& table) {
    if (table.Headers().empty()) {
        Check(table.RowCount() == 0, "a table without headers has no rows");
        return;
    }
    Check(table.columns.size() == table.Headers().size(), "one column per header");
    for (const auto& column : table.columns) {
        Check(column.size() == static_cast<std::size_t>(table.RowCount()),
              "every column has every row");
    }
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    Check(table.GetDataAt(-1, 0).empty() && table.GetDataAt(0, -1).empty(),
          "negative cells are empty");
    Check(table.GetDataAt(columns, 0).empty() && table.GetDataAt(0, rows).empty(),
          "cells past the end are empty");
    if (rows > 0) {
        Check(table.GetDataAt(columns - 1, rows - 1) == table.columns.back().back(),
              "the last cell reads back");
    }
}

void CheckLocalized(LocalizedGDocData& localized, const GDocData& plain) {
    Check(localized.IsReady() == plain.IsReady(), "a localized table reads like a plain one");
    Check(localized.Headers() == plain.Headers() && localized.columns == plain.columns,
          "a localized table holds the plain table's cells");
    const int fallback = [&] {
        for (std::size_t i = 0; i < plain.Headers().size(); ++i) {
            if (plain.Headers()[i] == "EN_US") return static_cast<int>(i);
        }
        return -1;
    }();
    // A few language columns are enough: the table is the same for all of them.
    const int languages = std::min(localized.ColumnCount(), 4);
    const int rows = std::min(localized.StringCount(), 64);
    for (int language = 0; language < languages; ++language) {
        const std::string key = localized.Headers()[static_cast<std::size_t>(language)];
        localized.SetLanguage(key);
        Check(localized.Headers()[static_cast<std::size_t>(localized.languageSetting)] == key,
              "SetLanguage selects a column headed by the key");
        for (int row = 0; row < rows; ++row) {
            const std::string own = plain.GetDataAt(localized.languageSetting, row);
            const std::string expected = own.empty() ? plain.GetDataAt(fallback, row) : own;
            Check(localized.GetDataAt(row) == expected,
                  "a localized cell falls back to EN_US when empty");
            Check(localized.HasDataAt(row) == !own.empty(),
                  "HasDataAt looks at the current language only");
        }
    }
    constexpr std::string_view kUnknown = "\x01no such language";
    if (localized.GetLanguageIndex(kUnknown) < 0) {
        const std::int32_t before = localized.languageSetting;
        localized.SetLanguage(kUnknown);
        Check(localized.languageSetting == before, "an unknown language keeps the current column");
    }
}

void CheckHashed(const HashedGDocData& hashed, const GDocData& plain) {
    Check(hashed.columns.empty(), "a hashed table keeps no columns");
    if (plain.Headers().empty()) {
        Check(!hashed.IsReady() && hashed.hashedData.empty(), "no header, no keys");
        return;
    }
    const std::vector<std::string> valueHeaders(plain.Headers().begin() + 1, plain.Headers().end());
    Check(hashed.Headers() == valueHeaders, "a hashed table's headers are the value columns'");
    // Walk the plain rows in order: each key is found with its row's values up to the first
    // repeated key, where a hashed table stops.
    std::unordered_set<std::string> seen;
    bool repeated = false;
    for (int r = 0; r < plain.RowCount(); ++r) {
        const std::string& key = plain.columns[0][static_cast<std::size_t>(r)];
        if (!seen.insert(key).second) {
            repeated = true;
            break;
        }
        const auto it = hashed.hashedData.find(key);
        if (it == hashed.hashedData.end()) Fail("the key of data row {} is missing", r);
        Check(it->second.size() == valueHeaders.size(),
              "a hashed row has a value per value column");
        for (std::size_t c = 0; c < valueHeaders.size(); ++c) {
            Check(it->second[c] == plain.columns[c + 1][static_cast<std::size_t>(r)],
                  "a hashed value is its cell");
        }
    }
    Check(hashed.hashedData.size() == seen.size(),
          "a hashed table holds exactly the rows before a repeat");
    Check(hashed.IsReady() == (plain.IsReady() && !repeated),
          "a hashed table fails only where the plain one "
          "does, or on a repeated key");
}

void CheckReported(const LogCapture& log, const GDocData& table) {
    const bool reported = log.Contains(LogLevel::Info, "Unable to load " + table.filePath);
    Check(reported == !table.IsReady(), "a table that is not ready says so, and only then");
}

}  // namespace
}  // namespace tells

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tells::fuzz::SilenceLog();
    // The tables read nothing from the context, but the log and the resources expect one.
    static auto* context =
        new tells::AppContext(tells::AppConfig{.dataDir = tells::fuzz::ScratchFolder()});
    (void)context;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tells;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::size_t rows = CheckReader(text);

    LogCapture log;
    const GDocData plain = GDocData::FromText(kSheetId, "", text);
    CheckReported(log, plain);
    CheckShape(plain);
    Check(static_cast<std::size_t>(plain.RowCount()) == rows,
          "a table keeps the rows read before a fault");
    Check(plain.IsReady() == CsvReader::Check(text).empty(),
          "a table is ready exactly when its text is sound");
    if (plain.IsReady()) {
        const GDocData again = GDocData::FromText(kSheetId, "", WriteQuoted(plain));
        Check(again.IsReady(), "a table written out with quotes reads again");
        Check(again.Headers() == plain.Headers() && again.columns == plain.columns,
              "a table written out with quotes reads back the same");
    }

    log.Clear();
    LocalizedGDocData localized = LocalizedGDocData::FromText(kSheetId, "", text);
    CheckReported(log, localized);
    CheckLocalized(localized, plain);

    log.Clear();
    const HashedGDocData hashed = HashedGDocData::FromText(kSheetId, "", text);
    CheckReported(log, hashed);
    CheckHashed(hashed, plain);
    return 0;
}
