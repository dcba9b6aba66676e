/*
 * Walks from the element up through its parents, multiplying the enabled groups' alphas, each
 * clamped first: 0.5 inside 0.5 gives 0.25.
 */
#include "engine/draw/CanvasGroup.h"

#include <algorithm>

#include "engine/Element.h"

namespace tells {

float CanvasGroup::EffectiveAlpha(const Element& element) {
    float alpha = 1;
    for (const Element* e = &element; e; e = e->Parent()) {
        for (const CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

}  // namespace tells
