// The cost of motion per frame: a thousand running tweens and a hundred animators, stepped as
// whole interface frames (the same work a real frame does for them).

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"

namespace tells {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moves an element back and forth for ever: every completion starts the way back.
void PingPong(Element& element, Vec2 a, Vec2 b, float seconds) {
    Tween::MoveAnchored(element, b, seconds, Ease::OutElastic(0.5f),
                        [&element, a, b, seconds] { PingPong(element, b, a, seconds); });
}

void AddTweens(AppContext& context, int count) {
    Element& holder = context.Ui().Root().CreateChild("Tweened");
    for (int i = 0; i < count; ++i) {
        Element& e = holder.CreateChild("Row " + std::to_string(i));
        // Different lengths, so completions spread over the frames.
        PingPong(e, {0, 0}, {200, static_cast<float>(i)}, 0.5f + (i % 17) * 0.05f);
    }
}

std::shared_ptr<const AnimatorController> PulseController() {
    auto c = std::make_shared<AnimatorController>("Pulse");
    c->AddBool("Big");
    c->AddState("Grow", 0.4f)
        .ScaleTrack(Curve{{0, 1}, {0.2f, 1.2f}, {0.4f, 1}})
        .OffsetTrack(Curve::Constant(0), Curve::Linear(0, 0, 0.4f, 12))
        .OpacityTrack(Curve::EaseInOut(0, 0.6f, 0.4f, 1))
        .Event(0.2f, "Beat");
    c->AddState("Shrink", 0.3f)
        .ScaleTrack(Curve::Linear(0, 1, 0.3f, 0.9f))
        .RotationTrack(Curve{{0, 0}, {0.3f, 8}});
    c->AddTransition("Grow", "Shrink").AtExitTime(1);
    c->AddTransition("Shrink", "Grow").AtExitTime(1);
    c->AddTransition(std::string(AnimatorController::kAnyState), "Grow").When("Big");
    return c;
}

void AddAnimators(AppContext& context, int count, int& beats) {
    auto controller = PulseController();
    Element& holder = context.Ui().Root().CreateChild("Animated");
    for (int i = 0; i < count; ++i) {
        Element& e = holder.CreateChild("Badge " + std::to_string(i));
        Animator& animator = e.AddComponent<Animator>(controller);
        animator.BindEvent("Beat", [&beats] { ++beats; });
        animator.Advance((i % 10) * 0.07f);  // out of step with each other
    }
}

void BM_ThousandTweensPerFrame(benchmark::State& state) {
    AppContext context;
    AddTweens(context, 1000);
    for (auto _ : state) context.Ui().Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTweensPerFrame);

void BM_HundredAnimatorsPerFrame(benchmark::State& state) {
    AppContext context;
    int beats = 0;
    AddAnimators(context, 100, beats);
    for (auto _ : state) context.Ui().Step(kFrame);
    benchmark::DoNotOptimize(beats);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredAnimatorsPerFrame);

void BM_TweensAndAnimatorsPerFrame(benchmark::State& state) {
    AppContext context;
    int beats = 0;
    AddTweens(context, 1000);
    AddAnimators(context, 100, beats);
    for (auto _ : state) context.Ui().Step(kFrame);
    benchmark::DoNotOptimize(beats);
}
BENCHMARK(BM_TweensAndAnimatorsPerFrame);

}  // namespace
}  // namespace tells
