#include "engine/draw/LayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Renderer.h"

namespace tells {

LayerCache::LayerCache() = default;
LayerCache::~LayerCache() = default;

void LayerCache::Draw(DrawRecord content, Vec2 position, Renderer& out, Renderer& target,
                      LayerBudget& budget) {
    const std::optional<Color> color = content.SingleColor();
    const std::optional<Rect> bounds = content.Bounds();
    if (!color || !bounds) {
        layer_.reset();
        content_.Clear();
        seen_.Clear();
        content.Replay(out, position);
        return;
    }
    if (layer_ && rendererId_ == target.Id()) {
        if (const std::optional<Vec2> moved = content.OffsetFrom(content_)) {
            const Vec2 step = position + *moved - filledAt_;
            const Vec2 whole{std::round(step.x), std::round(step.y)};
            // By whole pixels: where the layer was filled it gives exactly the direct drawing,
            // and a moving layer stays sharp. A layer cut at the window's edge stays put.
            const bool stays = step == whole && (!cut_ || whole == Vec2{});
            if ((!budget.exact && !cut_) || stays) {
                out.DrawLayer(*layer_, corner_ + whole);
                seen_.Clear();
                return;
            }
        }
    }
    const bool still = content.OffsetFrom(seen_).has_value();
    const int size = static_cast<int>(content.Size());
    if (budget.exact || (still && (!budget.filled || size <= budget.shapes))) {
        if (Fill(content, *bounds, position, *color, target, budget.exact)) {
            budget.shapes -= size;
            budget.filled = true;
            content_ = std::move(content);
            seen_.Clear();
            out.DrawLayer(*layer_, corner_);
            return;
        }
    }
    content.Replay(out, position);
    seen_ = std::move(content);
}

bool LayerCache::Fill(const DrawRecord& content, const Rect& bounds, Vec2 position, Color color,
                      Renderer& target, bool cutAtWindow) {
    // The layer's pixels line up with the window's, with the content at its sub-pixel place.
    const Vec2 base{std::floor(position.x), std::floor(position.y)};
    const Vec2 phase = position - base;
    float x0 = std::floor(bounds.x + phase.x), y0 = std::floor(bounds.y + phase.y);
    float x1 = std::ceil(bounds.XMax() + phase.x), y1 = std::ceil(bounds.YMax() + phase.y);
    if (cutAtWindow) {
        // Only what the window shows, on the window's own pixel grid: SDL's software triangles
        // round coordinates left of or above the window differently, so the layer starts no
        // further out than the window does.
        const Vec2 window = target.OutputSize();
        x0 = std::max(x0, -base.x), y0 = std::max(y0, -base.y);
        x1 = std::min(x1, window.x - base.x), y1 = std::min(y1, window.y - base.y);
    }
    const float width = x1 - x0, height = y1 - y0;
    if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)) {
        layer_.reset();
        return false;
    }
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (!layer_ || rendererId_ != target.Id() || layer_->width != w || layer_->height != h) {
        layer_.reset();  // the old layer goes first: only one is held at a time
        layer_ = target.CreateLayer(w, h);
        if (!layer_) return false;
    }
    rendererId_ = target.Id();
    corner_ = base + Vec2{x0, y0};
    // Cleared to the content's own colour with no coverage, blending in that colour leaves the
    // colour and the coverage alone, as drawing over anything else would use them.
    target.BeginLayer(*layer_, {color.r, color.g, color.b, 0});
    content.Replay(target, phase - Vec2{x0, y0});
    target.EndLayer();
    layer_->Refilled();
    filledAt_ = position;
    cut_ = cutAtWindow;
    ++fills_;
    return true;
}

}  // namespace tells
