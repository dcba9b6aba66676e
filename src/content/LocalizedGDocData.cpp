/*
 * Reads a table whose columns are languages, using languageSetting as the column for
 * single-argument reads. The loading is GDocData's own; FromColumns bypasses it and fills the same
 * members directly. Language keys are resolved through FindLanguage, and its callers decide
 * whether a miss is logged.
 */
#include "content/LocalizedGDocData.h"

#include "engine/Log.h"

#include <algorithm>

namespace tells {

// The base constructor may load at once here, since this class does not override LoadRows.
LocalizedGDocData::LocalizedGDocData(std::string_view sheetId, std::string_view sheetGid)
    : GDocData(sheetId, sheetGid) {}

LocalizedGDocData::LocalizedGDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad)
    : GDocData(sheetId, sheetGid, DeferLoad{}) {}

LocalizedGDocData LocalizedGDocData::FromText(std::string_view sheetId, std::string_view sheetGid,
                                              std::string_view text) {
    LocalizedGDocData table(sheetId, sheetGid, DeferLoad{});
    table.LoadText(text);
    return table;
}

LocalizedGDocData LocalizedGDocData::FromColumns(std::string_view sheetId,
                                                 std::string_view sheetGid,
                                                 std::vector<std::string> headers,
                                                 std::vector<std::vector<std::string>> columns) {
    LocalizedGDocData table(sheetId, sheetGid, DeferLoad{});
    std::size_t rows = 0;
    for (const auto& column : columns) rows = std::max(rows, column.size());
    // One column per header, all equally long: with three headers and columns of 3 and 1 entries,
    // the second gains two empty cells and a third column of three is added. RowCount() measures
    // only the first column, so it relies on this padding.
    columns.resize(headers.size());
    for (auto& column : columns) column.resize(rows);
    table.headers_ = std::move(headers);
    table.columns = std::move(columns);
    // LoadRows never runs for such a table, so nothing else would mark it ready.
    table.isReady_ = true;
    return table;
}

std::int32_t LocalizedGDocData::FindLanguage(std::string_view languageKey) const {
    // The match is exact, including case: "fr" does not find "FR".
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        if (headers_[i] == languageKey) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void LocalizedGDocData::SetLanguage(std::string_view languageKey) {
    const std::int32_t index = FindLanguage(languageKey);
    if (index < 0) {
        Log::Error("Language not found: {} in {}", languageKey, filePath);
        return;
    }
    languageSetting = index;
}

std::int32_t LocalizedGDocData::GetLanguageIndex(std::string_view languageKey) const {
    const std::int32_t index = FindLanguage(languageKey);
    if (index < 0) Log::Error("Language not found: {} in {}", languageKey, filePath);
    return index;
}

std::string LocalizedGDocData::GetDataAt(int row) const {
    std::string s = GetDataAt(languageSetting, row);
    // Without an "EN_US" column the index is -1, for which the two-argument GetDataAt answers "",
    // so the result stays empty and the miss is logged on each such read.
    if (s.empty()) s = GetDataAt(GetLanguageIndex("EN_US"), row);
    return s;
}

bool LocalizedGDocData::HasDataAt(int row) const {
    // A row outside the table also reads as "" and so counts as having no data.
    return !GetDataAt(languageSetting, row).empty();
}

}  // namespace tells
