#pragma once
// A sheet table whose columns are languages, headed by language keys ("EN_US", "FR", ...).
// It reads a row in the current language and falls back to "EN_US" where that is empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/GDocData.h"

namespace tells {

class LocalizedGDocData : public GDocData {
public:
    LocalizedGDocData(std::string_view sheetId, std::string_view sheetGid);

    /// The index of the current language column; 0 until a language is set.
    std::int32_t languageSetting = 0;

    /// Selects the first column headed `languageKey`; an unknown key logs an error and keeps
    /// the current column.
    void SetLanguage(std::string_view languageKey);
    /// The index of the first column headed `languageKey`, or -1 (with the same error line).
    std::int32_t GetLanguageIndex(std::string_view languageKey) const;

    using GDocData::GetDataAt;
    /// The field of `row` in the current language, or in "EN_US" when that is empty.
    std::string GetDataAt(int row) const;
    /// Whether the field of `row` in the current language is non-empty (no fallback).
    bool HasDataAt(int row) const;
    int StringCount() const { return RowCount(); }

    /// A table read from `text` rather than from its resource (for tools and fuzzing).
    static LocalizedGDocData FromText(std::string_view sheetId, std::string_view sheetGid,
                                      std::string_view text);
    /// A ready table of the given columns, one per header (for tables made at run time, such
    /// as a category of the players' own words). Columns shorter than the longest read as
    /// empty cells below their end.
    static LocalizedGDocData FromColumns(std::string_view sheetId, std::string_view sheetGid,
                                         std::vector<std::string> headers,
                                         std::vector<std::vector<std::string>> columns);

private:
    LocalizedGDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad);
    /// The first matching header's index, or -1; no message.
    std::int32_t FindLanguage(std::string_view languageKey) const;
};

}  // namespace tells
