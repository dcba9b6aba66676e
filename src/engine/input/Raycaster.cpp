/*
 * Resolves a window pixel to one element by replaying the drawing order without drawing. TopmostAt
 * gathers the enabled canvases, orders them and walks each tree with one shared `hit` pointer. A
 * later catch overwrites an earlier one, so no depths are ever compared.
 */
#include "engine/input/Raycaster.h"

#include <algorithm>
#include <vector>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Mask.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Layout.h"

namespace tells::Raycaster {
namespace {

bool Walkable(const Element& element) {
    return element.ActiveSelf() && !element.IsDestroying();
}

// Descends through a disabled canvas, so an enabled one below it is still collected as a root of
// its own.
void CollectCanvases(const Element& element, std::vector<const Canvas*>& out) {
    if (!Walkable(element)) return;
    if (const Canvas* canvas = element.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;  // a canvas inside it is laid out and hit like any of its elements
    }
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        if (const Element* child = element.Child(i)) CollectCanvases(*child, out);
    }
}

// Walks in drawing order; `hit` ends as the last catching element found.
void Walk(const Element& element, Vec2 point, const Element*& hit) {
    bool inside = false;
    bool insideKnown = false;
    // Runs the layout test at most once per element, and only if a graphic or mask asks, since
    // each test climbs the ancestors.
    auto contains = [&] {
        if (!insideKnown) {
            inside = Layout::ContainsScreenPoint(element, point);
            insideKnown = true;
        }
        return inside;
    };
    for (const auto& component : element.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->CatchesPointer() && contains()) {
            hit = &element;
            break;
        }
    }
    const Mask* mask = element.GetComponent<Mask>();
    // Only an enabled mask prunes the children; otherwise they are walked even when the point is
    // outside their parent. Returning leaves an earlier `hit` in place.
    if (mask && mask->Enabled() && !contains()) return;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const Element* child = element.Child(i);
        if (child && Walkable(*child)) Walk(*child, point, hit);
    }
}

}  // namespace

Element* TopmostAt(Interface& ui, Vec2 screenPoint) {
    std::vector<const Canvas*> canvases;
    CollectCanvases(ui.Root(), canvases);
    // Stability keeps tree order among equals: orders 1, 0, 1 are walked as second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const Element* hit = nullptr;
    for (const Canvas* canvas : canvases) Walk(canvas->GetElement(), screenPoint, hit);
    return const_cast<Element*>(hit);
}

}  // namespace tells::Raycaster
