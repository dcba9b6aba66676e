/*
 * Checks how ReviewPopup decides, once it is live, between showing the review popup, the Dunmerrow
 * popup and neither. The fixture fixes the device clock and gives the GlobalUI overlay two
 * recording transitions as its popups, so the outcome can be read from their In counts, the input
 * blocker and the stored popup time. Decide makes a new component for a decision, with its
 * settings in place before it is attached. Stats and the overlay outlive a decision, so the table
 * test sets them afresh for each row.
 */
#include "ui/ReviewPopup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Platform.h"
#include "persistence/Stats.h"
#include "toolkit/panels/GlobalUI.h"
#include "toolkit/panels/PanelScene.h"

namespace tells {
namespace {

using test::RecordingTransition;
using Choice = ReviewPopup::Choice;

// At 3600 seconds an hour this comes to 10,000,000 ticks a second, so one tick is 100 ns.
constexpr std::int64_t kTicksPerHour = 36'000'000'000;

/// The per-instance settings of a ReviewPopup.
struct Settings {
    std::int32_t gamesFinishedBeforeReview = 0;
    std::int32_t gamesFinishedBeforeDunmerrow = 0;
    float minHoursBetweenPopup = 0;
    bool neverReview = false;
    bool neverDunmerrow = false;
};

class ReviewPopupTest : public ::testing::Test, protected test::PanelScene {
protected:
    ReviewPopupTest() {
        // The clock is set to a known value, so the time stored with a popup can be compared
        // exactly.
        device.localTimeTicks = now;
        stats = Stats::Instance();
        overlay = GlobalUI::Instance();
        Element& blocker = canvas->CreateChild("InputBlocker");
        blocker.SetActive(false);
        overlay->inputBlocker = blocker.GetHandle();
        review = &Popup("ReviewPopUp");
        dunmerrow = &Popup("DunmerrowPopUp");
        overlay->reviewPopUp = review->GetHandle<Transition>();
        overlay->dunmerrowPopUp = dunmerrow->GetHandle<Transition>();
        // The popup handles have to be set before this frame, in which the overlay starts and
        // activates the elements they name.
        ctx.StepFrames(1);
    }

    RecordingTransition& Popup(const char* name) {
        Element& e = canvas->CreateChild(name);
        auto& t = e.AddComponent<RecordingTransition>();
        e.SetActive(false);  // popups wait inactive until the overlay starts
        return t;
    }

    /// Makes a live ReviewPopup with `settings` and lets it decide.
    ReviewPopup& Decide(const Settings& settings) {
        auto e = std::make_unique<Element>("Score");
        ReviewPopup& p = e->AddComponent<ReviewPopup>();
        p.gamesFinishedBeforeReview = settings.gamesFinishedBeforeReview;
        p.gamesFinishedBeforeDunmerrow = settings.gamesFinishedBeforeDunmerrow;
        p.minHoursBetweenPopup = settings.minHoursBetweenPopup;
        p.neverReview = settings.neverReview;
        p.neverDunmerrow = settings.neverDunmerrow;
        canvas->AddChild(std::move(e));
        ctx.StepFrames(1);
        return p;
    }

    Platform::TestDouble device;
    const std::int64_t now = Platform::TicksOf(2024, 5, 1, 12);
    Stats* stats = nullptr;
    GlobalUI* overlay = nullptr;
    RecordingTransition* review = nullptr;
    RecordingTransition* dunmerrow = nullptr;
};

TEST_F(ReviewPopupTest, TheOverlayActivatesItsPopupsWhenItStarts) {
    EXPECT_TRUE(review->GetElement().ActiveSelf());
    EXPECT_TRUE(dunmerrow->GetElement().ActiveSelf());
    // Active does not mean shown: the overlay activates both popups without calling In on either.
    EXPECT_EQ(review->ins + dunmerrow->ins, 0);
    overlay->SetInputBlocked(true);
    EXPECT_TRUE(overlay->inputBlocker->ActiveSelf());
    overlay->SetInputBlocked(false);
    EXPECT_FALSE(overlay->inputBlocker->ActiveSelf());
}

// One row of the decision table. The stop flags go into the stored stats and so apply beyond one
// screen, while the never flags are settings of the single ReviewPopup being tested.
struct Case {
    const char* what;
    std::optional<double> hoursSinceLast;  // none: never shown
    std::int32_t finished;
    std::int32_t beforeReview;
    std::int32_t beforeDunmerrow;
    float minHours;
    bool stopReview;
    bool stopDunmerrow;
    bool neverReview;
    bool neverDunmerrow;
    std::optional<float> draw;  // the random value, when both are wanted
    Choice expected;
};

TEST_F(ReviewPopupTest, TheDecisionFollowsTimeCountsStopFlagsAndTheDraw) {
    // The rows pin down the limits. Exactly 24 hours is still too soon and 24.01 is enough, so the
    // time must be exceeded, while 0 finished games meet a requirement of 0, so a count need only
    // be reached. A popup that was never shown passes the time test whatever the minimum. When
    // both popups qualify, a draw of 0.5 gives Dunmerrow and 0.51 the review.
    const Case cases[] = {
        {"never shown, no round needed", std::nullopt, 0, 0, 5, 24, false, false, false, false,
         std::nullopt, Choice::Review},
        {"exactly the least time", 24.0, 9, 0, 0, 24, false, false, false, false, std::nullopt,
         Choice::None},
        {"too soon", 1.0, 9, 0, 0, 24, false, false, false, false, std::nullopt, Choice::None},
        {"just past the least time", 24.01, 9, 0, 10, 24, false, false, false, false, std::nullopt,
         Choice::Review},
        {"too few rounds for the review", std::nullopt, 2, 3, 1, 0, false, false, false, false,
         std::nullopt, Choice::Dunmerrow},
        {"too few rounds for either", std::nullopt, 0, 1, 1, 0, false, false, false, false,
         std::nullopt, Choice::None},
        {"both wanted, 0.5 is Dunmerrow", std::nullopt, 3, 1, 1, 0, false, false, false, false,
         0.5f, Choice::Dunmerrow},
        {"both wanted, above 0.5 is the review", std::nullopt, 3, 1, 1, 0, false, false, false,
         false, 0.51f, Choice::Review},
        {"review stopped", std::nullopt, 3, 1, 1, 0, true, false, false, false, std::nullopt,
         Choice::Dunmerrow},
        {"both stopped", std::nullopt, 3, 1, 1, 0, true, true, false, false, std::nullopt,
         Choice::None},
        {"this screen never reviews", std::nullopt, 3, 1, 1, 0, false, false, true, false,
         std::nullopt, Choice::Dunmerrow},
        {"this screen offers neither", std::nullopt, 3, 1, 1, 0, false, false, true, true,
         std::nullopt, Choice::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zero stands for never shown. For the 24.01 row the stamp lies 36 s further back than the
        // 24 hours required.
        stats->data.lastPopupTime =
            c.hoursSinceLast ? now - static_cast<std::int64_t>(*c.hoursSinceLast * kTicksPerHour)
                             : 0;
        const std::int64_t before = stats->data.lastPopupTime;
        stats->data.stopReviewPopup = c.stopReview;
        stats->data.stopDunmerrowPopup = c.stopDunmerrow;
        stats->sessionData.gamesFinished = c.finished;
        stats->data.gamesFinished = 1000;  // the totals never count
        overlay->SetInputBlocked(false);
        review->ins = dunmerrow->ins = 0;
        // Removes a scripted value that an earlier row may have left undrawn, which would
        // otherwise decide this row.
        ctx.GetRandom().ClearScript();
        if (c.draw) ctx.GetRandom().ScriptValues({*c.draw});
        // The generator is shared by the rows, so its draws are counted as a difference from here.
        const int draws = ctx.GetRandom().DrawCount();

        Settings settings;
        settings.gamesFinishedBeforeReview = c.beforeReview;
        settings.gamesFinishedBeforeDunmerrow = c.beforeDunmerrow;
        settings.minHoursBetweenPopup = c.minHours;
        settings.neverReview = c.neverReview;
        settings.neverDunmerrow = c.neverDunmerrow;
        ReviewPopup& popup = Decide(settings);

        EXPECT_EQ(popup.Shown(), c.expected);
        EXPECT_EQ(review->ins, c.expected == Choice::Review ? 1 : 0);
        EXPECT_EQ(dunmerrow->ins, c.expected == Choice::Dunmerrow ? 1 : 0);
        EXPECT_EQ(overlay->inputBlocker->ActiveSelf(), c.expected != Choice::None);
        EXPECT_EQ(stats->data.lastPopupTime, c.expected != Choice::None ? now : before);
        EXPECT_EQ(ctx.GetRandom().DrawCount() - draws, c.draw ? 1 : 0)
            << "only a choice of two draws";
        // The component is gone before the next row starts, so only one of them is live during a
        // decision.
        popup.GetElement().Destroy();
        ctx.StepFrames(1);
    }
}

TEST_F(ReviewPopupTest, WithoutThePopupNothingIsBlocked) {
    overlay->reviewPopUp.Reset();
    Settings settings;
    // Leaves the review as the only candidate. As its handle is empty there is nothing to show, so
    // neither the blocker nor the stored time may change.
    settings.neverDunmerrow = true;
    ReviewPopup& popup = Decide(settings);
    EXPECT_EQ(popup.Shown(), Choice::None);
    EXPECT_FALSE(overlay->inputBlocker->ActiveSelf()) << "nothing could ever lift the blocker";
    EXPECT_EQ(stats->data.lastPopupTime, 0);
}

TEST_F(ReviewPopupTest, TheStampReachesTheFileWithTheNextSave) {
    Settings settings;
    // With no rounds required and no earlier popup, the review is the certain outcome and no draw
    // is needed.
    settings.neverDunmerrow = true;
    Decide(settings);
    ASSERT_EQ(stats->data.lastPopupTime, now);
    stats->Save();
    std::ifstream in(ctx.DataDir() / "stats.dat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for the stamp as decimal text anywhere in the file, so the test does not depend on the
    // layout of the rest.
    EXPECT_NE(text.find(std::to_string(now)), std::string::npos);
}

}  // namespace
}  // namespace tells
