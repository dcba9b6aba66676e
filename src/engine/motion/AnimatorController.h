#pragma once
// The shared definition of an animation state machine: its parameters (bools and triggers), its
// states and the transitions between them. Many elements share one controller
// (std::shared_ptr<const AnimatorController>); each Animator keeps its own parameters and time.
//
//     auto flip = std::make_shared<AnimatorController>("CardFlip");
//     flip->AddTrigger("Flip");
//     flip->AddState("Back", 0);
//     flip->AddState("Flipping", 0.4f).ScaleTrack(Curve{{0, 1}, {0.2f, 0}, {0.4f, 1}},
//     Curve::Constant(1)); flip->AddState("Front", 0); flip->AddTransition("Back",
//     "Flipping").When("Flip"); flip->AddTransition("Flipping", "Front").AtExitTime(1);
//
// A transition is taken when all its conditions hold (every trigger named is set, every bool
// has the value asked for) and, if it has an exit time, once the state has run that share of
// its length. Taking it uses up the triggers it names. Transitions from kAnyState apply in
// every state but their own target, and are checked before the state's own ones; within each
// group the first transition that can be taken wins. Transitions are immediate (no blending).
// Build the controller completely before handing it to an Animator.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/AnimationState.h"

namespace tells {

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "Any State";

    enum class ParameterType { Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };

    struct Condition {
        std::string parameter;
        /// For a bool, the value it must have; a trigger must be set (true).
        bool value = true;
    };

    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        /// A share of the source state's length (1 = its end) before which the transition
        /// cannot be taken; none: as soon as the conditions hold.
        std::optional<float> exitTime;

        Transition& When(std::string parameter, bool value = true);
        Transition& AtExitTime(float normalizedTime = 1);
    };

    explicit AnimatorController(std::string name = "Animator");

    const std::string& Name() const { return name_; }

    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    /// The first state added is where an Animator starts, unless SetDefaultState says otherwise.
    AnimationState& AddState(std::string name, float length);
    Transition& AddTransition(std::string from, std::string to);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    const std::deque<Parameter>& Parameters() const { return parameters_; }
    const std::deque<AnimationState>& States() const { return states_; }
    const std::deque<Transition>& Transitions() const { return transitions_; }

    /// Index of the named parameter or state; -1 when there is none.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    /// Index of the state an Animator starts in; -1 without states.
    int DefaultStateIndex() const;

    /// Mistakes in the definition (unknown states or parameters, a trigger asked to be false,
    /// duplicate names), one line each; empty when it is sound.
    std::vector<std::string> Problems() const;

private:
    std::string name_;
    std::string defaultState_;
    std::deque<Parameter> parameters_;
    std::deque<AnimationState> states_;
    std::deque<Transition> transitions_;
};

}  // namespace tells
