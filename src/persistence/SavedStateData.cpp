#include "persistence/SavedStateData.h"

#include "toolkit/FileIO.h"

#include <nlohmann/json.hpp>

namespace tells {

void to_json(nlohmann::json& j, const SavedStateData& d) {
    j = {{"category", d.category},
         {"language", d.language},
         {"playerNames", d.playerNames ? nlohmann::json(*d.playerNames) : nlohmann::json(nullptr)},
         {"muteSound", d.muteSound}};
}

void from_json(const nlohmann::json& j, SavedStateData& d) {
    d.category = FileIO::Integer<std::int32_t>(j.at("category"));
    j.at("language").get_to(d.language);
    const auto& names = j.at("playerNames");
    if (names.is_null()) {
        d.playerNames.reset();
    } else {
        d.playerNames = names.get<std::vector<std::string>>();
    }
    j.at("muteSound").get_to(d.muteSound);
}

}  // namespace tells
