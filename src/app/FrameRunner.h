#pragma once
// One frame of the game, the same wherever it runs: in a desktop window, headless, under the
// screenshot tour or a script, and in the browser's animation-frame callback. Every loop calls
// RunFrame(); only the loops differ in where the delta comes from and whether they wait
// between frames (the browser paces the page itself, so nothing here sleeps or blocks).
//
//   RunFrame(delta): the platform's input → the display's size → one interface step of
//   `delta` real seconds → when frames are drawn: draw, present.
//
// Whether frames are drawn is fixed when the runner is made: a window someone watches draws
// every frame; headless runs that nobody watches only draw when a picture or a dump needs it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/SdlInput.h"

namespace tells {

class FrameReport;
class Interface;
class SdlRenderer;
class SdlWindow;

struct FrameSettings {
    /// Draw and present every frame.
    bool draw = true;
    /// Left, top, right, bottom safe-area insets in window points (--safe-area).
    std::optional<std::vector<int>> safeArea;
    /// Records each drawn frame's times when set.
    FrameReport* report = nullptr;
};

class FrameRunner {
public:
    FrameRunner(Interface& ui, SdlWindow& window, SdlRenderer& renderer, FrameSettings settings);

    /// Runs one frame (see the header). False when the player asked to quit: the frame then
    /// stops after the input, and nothing is stepped or drawn.
    bool RunFrame(float delta);

    /// Reads the window's size, density and safe area into the interface's display.
    void UpdateDisplay();
    /// Switches drawing and presenting during frames on or off.
    void SetDrawing(bool draw) { settings_.draw = draw; }
    /// Replaces the safe-area insets (window points) that UpdateDisplay applies.
    void SetSafeArea(std::optional<std::vector<int>> insets) {
        settings_.safeArea = std::move(insets);
    }
    /// Draws the interface without presenting it.
    void Draw();
    /// Draws the interface and writes it as a PNG (not presented).
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    void Present();

private:
    Interface& ui_;
    SdlWindow& window_;
    SdlRenderer& renderer_;
    FrameSettings settings_;
    SdlInput events_;
};

}  // namespace tells
