#pragma once
// The tweens of one element. A Tweener lives on the element it moves, so its tweens die with
// the element: a destroyed element's tweens never step again and never call back. The
// TweenRunner steps every Tweener once a frame, in scaled game time; tweens keep running while
// their element is hidden, so a movement always takes the time it said it would.
//
// Timing: a tween first moves on the frame after the one it was started in. It takes its
// starting value when it starts to move (after its delay), so it goes "from where it is".
// Stepping n frames of dt after the start puts it exactly at ease(n * dt / seconds) of the way.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vec2.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/TweenSettings.h"

namespace tells {

class Element;

/// One tween's running state, shared between its Tweener (the owner) and weak handles.
struct TweenState {
    TweenSettings settings;
    Handle<Element> element;
    Vec2 from;
    double elapsed = 0;
    float duration = 0;
    std::int64_t startFrame = 0;
    bool moving = false;
    bool finished = false;
    bool cancelled = false;
};

class Tweener : public Component {
public:
    /// The element's Tweener, added when it has none.
    static Tweener& Of(Element& element);

    TweenHandle Start(TweenSettings settings);
    /// Cancels every tween of this element (no callbacks run).
    void CancelAll();
    /// Tweens waiting for their delay or moving.
    std::size_t ActiveCount() const;

    /// Moves every tween on by `deltaTime` seconds; `frame` is the clock's frame count, so that
    /// tweens started in this frame wait for the next one. The TweenRunner calls it.
    void Step(float deltaTime, std::int64_t frame);

protected:
    // The lifecycle hook keeps its name beside Start(settings) above.
    using Component::Start;
    void OnDestroy() override;

private:
    friend class TweenRunner;

    Vec2 Read(const TweenState& tween) const;
    void Write(TweenState& tween, Vec2 value);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool registered_ = false;
};

}  // namespace tells
