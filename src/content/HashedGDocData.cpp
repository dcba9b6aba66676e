/*
 * Loads a sheet table into a map from each row's first field to its remaining fields, and looks
 * values up by key and column. It reuses GDocData's loading path and replaces only the LoadRows
 * step, so its constructors defer the base's loading.
 */
#include "content/HashedGDocData.h"

#include <fmt/format.h>

#include "content/CsvReader.h"
#include "engine/Log.h"

namespace tells {

HashedGDocData::HashedGDocData(std::string_view sheetId, std::string_view sheetGid)
    : GDocData(sheetId, sheetGid, DeferLoad{}) {
    // Only now, with the base built and hashedData constructed, does Load() reach this class's
    // LoadRows.
    Load();
}

HashedGDocData::HashedGDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad)
    : GDocData(sheetId, sheetGid, DeferLoad{}) {}

HashedGDocData HashedGDocData::FromText(std::string_view sheetId, std::string_view sheetGid,
                                        std::string_view text) {
    HashedGDocData table(sheetId, sheetGid, DeferLoad{});
    table.LoadText(text);
    return table;
}

std::string HashedGDocData::LoadRows(CsvReader& reader) {
    hashedData.clear();
    if (!reader.ReadHeader()) return reader.ErrorMessage();
    const auto& header = reader.Header();
    // Dropping the key's name keeps headers and values aligned: "key,EN_US,FR" makes EN_US column
    // 0 in both.
    headers_.assign(header.begin() + 1, header.end());
    std::vector<std::string> fields;
    CsvReader::Result r;
    while ((r = reader.ReadRow(fields)) == CsvReader::Result::Row) {
        std::vector<std::string> values(std::make_move_iterator(fields.begin() + 1),
                                        std::make_move_iterator(fields.end()));
        // The values were moved out from the second field on, so front() still holds the key here.
        // try_emplace leaves an existing entry as it is, so the first row with a key stays.
        const auto [it, added] =
            hashedData.try_emplace(std::move(fields.front()), std::move(values));
        if (!added)
            return fmt::format("data row {}: the key {:?} is repeated", reader.RowsRead() - 1,
                               it->first);
    }
    if (r == CsvReader::Result::Error) return reader.ErrorMessage();
    isReady_ = true;
    return "";
}

std::string HashedGDocData::GetData(const std::string& key, int column) const {
    const auto it = hashedData.find(key);
    if (it == hashedData.end()) {
        Log::Error("Couldn't find key {}", key);
        return "";
    }
    if (column < 0 || static_cast<std::size_t>(column) >= it->second.size()) return "";
    return it->second[static_cast<std::size_t>(column)];
}

}  // namespace tells
