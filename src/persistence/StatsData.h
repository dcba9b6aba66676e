#pragma once
// The statistics record kept in "stats.dat".

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tells {

struct StatsData {
    static constexpr const char* kRecordType = "StatsData";

    /// A GUID in its 36-character lower-case text form; empty in a fresh record.
    std::string installId;
    bool overviewShown = false;
    /// Local time of the last popup in 100 ns ticks since 0001-01-01; 0 = never.
    std::int64_t lastPopupTime = 0;
    bool stopReviewPopup = false;
    bool stopDunmerrowPopup = false;
    std::int32_t gamesStarted = 0;
    std::int32_t gamesFinished = 0;
};

/// The cumulative fields: each is stored as the total read at start-up plus this run's count.
/// Adding a field here is all it takes to make it cumulative.
inline constexpr std::array<std::int32_t StatsData::*, 2> kCumulativeStats = {
    &StatsData::gamesStarted, &StatsData::gamesFinished};

void to_json(nlohmann::json& j, const StatsData& d);
void from_json(const nlohmann::json& j, StatsData& d);

}  // namespace tells
