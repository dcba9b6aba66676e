#pragma once
// The shared continue button with which the players move on from a screen: a plain tap button
// (no press look) whose tap continues the active screen through the session. Every tap asks;
// a screen that has already continued ignores the rest.
//
// Its fill (`mask`) stays collapsed; it is renewed after every change of the current category
// (a fresh copy from `maskTemplate` replaces it), so the fill picks up the new category's look.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;

class ContinueButton : public Component {
public:
    /// The rectangle of the button's fill, which stays collapsed.
    Handle<Element> mask;
    /// Builds a fresh mask when the category changes; without one the mask is only collapsed
    /// again.
    TemplateRef maskTemplate;
    /// The mask collapses in width instead of height.
    bool isHorizontal = false;
    /// A tap does not continue the active screen.
    bool dontContinue = false;

    /// Collapses the mask (screens call it when they show the button again for a further step).
    void Reset();
    /// Replaces the mask by a fresh copy under the same parent, at the same place.
    void RenewMask();

protected:
    void Awake() override;

private:
    void ContinueStep();
};

}  // namespace tells
