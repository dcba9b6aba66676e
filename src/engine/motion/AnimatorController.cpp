/*
 * Builds the definition of a state machine and looks things up in it by name. The Add calls only
 * append; names are not checked until Problems goes over the definition, so a transition may name
 * a state added later. The lists are deques, whose elements stay in place as more are added at the
 * end, so a reference returned by AddState or AddTransition can still be filled in afterwards. The
 * index lookups take the first match, which hides a later duplicate.
 */
#include "engine/motion/AnimatorController.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace tells {

AnimatorController::Transition& AnimatorController::Transition::When(std::string parameter,
                                                                     bool value) {
    conditions.push_back({std::move(parameter), value});
    return *this;
}

// The time is a share of the state's length: 0.5 in a state of 2 s means 1 s. A second call
// replaces the first.
AnimatorController::Transition& AnimatorController::Transition::AtExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    parameters_.push_back({std::move(name), ParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), ParameterType::Trigger, false});
    return *this;
}

AnimationState& AnimatorController::AddState(std::string name, float length) {
    AnimationState& state = states_.emplace_back();
    state.name = std::move(name);
    state.length = length;
    return state;
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string from,
                                                                  std::string to) {
    Transition& transition = transitions_.emplace_back();
    transition.from = std::move(from);
    transition.to = std::move(to);
    return transition;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    if (defaultState_.empty()) return 0;
    const int index = StateIndex(defaultState_);
    // An unknown default name falls back to the first state, so an animator still has somewhere to
    // start; Problems reports it.
    return index >= 0 ? index : 0;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> out;
    if (states_.empty()) out.push_back(fmt::format("{}: no states", name_));
    if (!defaultState_.empty() && StateIndex(defaultState_) < 0) {
        out.push_back(
            fmt::format("{}: the default state '{}' does not exist", name_, defaultState_));
    }
    // The views point into the names held by the deques, which nothing changes here.
    std::set<std::string_view> seen;
    for (const auto& state : states_) {
        if (!seen.insert(state.name).second)
            out.push_back(fmt::format("{}: two states named '{}'", name_, state.name));
        // Negated so that NaN is reported as well.
        if (!(state.length >= 0))
            out.push_back(
                fmt::format("{}: state '{}' has a length of {}", name_, state.name, state.length));
    }
    // Cleared, because a state and a parameter may share a name.
    seen.clear();
    for (const auto& parameter : parameters_) {
        if (!seen.insert(parameter.name).second) {
            out.push_back(fmt::format("{}: two parameters named '{}'", name_, parameter.name));
        }
    }
    for (const auto& t : transitions_) {
        if (t.from != kAnyState && StateIndex(t.from) < 0) {
            out.push_back(
                fmt::format("{}: a transition starts from the unknown state '{}'", name_, t.from));
        }
        // kAnyState is excused as a source only; as a target it must be the name of a real state.
        if (StateIndex(t.to) < 0)
            out.push_back(
                fmt::format("{}: a transition leads to the unknown state '{}'", name_, t.to));
        // Nothing would hold such a transition back, so it could be taken as soon as its source
        // state is entered.
        if (t.conditions.empty() && !t.exitTime) {
            out.push_back(fmt::format(
                "{}: the transition '{}' -> '{}' has neither a condition nor an exit time", name_,
                t.from, t.to));
        }
        for (const auto& c : t.conditions) {
            const int p = ParameterIndex(c.parameter);
            if (p < 0) {
                out.push_back(
                    fmt::format("{}: the transition '{}' -> '{}' uses the unknown parameter '{}'",
                                name_, t.from, t.to, c.parameter));
            } else if (parameters_[p].type == ParameterType::Trigger && !c.value) {
                // Animator checks only that a trigger is set, so a value of false would have no
                // effect there.
                out.push_back(
                    fmt::format("{}: the transition '{}' -> '{}' asks the trigger '{}' to be unset",
                                name_, t.from, t.to, c.parameter));
            }
        }
    }
    return out;
}

}  // namespace tells
