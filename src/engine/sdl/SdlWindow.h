#pragma once
// The game's window and its SDL renderer: resizable, hi-DPI aware (drawing happens at the
// drawable size in real pixels), vsync where the platform offers it. Headless, it opens on
// SDL's offscreen driver with the software renderer, so no display is needed.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Vec2.h"
#include "engine/sdl/SdlLibraries.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tells {

struct WindowOptions {
    std::string title = "Tells";
    /// In window points.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool headless = false;
    /// Presenting waits for the display's refresh (where the platform offers it).
    bool vsync = true;
};

class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False when the window or its renderer could not be made; Error() says why.
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    SDL_Renderer* NativeRenderer() const { return renderer_; }
    /// The drawable size in pixels.
    Vec2 PixelSize() const;
    /// Pixels per window point (2 on a typical hi-DPI laptop).
    float PixelsPerPoint() const;
    /// Whether presenting waits for the display's refresh.
    bool VsyncActive() const { return vsync_; }
    /// The display's refresh rate in Hz, 0 when unknown.
    int RefreshRate() const;

    /// Writes what has been drawn since the last Present() as a PNG. Call before Present().
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    void Present();

private:
    std::unique_ptr<SdlLibraries> libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::string error_;
};

}  // namespace tells
