/*
 * Draws the interface in two passes: Record walks the element tree into a DrawRecord, then the
 * record is replayed on the real renderer. The walk finds the camera and the outermost canvases,
 * sorts the canvases, and draws each element before its children, handing rectangle, map and
 * opacity down. Because the frame is first a plain value, DrawFrameIfChanged can compare it with
 * the last one and skip the replay. Each record is replayed in the call that made it, while the
 * images and layers it points to exist.
 */
#include "engine/draw/FrameDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/DrawRecord.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/LayerCache.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Renderer.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Layout.h"

namespace tells::FrameDrawer {
namespace {

// The same colour as a Camera's default, so a tree without a camera clears like one with an
// unchanged camera.
constexpr Color kDefaultClear{0.11f, 0.12f, 0.16f, 1};

// Bare pointers into the tree, good only while it is being drawn.
struct Found {
    const Camera* camera = nullptr;
    std::vector<Canvas*> canvases;
};

// Finds the first camera and the outermost canvases, skipping inactive branches.
void Collect(const Element& element, Found& found, bool insideCanvas) {
    if (!element.ActiveSelf() || element.IsDestroying()) return;
    if (!found.camera) {
        for (const auto& component : element.Components()) {
            auto* camera = dynamic_cast<const Camera*>(component.get());
            if (camera && camera->Enabled()) {
                found.camera = camera;
                break;
            }
        }
    }
    if (!insideCanvas) {
        // A canvas inside an enabled one is not collected: it is reached as a child of the outer
        // one and would otherwise be drawn twice. Below a disabled canvas the search goes on.
        if (Canvas* canvas = element.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            found.canvases.push_back(canvas);
            insideCanvas = true;
        }
    }
    if (insideCanvas && found.camera) return;  // nothing more to find in here
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        if (const Element* child = element.Child(i)) Collect(*child, found, insideCanvas);
    }
}

// Walks one canvas. `renderer` takes the drawing calls and may be a recorder, even one nested in
// another, while `target` stays the real renderer throughout.
struct Drawer {
    Renderer& renderer;
    /// The renderer that owns layers (the one the frame is finally drawn with).
    Renderer& target;
    float canvasScale;
    /// What the frame's layer caches may do (shared by the whole frame).
    LayerBudget& layers;

    void DrawElement(const Element& element, const Rect& rect, const Affine& toScreen,
                     float alpha) {
        for (const auto& component : element.Components()) {
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->Enabled()) {
                // `alpha` is this call's own copy, so the fade reaches the children but not the
                // siblings.
                alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            }
        }
        if (alpha <= 0) return;  // a faded-out branch draws nothing

        const Mask* mask = element.GetComponent<Mask>();
        if (mask && !mask->Enabled()) mask = nullptr;
        // A mask with its graphic hidden suppresses all graphics of its own element, yet still
        // clips the children.
        if (!mask || mask->showMaskGraphic) {
            const DrawContext context{renderer, rect, toScreen, alpha, canvasScale};
            for (const auto& component : element.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic && graphic->Enabled()) graphic->Draw(context);
            }
        }
        // Pushed after the element's own graphics, so it cuts only what the children draw. It
        // surrounds the cached drawing too, and the pop below must match it.
        if (mask) renderer.PushClip(PixelBounds(rect, toScreen));
        LayerCache* cache = element.GetComponent<LayerCache>();
        if (cache && cache->Enabled()) {
            // Recorded as if the element stood at the window's origin, so that a moving
            // element finds its children's drawing unchanged.
            Affine still = toScreen;
            still.tx = still.ty = 0;
            DrawRecord content;
            DrawRecorder recorder(target, content);
            // The children draw into a record of their own. A cache further down does the same
            // within it, so its position is relative to this element.
            Drawer{recorder, target, canvasScale, layers}.DrawChildren(element, rect, still, alpha);
            cache->Draw(std::move(content), {toScreen.tx, toScreen.ty}, renderer, target, layers);
        } else {
            DrawChildren(element, rect, toScreen, alpha);
        }
        if (mask) renderer.PopClip();
    }

    void DrawChildren(const Element& element, const Rect& rect, const Affine& toScreen,
                      float alpha) {
        // By index: a draw call that adds an element must not break the walk.
        for (std::size_t i = 0; i < element.ChildCount(); ++i) {
            const Element* child = element.Child(i);
            if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
            const Layout::Placement placement = Layout::Place(child->Rect(), rect);
            // The child's local units go through its parent's to window pixels. `alpha` already
            // includes the groups on this element.
            DrawElement(*child, placement.rect, toScreen * placement.toParent, alpha);
        }
    }

    // The upright box around the mapped rectangle. A square of 10 pixels turned by 45 degrees
    // gives a box about 14.1 wide, so a rotated mask clips more loosely than its shape.
    static Rect PixelBounds(const Rect& r, const Affine& toScreen) {
        const Vec2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.XMax(), r.y}),
                                 toScreen.Apply({r.XMax(), r.YMax()}),
                                 toScreen.Apply({r.x, r.YMax()})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// Only fills the record. What is asked of `target` meanwhile happens at once, before the frame's
// own BeginFrame reaches it in the replay.
void Record(Interface& ui, Renderer& target, DrawRecord& record, bool exact) {
    LayerBudget layers;
    layers.exact = exact;
    DrawRecorder renderer(target, record);
    Found found;
    Collect(ui.Root(), found, false);
    // Higher orders are drawn later, over the lower ones. The sort is stable so that canvases of
    // equal order keep their order in the tree.
    std::stable_sort(
        found.canvases.begin(), found.canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    renderer.BeginFrame(found.camera ? found.camera->backgroundColor : kDefaultClear);
    for (Canvas* canvas : found.canvases) {
        const Vec2 size = canvas->Size();
        Drawer drawer{renderer, target, canvas->ScaleFactor(), layers};
        // The canvas' element gets the whole canvas as its rectangle, starting at the origin, in
        // place of a placement within a parent.
        drawer.DrawElement(canvas->GetElement(), {0, 0, size.x, size.y},
                           Layout::CanvasToScreenMap(*canvas), 1);
    }
    renderer.EndFrame();
}

}  // namespace

void DrawFrame(Interface& ui, Renderer& renderer, bool exact) {
    DrawRecord record;
    Record(ui, renderer, record, exact);
    record.Replay(renderer);
}

bool DrawFrameIfChanged(Interface& ui, Renderer& renderer, DrawRecord& last, bool force) {
    DrawRecord record;
    Record(ui, renderer, record, false);
    // Returning here leaves both the screen and `last` as they were. `force` draws even an equal
    // frame.
    if (!force && record == last) return false;
    record.Replay(renderer);
    // Kept for the next comparison only, as its pointers may not outlive this frame.
    last = std::move(record);
    return true;
}

}  // namespace tells::FrameDrawer
