/*
 * Converts the settings record to and from JSON through FileIO's shared field helpers.
 */
#include "persistence/SavedStateData.h"

#include "toolkit/FileIO.h"

namespace tells {

void to_json(nlohmann::json& j, const SavedStateData& d) {
    FileIO::WriteFields(d, j);
}

void from_json(const nlohmann::json& j, SavedStateData& d) {
    FileIO::ReadFields(j, d);
}

}  // namespace tells
