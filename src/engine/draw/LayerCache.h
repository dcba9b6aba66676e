#pragma once
// Draws its element's children into a layer off screen once, and from then on the layer as
// one picture, until what the children draw changes. The children may move together, or the
// element with them (a scrolling strip of icons): the layer then moves, by whole pixels, so it
// stays sharp. Where the picture is kept (a screenshot), Draw is asked to be exact and fills
// the layer again wherever it would stand off its true place.
//
// Only children drawn in one colour, as plain fills or silhouettes (tinted icons), are cached:
// the layer then holds exactly what drawing them directly gives. Anything else (text, pictures
// in their own colours, several colours) is drawn directly, every frame, as without the cache.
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

class LayerCache : public Component {
public:
    LayerCache();
    ~LayerCache() override;

    /// Draws `content` (the children, recorded with the element's window position at 0, 0)
    /// moved to `position`: from the layer, filled again only when the content changed other
    /// than by moving as a whole (or, when `exact`, moved by anything but whole pixels);
    /// directly when it cannot be cached. `out` receives the drawing, `target` is the renderer
    /// that owns layers.
    void Draw(DrawRecord content, Vec2 position, Renderer& out, Renderer& target,
              bool exact = false);

    /// How many times the layer has been filled.
    int Fills() const { return fills_; }
    /// Whether the last Draw came from the layer (or drew directly).
    bool Cached() const { return layer_ != nullptr; }

    /// The largest layer side, in pixels; bigger content is drawn directly.
    static constexpr int kMaxSide = 4096;

private:
    bool Fill(const DrawRecord& content, const Rect& bounds, Vec2 position, Color color,
              Renderer& target);

    DrawRecord content_;
    std::unique_ptr<RenderLayer> layer_;
    std::uint64_t rendererId_ = 0;
    /// Where the content stood on the window when the layer was filled.
    Vec2 filledAt_;
    /// The layer's top-left corner on the window, at that position.
    Vec2 corner_;
    int fills_ = 0;
};

}  // namespace tells
