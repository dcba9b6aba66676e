#include "persistence/StatsData.h"

#include "toolkit/FileIO.h"

#include <nlohmann/json.hpp>

namespace tells {

void to_json(nlohmann::json& j, const StatsData& d) {
    j = {{"installId", d.installId},
         {"overviewShown", d.overviewShown},
         {"lastPopupTime", d.lastPopupTime},
         {"stopReviewPopup", d.stopReviewPopup},
         {"stopDunmerrowPopup", d.stopDunmerrowPopup},
         {"gamesStarted", d.gamesStarted},
         {"gamesFinished", d.gamesFinished}};
}

void from_json(const nlohmann::json& j, StatsData& d) {
    j.at("installId").get_to(d.installId);
    j.at("overviewShown").get_to(d.overviewShown);
    d.lastPopupTime = FileIO::Integer<std::int64_t>(j.at("lastPopupTime"));
    j.at("stopReviewPopup").get_to(d.stopReviewPopup);
    j.at("stopDunmerrowPopup").get_to(d.stopDunmerrowPopup);
    d.gamesStarted = FileIO::Integer<std::int32_t>(j.at("gamesStarted"));
    d.gamesFinished = FileIO::Integer<std::int32_t>(j.at("gamesFinished"));
}

}  // namespace tells
