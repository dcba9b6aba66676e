#pragma once
// One state of an animation state machine: its length, whether it loops, the keyframe tracks
// it plays on its element and the events it raises at chosen times. Track and event times are
// seconds from the start of the state.
//
//     AnimationState& pop = controller.AddState("Pop", 0.3f);
//     pop.ScaleTrack(Curve{{0, 1}, {0.1f, 1.25f}, {0.3f, 1}}).Event(0.1f, "PlaySound");
//
// Properties: scale (absolute), position offset (added to the element's rest position),
// rotation (degrees), opacity (the element's CanvasGroup alpha) and named floats that an
// Animator binds to any setter. A state writes only the properties it has tracks for; the
// others keep whatever they were.

#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "engine/motion/Curve.h"

namespace tells {

struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// Two curves, one per axis.
struct Vec2Track {
    Curve x;
    Curve y;
    Vec2 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time)}; }
};

struct NamedCurve {
    std::string name;
    Curve curve;
};

struct AnimationState {
    std::string name;
    /// Seconds; what a screen is told when it asks how long the state takes.
    float length = 0;
    /// Starts over at the end (events fire again on every round).
    bool loop = false;

    std::optional<Vec2Track> scale;
    std::optional<Vec2Track> offset;
    std::optional<Curve> rotation;
    std::optional<Curve> opacity;
    std::vector<NamedCurve> floats;
    /// Sorted by time; events at the same time keep the order they were added in.
    std::vector<AnimationEvent> events;

    AnimationState& Loop(bool looping = true);
    AnimationState& ScaleTrack(Curve x, Curve y);
    /// The same curve on both axes.
    AnimationState& ScaleTrack(Curve uniform);
    AnimationState& OffsetTrack(Curve x, Curve y);
    AnimationState& RotationTrack(Curve degrees);
    AnimationState& OpacityTrack(Curve alpha);
    AnimationState& FloatTrack(std::string floatName, Curve curve);
    AnimationState& Event(float time, std::string eventName);

    /// Whether the state writes any property of its element.
    bool HasTracks() const;
};

}  // namespace tells
