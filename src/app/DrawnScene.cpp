/*
 * Flattens the live element tree into a list ordered from back to front, then answers questions
 * about what a viewer sees at a given place. Collect finds the canvases, sorts them and lets Walk
 * append their elements, passing opacity and clip down the branches. The colour and cover queries
 * read those items, and Covered relies on their order: a higher index is painted later. Items
 * point into the tree, so a list is usable only while its elements live, and it does not follow
 * later changes.
 */
#include "app/DrawnScene.h"

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Alignment.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"

#include <algorithm>

namespace tells::DrawnScene {
namespace {

void CollectCanvases(const Element& element, std::vector<const Canvas*>& out) {
    if (!element.ActiveSelf() || element.IsDestroying()) return;
    if (const Canvas* canvas = element.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        // The search stops here because Walk goes through everything below this canvas, nested
        // canvases included; going deeper would list those elements twice. A disabled canvas does
        // not stop it, so enabled ones beneath are still found.
        return;
    }
    for (const Element* child : element.Children()) CollectCanvases(*child, out);
}

// Opacity and clip are passed down by value, so what one child changes never reaches its siblings.
// Nested groups multiply: 0.5 inside 0.5 leaves 0.25. An element is appended before its children,
// which puts it behind them.
void Walk(const Element& element, float alpha, const Rect& clip, std::vector<Item>& out) {
    if (!element.ActiveSelf() || element.IsDestroying()) return;
    for (const CanvasGroup* group : element.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0) return;
    const Rect rect = Layout::ScreenRect(element);
    const Mask* mask = element.GetComponent<Mask>();
    if (mask && !mask->Enabled()) mask = nullptr;
    // A mask that hides its own graphic still clips its children.
    if (!mask || mask->showMaskGraphic)
        out.push_back({&element, Intersect(rect, clip), rect, alpha});
    const Rect inner = mask ? Intersect(clip, rect) : clip;
    for (const Element* child : element.Children()) Walk(*child, alpha, inner, out);
}

}  // namespace

// Rectangles that do not meet give zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x = 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x),
            std::max(0.0f, std::min(a.YMax(), b.YMax()) - y)};
}

bool Intersects(const Rect& a, const Rect& b, float slack) {
    const Rect both = Intersect(a, b);
    return both.width > slack && both.height > slack;
}

std::vector<Item> Collect(Interface& ui) {
    std::vector<const Canvas*> canvases;
    CollectCanvases(ui.Root(), canvases);
    // Stable, so canvases with equal sortingOrder keep their tree order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const Vec2 size = Display::Of(ui).Size();
    const Rect window{0, 0, size.x, size.y};
    std::vector<Item> items;
    for (const Canvas* canvas : canvases) Walk(canvas->GetElement(), 1, window, items);
    return items;
}

const Image* FillOf(const Item& item) {
    for (const Image* image : item.element->GetComponents<Image>()) {
        if (image->Enabled() && image->sprite.Empty()) return image;
    }
    return nullptr;
}

// The gradient runs over fullRect, so clipping by a mask does not shift its colours. With a
// vertical gradient, a top of 100 and a height of 200, the point y = 250 gives t = (300 - 250) /
// 200 = 0.25. A rectangle without extent keeps the base colour.
Color FillAt(const Image& image, const Item& item, Vec2 point) {
    Color c = image.EffectiveColor();
    if (image.gradient != Image::Gradient::None) {
        const Rect r = item.fullRect;
        // Window pixels run downwards: a vertical gradient starts at the bottom.
        const float t =
            image.gradient == Image::Gradient::Vertical
                ? (r.height > 0 ? std::clamp((r.YMax() - point.y) / r.height, 0.0f, 1.0f) : 0)
                : (r.width > 0 ? std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f) : 0);
        c = Lerp(c, image.EffectiveGradientColor(), t);
    }
    return WithAlpha(c, item.alpha);
}

// One fill must reach `alpha` by itself; several translucent fills are not added up. The clipped
// rectangle is tested, so the masked-off part of a panel hides nothing.
bool Covered(const std::vector<Item>& items, std::size_t index, Vec2 point, float alpha) {
    const Element& below = *items[index].element;
    for (std::size_t j = index + 1; j < items.size(); ++j) {
        const Item& over = items[j];
        if (over.element->IsDescendantOf(below) || !over.rect.Contains(point)) continue;
        const Image* fill = FillOf(over);
        if (fill && FillAt(*fill, over, point).a >= alpha) return true;
    }
    return false;
}

const TextLabel* ReadableLabelOf(const Item& item) {
    const TextLabel* label = item.element->GetComponent<TextLabel>();
    if (!label || !label->Enabled() || label->decorative || label->text.empty()) return nullptr;
    return label;
}

Rect InkRect(const TextLabel& label) {
    const Element& element = label.GetElement();
    const Vec2 text = label.RenderedTextSize();
    if (text.x <= 0 || text.y <= 0) return Layout::ScreenRect(element);
    const Rect box = Layout::LocalRect(element);
    // Text larger than its box counts only up to the box. The space left over is then shared out
    // by alignment: a box 200 wide with text 80 wide and a fraction of 0.5 starts the text 60 from
    // the left.
    const float w = std::min(text.x, box.width), h = std::min(text.y, box.height);
    const float x = box.x + (box.width - w) * AlignmentFraction(label.horizontalAlignment);
    const float y = box.y + (box.height - h) * AlignmentFraction(label.verticalAlignment);
    const Affine toScreen = Layout::CanvasToScreenMap(element) * Layout::LocalToCanvas(element);
    // All four corners are mapped because a rotation can make any of them the outermost.
    const Vec2 corners[4] = {toScreen.Apply({x, y}), toScreen.Apply({x + w, y}),
                             toScreen.Apply({x + w, y + h}), toScreen.Apply({x, y + h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace tells::DrawnScene
