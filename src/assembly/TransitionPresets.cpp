#include "assembly/TransitionPresets.h"

#include "engine/Element.h"

namespace tells::TransitionPresets {
namespace {

TweenTransition& AddMoving(Element& element, float inDelay) {
    TweenTransition& t = element.AddComponent<TweenTransition>();
    t.moveToStart = true;
    t.inTime = Motion::kInTime;
    t.outTime = Motion::kOutTime;
    t.inDelay = inDelay;
    t.bounceIn = true;
    t.overshoot = Motion::kInSettle;
    t.easeOut = true;
    return t;
}

}  // namespace

TweenTransition& AddSlide(Element& element, TweenTransition::SlideType from,
                          TweenTransition::SlideType to, float inDelay) {
    TweenTransition& t = AddMoving(element, inDelay);
    t.slideIn = from;
    t.slideOut = to;
    t.slidePadding = Motion::kSlidePadding;
    return t;
}

TweenTransition& AddRise(Element& element, float distance, float inDelay) {
    TweenTransition& t = AddMoving(element, inDelay);
    t.relative = true;
    t.startPosition = {0, -distance};
    t.inPosition = {0, distance};  // from the start position back to where it was laid out
    t.outPosition = {0, -distance};
    return t;
}

void Cascade(const std::vector<TweenTransition*>& rows, float step, float firstDelay) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]) rows[i]->inDelay = firstDelay + static_cast<float>(i) * step;
    }
}

}  // namespace tells::TransitionPresets
