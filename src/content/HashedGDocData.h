#pragma once
// A sheet table whose first column is a unique key: it reads a value by key and value column.
// Value column 0 is the file's second column; `Headers()` holds the names from the second on.
// A repeated key is a fault: the loading stops there and the table is not ready.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/GDocData.h"

namespace tells {

class HashedGDocData : public GDocData {
public:
    HashedGDocData(std::string_view sheetId, std::string_view sheetGid);

    /// Key (a row's first field) to the row's other fields. `columns` stays empty.
    std::unordered_map<std::string, std::vector<std::string>> hashedData;

    /// Value `column` of the row `key`; "" with the error line "Couldn't find key " and the
    /// key when there is no such row, and "" without a message for a column outside the row.
    std::string GetData(const std::string& key, int column) const;

    /// A table read from `text` rather than from its resource (for tools and fuzzing).
    static HashedGDocData FromText(std::string_view sheetId, std::string_view sheetGid,
                                   std::string_view text);

protected:
    std::string LoadRows(CsvReader& reader) override;

private:
    HashedGDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad);
};

}  // namespace tells
