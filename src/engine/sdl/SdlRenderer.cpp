/*
 * Draws shapes, sprites, text and offscreen layers through an SDL_Renderer it is handed. Shapes
 * become a triangle mesh, large plain gradients a stretched one-pixel strip, and text a set of
 * white textures tinted when drawn; pictures, corner discs, strips and texts are cached between
 * frames. A stack of clip rectangles steers all drawing, and an empty clip sets a flag that the
 * draw calls check themselves. BeginLayer puts that stack away and redirects drawing until
 * EndLayer brings both back. Texts and layers may outlive the renderer, so its destructor frees
 * their textures and cuts the ties.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/draw/ShapeMesh.h"
#include "engine/draw/TextLayout.h"
#include "engine/sdl/SdlTextComposer.h"

namespace tells {

/// A label's rendered text: white face and outline textures of the renderer that made them.
class SdlTextImage : public TextImage {
public:
    // The weak pointer watches a token held by the renderer. Once it has expired the textures must
    // not be touched, since SDL frees them together with their renderer.
    explicit SdlTextImage(std::weak_ptr<char> rendererAlive)
        : rendererAlive_(std::move(rendererAlive)) {}
    ~SdlTextImage() override { Release(); }
    SdlTextImage(const SdlTextImage&) = delete;
    SdlTextImage& operator=(const SdlTextImage&) = delete;

    /// Frees the textures while their renderer still exists (it frees them itself after).
    void Release() {
        if (!rendererAlive_.expired()) {
            for (SDL_Texture* texture : {face, outline, color, silhouette}) {
                if (texture) SDL_DestroyTexture(texture);
            }
        }
        // Release can run twice, first from the renderer's destructor and then from this object's
        // own. The null pointers make the second run do nothing, and DrawText skips an image whose
        // face is null.
        face = nullptr;
        outline = nullptr;
        color = nullptr;
        silhouette = nullptr;
    }

    SDL_Texture* face = nullptr;
    SDL_Texture* outline = nullptr;
    SDL_Texture* color = nullptr;
    SDL_Texture* silhouette = nullptr;

private:
    std::weak_ptr<char> rendererAlive_;
};

/// A layer: a target texture of the renderer that made it.
class SdlLayer : public RenderLayer {
public:
    // The layer enters itself in its renderer's list, so the renderer's destructor can reach it
    // and clear `owner`. The list holds plain pointers; the layer's destructor must take itself
    // out again.
    SdlLayer(int width, int height, SDL_Texture* texture, SdlRenderer& owner)
        : RenderLayer(width, height), texture(texture), owner(&owner) {
        owner.layers_.push_back(this);
    }
    ~SdlLayer() override {
        if (!owner) return;  // its renderer went first and freed the texture
        std::erase(owner->layers_, this);
        SDL_DestroyTexture(texture);
    }
    SdlLayer(const SdlLayer&) = delete;
    SdlLayer& operator=(const SdlLayer&) = delete;

    SDL_Texture* texture;
    SdlRenderer* owner;
};

namespace {

// Larger corners share the disc of this radius and are stretched from it, which bounds the
// texture's side to 512 pixels.
constexpr int kMaxCornerTextureRadius = 256;
// Gradients smaller than this (in pixels) are cheap enough to draw as triangles.
constexpr float kMinStripArea = 128.0f * 128.0f;
// Strips are kept in order of last use, and the one unused for longest goes when a fifth is made.
constexpr std::size_t kMaxStrips = 4;

// Maps 0-1 to 0-255 with rounding: 0.5 gives 127.5 and so 128. Values outside the range are
// clamped; infinities and NaN become 0, since clamp would let NaN through to lround.
Uint8 Channel(float v) {
    return static_cast<Uint8>(
        std::lround(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) * 255.0f : 0.0f));
}

// SDL converts vertex positions to integers; keep them where that is well defined.
bool Drawable(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e6f &&
           std::fabs(p.y) < 1e6f;
}

// Pixel coordinates far outside any screen (or not numbers at all) are pinned to a safe range.
int PixelCoordinate(float v) {
    // Converting a float that does not fit an int is undefined, hence the clamp first. The cast
    // cuts towards zero, so callers that care about direction apply floor or ceil beforehand.
    return static_cast<int>(std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.0f);
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The surface stays the caller's to free, also on failure. A null surface gives a null texture
// without a log line, so optional parts can be passed straight in.
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        Log::Error("Unable to create a texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// A pattern's cells as pixels: '#' black, anything else white, every row as wide as the first.
SDL_Surface* PatternSurface(const std::string& rows) {
    constexpr int kMaxSide = 4096;
    // The first line sets the width and the newlines set the height: "##\n#." is 2 by 2. A newline
    // at the very end counts as one more row, which comes out white.
    const std::size_t firstEnd = rows.find('\n');
    const int width = static_cast<int>(firstEnd == std::string::npos ? rows.size() : firstEnd);
    const int height = static_cast<int>(std::count(rows.begin(), rows.end(), '\n') + 1);
    if (width <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        const std::size_t end = std::min(rows.find('\n', at), rows.size());
        for (int x = 0; x < width; ++x) {
            // The test against `end` pads a short row with white; whatever a long row has beyond
            // the first row's width is ignored.
            const bool dark = at + static_cast<std::size_t>(x) < end && rows[at + x] == '#';
            row[x] = dark ? 0xff000000u : 0xffffffffu;
        }
        at = end + 1;
    }
    SDL_UnlockSurface(surface);
    return surface;
}

// Keeps the coverage and makes every pixel white, so the tint alone gives the colour.
void MakeSilhouette(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // The pixels must be ARGB8888, with alpha in the top byte: 0x80336699 becomes 0x80ffffff.
        for (int x = 0; x < surface->w; ++x) row[x] |= 0x00ffffffu;
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : SdlRenderer(renderer, assetDir, SdlFonts::DefaultCandidates(assetDir)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir,
                         SdlFonts::Candidates fonts)
    : renderer_(renderer), assetDir_(std::move(assetDir)), fonts_(std::move(fonts)) {
    // A failed library is logged and construction goes on; drawing that needs no font or picture
    // file can still work.
    if (!libraries_.Ok())
        Log::Error("SDL text and picture libraries failed to start: {}", libraries_.Error());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The SDL_Renderer must still exist here, because every texture below is destroyed through it.
    // Texts go first, while the alive token is still held: Release leaves the textures alone once
    // it has expired.
    for (auto& weak : texts_) {
        if (auto text = weak.lock()) text->Release();
    }
    for (SdlLayer* layer : layers_) {
        SDL_DestroyTexture(layer->texture);
        // With `owner` cleared, a layer destroyed later returns at once from its destructor and
        // reaches neither the dead renderer nor the freed texture.
        layer->texture = nullptr;
        layer->owner = nullptr;
    }
    for (Strip& strip : strips_) SDL_DestroyTexture(strip.texture);
    for (auto& [key, picture] : pictures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    }
    for (auto& [radius, texture] : corners_) SDL_DestroyTexture(texture);
    alive_.reset();
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color clear) {
    ++stats_.frames;
    if (const std::uint64_t arrivals = Platform::OnDemandArrivals(); arrivals != arrivals_) {
        // A face may have come on demand: texts and emoji drawn without it are drawn again
        // (a face that opens moves the fonts' generation, which the text caches follow).
        arrivals_ = arrivals;
        fonts_.RetryMissingFaces();
        // Entries without a texture are dropped too: they are remembered failures, and would
        // otherwise stop LoadPicture from trying the new face. Files and patterns do not depend on
        // fonts and stay.
        std::erase_if(pictures_, [](auto& entry) {
            if (!entry.first.starts_with("emoji:")) return false;
            if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
    // Clips left over from an unbalanced frame are dropped here, and ApplyClip also resets the
    // flag that suppresses drawing.
    clips_.clear();
    ApplyClip();
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    clips_.clear();
    ApplyClip();
    // Forgets texts that nobody holds any more, so the list does not grow without end; the
    // remaining ones are still needed by the destructor.
    std::erase_if(texts_, [](const auto& weak) { return weak.expired(); });
}

void SdlRenderer::PushClip(const Rect& r) {
    // Rounds outwards so that partly covered pixels stay visible: edges at 10.4 and 20.2 become 10
    // and 21, a width of 11.
    ClipRect clip{PixelCoordinate(std::floor(r.x)), PixelCoordinate(std::floor(r.y)), 0, 0};
    clip.w = PixelCoordinate(std::ceil(r.XMax())) - clip.x;
    clip.h = PixelCoordinate(std::ceil(r.YMax())) - clip.y;
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        // Each entry is stored already cut to the one below it, so ApplyClip needs only the top.
        // Rectangles that do not meet give a negative size: an outer clip of 0 to 100 and a new
        // one of 150 to 200 make a width of -50, which ApplyClip treats as empty.
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w),
                  y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = {x0, y0, x1 - x0, y1 - y0};
    }
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    clippedOut_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    if (c.w <= 0 || c.h <= 0) {
        // SDL's own clip rectangle is left as it was in this case, so a new draw method must test
        // the flag itself before it draws.
        clippedOut_ = true;  // an empty clip: draw nothing until it is popped
        return;
    }
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Texture* SdlRenderer::CornerTexture(float pixelRadius, int& textureRadius) {
    // Rounding up lets nearby radii share one disc, 12.3 and 12.9 both using 13, and the texture
    // is then scaled down rather than up.
    textureRadius =
        static_cast<int>(std::ceil(std::clamp(pixelRadius, 1.0f, float{kMaxCornerTextureRadius})));
    if (auto it = corners_.find(textureRadius); it != corners_.end()) return it->second;
    const int r = textureRadius, size = 2 * r;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // Coverage of a disc edge about one pixel wide, for smooth corners.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Full inside a distance of r - 0.5 from the centre, nothing beyond r + 0.5. With r =
            // 13, a pixel centre exactly 13 away gets 0.5, an alpha of 128.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            row[x] = (static_cast<Uint32>(std::lround(coverage * 255)) << 24) | 0x00ffffffu;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = UploadSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    // A failed texture is not remembered, so the next shape with this radius tries again.
    if (texture) corners_[textureRadius] = texture;
    return texture;
}

SdlRenderer::Picture& SdlRenderer::LoadPicture(const Sprite& sprite, bool silhouette) {
    const char* kind = sprite.kind == Sprite::Kind::Emoji     ? "emoji:"
                       : sprite.kind == Sprite::Kind::Pattern ? "pattern:"
                                                              : "file:";
    // The prefix keeps a file and an emoji of the same source apart, and the suffix lets the
    // coloured picture and its silhouette sit side by side.
    const std::string key = kind + sprite.source + (silhouette ? "#silhouette" : "");
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    Picture& picture = pictures_[key];  // a failure is remembered too, and logged once

    SDL_Surface* loaded = nullptr;
    if (sprite.kind == Sprite::Kind::Emoji) {
        if (TTF_Font* font = fonts_.Emoji()) {
            loaded =
                TTF_RenderUTF8_Blended(font, sprite.source.c_str(), SDL_Color{255, 255, 255, 255});
            if (!loaded) Log::Error("Unable to render emoji {}: {}", sprite.source, TTF_GetError());
        }
    } else if (sprite.kind == Sprite::Kind::Pattern) {
        loaded = PatternSurface(sprite.source);
        if (!loaded) Log::Error("Unable to draw a pattern of {} bytes", sprite.source.size());
    } else if (sprite.kind == Sprite::Kind::File) {
        const std::filesystem::path path = assetDir_ / sprite.source;
        loaded = IMG_Load(path.string().c_str());
        if (!loaded) Log::Error("Unable to load {}: {}", path.string(), IMG_GetError());
    }
    if (!loaded) return picture;
    // Loaders may return any pixel format, while MakeSilhouette works on 32-bit ARGB words, so the
    // conversion has to come first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return picture;
    if (silhouette) MakeSilhouette(argb);
    picture.texture = UploadSurface(renderer_, argb);
    // One pixel per cell: smoothing would blur a QR code's edges into grey.
    if (picture.texture && sprite.kind == Sprite::Kind::Pattern)
        SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeNearest);
    // The size is filled in even when the upload failed, so callers must judge success by the
    // texture.
    picture.width = argb->w;
    picture.height = argb->h;
    SDL_FreeSurface(argb);
    ++stats_.spriteLoads;
    return picture;
}

// Measuring loads the picture into the same cache that drawing uses, so a later DrawShape finds it
// ready. An empty or failed sprite measures 0 by 0.
Vec2 SdlRenderer::SpriteSize(const Sprite& sprite) {
    if (sprite.Empty()) return {0, 0};
    const Picture& p = LoadPicture(sprite, false);
    return p.texture ? Vec2{static_cast<float>(p.width), static_cast<float>(p.height)} : Vec2{0, 0};
}

void SdlRenderer::DrawShape(const Shape& shape) {
    ++stats_.shapes;
    if (clippedOut_) return;
    Rect rect = shape.rect;
    SDL_Texture* texture = nullptr;
    if (shape.sprite) {
        // A sprite that is present but empty draws nothing, whereas a shape with no sprite at all
        // is drawn in its plain colours.
        if (shape.sprite->Empty()) return;
        const Picture& picture = LoadPicture(*shape.sprite, shape.silhouette);
        if (!picture.texture) return;
        texture = picture.texture;
        if (shape.preserveAspect) {
            rect = ShapeMesh::FitAspect(
                rect, {static_cast<float>(picture.width), static_cast<float>(picture.height)});
        }
    }
    const ShapeMesh mesh = ShapeMesh::Build(shape, rect);
    // Only an untextured mesh with square corners may take the strip path. A false answer means
    // nothing was drawn, and the triangles below do the work.
    if (!texture && mesh.pixelRadius <= 0 && DrawGradientFromStrip(mesh)) return;
    if (mesh.pixelRadius > 0) {
        int textureRadius = 0;
        texture = CornerTexture(mesh.pixelRadius, textureRadius);
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        // One bad vertex drops the whole shape: leaving out just that vertex would shift the ones
        // after it, and the indices would point at the wrong corners.
        if (!Drawable(v.position)) return;
        vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

bool SdlRenderer::DrawGradientFromStrip(const ShapeMesh& mesh) {
    if (mesh.vertices.size() != 4) return false;
    // Bottom-left, bottom-right, top-right, top-left, in window pixels (y down).
    const MeshVertex* v = mesh.vertices.data();
    const float left = v[0].position.x, right = v[1].position.x;
    const float bottom = v[0].position.y, top = v[3].position.y;
    // Accepts only an upright rectangle with its corners in the order above. The comparisons are
    // exact, so a slight turn falls back to triangles; written as negations, the last two also
    // reject NaN.
    if (v[3].position.x != left || v[2].position.x != right || v[1].position.y != bottom ||
        v[2].position.y != top || !(right > left) || !(bottom > top))
        return false;
    for (float edge : {left, right, top, bottom}) {
        // Edges on whole pixels let each pixel along the gradient match one strip pixel. Infinity
        // equals its own floor, so the Drawable test is still needed before the casts to int.
        if (std::floor(edge) != edge || !Drawable({edge, edge})) return false;
    }
    if ((right - left) * (bottom - top) < kMinStripArea) return false;
    // Wholly on the picture and inside the clip: a stretched one-pixel strip must never be
    // cut (SDL's scaled copy can lose a cut strip to rounding).
    const Vec2 output = OutputSize();
    if (left < 0 || top < 0 || right > output.x || bottom > output.y) return false;
    if (!clips_.empty()) {
        const ClipRect& c = clips_.back();
        if (left < c.x || top < c.y || right > c.x + c.w || bottom > c.y + c.h) return false;
    }
    SDL_Color c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = ToSdl(v[i].color);
        if (c[i].a != 255) return false;  // a strip copied over the picture must be opaque
    }
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // Puts a colour into one integer so that strips can be compared quickly; opaque red is
    // 0xffff0000.
    auto pack = [](SDL_Color k) {
        return (Uint32{k.a} << 24) | (Uint32{k.r} << 16) | (Uint32{k.g} << 8) | Uint32{k.b};
    };
    Strip key;
    // `from` is the bottom or the left colour, `to` the top or the right one. Four equal corners
    // match neither case and return false, since a flat fill gains nothing from a strip.
    if (same(c[0], c[1]) && same(c[3], c[2]) && !same(c[0], c[3])) {
        key.vertical = true;
        key.length = static_cast<int>(bottom - top);
        key.from = pack(c[0]), key.to = pack(c[3]);
    } else if (same(c[0], c[3]) && same(c[1], c[2]) && !same(c[0], c[1])) {
        key.vertical = false;
        key.length = static_cast<int>(right - left);
        key.from = pack(c[0]), key.to = pack(c[1]);
    } else {
        return false;
    }

    // Position and breadth are not part of the key: two panels 300 pixels high with the same
    // colours share a strip, though one is 400 wide and the other 800.
    auto found = std::find_if(strips_.begin(), strips_.end(), [&](const Strip& s) {
        return s.vertical == key.vertical && s.length == key.length && s.from == key.from &&
               s.to == key.to;
    });
    if (found == strips_.end()) {
        const int w = key.vertical ? 1 : key.length, h = key.vertical ? key.length : 1;
        key.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Nothing has been changed yet at this point, so the caller can simply draw the triangles
        // instead.
        if (!key.texture) return false;
        SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(key.texture, SDL_ScaleModeNearest);
        // The same triangles, squeezed across the gradient to one pixel: every row (or column)
        // of the rectangle is one colour, so the strip holds each exactly.
        SDL_Vertex strip[4];
        for (int i = 0; i < 4; ++i) {
            // Moves the corner into the strip's own coordinates. For a vertical gradient from
            // (100, 50) to (500, 350), the bottom-left corner becomes (0, 300) and the top-right
            // one (1, 0).
            const Vec2 p = v[i].position;
            const float x = key.vertical ? (p.x == left ? 0.0f : 1.0f) : p.x - left;
            const float y = key.vertical ? p.y - top : (p.y == top ? 0.0f : 1.0f);
            strip[i] = {{x, y}, c[i], {0, 0}};
        }
        // A layer may be the current target, so it is remembered and restored rather than assuming
        // the window. The clip belongs to the picture, not to the strip; it is lifted for this
        // drawing and ApplyClip sets it again.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, key.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_RenderGeometry(renderer_, nullptr, strip, 4, mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
        SDL_SetRenderTarget(renderer_, previous);
        ApplyClip();
        strips_.insert(strips_.begin(), key);
        if (strips_.size() > kMaxStrips) {
            SDL_DestroyTexture(strips_.back().texture);
            strips_.pop_back();
        }
    } else if (found != strips_.begin()) {
        // Moves the found strip to the front and keeps the order of the others: A, B, C with C
        // found becomes C, A, B. Either way the strip to draw is now strips_.front().
        std::rotate(strips_.begin(), found, found + 1);
    }
    if (clippedOut_) return true;
    const SDL_Rect place{static_cast<int>(left), static_cast<int>(top),
                         static_cast<int>(right - left), static_cast<int>(bottom - top)};
    SDL_RenderCopy(renderer_, strips_.front().texture, nullptr, &place);
    return true;
}

std::unique_ptr<RenderLayer> SdlRenderer::CreateLayer(int width, int height) {
    // Callers must expect null, both for a size without pixels and when SDL cannot create the
    // texture.
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Error("Unable to create a layer of {} x {}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::make_unique<SdlLayer>(width, height, texture, *this);
}

void SdlRenderer::BeginLayer(RenderLayer& layer, Color clear) {
    auto* own = dynamic_cast<SdlLayer*>(&layer);
    // Layers do not nest: beginning a second one ends the first, which also puts the window's
    // clips back before they are saved below.
    if (inLayer_) EndLayer();
    // The window's clips are in window pixels and mean nothing inside the layer, which starts with
    // an empty stack of its own.
    windowClips_ = std::move(clips_);
    clips_.clear();
    // Set before the layer is checked, so that EndLayer restores the window's clips even after a
    // layer that was refused.
    inLayer_ = true;
    if (!own || own->owner != this || !own->texture) {
        // Not one of ours: what is meant for it must not land on the window.
        clips_.push_back({0, 0, 0, 0});
        ApplyClip();
        return;
    }
    SDL_SetRenderTarget(renderer_, own->texture);
    ApplyClip();
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndLayer() {
    if (!inLayer_) return;
    inLayer_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    clips_ = std::move(windowClips_);
    // A vector that has been moved from may hold anything, so it is emptied explicitly.
    windowClips_.clear();
    ApplyClip();
}

void SdlRenderer::DrawLayer(const RenderLayer& layer, Vec2 topLeft) {
    const auto* own = dynamic_cast<const SdlLayer*>(&layer);
    if (clippedOut_ || !own || own->owner != this || !own->texture || !Drawable(topLeft)) return;
    // The layer is copied at its own size with its corner on a whole pixel, 10.6 going to 11, so
    // it is not resampled.
    const SDL_Rect place{static_cast<int>(std::lround(topLeft.x)),
                         static_cast<int>(std::lround(topLeft.y)), layer.width, layer.height};
    SDL_RenderCopy(renderer_, own->texture, nullptr, &place);
}

std::shared_ptr<const TextImage> SdlRenderer::RenderText(const TextRequest& request) {
    // The fonts' generation is part of the lookup, so a text drawn before a new face opened is
    // rendered afresh.
    if (auto cached = textCache_.Find(request, fonts_.Generation())) {
        ++stats_.textCacheHits;
        return cached;
    }
    ++stats_.textRenders;
    auto image = std::make_shared<SdlTextImage>(alive_);
    image->rendererId = Id();
    image->fontGeneration = fonts_.Generation();
    // With no face or no text the image carries no textures and is not cached. Empty text counts
    // as fitting; text without a face does not, so the caller can tell the two apart.
    if (!fonts_.Ui() || request.text.empty()) {
        image->fits = fonts_.Ui() != nullptr;
        return image;
    }
    if (measuredGeneration_ != fonts_.Generation()) {
        measures_.Clear();  // widths measured without a face that has arrived since
        measuredGeneration_ = fonts_.Generation();
    }
    const TextLayout::Lines lines = TextLayout::Fit(measures_, request);
    const SdlTextComposer::Surfaces surfaces = SdlTextComposer::Compose(shaper_, request, lines);
    // The four surfaces belong to this function once Compose returns. They are uploaded first and
    // freed in the loop below, which also adds up their size: 20 rows with a pitch of 400 are 8000
    // bytes.
    image->face = UploadSurface(renderer_, surfaces.face);
    image->outline = UploadSurface(renderer_, surfaces.outline);
    image->color = UploadSurface(renderer_, surfaces.color);
    image->silhouette = UploadSurface(renderer_, surfaces.silhouette);
    std::size_t bytes = 0;
    for (SDL_Surface* surface :
         {surfaces.face, surfaces.outline, surfaces.color, surfaces.silhouette}) {
        if (!surface) continue;
        bytes += static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->pitch);
        SDL_FreeSurface(surface);
    }

    // The outline sticks out on both sides, so 3 pixels of it widen a line of 100 to 106.
    const float pad = 2.0f * surfaces.outlinePixels;
    image->fontSize = static_cast<float>(lines.fontSize);
    image->lineCount = static_cast<int>(lines.lines.size());
    image->size = {lines.width + pad, lines.height + pad};
    image->fits = lines.fits;
    image->missingGlyphs = surfaces.missingGlyphs;
    image->hasColorGlyphs = image->color != nullptr;
    image->memoryBytes = bytes;
    stats_.missingGlyphs += surfaces.missingGlyphs;
    // The free space is divided by the alignment's fraction: a box of 200, a picture of 106 and a
    // fraction of 0.5 leave 47 on the left. Text larger than its box gets a negative offset and
    // hangs over. Whole pixels keep the glyphs sharp.
    image->offset = {std::round((request.box.x - image->size.x) *
                                AlignmentFraction(request.horizontalAlignment)),
                     std::round((request.box.y - image->size.y) *
                                (1 - AlignmentFraction(request.verticalAlignment)))};
    // Glyphs of other faces that reach beyond the lines: the picture grows, the text stays put.
    image->offset.y -= static_cast<float>(surfaces.padTop);
    // The size may grow only after the offset has been worked out from the unpadded size, or the
    // extra rows would shift the aligned text.
    image->size.y += static_cast<float>(surfaces.padTop + surfaces.padBottom);
    texts_.push_back(image);
    textCache_.Store(request, image);
    return image;
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, const Vec2 corners[4], Color color) {
    const SDL_Color c = ToSdl(color);
    // Corners are top-left, top-right, bottom-right, bottom-left on the screen.
    const SDL_Vertex v[4] = {{{corners[0].x, corners[0].y}, c, {0, 0}},
                             {{corners[1].x, corners[1].y}, c, {1, 0}},
                             {{corners[2].x, corners[2].y}, c, {1, 1}},
                             {{corners[3].x, corners[3].y}, c, {0, 1}}};
    // Two triangles that share the diagonal from top-left to bottom-right. The vertex colour
    // multiplies the texture, which is how white glyphs take their tint.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SdlRenderer::DrawText(const TextImage& image, const Affine& toScreen, Vec2 topLeft,
                           float unitsPerPixel, Color face, Color outline, bool colorGlyphs) {
    ++stats_.textDraws;
    const auto* text = dynamic_cast<const SdlTextImage*>(&image);
    // Textures work only with the renderer that made them, so an image from another one is
    // ignored, as is one without a face texture.
    if (!text || text->rendererId != Id() || clippedOut_ || !text->face) return;
    // Text units run upwards, so the bottom corners lie at topLeft.y - h; toScreen turns them into
    // screen pixels.
    const float w = image.size.x * unitsPerPixel, h = image.size.y * unitsPerPixel;
    Vec2 corners[4] = {toScreen.Apply(topLeft), toScreen.Apply({topLeft.x + w, topLeft.y}),
                       toScreen.Apply({topLeft.x + w, topLeft.y - h}),
                       toScreen.Apply({topLeft.x, topLeft.y - h})};
    // Shown at its own size and unturned: snap to whole pixels so the glyphs stay crisp.
    const bool unscaled = toScreen.AxisAligned() &&
                          std::fabs(std::fabs(toScreen.a) * unitsPerPixel - 1) < 1e-3f &&
                          std::fabs(std::fabs(toScreen.d) * unitsPerPixel - 1) < 1e-3f;
    // A positive `a` and a negative `d` mean the text is not mirrored. With 0.5 units per pixel
    // and a scale of 2, one texture pixel covers one screen pixel; a corner at 10.4 then moves to
    // 10, where linear filtering would have blurred it.
    if (unscaled && toScreen.a > 0 && toScreen.d < 0) {
        const Vec2 origin{std::round(corners[0].x), std::round(corners[0].y)};
        corners[0] = origin;
        corners[1] = {origin.x + image.size.x, origin.y};
        corners[2] = {origin.x + image.size.x, origin.y + image.size.y};
        corners[3] = {origin.x, origin.y + image.size.y};
    }
    for (const Vec2& corner : corners) {
        if (!Drawable(corner)) return;
    }
    // The outline lies beneath the face and so is drawn first. It has its own alpha and can show
    // even when the face is fully transparent.
    if (text->outline && outline.a > 0) DrawTexturedQuad(text->outline, corners, outline);
    if (face.a <= 0) return;
    DrawTexturedQuad(text->face, corners, face);
    if (colorGlyphs && text->color) {
        // White leaves the glyphs their own colours, and the face's alpha lets them fade together
        // with the rest of the text. Otherwise their silhouette is tinted like ordinary letters.
        DrawTexturedQuad(text->color, corners, {1, 1, 1, face.a});
    } else if (text->silhouette) {
        DrawTexturedQuad(text->silhouette, corners, face);
    }
}

}  // namespace tells
