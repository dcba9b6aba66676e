#pragma once
// A strip of player names that scrolls past and stops on the out player's name. StartReveal
// lays the names out side by side, one name width apart, in passes over the shuffled roster
// (enough passes for at least `minNameCount` names), with the out player second to last of the
// final pass, and tweens the strip so that the out player's name ends where the first name
// began, with one more name behind it.
//
// The element it sits on is one name wide and carries a TweenTransition; StartReveal sets that
// transition's out position to two name widths to the left. Finish() ends the scroll at once
// (building the strip first when it has not started), for a reveal that is skipped; a strip
// starts only once.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/Vec2.h"
#include "engine/motion/Easing.h"

namespace tells {

class OutPlayerReveal : public Component {
public:
    /// One name element; a TextGroup among its children shows the name.
    TemplateRef playerNameObject;
    /// The least number of names that scroll past.
    std::int32_t minNameCount = 0;
    /// Seconds of the scroll.
    float time = 0;
    /// Easing of the scroll.
    Ease curve = Ease::OutCubic();

    /// Builds the name strip and starts its scroll (bound to an animation event).
    void StartReveal();
    /// The strip where its scroll ends, at once.
    void Finish();
    bool Started() const { return started_; }

private:
    bool started_ = false;
    Vec2 end_;
};

}  // namespace tells
