#pragma once
// Fades a whole branch: its `alpha` multiplies the opacity of everything drawn on its element
// and below it (groups inside groups multiply). With `blocksRaycasts` off, the branch lets
// pointers through.

#include "engine/Component.h"

namespace tells {

class Element;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    /// The product of the enabled groups' alphas on `element` and above it.
    static float EffectiveAlpha(const Element& element);
};

}  // namespace tells
