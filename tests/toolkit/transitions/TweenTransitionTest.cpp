/*
 * Checks TweenTransition by moving a card on a canvas and comparing its position, its isIn flag
 * and the returned times at chosen moments. Card applies a test's settings before the element
 * joins the live tree, so the component starts with them in place; the test then gives orders such
 * as In or Out and steps the clock in frames of 1/64 s. In and Out answer the whole wait, delay
 * included, or 0 when the call starts no new movement. Steps that must see a finished movement run
 * one frame past its nominal end.
 */
#include "toolkit/transitions/TweenTransition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/layout/Canvas.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

// A power of two, so that frame times add up exactly.
constexpr float kDt = 1.0f / 64.0f;
// Away from the origin, so that a card that never moved can be told from one that was sent to {0,
// 0}.
constexpr Vec2 kLaidOut{120, 300};

class TweenTransitionTest : public ::testing::Test {
protected:
    TweenTransitionTest() {
        canvas.AddComponent<Canvas>();  // one unit per pixel on the default 1080 x 1920 screen
        ctx.StepFrames(1, kDt);
    }

    /// A 200 x 100 card laid out at kLaidOut with pivot 0.5, set up by `setup` before it
    /// comes alive (as a template would).
    TweenTransition& Card(const std::function<void(TweenTransition&)>& setup,
                          const char* name = "Card") {
        auto element = std::make_unique<Element>(name);
        element->Rect().sizeDelta = {200, 100};
        element->Rect().anchoredPosition = kLaidOut;
        TweenTransition& t = element->AddComponent<TweenTransition>();
        setup(t);
        // Ownership passes to the canvas but the element itself stays where it is in memory, so
        // the reference t remains valid for the caller.
        canvas.AddChild(std::move(element));
        return t;
    }
    static Vec2 Position(const TweenTransition& t) {
        return t.GetElement().Rect().anchoredPosition;
    }
    void Step(float seconds) { ctx.StepSeconds(seconds, kDt); }

    test::TestContext ctx;
    Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
};

TEST_F(TweenTransitionTest, ASlideFromTheLeftStartsJustOffScreenAndComesBackToItsPlace) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.slideIn = TweenTransition::SlideType::Left;
        t.moveToStart = true;
        t.isIn = true;  // moving to the start clears it
        t.inTime = 0.5f;
    });
    EXPECT_FLOAT_EQ(Position(t).x, -540 - 100 - 20)
        << "half the screen, the part left of the pivot, the padding";
    EXPECT_FLOAT_EQ(Position(t).y, kLaidOut.y);
    EXPECT_FALSE(t.isIn);
    // The laid-out x is remembered before the card is moved off screen; it is the target that the
    // slide in comes back to.
    EXPECT_FLOAT_EQ(t.slideInPosition, kLaidOut.x);

    EXPECT_FLOAT_EQ(t.In(), 0.5f);
    EXPECT_TRUE(t.isIn) << "it counts as in from the moment it starts to move";
    // Halfway through only bounds are checked, so the test does not depend on the easing of the
    // movement.
    Step(0.25f);
    EXPECT_GT(Position(t).x, -660);
    EXPECT_LT(Position(t).x, kLaidOut.x);
    Step(0.25f + kDt);
    EXPECT_EQ(Position(t), kLaidOut);
}

TEST_F(TweenTransitionTest, OffScreenPositionsFollowTheSideThePivotTheWidthAndTheCanvasScale) {
    struct Case {
        TweenTransition::SlideType side;
        float pivot;
        float overrideWidth;
        float scale;
        float expected;
    };
    // Right gives half the canvas width plus pivot x width plus 20. Left gives the negative of
    // half the canvas plus (1 - pivot) x width plus 20, since it is the card's right edge that
    // must clear the screen. An override width replaces the card's own 200, so 400 at pivot 0.5
    // counts 200. A scale factor of 2 turns 1080 pixels into 540 units, hence the 270.
    const std::vector<Case> cases = {
        {TweenTransition::SlideType::Right, 0.5f, 0, 1, 540 + 100 + 20},
        {TweenTransition::SlideType::Left, 0.0f, 0, 1, -540 - 200 - 20},
        {TweenTransition::SlideType::Right, 0.0f, 0, 1, 540 + 0 + 20},
        {TweenTransition::SlideType::Left, 0.5f, 400, 1, -540 - 200 - 20},
        {TweenTransition::SlideType::Right, 1.0f, 0, 2, 270 + 200 + 20},
    };
    for (const Case& c : cases) {
        canvas.GetComponent<Canvas>()->scaleFactor = c.scale;
        TweenTransition& t = Card([&](TweenTransition& t) {
            t.overrideWitdh = c.overrideWidth;
            t.GetElement().Rect().pivot.x = c.pivot;
        });
        EXPECT_FLOAT_EQ(t.GetOffscreenPosision(c.side), c.expected)
            << "pivot " << c.pivot << " width " << c.overrideWidth << " scale " << c.scale;
    }
}

TEST_F(TweenTransitionTest, InWhenInAndOutWhenOutAnswerZeroAndChangeNothing) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.isIn = true;
        t.inPosition = {0, 0};
        t.outPosition = {0, -900};
        t.inTime = 0.4f;
        t.outTime = 0.3f;
    });
    EXPECT_EQ(t.In(), 0);
    Step(0.5f);
    EXPECT_EQ(Position(t), kLaidOut) << "an element that is in does not move to its in position";

    EXPECT_FLOAT_EQ(t.Out(), 0.3f);
    EXPECT_EQ(t.Out(), 0) << "already on its way out";
    Step(0.3f + kDt);
    EXPECT_EQ(Position(t), (Vec2{0, -900}));
}

TEST_F(TweenTransitionTest, ADelayedInAnswersDelayPlusTimeAndStartsMovingAfterTheDelay) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inDelay = 0.3f;
        t.inTime = 0.5f;
    });
    EXPECT_FLOAT_EQ(t.In(), 0.8f);
    EXPECT_FALSE(t.isIn) << "still out while it waits";

    // The checks lie on both sides of the 0.3 s delay: 0.28 s is short of it, while 0.36 s is past
    // it but well before the movement ends at 0.8 s.
    Step(0.28f);
    EXPECT_EQ(Position(t), kLaidOut) << "nothing moves during the delay";
    Step(0.08f);
    EXPECT_TRUE(t.isIn);
    EXPECT_NE(Position(t), kLaidOut);
    Step(0.5f);
    EXPECT_EQ(Position(t), (Vec2{0, 0}));
}

// A screen that asks for its button every frame until it is in must still see it arrive, and
// a screen that sends an element out right after its delayed in must keep it out.
TEST_F(TweenTransitionTest, ASecondInDuringTheDelayKeepsTheFirstWait) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inDelay = 0.3f;
        t.inTime = 0.5f;
    });
    t.In();
    for (int frame = 0; frame < 5; ++frame) {
        Step(0.05f);
        EXPECT_EQ(t.In(), 0) << "already on its way";
    }
    // This is only 0.1 s after the latest In. Had that call restarted the 0.3 s wait, isIn would
    // still be false here.
    Step(0.1f);
    EXPECT_TRUE(t.isIn) << "0.35 s after the first In";
}

TEST_F(TweenTransitionTest, AMovementWaitingForItsDelayIsCalledOffByTheOtherWay) {
    TweenTransition& in = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inDelay = 0.3f;
        t.inTime = 0.5f;
    });
    in.In();
    Step(0.1f);
    // The card has not left its place yet, so Out has nothing to move: it drops the waiting In and
    // answers 0.
    EXPECT_EQ(in.Out(), 0);
    // Longer than the 0.8 s of delay and movement, so an In that was still scheduled would show.
    Step(1);
    EXPECT_FALSE(in.isIn);
    EXPECT_EQ(Position(in), kLaidOut) << "never moved";
    // It can still be brought in afterwards.
    EXPECT_GT(in.In(), 0);
    Step(1);
    EXPECT_TRUE(in.isIn);

    TweenTransition& out = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.outDelay = 0.3f;
    });
    out.In();
    Step(1);
    const Vec2 shown = Position(out);
    out.Out();
    Step(0.1f);
    // The mirror case: In answers 0 and drops the waiting Out, so isIn stays true and the position
    // holds.
    EXPECT_EQ(out.In(), 0);
    Step(1);
    EXPECT_TRUE(out.isIn);
    EXPECT_EQ(Position(out), shown) << "the out-movement was called off";
}

TEST_F(TweenTransitionTest, SpeedBasedTimesAreTheDistanceToWhereTheMovementGoesOverTheSpeed) {
    TweenTransition& absolute = Card([](TweenTransition& t) {
        t.speedBased = true;
        t.inPosition = kLaidOut + Vec2{300, 400};  // 500 units away
        // With speedBased set, inTime and outTime are units per second: 500 units at 1000 a second
        // take 0.5 s.
        t.inTime = 1000;
        t.outTime = 2000;
        // From the in position this is 300 units across and 1400 down, about 1432 in a straight
        // line, so Out at 2000 units a second answers about 0.716 s.
        t.outPosition = {kLaidOut.x, kLaidOut.y - 1000};
    });
    EXPECT_FLOAT_EQ(absolute.InTime(), 0.5f);
    EXPECT_FLOAT_EQ(absolute.In(), 0.5f);
    Step(0.5f + kDt);
    EXPECT_EQ(Position(absolute), (kLaidOut + Vec2{300, 400}));
    // A speed is never answered as a time: the screen would wait 2000 s.
    EXPECT_FLOAT_EQ(
        absolute.Out(),
        (kLaidOut + Vec2{300, 400} - Vec2{kLaidOut.x, kLaidOut.y - 1000}).Length() / 2000);

    TweenTransition& slide = Card(
        [](TweenTransition& t) {
            t.speedBased = true;
            t.slideOut = TweenTransition::SlideType::Right;
            t.isIn = true;
            t.outTime = 4000;
        },
        "Slide");
    // The place off the right side is 540 + 100 + 20 = 660. From x 120 that is 540 units, which at
    // 4000 a second take 0.135 s.
    EXPECT_FLOAT_EQ(slide.Out(), (660 - kLaidOut.x) / 4000) << "measured to the side it slides to";
}

TEST_F(TweenTransitionTest, RelativePositionsAreOffsetsFromWhereTheElementWas) {
    TweenTransition& fromBelow = Card([](TweenTransition& t) {
        t.relative = true;
        t.moveToStart = true;
        t.startPosition = {0, -400};
        t.inPosition = {0, 400};
        t.outPosition = {0, -400};
        t.inTime = 0.25f;
        t.outTime = 0.25f;
    });
    // The start offset takes y from 300 to -100, and the in offset then counts from there: -100 +
    // 400 = 300, the laid-out place. The out offset leads from that place back to -100.
    EXPECT_EQ(Position(fromBelow), (kLaidOut + Vec2{0, -400}));
    EXPECT_EQ(fromBelow.relativeInPosition, kLaidOut);
    EXPECT_EQ(fromBelow.relativeOutPosition, (kLaidOut + Vec2{0, -400}));
    fromBelow.In();
    Step(0.25f + kDt);
    EXPECT_EQ(Position(fromBelow), kLaidOut);

    TweenTransition& alreadyIn = Card(
        [](TweenTransition& t) {
            t.relative = true;
            t.isIn = true;
            t.inPosition = {0, 50};
            t.outPosition = {300, 0};
        },
        "AlreadyIn");
    EXPECT_EQ(alreadyIn.relativeInPosition, kLaidOut)
        << "an element that starts in is at its in position";
    EXPECT_EQ(alreadyIn.relativeOutPosition, (kLaidOut + Vec2{300, 0}));

    alreadyIn.ForceIn();
    EXPECT_EQ(Position(alreadyIn), (kLaidOut + Vec2{0, 50}));
    EXPECT_TRUE(alreadyIn.isIn);
}

TEST_F(TweenTransitionTest, AnElementThatHidesWhileOutShowsAsSoonAsItStartsIn) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.disableWhileOut = true;
        t.inPosition = kLaidOut;
        t.outPosition = {0, -900};
        t.inTime = 0.25f;
        t.outTime = 0.25f;
    });
    ctx.StepFrames(1, kDt);
    Element& e = t.GetElement();
    EXPECT_FALSE(e.ActiveSelf()) << "it starts out, hidden";

    t.In();
    // No frame runs between In and this check, so In itself must activate the card.
    EXPECT_TRUE(e.ActiveSelf());
    Step(0.25f + kDt);
    t.Out();
    Step(0.125f);
    EXPECT_TRUE(e.ActiveSelf()) << "shown while it moves out";
    Step(0.125f + kDt);
    EXPECT_FALSE(e.ActiveSelf()) << "hidden once the out-movement ends";

    t.In();
    Step(0.125f);
    t.Out();
    // Only a quarter of the 0.25 s way out, so the end at which the card would be hidden still
    // lies ahead when In is called.
    Step(0.0625f);
    t.In();  // cancels the out-movement, and with it the hiding
    Step(0.5f);
    EXPECT_TRUE(e.ActiveSelf());
    EXPECT_EQ(Position(t), kLaidOut);
}

TEST_F(TweenTransitionTest, StopLeavesTheElementWhereItIs) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inTime = 0.5f;
    });
    t.In();
    Step(0.25f);
    t.Stop();
    const Vec2 stopped = Position(t);
    // Longer than the 0.25 s that were left, so a tween that was still running would reach {0, 0}.
    Step(0.5f);
    EXPECT_EQ(Position(t), stopped);
    EXPECT_NE(stopped, (Vec2{0, 0}));
}

TEST_F(TweenTransitionTest, TheToggleSendsTheElementTheOtherWayOnTheNextFrame) {
    TweenTransition& t = Card([](TweenTransition& t) {
        t.isIn = true;
        t.outPosition = {0, -900};
        t.outTime = 0.25f;
    });
    // Works as a one-shot request: the next frame starts the opposite movement and clears the
    // flag, so the card is not sent back again on the frame after.
    t.toggleState = true;
    ctx.StepFrames(1, kDt);
    EXPECT_FALSE(t.isIn);
    EXPECT_FALSE(t.toggleState);
}

TEST_F(TweenTransitionTest, SoundsPlayWhenTheMovementStartsAfterTheirDelay) {
    // With logSounds on, a played sound leaves a line in the log, which is how the test notices
    // it.
    test::MakeSoundService(ctx, {{"In", 0.05f}, {"Out", 0.05f}}, 4).logSounds = true;
    TweenTransition& t = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inDelay = 0.25f;
        t.inTime = 0.25f;
        t.inSound = "In";
        t.inSoundDelay = 0.125f;
    });
    LogCapture log;
    t.In();
    // The movement starts at 0.25 s and the sound 0.125 s later, at 0.375 s. The checks at 0.3 s
    // and 0.4 s lie on either side of that.
    Step(0.3f);
    EXPECT_FALSE(log.Contains("Play Sound In"))
        << "the sound waits for the movement, then for its own delay";
    Step(0.1f);
    EXPECT_TRUE(log.Contains("Play Sound In"));
}

TEST_F(TweenTransitionTest, ATransitionDestroyedBeforeItsDelayOrDuringItsMovementTouchesNothing) {
    TweenTransition& waiting = Card([](TweenTransition& t) {
        t.inPosition = {0, 0};
        t.inDelay = 0.25f;
        t.inTime = 0.25f;
    });
    TweenTransition& moving = Card(
        [](TweenTransition& t) {
            t.isIn = true;
            t.disableWhileOut = true;
            t.outPosition = {0, -900};
            t.outTime = 0.25f;
        },
        "Moving");
    waiting.In();
    moving.Out();
    // Halfway through the delay of one card and the movement of the other, so both still have work
    // pending when their elements are destroyed.
    Step(0.125f);
    waiting.GetElement().Destroy();
    moving.GetElement().Destroy();
    Step(0.5f);  // the delayed start and the hiding at the end must not run (ASan checks)
    EXPECT_EQ(canvas.ChildCount(), 0u);
}

}  // namespace
}  // namespace tells
