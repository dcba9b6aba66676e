#pragma once
// Decides, when it first becomes active, whether to show one of GlobalUI's popups: the store
// review request or the Dunmerrow advertisement. A popup is wanted once enough rounds have
// been finished in this run and the player has not asked to stop it; none shows within
// `minHoursBetweenPopup` of the last one; when both are wanted one is drawn at random. Showing
// one blocks the rest of the interface and stamps the statistics' `lastPopupTime` (written
// with the statistics' next save).

#include <cstdint>

#include "engine/Component.h"

namespace tells {

class ReviewPopup : public Component {
public:
    enum class Choice { None, Review, Dunmerrow };

    /// Rounds finished in this run before the review popup may show.
    std::int32_t gamesFinishedBeforeReview = 0;
    /// The same for the Dunmerrow popup.
    std::int32_t gamesFinishedBeforeDunmerrow = 0;
    /// Least time between two popups, hours.
    float minHoursBetweenPopup = 0;
    bool neverReview = false;
    bool neverDunmerrow = false;

    /// The popup shown by the decision (None until it ran, or when it showed nothing).
    Choice Shown() const { return shown; }

protected:
    void Start() override;

private:
    Choice Decide() const;

    Choice shown = Choice::None;
};

}  // namespace tells
