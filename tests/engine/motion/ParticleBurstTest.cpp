/*
 * Checks a burst of confetti particles through its whole life: Play creates the particles, the
 * stepped frames of a TestContext move and age them, and they are removed when their lifetime is
 * over. MakeBurst puts the component on an element under a canvas, as drawing needs. The drawing
 * test sends the UI through FrameDrawer into a ShapeRecorder and compares the recorded shapes with
 * the particles. Other tests cover the random source, the fade and the limits on the count.
 */
#include "engine/motion/ParticleBurst.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/Renderer.h"
#include "engine/layout/Canvas.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// A power of two, so that 64 frames add up to exactly one second and a particle's last frame can
// be named exactly.
constexpr float kDt = 1.0f / 64.0f;

// Records the shapes a frame draws.
class ShapeRecorder : public Renderer {
public:
    Vec2 OutputSize() const override { return {1080, 1920}; }
    // Starting a frame drops the shapes of the one before, so the list holds just the latest
    // frame. The test of a burst that has ended relies on this to see an empty list.
    void BeginFrame(Color) override { shapes.clear(); }
    void EndFrame() override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    void DrawShape(const Shape& shape) override { shapes.push_back(shape); }
    Vec2 SpriteSize(const Sprite&) override { return {0, 0}; }
    // Returns an empty image, not null, so a caller may use the result without a check.
    std::shared_ptr<const TextImage> RenderText(const TextRequest&) override {
        return std::make_shared<TextImage>();
    }
    void DrawText(const TextImage&, const Affine&, Vec2, float, Color, Color, bool) override {}

    std::vector<Shape> shapes;
};

class ParticleBurstTest : public ::testing::Test {
protected:
    // The burst belongs to the UI of the given context, so the returned reference is good only
    // while that context lives. Tests that compare two runs pass contexts of their own.
    ParticleBurst& MakeBurst(test::TestContext& context) {
        Element& canvas = context.Ui().Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        ParticleBurst& burst = canvas.CreateChild("Confetti").AddComponent<ParticleBurst>();
        burst.count = 40;
        // Equal bounds take chance out of the lifetime: each particle lives exactly one second
        // unless a test widens the range.
        burst.minLifetime = burst.maxLifetime = 1;
        return burst;
    }

    test::TestContext ctx;
};

TEST_F(ParticleBurstTest, PlayThrowsTheWholeBurstAtOnceAndItDiesAfterItsLifetime) {
    ParticleBurst& burst = MakeBurst(ctx);
    EXPECT_FALSE(burst.IsPlaying());
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.Particles().size(), 40u);
    // 63/64 of a second is still short of the lifetime. The next frame brings the age to exactly
    // 1, which already counts as over.
    ctx.StepFrames(63, kDt);
    EXPECT_EQ(burst.Particles().size(), 40u);
    ctx.StepFrames(1, kDt);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticleBurstTest, LifetimesVaryWithinTheirRangeAndTimeIsScaled) {
    ParticleBurst& burst = MakeBurst(ctx);
    burst.minLifetime = 0.5f;
    burst.maxLifetime = 1.0f;
    burst.Play();
    for (const auto& p : burst.Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    // At half speed 64 frames are 0.5 seconds of game time, the shortest lifetime allowed, so
    // longer-lived particles must remain. Another 64 frames reach 1.0, the longest.
    ctx.GetClock().SetTimeScale(0.5f);
    ctx.StepFrames(64, kDt);  // half a second of game time
    EXPECT_FALSE(burst.Particles().empty());
    ctx.StepFrames(64, kDt);
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticleBurstTest, ASecondPlayAddsABurstAndClearEndsIt) {
    ParticleBurst& burst = MakeBurst(ctx);
    burst.Play();
    ctx.StepFrames(32, kDt);
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), 80u);
    // The first burst is now 64 frames old and ends, while the second is only 32 frames old.
    ctx.StepFrames(32, kDt);
    EXPECT_EQ(burst.Particles().size(), 40u) << "the first burst has run out";
    burst.Clear();
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticleBurstTest, ParticlesFlyOutwardsFallAndSpin) {
    ParticleBurst& burst = MakeBurst(ctx);
    burst.minAngle = burst.maxAngle = 90;  // straight up
    burst.minSpin = burst.maxSpin = 180;
    // Without damping, gravity alone changes the velocity, so the expected value is a plain sum.
    burst.damping = 0;
    burst.Play();
    // A copy, so that it keeps the values from the moment of Play while the frames move the burst
    // on.
    const ParticleBurst::Particle first = burst.Particles().front();
    ctx.StepFrames(16, kDt);
    const ParticleBurst::Particle later = burst.Particles().front();
    EXPECT_GT(later.position.y, 0);
    EXPECT_NEAR(later.position.x, 0, 1e-3f);
    EXPECT_NEAR(later.velocity.y, first.velocity.y + burst.gravity.y * 0.25f, 1e-2f);
    // 16 frames are a quarter of a second: 180 degrees a second * 0.25 = 45.
    EXPECT_NEAR(later.rotation, first.rotation + 45, 1e-3f);
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameConfetti) {
    test::TestContext a(99);
    ParticleBurst& burstA = MakeBurst(a);
    burstA.Play();
    a.StepFrames(20, kDt);
    // Copied, and compared exactly below: one seed and the same steps must give the same bits, not
    // just similar ones.
    const auto particlesA = burstA.Particles();

    test::TestContext b(99);
    ParticleBurst& burstB = MakeBurst(b);
    burstB.Play();
    b.StepFrames(20, kDt);
    const auto& particlesB = burstB.Particles();

    ASSERT_EQ(particlesA.size(), particlesB.size());
    for (std::size_t i = 0; i < particlesA.size(); ++i) {
        EXPECT_EQ(particlesA[i].position, particlesB[i].position);
        EXPECT_EQ(particlesA[i].color, particlesB[i].color);
    }
    // And the draws come from the cosmetic source: scripting it sets the first particle.
    test::TestContext c;
    ParticleBurst& scripted = MakeBurst(c);
    scripted.count = 1;
    scripted.minSpeed = 0;
    scripted.maxSpeed = 1000;
    // The fourth value drawn sets the speed: 0.25 of the range 0 to 1000 is 250, where the other
    // values would give 500. Changing the order in which Play draws its numbers breaks this check.
    c.GetCosmeticRandom().ScriptValues({0.5f, 0.5f, 0.5f, 0.25f});
    scripted.Play();
    EXPECT_NEAR(scripted.Particles().front().velocity.Length(), 250, 1e-2f);
}

TEST_F(ParticleBurstTest, ParticlesFadeOutAtTheEndOfTheirLives) {
    ParticleBurst& burst = MakeBurst(ctx);
    burst.fadeFrom = 0.5f;
    ParticleBurst::Particle p;
    p.lifetime = 2;
    // With a lifetime of 2 and fadeFrom at 0.5, fading starts at age 1. At age 1.5 three quarters
    // of the life are over, which is half of the fading part, so 0.5 is left.
    p.age = 0.9f;
    EXPECT_FLOAT_EQ(burst.Fade(p), 1);
    p.age = 1.5f;
    EXPECT_FLOAT_EQ(burst.Fade(p), 0.5f);
    p.age = 2;
    EXPECT_FLOAT_EQ(burst.Fade(p), 0);
    // Fading from the very end means no fading at all, up to the last moment.
    burst.fadeFrom = 1;
    p.age = 1.99f;
    EXPECT_FLOAT_EQ(burst.Fade(p), 1);
}

TEST_F(ParticleBurstTest, TheFrameDrawerDrawsEveryLiveParticleWhereItIs) {
    ParticleBurst& burst = MakeBurst(ctx);
    // The group's alpha must multiply into the particle's own, which the colour check below shows.
    burst.GetElement().AddComponent<CanvasGroup>().alpha = 0.5f;
    ShapeRecorder renderer;
    FrameDrawer::DrawFrame(ctx.Ui(), renderer);
    EXPECT_TRUE(renderer.shapes.empty());

    burst.Play();
    ctx.StepFrames(8, kDt);
    FrameDrawer::DrawFrame(ctx.Ui(), renderer);
    ASSERT_EQ(renderer.shapes.size(), burst.Particles().size());
    // The confetti element sits in the middle of a 1080 x 1920 canvas drawn at one pixel per
    // unit; window pixels count y downwards.
    const ParticleBurst::Particle& p = burst.Particles().front();
    const Vec2 centre = renderer.shapes.front().toScreen.Apply({0, 0});
    EXPECT_NEAR(centre.x, 540 + p.position.x, 0.01f);
    EXPECT_NEAR(centre.y, 960 - p.position.y, 0.01f);
    EXPECT_FLOAT_EQ(renderer.shapes.front().colors[0].a, p.color.a * 0.5f);
    EXPECT_FLOAT_EQ(renderer.shapes.front().rect.height, p.size.y);

    // 72 frames in all, more than the lifetime of 64, so the next frame has nothing to draw.
    ctx.StepFrames(64, kDt);
    FrameDrawer::DrawFrame(ctx.Ui(), renderer);
    EXPECT_TRUE(renderer.shapes.empty());
}

TEST_F(ParticleBurstTest, AnOversizedBurstIsCappedWithAWarning) {
    ParticleBurst& burst = MakeBurst(ctx);
    LogCapture log;
    burst.count = ParticleBurst::kMaxCount + 1;
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), static_cast<std::size_t>(ParticleBurst::kMaxCount));
    // Cleared first, or the particles of the capped burst would keep IsPlaying true and hide what
    // the negative count does.
    burst.Clear();
    burst.count = -3;
    burst.Play();
    EXPECT_FALSE(burst.IsPlaying());
    // One warning for the count above the limit and one for the negative count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace tells
