#pragma once
// What the draw components ask of the platform's renderer: filled shapes, pictures and text,
// in window pixels (y down). The SDL implementation lives in engine/sdl; components never see
// SDL.
//
// A frame is BeginFrame (clears), the components' draw calls in hierarchy order, then
// EndFrame. Clip rectangles nest. A renderer may also keep layers: pictures off screen that
// are filled once with ordinary draw calls and then drawn whole (LayerCache).

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "engine/draw/TextImage.h"
#include "engine/layout/Affine.h"

namespace tells {

/// A rectangle, optionally with rounded corners, filled with colours (one per corner, for
/// gradients) or a picture tinted by them.
struct Shape {
    /// The shape's local space to window pixels.
    Affine toScreen;
    /// In local units.
    Rect rect;
    /// In local units; clamped to half the shorter side.
    float cornerRadius = 0;
    /// Bottom-left, bottom-right, top-right, top-left.
    Color colors[4];
    /// Drawn instead of a plain fill when set.
    const Sprite* sprite = nullptr;
    /// Keep the picture's proportions, centred in the rectangle.
    bool preserveAspect = false;
    /// Fill only the picture's shape with the colours (its own colours dropped).
    bool silhouette = false;
};

struct RenderStats {
    std::int64_t frames = 0;
    std::int64_t shapes = 0;
    std::int64_t textRenders = 0;
    /// Texts asked for again and answered from the text cache, with no new rendering.
    std::int64_t textCacheHits = 0;
    std::int64_t textDraws = 0;
    /// Characters rendered without a font that has them.
    std::int64_t missingGlyphs = 0;
    std::int64_t spriteLoads = 0;
};

/// A picture a renderer keeps off screen, made by Renderer::CreateLayer.
class RenderLayer {
public:
    RenderLayer(int width, int height) : width(width), height(height) {}
    RenderLayer(const RenderLayer&) = delete;
    RenderLayer& operator=(const RenderLayer&) = delete;
    virtual ~RenderLayer() = default;

    const int width;
    const int height;
    /// Unique for the life of the process and new each time the layer is filled (Refilled), so
    /// two frames that draw the same version of a layer drew the same pixels.
    std::uint64_t Version() const { return version_; }
    void Refilled() { version_ = NextVersion(); }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t version_ = NextVersion();
};

class Renderer {
public:
    Renderer() : id_(NextId()) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    /// The size of what is drawn on, in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void BeginFrame(Color clearColor) = 0;
    virtual void EndFrame() = 0;
    /// Clips later drawing to `pixelRect` (x right, y down), inside the current clip.
    virtual void PushClip(const Rect& pixelRect) = 0;
    virtual void PopClip() = 0;

    virtual void DrawShape(const Shape& shape) = 0;
    /// A picture's natural size in pixels; 0 x 0 when it cannot be loaded.
    virtual Vec2 SpriteSize(const Sprite& sprite) = 0;

    /// Lays out and renders `request`, or answers the image it made for the same request;
    /// never null (an empty image when there is no font).
    virtual std::shared_ptr<const TextImage> RenderText(const TextRequest& request) = 0;
    /// Draws a rendered text with its top-left corner at `topLeft` (local units), where one
    /// pixel of the image is `unitsPerPixel` local units. Colour glyphs (emoji) keep their own
    /// colours with `colorGlyphs`, and take the face colour without.
    virtual void DrawText(const TextImage& image, const Affine& toScreen, Vec2 topLeft,
                          float unitsPerPixel, Color face, Color outline,
                          bool colorGlyphs = true) = 0;
    /// Counts up when a font becomes available that was not before: a text rendered with
    /// missing glyphs under an older generation is worth rendering again.
    virtual std::uint64_t FontGeneration() const { return 0; }

    /// A layer of `width` x `height` pixels; null where the renderer keeps none (the caller
    /// then draws directly).
    virtual std::unique_ptr<RenderLayer> CreateLayer(int width, int height) {
        (void)width, (void)height;
        return nullptr;
    }
    /// Later drawing goes into `layer`, cleared to `clear` (outside clips do not reach into it),
    /// until EndLayer.
    virtual void BeginLayer(RenderLayer& layer, Color clear) { (void)layer, (void)clear; }
    virtual void EndLayer() {}
    /// Draws the whole layer, one of its pixels per window pixel, with its top-left corner at
    /// `topLeft` (whole window pixels), inside the current clip.
    virtual void DrawLayer(const RenderLayer& layer, Vec2 topLeft) { (void)layer, (void)topLeft; }

    std::uint64_t Id() const { return id_; }
    const RenderStats& Stats() const { return stats_; }

protected:
    struct SharedId {
        std::uint64_t id;
    };
    /// For a renderer that passes its drawing on to another: it takes that one's id, so the
    /// texts rendered through it are the other's own.
    explicit Renderer(SharedId shared) : id_(shared.id) {}

    RenderStats stats_;

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t id_;
};

}  // namespace tells
