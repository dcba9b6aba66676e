#pragma once
// A vertical list that places its children at a fixed spacing by their order among its
// children and glides each one towards its place every frame, so that re-ordering the
// children (SetSiblingIndex) animates them to their new rows. When the children do not fit
// the list's height at `spacing`, the spacing shrinks so that they do. Children only ever
// move vertically; their horizontal position is theirs (a slide-in keeps working).
//
// Children are laid out from the top of the list down: the child at position i sits at
// anchored y = -currentSpacing x i, so a child should be anchored at the list's top.

#include <memory>

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/motion/Curve.h"

namespace tells {

class Element;
struct RectTransform;

class LerpList : public Component {
public:
    // --- settings (set when the interface is assembled) ---
    /// The wanted vertical distance between two children, layout units.
    float spacing = 0;
    /// The highest speed of a moving child, layout units per second.
    float speed = 1000;
    /// Speed factor over the share of the way already covered (0 far away, 1 arrived).
    Curve curve = Curve::Constant(1);

    // --- state ---
    /// The spacing in use, recomputed each frame; starts at `spacing`.
    float currentSpacing = 0;
    /// The list's own rectangle (it lives with the element); set when the list is created.
    RectTransform* rTransform = nullptr;

    LerpList() = default;

    /// Makes `child` the list's last child and puts it at its row at once.
    void AddChild(Element& child);
    /// The same for an element not yet in any tree: placed first, so that it comes alive
    /// (and its transitions set themselves up) at its row.
    Element& AddChild(std::unique_ptr<Element> child);
    /// The place of the child at `index`, in the list's parent's units.
    Vec2 GetPosition(int index) const;
    /// The number of children.
    int Count() const;

protected:
    void Awake() override;
    void Update() override;

private:
    /// The spacing that fits `count` children into the list's height.
    float FittedSpacing(int count) const;
    float PlaceLast(Element& child, int count);
};

}  // namespace tells
