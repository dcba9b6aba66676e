#pragma once
// The saved settings record kept in "state.dat".
//
// To add a setting: declare it below with its default (what a file written before the setting
// existed reads as, so an update keeps everyone's names and choices), and add its line to
// Fields(). No version change is needed for that; see toolkit/FileIO.h for when a migration
// step is.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toolkit/FileIOFields.h"

namespace tells {

struct SavedStateData {
    static constexpr const char* kRecordType = "SavedStateData";
    static constexpr int kVersion = 1;

    std::int32_t category = 0;
    /// "" means no saved choice.
    std::string language;
    /// One slot per possible player; none in a fresh record.
    std::optional<std::vector<std::string>> playerNames;
    bool muteSound = false;
    KeptFields kept;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField{"category", &SavedStateData::category},
            RecordField{"language", &SavedStateData::language},
            RecordField{"playerNames", &SavedStateData::playerNames},
            RecordField{"muteSound", &SavedStateData::muteSound},
        };
    }
};

void to_json(nlohmann::json& j, const SavedStateData& d);
void from_json(const nlohmann::json& j, SavedStateData& d);

}  // namespace tells
