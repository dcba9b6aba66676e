#pragma once
// The saved settings record kept in "state.dat".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tells {

struct SavedStateData {
    static constexpr const char* kRecordType = "SavedStateData";

    std::int32_t category = 0;
    /// "" means no saved choice.
    std::string language;
    /// One slot per possible player; none in a fresh record.
    std::optional<std::vector<std::string>> playerNames;
    bool muteSound = false;
};

void to_json(nlohmann::json& j, const SavedStateData& d);
void from_json(const nlohmann::json& j, SavedStateData& d);

}  // namespace tells
