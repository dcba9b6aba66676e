/*
 * Pairs a 32-bit ARGB surface in memory with a software renderer that draws straight into it, so
 * drawn pixels can be read back or saved as a PNG.
 */
#include "engine/sdl/SdlSurfaceTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace tells {

SdlSurfaceTarget::SdlSurfaceTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error("Unable to create an off-screen renderer: {}", SDL_GetError());
}

// The renderer draws into the surface, so it is destroyed first.
SdlSurfaceTarget::~SdlSurfaceTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color SdlSurfaceTarget::Pixel(int x, int y) const {
    // Coordinates outside the picture, or a missing surface, give transparent black instead of a
    // read out of bounds.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      y * surface_->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool SdlSurfaceTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "no surface";
        return false;
    }
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace tells
