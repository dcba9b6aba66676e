/*
 * Checks tweens, which move an element's position, scale or a custom value to a goal over time and
 * may call back at the end. A call to Tween only registers the move; the value changes as the
 * frames step, driven by a TweenRunner that lives in the UI tree. The fixture holds one context
 * and one card, and Step advances frames of 1/64 second, so positions at a given frame can be
 * worked out by hand. Many tests are about lifetime: cancelling, destroying elements inside
 * callbacks, and starting tweens in the middle of a frame.
 */
#include "engine/motion/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/motion/TweenRunner.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// A power of two, so that elapsed time adds up exactly and positions can be compared exactly.
constexpr float kDt = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    void Step(int frames) { ctx.StepFrames(frames, kDt); }
    Vec2 Position() const { return card.Rect().anchoredPosition; }

    test::TestContext ctx;
    // Must stay below ctx: members are initialised in the order they are declared, and the card is
    // created in that context's UI.
    Element& card = ctx.Ui().Root().CreateChild("Card");
};

TEST_F(TweenTest, LinearMoveIsExactlyHalfWayAtHalfTimeAndCallsBackOnceAtTheEnd) {
    card.Rect().anchoredPosition = {-100, 20};
    int done = 0;
    TweenHandle move = Tween::MoveAnchored(card, {100, 60}, 1.0f, Ease::Linear(), [&] { ++done; });
    EXPECT_TRUE(move.Active());
    EXPECT_EQ(Position(), (Vec2{-100, 20})) << "nothing moves inside the call";

    Step(32);
    // 32 of 64 frames: half way from (-100, 20) to (100, 60).
    EXPECT_EQ(Position(), (Vec2{0, 40}));
    Step(31);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Tween::IsTweening(card));
    Step(1);
    EXPECT_EQ(Position(), (Vec2{100, 60}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(move.Active());
    EXPECT_FALSE(Tween::IsTweening(card));
    // Running on shows that a finished tween neither calls back again nor moves the card.
    Step(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Position(), (Vec2{100, 60}));
}

TEST_F(TweenTest, EasedMovesFollowTheirCurve) {
    Tween::MoveAnchored(card, {100, 0}, 1.0f, Ease::InQuad());
    Step(32);
    // The ease bends the progress, not the time: 0.5^2 = 0.25 of the way.
    EXPECT_EQ(Position(), (Vec2{25, 0}));

    // An elastic settle runs past the goal before it lands exactly on it.
    Element& badge = ctx.Ui().Root().CreateChild("Badge");
    Tween::MoveAnchored(badge, {100, 0}, 1.0f, Ease::OutElastic(1));
    float furthest = 0;
    for (int i = 0; i < 64; ++i) {
        Step(1);
        // Tracked on each frame, because the final position alone would not show the overshoot.
        furthest = std::max(furthest, badge.Rect().anchoredPosition.x);
    }
    EXPECT_GT(furthest, 120);
    EXPECT_EQ(badge.Rect().anchoredPosition, (Vec2{100, 0}));
}

TEST_F(TweenTest, CancelStopsWhereItIsAndTheCallbackNeverRuns) {
    int done = 0;
    TweenHandle move = Tween::MoveAnchored(card, {64, 0}, 1.0f, Ease::Linear(), [&] { ++done; });
    Step(16);
    move.Cancel();
    EXPECT_FALSE(move.Active());
    Step(100);
    // 16 of 64 frames at 64 units. Cancel neither jumps to the goal nor goes back to the start.
    EXPECT_EQ(Position(), (Vec2{16, 0}));
    EXPECT_EQ(done, 0);
    move.Cancel();  // twice is harmless
    // A handle that was never tied to a tween can be used like one whose tween is over.
    TweenHandle().Cancel();
    EXPECT_FALSE(TweenHandle().Active());
}

TEST_F(TweenTest, ACancelFromAnEarlierCallbackInTheSameFrameWins) {
    // Tweens of one element step in the order they were started: the first ends and cancels
    // the second in the very frame the second would have ended.
    int secondDone = 0;
    // Declared before either tween because the first callback refers to it; it gets its tween only
    // on the line after that callback is set.
    TweenHandle second;
    Tween::MoveAnchored(card, {5, 0}, 0.5f, Ease::Linear(), [&] { second.Cancel(); });
    second = Tween::Scale(card, {2, 2}, 0.5f, Ease::Linear(), [&] { ++secondDone; });
    Step(64);
    EXPECT_EQ(secondDone, 0);
    EXPECT_FALSE(second.Active());
    // Both would end on frame 32. The scale keeps the value of frame 31, which is 31/32 of the way
    // from 1 to 2.
    EXPECT_EQ(card.Rect().localScale, (Vec2{1 + 31.0f / 32, 1 + 31.0f / 32}))
        << "not even its last step";
}

TEST_F(TweenTest, SpeedTweensTakeTheirTimeFromTheDistance) {
    int done = 0;
    // 500 units at 1000 units a second: half a second.
    Tween::MoveAnchoredAtSpeed(card, {300, 400}, 1000, Ease::Linear(), [&] { ++done; });
    Step(16);
    // 16 frames are a quarter of a second, half of the computed duration.
    EXPECT_EQ(Position(), (Vec2{150, 200}));
    Step(15);
    EXPECT_EQ(done, 0);
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Position(), (Vec2{300, 400}));
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheElementIsWhenItsDelayEnds) {
    int done = 0;
    Tween::MoveAnchored(
        card, {100, 0}, 0.5f, Ease::Linear(), [&] { ++done; }, 0.25f);
    Step(8);
    // Moved in the middle of the delay of 16 frames. Had the start been read when the tween was
    // made, the card would later travel from 0 and not from 50.
    card.Rect().anchoredPosition = {50, 0};
    Step(8);
    EXPECT_EQ(Position(), (Vec2{50, 0}));
    Step(16);
    // 16 of 32 frames after the delay: half way from 50 to 100.
    EXPECT_EQ(Position(), (Vec2{75, 0}));
    Step(16);
    EXPECT_EQ(Position(), (Vec2{100, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ScaleAndCustomValuesTween) {
    Tween::Scale(card, {2, 3}, 0.5f, Ease::Linear());
    // The getter and setter hold a reference to this local, so it must outlive the tween.
    Vec2 value{10, 10};
    Tween::Value(
        card, [&] { return value; }, [&](Vec2 v) { value = v; }, {20, 0}, 0.25f, Ease::Linear());
    Step(8);
    // 8 frames are a quarter of the scale's half second, and half of the custom value's quarter
    // second. From a scale of 1 that gives 1.25 and 1.5.
    EXPECT_EQ(card.Rect().localScale, (Vec2{1.25f, 1.5f}));
    EXPECT_EQ(value, (Vec2{15, 5}));
    Step(24);
    EXPECT_EQ(card.Rect().localScale, (Vec2{2, 3}));
    EXPECT_EQ(value, (Vec2{20, 0}));
}

TEST_F(TweenTest, TimeIsScaledGameTime) {
    ctx.GetClock().SetTimeScale(0.5f);
    Tween::MoveAnchored(card, {100, 0}, 1.0f, Ease::Linear());
    Step(32);
    // 32 frames at half speed count as 16, a quarter of the second.
    EXPECT_EQ(Position(), (Vec2{25, 0}));
    // A time scale of zero holds the tween in place without ending it.
    ctx.GetClock().SetTimeScale(0);
    Step(32);
    EXPECT_EQ(Position(), (Vec2{25, 0}));
}

TEST_F(TweenTest, TweensKeepTheirTimeWhileTheElementIsHidden) {
    int done = 0;
    Tween::MoveAnchored(card, {100, 0}, 0.5f, Ease::Linear(), [&] { ++done; });
    Step(8);
    card.SetActive(false);
    // 8 + 24 frames make up the full half second, so the hidden frames must have counted.
    Step(24);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Position(), (Vec2{100, 0}));
}

TEST_F(TweenTest, TweensDieWithTheirElementAndNeverCallBack) {
    int done = 0;
    // The callback takes a copy of this pointer. Once the local one is reset, the callback is the
    // sole owner, so the weak pointer expires exactly when the callback is freed.
    auto witness = std::make_shared<int>(0);
    std::weak_ptr<int> watch = witness;
    TweenHandle move =
        Tween::MoveAnchored(card, {100, 0}, 0.5f, Ease::Linear(), [&, witness] { ++done; });
    witness.reset();
    Step(8);
    card.Destroy();
    // Checked before a frame runs: the handle must report the end at once, not when the element is
    // finally removed.
    EXPECT_FALSE(move.Active()) << "a tween of an element being destroyed is over";
    Step(64);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.Active());
    move.Cancel();
    EXPECT_TRUE(watch.expired()) << "the callback and what it holds are freed with the element";
    EXPECT_EQ(ctx.Ui().Root().ChildCount(), 1u) << "only the runner is left";
}

TEST_F(TweenTest, ACallbackMayDestroyItsOwnElementAndOthers) {
    Element& other = ctx.Ui().Root().CreateChild("Other");
    int otherDone = 0;
    int sameFrameDone = 0;
    // This tween was started first and so steps first. It destroys both elements while two more
    // tweens are still due in that frame.
    Tween::MoveAnchored(card, {10, 0}, 0.25f, Ease::Linear(), [&] {
        other.Destroy();
        card.Destroy();
    });
    // Both end in the same frame as the first, after it: neither may call back.
    Tween::MoveAnchored(card, {20, 0}, 0.25f, Ease::Linear(), [&] { ++sameFrameDone; });
    Tween::MoveAnchored(other, {10, 0}, 0.25f, Ease::Linear(), [&] { ++otherDone; });
    Step(16);
    EXPECT_EQ(sameFrameDone, 0);
    EXPECT_EQ(otherDone, 0);
    EXPECT_EQ(ctx.Ui().Root().ChildCount(), 1u) << "both are gone at the end of the frame";
    // A few more frames show that the runner holds nothing of the elements that are gone.
    Step(4);
}

TEST_F(TweenTest, ADetachedElementFreedByItsOwnCallbackIsSafe) {
    // Destroying an element outside the live tree frees it at once, inside the callback.
    auto holder = std::make_unique<Element>("Loose");
    Element& parent = *holder;
    Element& child = parent.CreateChild("Child");
    int later = 0;
    // The callback frees the element whose tweens are being stepped, so the runner must not touch
    // that element or its list of tweens after the call returns.
    Tween::MoveAnchored(child, {1, 0}, 0.25f, Ease::Linear(), [&] { child.Destroy(); });
    Tween::MoveAnchored(child, {2, 0}, 0.25f, Ease::Linear(), [&] { ++later; });
    Step(20);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, ACallbackCanChainTheNextMove) {
    // The second move starts inside the callback of frame 32 and first moves on frame 33, so 16
    // frames later it is exactly half way up.
    Tween::MoveAnchored(card, {64, 0}, 0.5f, Ease::Linear(), [&] {
        Tween::MoveAnchored(card, {64, 64}, 0.5f, Ease::Linear());
    });
    Step(32);
    EXPECT_EQ(Position(), (Vec2{64, 0}));
    Step(16);
    EXPECT_EQ(Position(), (Vec2{64, 32}));
    Step(16);
    EXPECT_EQ(Position(), (Vec2{64, 64}));
}

TEST_F(TweenTest, ATweenStartedDuringAFrameFirstMovesOnTheNextOne) {
    struct Starter : Component {
        void Update() override {
            // The flag keeps it to a single tween, although Update runs on each frame.
            if (!started) Tween::MoveAnchored(GetElement(), {64, 0}, 1.0f, Ease::Linear());
            started = true;
        }
        bool started = false;
    };
    // One element updates before the runner, one after it: both tweens move alike.
    Element& early = ctx.Ui().Root().CreateChild("Early");
    early.AddComponent<Starter>();
    // The first tween brings the runner into being, which places it among the root's children
    // between the early and the late element.
    Tween::MoveAnchored(ctx.Ui().Root().CreateChild("Warm-up"), {1, 0}, 0.1f, Ease::Linear());
    Element& late = ctx.Ui().Root().CreateChild("Late");
    late.AddComponent<Starter>();
    // Both tweens start during this frame. Neither may move yet, whichever side of the runner its
    // element is on.
    Step(1);
    EXPECT_EQ(early.Rect().anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(late.Rect().anchoredPosition, (Vec2{0, 0}));
    Step(32);
    // 32 of 64 frames at 64 units, counted from the frame after the start.
    EXPECT_EQ(early.Rect().anchoredPosition, (Vec2{32, 0}));
    EXPECT_EQ(late.Rect().anchoredPosition, (Vec2{32, 0}));
}

TEST_F(TweenTest, NonsenseTimesJumpToTheGoalAndNonsenseTweensAreRefused) {
    LogCapture log;
    int done = 0;
    Tween::MoveAnchored(card, {7, 7}, -1, Ease::Linear(), [&] { ++done; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "jumps to its goal"));
    // Even a jump waits for the next frame, so the rule that nothing moves inside the call holds
    // here too.
    EXPECT_EQ(Position(), (Vec2{0, 0}));
    Step(1);
    EXPECT_EQ(Position(), (Vec2{7, 7}));
    EXPECT_EQ(done, 1);

    // A speed of zero gives no usable duration, so this too goes to the goal on the next frame.
    Tween::MoveAnchoredAtSpeed(card, {9, 9}, 0);
    Step(1);
    EXPECT_EQ(Position(), (Vec2{9, 9}));

    // A custom tween has no property of the element to read or write, so without both functions it
    // is refused: an error is logged and the handle comes back inactive.
    TweenHandle refused =
        Tween::Start(card, {.property = TweenProperty::Custom, .goal = {1, 1}, .seconds = 1});
    EXPECT_FALSE(refused.Active());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a getter and a setter"));
}

TEST_F(TweenTest, CancelAllStopsEveryTweenOfTheElement) {
    int done = 0;
    Tween::MoveAnchored(card, {64, 0}, 0.5f, Ease::Linear(), [&] { ++done; });
    Tween::Scale(card, {2, 2}, 0.5f, Ease::Linear(), [&] { ++done; });
    Step(16);
    Tween::CancelAll(card);
    // Takes effect at once, without waiting for a frame.
    EXPECT_FALSE(Tween::IsTweening(card));
    Step(32);
    EXPECT_EQ(done, 0);
    // Both values stay where frame 16 of 32 left them, half way.
    EXPECT_EQ(Position(), (Vec2{32, 0}));
    EXPECT_EQ(card.Rect().localScale, (Vec2{1.5f, 1.5f}));
    ASSERT_NE(TweenRunner::Instance(), nullptr);
    EXPECT_EQ(TweenRunner::Instance()->TweenerCount(), 0u) << "idle tweeners are let go";
}

}  // namespace
}  // namespace tells
