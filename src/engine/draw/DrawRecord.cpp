/*
 * Turns renderer calls into plain values and back. DrawRecorder appends one Call for each drawing
 * call, and DrawRecord replays them in order, measures them or compares them with another
 * record's. The meaning of a Call's shared fields depends on its kind, so the recorder's methods,
 * Replay, Bounds and OffsetFrom have to agree on them. Text images and layers are kept as bare
 * pointers beside a serial: drawing and measuring layers follow the pointer, comparing uses the
 * serial.
 */
#include "engine/draw/DrawRecord.h"

#include <algorithm>
#include <cmath>

namespace tells {
namespace {

// Exact on purpose, with no tolerance: OffsetFrom evens out the translation before it compares, so
// only scale, rotation and skew are held to this.
bool SameMap(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Adding to the translation moves the result after the map has been applied, so the offset is in
// window pixels whatever the map's scale.
Affine Moved(Affine map, Vec2 offset) {
    map.tx += offset.x;
    map.ty += offset.y;
    return map;
}

// The first point makes an empty rectangle at its place, and later ones stretch it: (10, 20) and
// then (4, 25) give x 4, y 20, width 6, height 5.
void Include(std::optional<Rect>& bounds, Vec2 p) {
    if (!bounds) {
        bounds = Rect{p.x, p.y, 0, 0};
        return;
    }
    const float x0 = std::min(bounds->x, p.x), y0 = std::min(bounds->y, p.y);
    const float x1 = std::max(bounds->XMax(), p.x), y1 = std::max(bounds->YMax(), p.y);
    bounds = Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Leaves `object` out, because an address can be reused once its image or layer is gone; `serial`
// stands for the content instead. The sprite counts only when both calls have one. A field added
// to Call must be added here too, or changes in it go unnoticed.
bool DrawRecord::Call::operator==(const Call& o) const {
    return kind == o.kind && color == o.color && outline == o.outline && rect == o.rect &&
           SameMap(toScreen, o.toScreen) && at == o.at && number == o.number &&
           std::equal(std::begin(colors), std::end(colors), std::begin(o.colors)) &&
           hasSprite == o.hasSprite && (!hasSprite || sprite == o.sprite) &&
           preserveAspect == o.preserveAspect && silhouette == o.silhouette && serial == o.serial;
}

void DrawRecord::Replay(Renderer& renderer, Vec2 offset) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::BeginFrame:
                renderer.BeginFrame(call.color);
                break;
            case Kind::EndFrame:
                renderer.EndFrame();
                break;
            case Kind::PushClip:
                // The clip moves along with the drawing, or moved shapes would be cut off at the
                // old place.
                renderer.PushClip({call.rect.x + offset.x, call.rect.y + offset.y, call.rect.width,
                                   call.rect.height});
                break;
            case Kind::PopClip:
                renderer.PopClip();
                break;
            case Kind::Shape: {
                Shape shape;
                shape.toScreen = Moved(call.toScreen, offset);
                shape.rect = call.rect;
                shape.cornerRadius = call.number;
                std::copy(std::begin(call.colors), std::end(call.colors), shape.colors);
                // Points at the record's own copy, which lives as long as the record does.
                shape.sprite = call.hasSprite ? &call.sprite : nullptr;
                shape.preserveAspect = call.preserveAspect;
                shape.silhouette = call.silhouette;
                renderer.DrawShape(shape);
                break;
            }
            case Kind::Text:
                // The kind tells which type `object` points to, so the cast relies on DrawText and
                // DrawLayer storing the matching kind. `silhouette` holds the opposite of
                // colorGlyphs and is turned back here.
                renderer.DrawText(*static_cast<const TextImage*>(call.object),
                                  Moved(call.toScreen, offset), call.at, call.number, call.color,
                                  call.outline, !call.silhouette);
                break;
            case Kind::Layer:
                renderer.DrawLayer(*static_cast<const RenderLayer*>(call.object), call.at + offset);
                break;
        }
    }
}

// Clips are ignored, so the result can be larger than what shows on screen.
std::optional<Rect> DrawRecord::Bounds() const {
    std::optional<Rect> bounds;
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::Shape:
            case Kind::Text: {
                const Rect& r = call.rect;
                // All four corners are mapped, since under a rotation any of them can be the
                // outermost.
                for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.XMax(), r.y}, Vec2{r.XMax(), r.YMax()},
                                    Vec2{r.x, r.YMax()}})
                    Include(bounds, call.toScreen.Apply(corner));
                break;
            }
            case Kind::Layer: {
                // Reads the layer's size through the pointer, so the layer must still exist, as
                // for Replay.
                const auto* layer = static_cast<const RenderLayer*>(call.object);
                Include(bounds, call.at);
                Include(bounds, call.at + Vec2{static_cast<float>(layer->width),
                                               static_cast<float>(layer->height)});
                break;
            }
            default:
                break;
        }
    }
    return bounds;
}

// Anything but a shape gives none, even a clip or a frame marker, and so does an empty record. A
// shape whose four colours differ from each other gives none as well.
std::optional<Color> DrawRecord::SingleColor() const {
    std::optional<Color> color;
    for (const Call& call : calls_) {
        if (call.kind != Kind::Shape) return std::nullopt;
        // A picture in its own colours would need its colours kept apart from its coverage.
        if (call.hasSprite && !call.silhouette) return std::nullopt;
        for (const Color& c : call.colors) {
            if (!color) color = c;
            if (!(c == *color)) return std::nullopt;
        }
    }
    return color;
}

// Compares call by call: the position is taken out of each pair, the rest must be equal, and the
// offsets found must agree.
std::optional<Vec2> DrawRecord::OffsetFrom(const DrawRecord& other) const {
    // Positions that moved frame by frame each carry their own rounding, a thousandth of a
    // pixel after a minute: a sixty-fourth of a pixel apart is the same move.
    constexpr float kSlack = 1.0f / 64;
    if (calls_.size() != other.calls_.size()) return std::nullopt;
    std::optional<Vec2> offset;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& now = calls_[i];
        // A copy, so that its position can be overwritten with the newer one. The comparison below
        // then covers everything except the move.
        Call then = other.calls_[i];
        Vec2 moved;
        switch (now.kind) {
            case Kind::Shape:
            case Kind::Text:
                moved = {now.toScreen.tx - then.toScreen.tx, now.toScreen.ty - then.toScreen.ty};
                then.toScreen.tx = now.toScreen.tx;
                then.toScreen.ty = now.toScreen.ty;
                break;
            case Kind::PushClip:
                moved = {now.rect.x - then.rect.x, now.rect.y - then.rect.y};
                then.rect.x = now.rect.x;
                then.rect.y = now.rect.y;
                break;
            case Kind::Layer:
                moved = now.at - then.at;
                then.at = now.at;
                break;
            default:
                break;
        }
        if (!(now == then)) return std::nullopt;
        // These calls have no position. Their zero move would contradict the real offset of the
        // others.
        if (now.kind == Kind::BeginFrame || now.kind == Kind::EndFrame || now.kind == Kind::PopClip)
            continue;
        if (!offset) {
            // Each later call is held against the first offset, not the previous one, so the slack
            // cannot add up. After a first offset of 3, 3.01 passes (slack 0.015625) and 3.02 does
            // not.
            offset = moved;
        } else if (std::fabs(moved.x - offset->x) > kSlack ||
                   std::fabs(moved.y - offset->y) > kSlack) {
            return std::nullopt;
        }
    }
    // Equal records without a positioned call, two empty ones included, count as not moved.
    return offset.value_or(Vec2{});
}

// Target and record are held by reference, so both must outlive the recorder.
DrawRecorder::DrawRecorder(Renderer& target, DrawRecord& record)
    : Renderer(SharedId{target.Id()}), target_(target), record_(record) {}

void DrawRecorder::BeginFrame(Color clearColor) {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::BeginFrame;
    call.color = clearColor;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::EndFrame() {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::EndFrame;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::PushClip(const Rect& pixelRect) {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::PushClip;
    call.rect = pixelRect;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::PopClip() {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::PopClip;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::DrawShape(const Shape& shape) {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::Shape;
    call.toScreen = shape.toScreen;
    call.rect = shape.rect;
    call.number = shape.cornerRadius;
    std::copy(std::begin(shape.colors), std::end(shape.colors), call.colors);
    if (shape.sprite) {
        call.hasSprite = true;
        // Copied by value, because the caller's sprite need not outlive this call.
        call.sprite = *shape.sprite;
    }
    call.preserveAspect = shape.preserveAspect;
    call.silhouette = shape.silhouette;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::DrawText(const TextImage& image, const Affine& toScreen, Vec2 topLeft,
                            float unitsPerPixel, Color face, Color outline, bool colorGlyphs) {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::Text;
    call.toScreen = toScreen;
    call.at = topLeft;
    call.number = unitsPerPixel;
    call.color = face;
    call.outline = outline;
    const Vec2 size = image.size * unitsPerPixel;
    // The rectangle's y is the text's lower edge in local units, hence the subtraction. An image
    // of 200 x 40 pixels at 0.5 units per pixel with its top left at (10, 50) covers 100 x 20 from
    // (10, 30). Bounds relies on this.
    call.rect = {topLeft.x, topLeft.y - size.y, size.x, size.y};
    call.silhouette = !colorGlyphs;
    call.serial = image.serial;
    call.object = &image;
    record_.calls_.push_back(std::move(call));
}

void DrawRecorder::DrawLayer(const RenderLayer& layer, Vec2 topLeft) {
    DrawRecord::Call call;
    call.kind = DrawRecord::Kind::Layer;
    call.at = topLeft;
    // The same layer in the same place at another version makes the records differ.
    call.serial = layer.Version();
    call.object = &layer;
    record_.calls_.push_back(std::move(call));
}

}  // namespace tells
