/*
 * Brings SDL up in stages, libraries, then window, then renderer, and stops at the first one that
 * fails, leaving the reason in error_ and renderer_ null. The size queries and Present check for
 * what they need, so they can be called after a failed start. A frame is drawn through the
 * renderer, may be read back by SaveScreenshot, and is then shown by Present.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/sdl/SdlSystem.h"

namespace tells {

SdlWindow::SdlWindow(const WindowOptions& options) {
    // SDL picks its drivers when it starts, so this has to come before the libraries are loaded.
    if (options.headless) SdlSystem::UseHeadlessDrivers();
    libraries_ = std::make_unique<SdlLibraries>(true);
    if (!libraries_->Ok()) {
        error_ = "SDL failed to start: " + libraries_->Error();
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("Unable to open the window: ") + SDL_GetError();
        return;
    }
    if (!options.headless) {
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer_) {
            Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
        }
    }
    // Reached both headless and after an accelerated renderer has failed.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("Unable to create a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The flag passed at creation is only a request, so the renderer is asked what it really
        // does.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info("Renderer {} ({}), vsync {}", info.name ? info.name : "?",
                  (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : "accelerated",
                  vsync_ ? "on" : "off");
    }
}

SdlWindow::~SdlWindow() {
    // The renderer goes before its window. libraries_ is released after this body, so SDL is still
    // running for both calls.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::PixelSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::PixelsPerPoint() const {
    int points = 0, h = 0;
    if (!window_) return 1;
    SDL_GetWindowSize(window_, &points, &h);
    const Vec2 pixels = PixelSize();
    // A window 540 points wide with 1080 pixels across gives 2. Unknown sizes give 1, which avoids
    // dividing by zero.
    return points > 0 && pixels.x > 0 ? pixels.x / static_cast<float>(points) : 1.0f;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    const Vec2 size = PixelSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Asking for the surface's own format and pitch lets the pixels be written straight into it.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (ok) {
        // The window has no transparency: store the frame opaque.
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
        }
        ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace tells
