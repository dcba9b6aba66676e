/*
 * Holds an element's tweens and moves them. Start checks the settings, stores the tween and
 * registers with the TweenRunner, which then calls Step once a frame; Step reads the starting
 * value when the delay is over, writes eased values and calls done at the goal. The list shares
 * each TweenState with the handles, which see it weakly. Cancelling and finishing only set flags,
 * and Step removes flagged tweens after its walk, because callbacks may change the list during it.
 */
#include "engine/motion/Tweener.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/motion/TweenRunner.h"

namespace tells {
namespace {

// Runs a setter or a callback; a throwing one is logged and ends its tween, not the frame.
template <class F>
bool Guarded(const Handle<Element>& element, F&& f) {
    // Catches only what derives from std::exception; anything else thrown passes through. The
    // element comes as a handle because f may destroy it before throwing.
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        Log::Error("A tween on '{}' failed: {}", element ? element->Name() : "(destroyed)",
                   ex.what());
        return false;
    }
}

// Uses the interface's clock where there is one, since the runner passes that clock's frame number
// to Step.
std::int64_t CurrentFrame(const Component& component) {
    if (Interface* ui = component.GetInterface()) return ui->GetClock().FrameCount();
    if (AppContext* ctx = AppContext::CurrentOrNull()) return ctx->GetClock().FrameCount();
    return 0;
}

}  // namespace

Tweener& Tweener::Of(Element& element) {
    if (auto* existing = element.GetComponent<Tweener>()) return *existing;
    return element.AddComponent<Tweener>();
}

TweenHandle Tweener::Start(TweenSettings settings) {
    Element& element = GetElement();
    if (settings.property == TweenProperty::Custom && (!settings.get || !settings.set)) {
        Log::Error("A custom tween on '{}' needs a getter and a setter", element.Name());
        return {};
    }
    if (!std::isfinite(settings.seconds) || settings.seconds < 0) {
        Log::Warning("A tween on '{}' has a {} of {}; it jumps to its goal", element.Name(),
                     settings.speedBased ? "speed" : "duration", settings.seconds);
        settings.seconds = 0;
        // With speedBased left on, a speed of 0 would make the duration infinite, or NaN at zero
        // distance, and the tween would never end. As a duration, 0 ends on the first moving step;
        // the delay and done still apply.
        settings.speedBased = false;
    } else if (settings.speedBased && settings.seconds == 0) {
        Log::Warning("A tween on '{}' has a speed of 0; it jumps to its goal", element.Name());
        settings.speedBased = false;
    }
    if (!std::isfinite(settings.delay) || settings.delay < 0) settings.delay = 0;

    auto tween = std::make_shared<TweenState>();
    tween->settings = std::move(settings);
    tween->element = element.GetHandle();
    tween->startFrame = CurrentFrame(*this);
    // Earlier tweens of the same property are not cancelled. Both write on every step, and the one
    // started later wins because it is stepped later.
    tweens_.push_back(tween);

    // If no runner can be had, the tween stays in the list and registered_ stays false, so the
    // next Start tries again for all of them.
    if (!registered_) {
        // The element's own context when it is live (a test may hold several).
        AppContext* context = GetInterface() ? GetInterface()->Context() : nullptr;
        if (TweenRunner* runner = TweenRunner::Instance(context)) {
            runner->Register(*this);
        } else if (AppContext* ctx = AppContext::CurrentOrNull(); !ctx || !ctx->TearingDown()) {
            Log::Warning("A tween on '{}' cannot run: there is no live interface", element.Name());
        }
    }
    return TweenHandle(tween);
}

void Tweener::CancelAll() {
    for (auto& tween : tweens_) {
        // Only flagged, not erased: a callback may call this while Step is walking the list by
        // index.
        tween->cancelled = true;
        tween->settings.done = nullptr;
    }
}

std::size_t Tweener::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& tween : tweens_) n += (!tween->finished && !tween->cancelled) ? 1 : 0;
    return n;
}

void Tweener::OnDestroy() {
    // Step may hold its own pointer to the current tween, which outlives the clearing below; the
    // flag is what stops its callback.
    CancelAll();
    tweens_.clear();
}

Vec2 Tweener::Read(const TweenState& tween) const {
    switch (tween.settings.property) {
        case TweenProperty::AnchoredPosition:
            return GetElement().Rect().anchoredPosition;
        case TweenProperty::LocalScale:
            return GetElement().Rect().localScale;
        case TweenProperty::Custom:
            return tween.settings.get();
    }
    return {};
}

void Tweener::Write(TweenState& tween, Vec2 value) {
    switch (tween.settings.property) {
        case TweenProperty::AnchoredPosition:
            GetElement().Rect().anchoredPosition = value;
            return;
        case TweenProperty::LocalScale:
            GetElement().Rect().localScale = value;
            return;
        case TweenProperty::Custom:
            tween.settings.set(value);
            return;
    }
}

void Tweener::Step(float deltaTime, std::int64_t frame) {
    if (GetElement().IsDestroyingInHierarchy()) return;
    // A setter or callback may destroy this element, even at once (a detached one), or start
    // and cancel tweens: watch our own life, walk by index and only tidy up at the end.
    const auto alive = Life().Watch();
    const Handle<Element> element = GetElement().GetHandle();
    // Tweens that callbacks add land behind this count and wait for a later frame. The second
    // bound in the loop covers a list that was emptied meanwhile.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback can make the list grow or clear it, and the state
        // must survive that.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        // A tween started during frame 120 is first advanced in frame 121, as the delta of frame
        // 120 covers time before it existed.
        if (tween->finished || tween->cancelled || tween->startFrame >= frame) continue;

        tween->elapsed += deltaTime;
        // Time beyond the delay counts as movement. With delay 0.2, duration 0.5 and elapsed
        // 0.325, t is 0.125 and the progress 0.25; the default curve gives 0.125, so a move from 0
        // to 80 stands at 10.
        const double t = tween->elapsed - tween->settings.delay;
        if (t < 0) continue;
        bool ok = true;
        if (!tween->moving) {
            tween->moving = true;
            // Read this late, a delayed tween sets out from wherever the value is by then, not
            // from where it was at Start.
            ok = Guarded(element, [&] { tween->from = Read(*tween); });
            // The getter may have destroyed this Tweener, so no member may be touched before this
            // check. The same holds after the setter and after done.
            if (alive.expired()) return;
            const TweenSettings& settings = tween->settings;
            tween->duration = settings.speedBased
                                  ? (settings.goal - tween->from).Length() / settings.seconds
                                  : settings.seconds;
        }
        // A duration of 0 is always at its end here, which keeps the division below from seeing
        // zero.
        const bool end = t >= tween->duration;
        if (ok) {
            const Vec2 from = tween->from;
            const Vec2 goal = tween->settings.goal;
            // The last step writes the goal itself, so the tween lands exactly even if a keyframed
            // curve doesn't finish on 1.
            const Vec2 value =
                end ? goal
                    : from + (goal - from) * tween->settings.ease.Evaluate(
                                                 static_cast<float>(t / tween->duration));
            ok = Guarded(element, [&] { Write(*tween, value); });
            if (alive.expired()) return;
        }
        if (!ok) {
            // A getter or setter that threw ends the tween without calling done.
            tween->cancelled = true;
            tween->settings.done = nullptr;
        } else if (end && !tween->cancelled) {
            // Set before the callback runs, so that handles and ActiveCount already treat this
            // tween as over inside it.
            tween->finished = true;
            // Moved out first: the callback may cancel, restart or destroy all of this.
            auto done = std::exchange(tween->settings.done, nullptr);
            if (done) Guarded(element, done);
            if (alive.expired()) return;
        }
        if (GetElement().IsDestroyingInHierarchy()) return;
    }
    // Once this leaves the list empty, the runner lets go of the Tweener after the same pass.
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished || tween->cancelled; });
}

}  // namespace tells
