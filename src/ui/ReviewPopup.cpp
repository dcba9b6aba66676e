/*
 * Start asks Decide for a choice, based on the saved and per-run statistics, and opens the
 * matching panel of GlobalUI. Decide only reads; the blocked input, the time stamp and `shown`
 * change together in Start once the panel is known to exist, so a missing one does not restart the
 * waiting time.
 */
#include "ui/ReviewPopup.h"

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "persistence/Stats.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

// Ten million ticks make a second, so an hour is 36,000,000,000 ticks.
constexpr double kTicksPerHour = 10'000'000.0 * 3600.0;

}  // namespace

ReviewPopup::Choice ReviewPopup::Decide() const {
    Stats* stats = Stats::Instance();
    if (!stats) return Choice::None;
    const StatsData& data = stats->data;
    const std::int32_t finished = stats->sessionData.gamesFinished;

    // A difference of 54,000,000,000 ticks gives 1.5 hours. If the local clock was set back the
    // result is negative, which the test below treats as too soon.
    const double elapsedHours =
        static_cast<double>(Platform::LocalTimeTicks() - data.lastPopupTime) / kTicksPerHour;
    const bool wantReview =
        !data.stopReviewPopup && finished >= gamesFinishedBeforeReview && !neverReview;
    const bool wantDunmerrow =
        !data.stopDunmerrowPopup && finished >= gamesFinishedBeforeDunmerrow && !neverDunmerrow;

    // A stamp of zero skips the wait. The limit itself still counts as too soon: with a minimum of
    // 24, a popup needs more than 24 hours.
    if (data.lastPopupTime > 0 && elapsedHours <= minHoursBetweenPopup) return Choice::None;
    if (wantReview && wantDunmerrow) {
        return AppContext::Current().GetRandom().Value() > 0.5f ? Choice::Review
                                                                : Choice::Dunmerrow;
    }
    if (wantReview) return Choice::Review;
    if (wantDunmerrow) return Choice::Dunmerrow;
    return Choice::None;
}

void ReviewPopup::Start() {
    const Choice choice = Decide();
    if (choice == Choice::None) return;

    GlobalUI* overlay = GlobalUI::Instance();
    if (!overlay) return;
    Transition* popup =
        (choice == Choice::Review ? overlay->reviewPopUp : overlay->dunmerrowPopUp).Get();
    if (!popup) {
        // Without the popup there is nothing to close the blocker again: show nothing at all.
        Log::Warning("ReviewPopup: no {} popup is assembled",
                     choice == Choice::Review ? "review" : "Dunmerrow");
        return;
    }
    popup->In();
    overlay->SetInputBlocked(true);
    if (Stats* stats = Stats::Instance()) stats->data.lastPopupTime = Platform::LocalTimeTicks();
    shown = choice;
}

}  // namespace tells
