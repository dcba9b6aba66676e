#pragma once
// The statistics record kept in "stats.dat".
//
// To add a field: declare it below with its default (what a file written before the field
// existed reads as), and add its line to Fields(). No version change is needed for that; see
// toolkit/FileIO.h for when a migration step is.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "toolkit/FileIOFields.h"

namespace tells {

struct StatsData {
    static constexpr const char* kRecordType = "StatsData";
    static constexpr int kVersion = 1;

    /// A GUID in its 36-character lower-case text form; empty in a fresh record.
    std::string installId;
    bool overviewShown = false;
    /// Local time of the last popup in 100 ns ticks since 0001-01-01; 0 = never.
    std::int64_t lastPopupTime = 0;
    bool stopReviewPopup = false;
    bool stopDunmerrowPopup = false;
    std::int32_t gamesStarted = 0;
    std::int32_t gamesFinished = 0;
    KeptFields kept;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField{"installId", &StatsData::installId},
            RecordField{"overviewShown", &StatsData::overviewShown},
            RecordField{"lastPopupTime", &StatsData::lastPopupTime},
            RecordField{"stopReviewPopup", &StatsData::stopReviewPopup},
            RecordField{"stopDunmerrowPopup", &StatsData::stopDunmerrowPopup},
            RecordField{"gamesStarted", &StatsData::gamesStarted},
            RecordField{"gamesFinished", &StatsData::gamesFinished},
        };
    }
};

/// The cumulative fields: each is stored as the total read at start-up plus this run's count.
/// Adding a field here is all it takes to make it cumulative.
inline constexpr std::array<std::int32_t StatsData::*, 2> kCumulativeStats = {
    &StatsData::gamesStarted, &StatsData::gamesFinished};

/// a + b, held at the largest or smallest count instead of overflowing.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void to_json(nlohmann::json& j, const StatsData& d);
void from_json(const nlohmann::json& j, StatsData& d);

}  // namespace tells
