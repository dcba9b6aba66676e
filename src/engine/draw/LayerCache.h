#pragma once
// Draws its element's children into a layer off screen once, and from then on the layer as
// one picture, until what the children draw changes. The children may move together, or the
// element with them (a scrolling strip of icons): the layer then moves, by whole pixels, so it
// stays sharp. Where the picture is kept (a screenshot), Draw is asked to be exact and fills
// the layer again wherever it would stand off its true place, with only what the window shows
// and on the window's own pixel grid, so that the picture is the direct drawing's.
//
// Only children drawn in one colour, as plain fills or silhouettes (tinted icons), are cached:
// the layer then holds exactly what drawing them directly gives. Anything else (text, pictures
// in their own colours, several colours) is drawn directly, every frame, as without the cache.
//
// Filling a layer costs about what drawing its content once does, so it is filled only once
// the content has held still from one frame to the next (a fade or a content that changes
// every frame is simply drawn), and a frame fills only so many shapes' worth (LayerBudget): a
// screen of columns fills over a few frames, each drawn directly until its turn.
//
// The frame drawer records the children relative to the element and hands the record to
// Draw(); the element's own graphics are drawn as usual.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/draw/DrawRecord.h"

namespace tells {

class Renderer;
class RenderLayer;

/// What one frame lets its layer caches do.
struct LayerBudget {
    /// How many more shapes layers may be filled with this frame (a fill costs about what
    /// drawing its shapes does; the first fill of a frame is always let through).
    int shapes = 40;
    bool filled = false;
    /// A picture that is kept (a screenshot): every layer stands exactly where its content
    /// is, filled at once whatever the budget.
    bool exact = false;
};

class LayerCache : public Component {
public:
    LayerCache();
    ~LayerCache() override;

    /// Draws `content` (the children, recorded with the element's window position at 0, 0)
    /// moved to `position`: from the layer while it holds the content (moved as a whole);
    /// otherwise directly, filling the layer when the budget allows and the content held
    /// still since the last frame. `out` receives the drawing, `target` owns the layers.
    void Draw(DrawRecord content, Vec2 position, Renderer& out, Renderer& target,
              LayerBudget& budget);

    /// How many times the layer has been filled.
    int Fills() const { return fills_; }
    /// Whether the last Draw came from the layer (or drew directly).
    bool Cached() const { return layer_ != nullptr; }

    /// The largest layer side, in pixels; bigger content is drawn directly.
    static constexpr int kMaxSide = 4096;

private:
    bool Fill(const DrawRecord& content, const Rect& bounds, Vec2 position, Color color,
              Renderer& target, bool cutAtWindow);

    /// What the layer holds, and what was drawn in the last frame.
    DrawRecord content_;
    DrawRecord seen_;
    std::unique_ptr<RenderLayer> layer_;
    std::uint64_t rendererId_ = 0;
    /// Where the content stood on the window when the layer was filled.
    Vec2 filledAt_;
    /// The layer's top-left corner on the window, at that position.
    Vec2 corner_;
    int fills_ = 0;
    /// Filled for a kept picture, cut at the window's edges: valid only where it stands.
    bool cut_ = false;
};

}  // namespace tells
