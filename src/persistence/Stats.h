#pragma once
// Play statistics: an install id, and rounds started and finished, counted for this run
// (`sessionData`, never written) and in total (`data`, kept in "stats.dat"). The file is written
// when a new install id is made, at the end of every round (so that a crash or a kill loses no
// finished round), on Save(), and when the service ends.
//
// The rounds come from the session's round events, which the session hands over with
// FollowRounds when the services start. A "stats.dat" that exists but cannot be read is left
// alone: the run counts in memory and never writes over it.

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
    /// Counts a started round on each `roundStarted` and a finished one on each `roundEnded`,
    /// saving the file after each finished round. Following again replaces the earlier events.
    void FollowRounds(Event<>& roundStarted, Event<>& roundEnded);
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
    /// False when the file could not be read: it must not be replaced by this run's record.
    bool maySave = true;
    Subscription roundStarted;
    Subscription roundEnded;
};

}  // namespace tells
