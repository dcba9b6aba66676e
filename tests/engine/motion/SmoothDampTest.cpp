/*
 * Checks SmoothDamp, which moves a value towards a goal one time step at a time, for floats and
 * for Vec2. It returns the new value and updates the velocity passed to it, so the caller must
 * keep that velocity and hand it back on the next step. The tests run this loop, directly or
 * through Settle, and look at overshoot, speed, frame rate and limits.
 */
#include "engine/motion/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tells {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs the smoothing from rest for a given time and returns where it got to. The velocity lives
// across the loop, because each step goes on from the one before.
float Settle(float from, float to, float smoothTime, float seconds, float dt,
             float maxSpeed = kNoSpeedLimit) {
    float value = from;
    float velocity = 0;
    // Rounded, not cut off: 0.25 / (1/60) may come out just under 15, and a plain cast would then
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i)
        value = SmoothDamp(value, to, velocity, smoothTime, maxSpeed, dt);
    return value;
}

TEST(SmoothDampTest, ConvergesOnTheGoalWithoutOvershootInBothDirections) {
    struct Case {
        float from;
        float to;
    };
    for (const Case c : {Case{0, 10}, Case{10, -5}, Case{-3, -2}}) {
        float value = c.from;
        float velocity = 0;
        // Multiplying by the sign of the way lets one pair of checks serve rising and falling
        // moves alike.
        const float direction = c.to > c.from ? 1 : -1;
        for (int i = 0; i < 240; ++i) {
            const float next = SmoothDamp(value, c.to, velocity, 0.3f, kNoSpeedLimit, kDt);
            EXPECT_GE((next - value) * direction, 0) << "moved backwards at frame " << i;
            EXPECT_LE((next - c.to) * direction, 0) << "passed the goal at frame " << i;
            value = next;
        }
        // 240 frames are 4 seconds, over 13 smooth times. The tolerance grows with the distance:
        // 0.01 for the move from 0 to 10.
        EXPECT_NEAR(value, c.to, 1e-3f * std::fabs(c.to - c.from));
    }
}

TEST(SmoothDampTest, CoversTheCriticallyDampedShareOfTheWayInOneSmoothTime) {
    // A critically damped spring with omega = 2 / T has covered 1 - 3 e^-2 of the way after T.
    const float share = Settle(0, 1, 0.25f, 0.25f, kDt);
    // About 0.594. The tolerance leaves room for the step size of 1/60.
    EXPECT_NEAR(share, 1 - 3 * std::exp(-2.0f), 0.01f);
}

TEST(SmoothDampTest, SettlesAlikeAtDifferentFrameRates) {
    // 15 large steps against 60 small ones over the same half second; they may differ by half a
    // percent of the way.
    const float at30 = Settle(0, 100, 0.2f, 0.5f, 1.0f / 30);
    const float at120 = Settle(0, 100, 0.2f, 0.5f, 1.0f / 120);
    EXPECT_NEAR(at30, at120, 0.5f);
}

TEST(SmoothDampTest, MaxSpeedCapsTheMovement) {
    float value = 0;
    float velocity = 0;
    for (int i = 0; i < 60; ++i) {
        value = SmoothDamp(value, 100, velocity, 0.1f, 5, kDt);
        EXPECT_LE(velocity, 5.0f + 1e-3f);
    }
    // One second at no more than 5 units a second covers at most 5 units. The lower bound shows
    // that the value does run close to the limit.
    EXPECT_LE(value, 5.0f + 1e-3f);
    EXPECT_GT(value, 4.0f);
}

TEST(SmoothDampTest, AVelocityThatWouldCarryPastTheGoalStopsOnIt) {
    // At this speed one frame would cover about 16.7 units, far past the goal at 1. The step must
    // end exactly on the goal and clear the velocity, or the next step would carry on beyond it.
    float velocity = 1000;
    EXPECT_EQ(SmoothDamp(0, 1, velocity, 0.3f, kNoSpeedLimit, kDt), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vec2 v{1000, 0};
    EXPECT_EQ(SmoothDamp(Vec2{0, 0}, Vec2{1, 0}, v, 0.3f, kNoSpeedLimit, kDt), (Vec2{1, 0}));
    EXPECT_EQ(v, (Vec2{0, 0}));
}

TEST(SmoothDampTest, NoTimeStepMovesNothing) {
    float velocity = 3;
    EXPECT_EQ(SmoothDamp(2, 10, velocity, 0.3f, kNoSpeedLimit, 0), 2.0f);
    // The velocity survives a step of no time, so a paused move goes on as it was.
    EXPECT_EQ(velocity, 3.0f);
    // A smoothing time of zero still settles, without dividing by zero.
    velocity = 0;
    EXPECT_NEAR(SmoothDamp(0, 10, velocity, 0, kNoSpeedLimit, kDt), 10.0f, 1e-3f);
}

TEST(SmoothDampTest, Vec2MovesStraightToTheGoalAndSettles) {
    Vec2 value{0, 0};
    Vec2 velocity{0, 0};
    // 500 units away. The check for the straight line below takes a cross product with this
    // vector, which is the distance from the line times 500; its tolerance thus allows 0.01 units.
    const Vec2 goal{300, -400};
    float lastDistance = (goal - value).Length();
    for (int i = 0; i < 240; ++i) {
        value = SmoothDamp(value, goal, velocity, 0.2f, kNoSpeedLimit, kDt);
        const float distance = (goal - value).Length();
        EXPECT_LE(distance, lastDistance + 1e-3f);
        // On the line from the start to the goal.
        EXPECT_NEAR(value.x * -400 - value.y * 300, 0, 1e-2f * 500);
        lastDistance = distance;
    }
    EXPECT_NEAR(value.x, goal.x, 0.01f);
    EXPECT_NEAR(value.y, goal.y, 0.01f);

    // The speed limit applies to the length of the velocity.
    value = {0, 0};
    velocity = {0, 0};
    // Half a second at 50 units a second covers at most 25 of the 500 units, so the limit is still
    // at work when the velocity is checked.
    for (int i = 0; i < 30; ++i) value = SmoothDamp(value, goal, velocity, 0.05f, 50, kDt);
    EXPECT_LE(velocity.Length(), 50.0f + 1e-2f);
}

}  // namespace
}  // namespace tells
