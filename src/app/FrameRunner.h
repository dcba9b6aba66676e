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
//
// On demand (a window someone watches, the browser), a frame that nothing needs (FrameDemand)
// is skipped: its time passes in the interface, nothing is stepped, drawn or presented; and a
// frame whose picture came out the same as the one on the screen is not presented. A loop that
// may block then rests in Rest() until input arrives or the next frame is due; the browser's
// loop must not block and simply calls RunFrame again at its next animation frame.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/DrawRecord.h"
#include "engine/sdl/SdlInput.h"

namespace tells {

class FrameReport;
class Interface;
class SdlRenderer;
class SdlWindow;

struct FrameSettings {
    /// Draw and present every frame.
    bool draw = true;
    /// Skip the frames nothing needs, and present only pictures that changed.
    bool onDemand = false;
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
    /// On demand and while no frame is needed: sleeps until input arrives or the next frame is
    /// due, at most `maxSeconds`, and lets the slept time pass in the interface. False, at
    /// once, when a frame is needed (the loop paces itself as usual).
    bool Rest(double maxSeconds);
    /// Frames that ran, and frames skipped because nothing needed them.
    int FramesRun() const { return framesRun_; }
    int FramesSkipped() const { return framesSkipped_; }
    /// Frames presented.
    int FramesPresented() const { return framesPresented_; }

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
    /// What the screen shows now (on demand): the next frame is presented only if it differs.
    DrawRecord shown_;
    int framesRun_ = 0;
    int framesSkipped_ = 0;
    int framesPresented_ = 0;
};

}  // namespace tells
