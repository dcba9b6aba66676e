/*
 * Converts the statistics record to and from JSON through FileIO's shared field helpers.
 */
#include "persistence/StatsData.h"

#include "toolkit/FileIO.h"

namespace tells {

void to_json(nlohmann::json& j, const StatsData& d) {
    FileIO::WriteFields(d, j);
}

void from_json(const nlohmann::json& j, StatsData& d) {
    FileIO::ReadFields(j, d);
}

}  // namespace tells
