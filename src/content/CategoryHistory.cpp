/*
 * Converts a CategoryHistory to and from JSON by passing nlohmann's hooks on to FileIO.
 */
#include "content/CategoryHistory.h"

#include "toolkit/FileIO.h"

namespace tells {

void to_json(nlohmann::json& j, const CategoryHistory& h) {
    FileIO::WriteFields(h, j);
}

void from_json(const nlohmann::json& j, CategoryHistory& h) {
    FileIO::ReadFields(j, h);
}

}  // namespace tells
