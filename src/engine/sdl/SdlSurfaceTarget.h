#pragma once
// An off-screen picture to draw on with SDL's software renderer, with no window at all: for
// render tests, benchmarks and tools that read pixels back or save the frame as a PNG.

#include <filesystem>
#include <string>

#include "engine/Vec2.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace tells {

class SdlSurfaceTarget {
public:
    SdlSurfaceTarget(int width, int height);
    ~SdlSurfaceTarget();
    SdlSurfaceTarget(const SdlSurfaceTarget&) = delete;
    SdlSurfaceTarget& operator=(const SdlSurfaceTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// The colour of the pixel at (x, y), x right and y down from the top-left.
    Color Pixel(int x, int y) const;
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace tells
