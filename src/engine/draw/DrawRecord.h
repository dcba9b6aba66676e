#pragma once
// What a frame (or a cached layer) drew: the renderer's calls in order, kept as plain values,
// so that two frames can be compared, a recorded frame drawn afterwards, or moved as a whole.
//
// A DrawRecorder is the Renderer that fills a record: it keeps the drawing calls and passes
// everything that asks the real renderer something (sizes, text rendering, layers) on to it.
// A record refers to the text images and layers it drew by identity: replay it in the frame
// that made it, while those still exist; afterwards it serves only to compare.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/draw/Renderer.h"

namespace tells {

class DrawRecord {
public:
    void Clear() { calls_.clear(); }
    bool Empty() const { return calls_.empty(); }
    std::size_t Size() const { return calls_.size(); }

    /// Draws every recorded call with `renderer`, moved by `offset` window pixels.
    void Replay(Renderer& renderer, Vec2 offset = {}) const;
    /// The window pixels the recorded shapes, texts and layers cover; none when nothing is drawn.
    std::optional<Rect> Bounds() const;
    /// The colour of every call when all are shapes in one colour that a picture does not
    /// colour itself (plain fills and silhouettes), which is what a layer can hold exactly.
    std::optional<Color> SingleColor() const;
    /// How far, in window pixels, this record is `other` moved as a whole: the same calls,
    /// each moved by the same amount (give or take float noise); none when it is not.
    std::optional<Vec2> OffsetFrom(const DrawRecord& other) const;

    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;

private:
    friend class DrawRecorder;

    enum class Kind : std::uint8_t { BeginFrame, EndFrame, PushClip, PopClip, Shape, Text, Layer };
    struct Call {
        Kind kind = Kind::Shape;
        // BeginFrame: the clear colour; Text: the face colour.
        Color color;
        // Text: the outline colour.
        Color outline;
        // PushClip: the clip; Shape: the rectangle.
        Rect rect;
        // Shape, Text.
        Affine toScreen;
        // Text: the top-left corner; Layer: the top-left corner.
        Vec2 at;
        // Text: units per pixel; Shape: the corner radius.
        float number = 0;
        Color colors[4];
        Sprite sprite;
        bool hasSprite = false;
        bool preserveAspect = false;
        // Shape: a silhouette; Text: colour glyphs take the face colour.
        bool silhouette = false;
        // Text: the image's serial; Layer: the layer's version.
        std::uint64_t serial = 0;
        // Replay only: the image or layer drawn, never read for comparing.
        const void* object = nullptr;

        bool operator==(const Call& o) const;
    };

    std::vector<Call> calls_;
};

class DrawRecorder : public Renderer {
public:
    /// Records into `record` (appending); asks `target` everything else.
    DrawRecorder(Renderer& target, DrawRecord& record);

    Renderer& Target() { return target_; }

    Vec2 OutputSize() const override { return target_.OutputSize(); }
    void BeginFrame(Color clearColor) override;
    void EndFrame() override;
    void PushClip(const Rect& pixelRect) override;
    void PopClip() override;
    void DrawShape(const Shape& shape) override;
    Vec2 SpriteSize(const Sprite& sprite) override { return target_.SpriteSize(sprite); }
    std::shared_ptr<const TextImage> RenderText(const TextRequest& request) override {
        return target_.RenderText(request);
    }
    void DrawText(const TextImage& image, const Affine& toScreen, Vec2 topLeft, float unitsPerPixel,
                  Color face, Color outline, bool colorGlyphs = true) override;
    std::uint64_t FontGeneration() const override { return target_.FontGeneration(); }
    std::unique_ptr<RenderLayer> CreateLayer(int width, int height) override {
        return target_.CreateLayer(width, height);
    }
    void BeginLayer(RenderLayer& layer, Color clear) override { target_.BeginLayer(layer, clear); }
    void EndLayer() override { target_.EndLayer(); }
    void DrawLayer(const RenderLayer& layer, Vec2 topLeft) override;

private:
    Renderer& target_;
    DrawRecord& record_;
};

}  // namespace tells
