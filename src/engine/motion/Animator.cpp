/*
 * Runs one element through a shared state machine: each frame it moves the current state's clock,
 * raises the events passed and writes the pose. Resolve turns the controller's names into indexes
 * and rules once, so Advance and NextRule work on numbers only. Parameter changes and Play also
 * end in Enter, which replaces the running state. elapsed_ counts from entry and decides
 * transitions, while time_ wraps in a loop and drives curves and events. entries_ grows whenever
 * Resolve or Enter runs, and FireEventsUpTo uses it to notice that a callback replaced the state.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"

namespace tells {
namespace {

using ParameterType = AnimatorController::ParameterType;

// A looping state shorter than this plays once: wrapping it would spin without end.
constexpr float kMinLoopLength = 1e-4f;
// States passed through in one advance; more means a loop of instant transitions.
constexpr int kMaxHopsPerAdvance = 16;

const std::string kNoState;

bool Loops(const AnimationState& state) {
    return state.loop && state.length >= kMinLoopLength;
}

// Each controller's mistakes are logged once, not once per element that plays it.
void ReportProblemsOnce(const std::shared_ptr<const AnimatorController>& controller) {
    static std::vector<std::weak_ptr<const AnimatorController>> reported;
    std::erase_if(reported, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : reported) {
        // Neither owner comes before the other, so both pointers share one control block; this
        // compares them without locking the weak pointer.
        if (!weak.owner_before(controller) && !controller.owner_before(weak)) return;
    }
    reported.push_back(controller);
    for (const std::string& problem : controller->Problems())
        Log::Error("Animator controller {}", problem);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // No element yet: take the default state now, write the pose once awake.
    Resolve();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Resolve();
    if (controller_ && state_ >= 0) ApplyPose();
}

void Animator::Resolve() {
    rules_.clear();
    rulesByState_.clear();
    values_.clear();
    state_ = -1;
    time_ = elapsed_ = 0;
    nextEvent_ = 0;
    ++entries_;
    if (!controller_) return;
    ReportProblemsOnce(controller_);

    const auto& parameters = controller_->Parameters();
    // Values keep the order of the parameters, so one index serves both. Triggers start unset.
    for (const auto& parameter : parameters)
        values_.push_back(parameter.type == ParameterType::Bool && parameter.defaultValue);

    const auto& states = controller_->States();
    rulesByState_.resize(states.size());
    std::vector<int> anyState;
    std::vector<std::vector<int>> own(states.size());
    for (const auto& transition : controller_->Transitions()) {
        Rule rule;
        rule.to = controller_->StateIndex(transition.to);
        const bool fromAny = transition.from == AnimatorController::kAnyState;
        const int from = fromAny ? -1 : controller_->StateIndex(transition.from);
        if (rule.to < 0 || (!fromAny && from < 0)) continue;  // reported by Problems()
        bool usable = true;
        for (const auto& condition : transition.conditions) {
            const int p = controller_->ParameterIndex(condition.parameter);
            if (p < 0) {
                usable = false;
                break;
            }
            rule.checks.push_back(
                {p, condition.value, parameters[p].type == ParameterType::Trigger});
        }
        // Dropping only the unknown condition would leave a rule that is easier to take than the
        // one defined, so the whole rule goes.
        if (!usable) continue;
        // -1 stands for no exit time, so a negative one is raised to 0. The number is a share of
        // the length, which NextRule multiplies out.
        rule.exitAt = transition.exitTime ? std::max(*transition.exitTime, 0.0f) : -1;
        rules_.push_back(std::move(rule));
        const int index = static_cast<int>(rules_.size()) - 1;
        (fromAny ? anyState : own[from]).push_back(index);
    }
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (int r : anyState) {
            // A kAnyState rule allowed in its own target would re-enter that state again and again
            // while its conditions hold.
            if (rules_[r].to != static_cast<int>(s)) rulesByState_[s].push_back(r);
        }
        // Own rules follow the kAnyState ones; NextRule settles ties by this order.
        rulesByState_[s].insert(rulesByState_[s].end(), own[s].begin(), own[s].end());
    }
    state_ = controller_->DefaultStateIndex();
}

const AnimationState* Animator::State() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->States()[state_];
}

void Animator::Awake() {
    if (State()) ApplyPose();
}

void Animator::Update() {
    Interface* ui = GetInterface();
    if (!ui) return;
    Advance(ui->GetClock().DeltaTime() * std::max(speed, 0.0f));
    if (IsMoving()) RequestFrame();
}

bool Animator::IsMoving() const {
    const AnimationState* state = State();
    if (!state || !(speed > 0)) return false;
    if (Loops(*state)) return state->HasTracks() || !state->events.empty();
    if (elapsed_ < state->length || nextEvent_ < state->events.size()) return true;
    float at = 0;
    // With no upper limit on time, NextRule also finds a rule whose conditions hold now but whose
    // exit time is still ahead.
    return NextRule(std::numeric_limits<float>::infinity(), at) != nullptr;
}

int Animator::Parameter(std::string_view name, ParameterType type) const {
    if (!controller_) {
        WarnOnce("(controller)", [&] {
            Log::Warning("The animator on '{}' has no controller", GetElement().Name());
        });
        return -1;
    }
    const int p = controller_->ParameterIndex(name);
    if (p >= 0 && controller_->Parameters()[p].type == type) return p;
    WarnOnce("(parameter) " + std::string(name), [&] {
        Log::Warning("The animator {} on '{}' has no {} parameter '{}'", controller_->Name(),
                     GetElement().Name(), type == ParameterType::Bool ? "bool" : "trigger", name);
    });
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    const int p = Parameter(name, ParameterType::Trigger);
    if (p < 0) return;
    values_[p] = true;
    float at = 0;
    // Searching only up to elapsed_ finds rules that can be taken now. If there is none, the
    // trigger stays set for a later rule or until ResetTrigger clears it.
    if (const Rule* rule = NextRule(elapsed_, at)) Take(*rule);
    RequestFrame();  // a transition may come later, at its exit time
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = Parameter(name, ParameterType::Trigger);
    if (p >= 0) values_[p] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = Parameter(name, ParameterType::Bool);
    if (p < 0) return;
    values_[p] = value;
    float at = 0;
    if (const Rule* rule = NextRule(elapsed_, at)) Take(*rule);
    RequestFrame();
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, ParameterType::Bool);
    return p >= 0 && values_[p];
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int p = Parameter(name, ParameterType::Trigger);
    return p >= 0 && values_[p];
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Log::Warning("The animator on '{}' has no state '{}'", GetElement().Name(), state);
        return;
    }
    const float length = controller_->States()[index].length;
    // NaN and infinity start at 0. In a looping state of 2 s, 1.5 gives 3 s, which Enter wraps to
    // 1 s while elapsed_ stays 3.
    Enter(index, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) * length : 0.0f);
}

const std::string& Animator::CurrentStateName() const {
    const AnimationState* state = State();
    return state ? state->name : kNoState;
}

float Animator::CurrentStateLength() const {
    const AnimationState* state = State();
    return state ? state->length : 0;
}

float Animator::CurrentNormalizedTime() const {
    const float length = CurrentStateLength();
    return length > 0 ? elapsed_ / length : 1;
}

void Animator::BindEvent(std::string name, std::function<void()> callback) {
    if (callback) eventBindings_.emplace_back(std::move(name), std::move(callback));
}

void Animator::BindFloat(std::string name, std::function<void(float)> setter) {
    if (setter) floatBindings_.emplace_back(std::move(name), std::move(setter));
}

void Animator::Enter(int state, float startTime) {
    state_ = state;
    ++entries_;
    const AnimationState& s = controller_->States()[state];
    elapsed_ = startTime;
    time_ = Loops(s) ? std::fmod(startTime, s.length) : startTime;
    // Events from the start time on are still to come.
    const auto& events = s.events;
    // The binary search needs the events sorted by time. An event exactly at the start time is
    // kept: starting at 0.5 with events at 0.2, 0.5 and 0.9 gives index 1.
    nextEvent_ = static_cast<std::size_t>(
        std::lower_bound(events.begin(), events.end(), time_,
                         [](const AnimationEvent& e, float t) { return e.time < t; }) -
        events.begin());
    ApplyPose();
    RequestFrame();
}

bool Animator::ConditionsHold(const Rule& rule) const {
    for (const auto& check : rule.checks) {
        // A trigger has only to be set; the value asked for counts for bools alone. A rule without
        // checks holds at once.
        if (check.trigger ? !values_[check.parameter] : values_[check.parameter] != check.value)
            return false;
    }
    return true;
}

const Animator::Rule* Animator::NextRule(float until, float& at) const {
    if (state_ < 0) return nullptr;
    const float length = controller_->States()[state_].length;
    const Rule* best = nullptr;
    for (int index : rulesByState_[state_]) {
        const Rule& rule = rules_[index];
        if (!ConditionsHold(rule)) continue;
        const float when = rule.exitAt < 0 ? elapsed_ : std::max(elapsed_, rule.exitAt * length);
        // The earliest moment wins, and the strict comparison keeps the first listed rule on a
        // tie. At elapsed_ 0.35 in a state of 0.4 s, a rule with exitAt 1 is due at 0.4: an until
        // of 0.45 finds it, 0.38 does not.
        if (when <= until && (!best || when < at)) {
            best = &rule;
            at = when;
        }
    }
    return best;
}

void Animator::Take(const Rule& rule) {
    for (const auto& check : rule.checks) {
        // Bools keep their value, but a trigger is spent, so it cannot also start a transition out
        // of the next state.
        if (check.trigger) values_[check.parameter] = false;
    }
    Enter(rule.to, 0);
}

void Animator::Advance(float seconds) {
    // Written this way round, the test on seconds also turns away NaN.
    if (!controller_ || state_ < 0 || !(seconds >= 0)) return;
    if (GetElement().IsDestroyingInHierarchy()) return;
    // Callbacks may swap the controller or destroy this animator: keep the definition alive,
    // and FireEventsUpTo tells us to stop touching anything once that happened.
    const std::shared_ptr<const AnimatorController> keep = controller_;

    float remaining = seconds;
    // Each round runs up to the next transition and carries the rest on. With 0.1 s to spend at
    // 0.35 in a 0.4 s state that exits at its end, the first round stops at 0.4 and the new state
    // gets 0.05.
    for (int hops = 0;; ++hops) {
        const float until = elapsed_ + remaining;
        float at = 0;
        const Rule* rule = nullptr;
        // Once the hops are used up, rule stays null, so that round spends the remaining time and
        // the loop ends.
        if (hops < kMaxHopsPerAdvance) {
            rule = NextRule(until, at);
        } else if (hops == kMaxHopsPerAdvance) {
            Log::Warning("The animator {} on '{}' keeps changing state without time passing",
                         keep->Name(), GetElement().Name());
        }
        const float stop = rule ? at : until;

        // Run the state's clock to the stop, raising its events (on every round of a loop).
        const AnimationState& state = keep->States()[state_];
        float t = time_ + (stop - elapsed_);
        // Set before the events fire, because a callback that sets a parameter makes NextRule
        // measure from elapsed_.
        elapsed_ = stop;
        if (Loops(state)) {
            // A long step may wrap more than once. From 0.8 in a 1 s loop, 0.5 s raises the events
            // up to 1, then starts over and raises those up to 0.3.
            while (t >= state.length) {
                time_ = state.length;
                if (!FireEventsUpTo(state.length)) return;
                t -= state.length;
                nextEvent_ = 0;
            }
        }
        time_ = t;
        if (!FireEventsUpTo(t)) return;

        remaining = until - stop;
        // The rule pointer is still good: rebuilding rules_ would have raised entries_, and
        // FireEventsUpTo would have returned false.
        if (!rule) break;
        // An event may have changed the parameters since the rule was chosen.
        if (ConditionsHold(*rule)) Take(*rule);
    }
    ApplyPose(true);
}

bool Animator::FireEventsUpTo(float time) {
    const auto& events = controller_->States()[state_].events;
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time) {
        // The index moves on before the callbacks run, so an event that throws or has no receiver
        // is not raised again in this round.
        const AnimationEvent& event = events[nextEvent_++];
        // Copies: a callback may bind more, swap the controller or free this animator.
        std::vector<std::function<void()>> callbacks;
        for (const auto& [name, callback] : eventBindings_) {
            if (name == event.name) callbacks.push_back(callback);
        }
        if (callbacks.empty()) {
            WarnOnce("(event) " + event.name, [&] {
                Log::Warning("The animation event '{}' on '{}' has no receiver", event.name,
                             GetElement().Name());
            });
            continue;
        }
        const std::string eventName = event.name;
        const auto alive = Life().Watch();
        const Handle<Element> element = GetElement().GetHandle();
        // A change of state during a callback shows as a different count, even a return to the
        // same state, which comparing state_ would miss.
        const std::uint64_t entry = entries_;
        for (auto& callback : callbacks) {
            try {
                callback();
            } catch (const std::exception& ex) {
                Log::Error("The animation event '{}' on '{}' failed: {}", eventName,
                           element ? element->Name() : "(destroyed)", ex.what());
            }
            // alive is asked first, since entries_ may be read only while this animator exists.
            if (alive.expired() || !element || element->IsDestroyingInHierarchy() ||
                entries_ != entry)
                return false;
        }
    }
    return true;
}

void Animator::ApplyPose(bool report) {
    const AnimationState* state = State();
    if (!state || !state->HasTracks()) return;
    const float t = time_;
    Element& element = GetElement();
    RectTransform& rect = element.Rect();
    if (state->scale) rect.localScale = state->scale->Evaluate(t);
    if (state->offset) {
        // Taken once: the offset is added to this fixed point each time, so frames do not add up.
        // Rest 10 and a steady offset of 5 give 15 on every frame.
        if (!restPosition_) restPosition_ = rect.anchoredPosition;
        rect.anchoredPosition = *restPosition_ + state->offset->Evaluate(t);
    }
    if (state->rotation) rect.rotation = state->rotation->Evaluate(t);
    if (state->opacity) {
        auto* group = element.GetComponent<CanvasGroup>();
        if (!group) group = &element.AddComponent<CanvasGroup>();
        group->alpha = state->opacity->Evaluate(t);
    }
    for (const auto& track : state->floats) {
        bool bound = false;
        const float value = track.curve.Evaluate(t);
        for (const auto& [name, setter] : floatBindings_) {
            if (name != track.name) continue;
            bound = true;
            setter(value);
        }
        if (!bound && report) {
            WarnOnce("(float) " + track.name, [&] {
                Log::Warning("The animated value '{}' on '{}' is bound to nothing", track.name,
                             element.Name());
            });
        }
    }
}

}  // namespace tells
