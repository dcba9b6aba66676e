#pragma once
// Play statistics: an install id, and rounds started and finished, counted for this run
// (`sessionData`, never written) and in total (`data`, kept in "stats.dat"). The file is written
// when a new install id is made, on Save(), and when the service ends.

#include <string>

#include "engine/Event.h"
#include "persistence/StatsData.h"
#include "toolkit/Singleton.h"

namespace tells {

class Stats : public Singleton<Stats> {
public:
    std::string filename = "stats.dat";
    StatsData sessionData;
    StatsData data;
    bool hasInitialized = false;

    /// Runs once; later calls do nothing.
    void Initialize();
    /// The cumulative update, then writes `data` (a failure is logged).
    void Save();
    void StopReviewPopup() { data.stopReviewPopup = true; }
    void StopDunmerrowPopup() { data.stopDunmerrowPopup = true; }

    /// A new random GUID in its lower-case 8-4-4-4-12 text form.
    static std::string NewGuid();

protected:
    void OnDestroy() override;

private:
    void UpdateCumulativeStats();
    void Write();

    /// The cumulative totals as read from the file at initialisation.
    StatsData loaded;
    Subscription roundStarted;
    Subscription roundEnded;
};

}  // namespace tells
