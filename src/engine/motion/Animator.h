#pragma once
// Plays an AnimatorController on its element: keeps the parameters and the current state,
// moves the state's time on every frame (scaled game time times `speed`), takes transitions,
// writes the state's tracks to the element and raises its animation events.
//
// Parameter changes (SetTrigger, SetBool) take a transition that has become possible at once,
// so a screen that sets "IsIn" and then asks CurrentStateLength() learns the length of the
// state it just started. Exit-time transitions are taken during the frame's advance; the time
// past the exit carries into the next state, so chained states keep their total length.
//
// Animation events call the functions bound to their name (BindEvent), in the order of their
// times and, at the same time, the order they were bound. They fire during the Animator's
// Update, never inside SetTrigger or Play, and never for an element that is being destroyed.
// A callback may set parameters, play another state, or destroy the element: the rest of the
// frame's events are then dropped.
//
// An inactive or disabled Animator stands still and keeps its state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/motion/AnimatorController.h"

namespace tells {

class Animator : public Component {
public:
    /// Multiplies the clock's delta; 0 pauses. Negative counts as 0.
    float speed = 1;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Starts the controller from its default state with its default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Whether a trigger is set and not yet used up.
    bool IsTriggerSet(std::string_view name) const;

    /// Jumps to `state` (at `normalizedTime` of its length); events before that time are
    /// skipped. An unknown state is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);

    /// The current state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    /// The current state's length in seconds (0 without a controller).
    float CurrentStateLength() const;
    /// Seconds since the current state was entered (a looping state counts every round).
    float CurrentStateTime() const { return elapsed_; }
    /// CurrentStateTime() over the length: 1 at the end of the first round (1 for length 0).
    float CurrentNormalizedTime() const;

    /// Calls `callback` whenever an event of this name fires on this element.
    void BindEvent(std::string name, std::function<void()> callback);
    /// Sends the value of every float track of this name to `setter`.
    void BindFloat(std::string name, std::function<void(float)> setter);

    /// Position tracks move the element relative to its rest position, which is its anchored
    /// position the first time a position track plays, unless set here.
    void SetRestPosition(Vec2 position) { restPosition_ = position; }
    std::optional<Vec2> RestPosition() const { return restPosition_; }

    /// Moves time on by `seconds` (Update does this with the frame's delta times `speed`).
    void Advance(float seconds);
    /// Whether further frames would change anything: a state still playing, a loop that moves
    /// or raises events, an event or an exit-time transition still to come.
    bool IsMoving() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Rule {
        struct Check {
            int parameter;
            bool value;
            bool trigger;
        };
        int to = -1;
        std::vector<Check> checks;
        /// Seconds into the source state; negative: no exit time.
        float exitAt = -1;
    };

    const AnimationState* State() const;
    void Resolve();
    void Enter(int state, float startTime);
    bool ConditionsHold(const Rule& rule) const;
    /// The first rule of the current state that can be taken at or before `until` seconds into
    /// the state, with the moment it can be taken.
    const Rule* NextRule(float until, float& at) const;
    /// Uses up the rule's triggers and enters its target state.
    void Take(const Rule& rule);
    /// Raises the events up to `time`; false when a callback changed the state or ended this
    /// animator's run (destroyed element), so the caller must stop.
    bool FireEventsUpTo(float time);
    /// Writes the current state's tracks; `report` logs tracks nobody listens to (only while
    /// playing, so that binding right after adding the component is in time).
    void ApplyPose(bool report = false);
    int Parameter(std::string_view name, AnimatorController::ParameterType type) const;
    template <class F>
    void WarnOnce(const std::string& key, F&& write) const {
        for (const auto& k : warned_) {
            if (k == key) return;
        }
        warned_.push_back(key);
        write();
    }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Rule> rules_;
    /// Rule indices for each state, kAnyState rules first.
    std::vector<std::vector<int>> rulesByState_;
    std::vector<bool> values_;

    int state_ = -1;
    /// Time within the current round of a looping state; since entry otherwise.
    float time_ = 0;
    float elapsed_ = 0;
    std::size_t nextEvent_ = 0;
    std::uint64_t entries_ = 0;
    std::optional<Vec2> restPosition_;

    std::vector<std::pair<std::string, std::function<void()>>> eventBindings_;
    std::vector<std::pair<std::string, std::function<void(float)>>> floatBindings_;
    mutable std::vector<std::string> warned_;
};

}  // namespace tells
