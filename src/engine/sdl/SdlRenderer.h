#pragma once
// The renderer of the draw components on an SDL_Renderer: shapes as coloured triangles (with
// a round-corner texture per corner radius), pictures from PNG files and the emoji font
// (cached per picture), label texts as white textures tinted at draw time (emoji in a
// colour texture of their own), and layers as target textures.
//
// Texts are laid out by TextLayout on the text shaper's metrics (through a MeasureCache) and
// kept in a TextImageCache, so a text asked for again costs no rendering.
//
// A large opaque rectangle in a vertical or horizontal gradient (the background) is drawn from
// a one-pixel strip of that gradient, rasterised once by the same triangles and stretched:
// the same pixels for a fraction of the cost. A few strips are kept, the latest used.
//
// It does not own the SDL_Renderer. Text images and layers still held when it goes away lose
// their textures then, and draw nothing if ever drawn by it again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/MeasureCache.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextImageCache.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SdlTextShaper.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tells {

class SdlLayer;
class SdlTextImage;
struct ShapeMesh;

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir);
    /// With explicit font candidates (tests try missing fonts this way).
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, SdlFonts::Candidates fonts);
    ~SdlRenderer() override;

    Vec2 OutputSize() const override;
    void BeginFrame(Color clearColor) override;
    void EndFrame() override;
    void PushClip(const Rect& pixelRect) override;
    void PopClip() override;
    void DrawShape(const Shape& shape) override;
    Vec2 SpriteSize(const Sprite& sprite) override;
    std::shared_ptr<const TextImage> RenderText(const TextRequest& request) override;
    void DrawText(const TextImage& image, const Affine& toScreen, Vec2 topLeft, float unitsPerPixel,
                  Color face, Color outline, bool colorGlyphs = true) override;
    std::uint64_t FontGeneration() const override { return fonts_.Generation(); }
    std::unique_ptr<RenderLayer> CreateLayer(int width, int height) override;
    void BeginLayer(RenderLayer& layer, Color clear) override;
    void EndLayer() override;
    void DrawLayer(const RenderLayer& layer, Vec2 topLeft) override;

    /// Gradient strips kept (for tests).
    std::size_t GradientStripCount() const { return strips_.size(); }

    SdlFonts& Fonts() { return fonts_; }
    SdlTextShaper& Shaper() { return shaper_; }
    const MeasureCache& Measures() const { return measures_; }
    const TextImageCache& TextCache() const { return textCache_; }
    SDL_Renderer* Native() const { return renderer_; }

private:
    friend class SdlLayer;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct ClipRect {
        int x, y, w, h;
    };
    struct Strip {
        bool vertical = true;
        int length = 0;
        std::uint32_t from = 0, to = 0;  // the two end colours, packed
        SDL_Texture* texture = nullptr;
    };

    Picture& LoadPicture(const Sprite& sprite, bool silhouette);
    SDL_Texture* CornerTexture(float pixelRadius, int& textureRadius);
    void ApplyClip();
    void DrawTexturedQuad(SDL_Texture* texture, const Vec2 corners[4], Color color);
    /// Draws `mesh` from a gradient strip when it is a large opaque axis-aligned gradient on
    /// whole pixels; false when it is not one.
    bool DrawGradientFromStrip(const ShapeMesh& mesh);

    SdlLibraries libraries_;
    SDL_Renderer* renderer_;
    std::filesystem::path assetDir_;
    SdlFonts fonts_;
    SdlTextShaper shaper_{fonts_};
    MeasureCache measures_{shaper_};
    std::uint64_t measuredGeneration_ = 0;
    TextImageCache textCache_;
    std::map<std::string, Picture> pictures_;
    std::map<int, SDL_Texture*> corners_;
    std::vector<ClipRect> clips_;
    bool clippedOut_ = false;
    std::uint64_t arrivals_ = 0;
    std::vector<std::weak_ptr<SdlTextImage>> texts_;
    std::vector<SdlLayer*> layers_;
    /// Most recently used first.
    std::vector<Strip> strips_;
    /// The clips of the window while a layer is drawn into.
    std::vector<ClipRect> windowClips_;
    bool inLayer_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace tells
