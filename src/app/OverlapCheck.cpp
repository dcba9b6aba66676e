/*
 * Reduces the drawn scene to the rectangles that matter to a reader or a tap, then compares them
 * pair by pair. Find() collects the drawn items once, drops the faint, tiny and covered ones, and
 * keeps a text's ink or an interactive element's whole rectangle. Related() then excuses pairs on
 * one branch of the tree, and the remaining clashes are reported by path.
 */
#include "app/OverlapCheck.h"

#include "app/DrawnScene.h"
#include "engine/Element.h"
#include "engine/Pointer.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"

namespace tells::OverlapCheck {
namespace {

constexpr float kVisibleAlpha = 0.2f;
constexpr float kCoveringAlpha = 0.3f;
/// Window pixels two things may share at an edge.
constexpr float kSlack = 2;

struct Thing {
    // Borrowed from the tree, so it must not outlive the Find() call; results carry path strings
    // instead.
    const Element* element;
    Rect rect;
};

bool IsInteractive(const Element& element) {
    bool handles = false;
    for (const auto& component : element.Components()) {
        if (!component->Enabled()) continue;
        const Component* c = component.get();
        // Buttons are tested first, so one that is not interactable never counts through the
        // handler branch below.
        if (const auto* button = dynamic_cast<const Button*>(c)) {
            handles = handles || button->interactable;
        } else if (dynamic_cast<const PointerClickHandler*>(c) ||
                   dynamic_cast<const PointerDownHandler*>(c)) {
            handles = true;  // a field, a tab, a hold button: anything a tap reaches
        }
    }
    if (!handles) return false;
    for (const Graphic* graphic : element.GetComponents<Graphic>()) {
        if (graphic->CatchesPointer()) return true;
    }
    return false;
}

bool Related(const Element& a, const Element& b) {
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

}  // namespace

std::vector<Overlap> Find(Interface& ui) {
    using namespace DrawnScene;
    const std::vector<Item> items = Collect(ui);
    std::vector<Thing> things;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.alpha < kVisibleAlpha) continue;
        Rect rect;
        if (const TextLabel* label = ReadableLabelOf(item)) {
            // The two opacities multiply: a face at 0.5 in an item at 0.3 gives 0.15 and is
            // skipped, though the item alone passed.
            if (label->FaceColor().a * item.alpha < kVisibleAlpha) continue;
            rect = Intersect(InkRect(*label), item.rect);
        } else if (IsInteractive(*item.element)) {
            rect = item.rect;
        } else {
            continue;
        }
        if (rect.width <= kSlack || rect.height <= kSlack) continue;
        // Only the centre is tested, so a partly covered thing whose centre shows still counts.
        if (Covered(items, i, rect.Center(), kCoveringAlpha)) continue;
        things.push_back({item.element, rect});
    }
    std::vector<Overlap> found;
    for (std::size_t i = 0; i < things.size(); ++i) {
        // Starting after i compares each pair once and keeps the drawing order.
        for (std::size_t j = i + 1; j < things.size(); ++j) {
            if (Related(*things[i].element, *things[j].element)) continue;
            if (Intersects(things[i].rect, things[j].rect, kSlack))
                found.push_back({things[i].element->Path(), things[j].element->Path()});
        }
    }
    return found;
}

}  // namespace tells::OverlapCheck
