/*
 * Runs a frame as a fixed sequence: input, display size, then either idling or a step followed by
 * drawing and presenting. Every path that does not quit hands the elapsed time to the interface
 * once, through Idle or Step. The interface, window and renderer are held by reference and must
 * outlive the runner.
 */
#include "app/FrameRunner.h"

#include <algorithm>
#include <chrono>

#include "app/FrameReport.h"
#include "engine/Interface.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace tells {

FrameRunner::FrameRunner(Interface& ui, SdlWindow& window, SdlRenderer& renderer,
                         FrameSettings settings)
    : ui_(ui), window_(window), renderer_(renderer), settings_(std::move(settings)) {}

bool FrameRunner::RunFrame(float delta) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    InputSystem& input = InputSystem::Of(ui_);
    events_.Pump(input);
    if (input.QuitRequested()) return false;
    UpdateDisplay();  // cheap; catches resizes, rotations and moves between displays

    if (settings_.onDemand && !ui_.Frames().NeedsFrame()) {
        ui_.Idle(delta);
        ++framesSkipped_;
        if (settings_.report) settings_.report->AddSkipped();
        return true;
    }
    ui_.Step(delta);
    ++framesRun_;
    // Leaves before the report, so undrawn frames count as run but add no timing samples.
    if (!settings_.draw) return true;
    const Clock::time_point drawStart = Clock::now();
    bool changed = true;
    if (settings_.onDemand) {
        // shown_ carries the last picture from frame to frame, which is what lets an unchanged one
        // go unpresented.
        changed =
            FrameDrawer::DrawFrameIfChanged(ui_, renderer_, shown_, ui_.Frames().TakeRedraw());
    } else {
        Draw();
    }
    const Clock::time_point presentStart = Clock::now();
    if (changed) {
        Present();
        ++framesPresented_;
    }
    if (settings_.report) {
        const Clock::time_point end = Clock::now();
        // The update time starts before the input is pumped, so it covers input and the display
        // check too.
        settings_.report->AddFrame(drawStart - start, presentStart - drawStart, end - presentStart);
    }
    return true;
}

// With the next frame due in 2 s and a limit of 0.5, the wait is asked for 0.5 s. Its result goes
// to Idle, so after true the caller must not count that time again; the game loop calls
// FramePacer::Resume for this.
bool FrameRunner::Rest(double maxSeconds) {
    if (!settings_.onDemand) return false;
    const double due = ui_.Frames().SecondsToNextFrame();
    if (due <= 0) return false;
    ui_.Idle(SdlInput::WaitForEvent(std::min(due, maxSeconds)));
    return true;
}

void FrameRunner::UpdateDisplay() {
    Display& screen = Display::Of(ui_);
    const Vec2 pixels = window_.PixelSize();
    const float density = window_.PixelsPerPoint();
    screen.SetPixelsPerPoint(density);
    screen.SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    // Insets arrive in points and the display takes pixels: at a density of 2, an inset of 20
    // becomes 40. A list without exactly four values is ignored.
    if (settings_.safeArea && settings_.safeArea->size() == 4) {
        const auto& s = *settings_.safeArea;
        screen.SetSafeAreaInsets({s[0] * density, s[1] * density, s[2] * density, s[3] * density});
    }
}

void FrameRunner::Draw() {
    FrameDrawer::DrawFrame(ui_, renderer_);
}

bool FrameRunner::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    // A picture that is kept shows every cached layer exactly where its content is.
    FrameDrawer::DrawFrame(ui_, renderer_, true);
    return window_.SaveScreenshot(file, error);
}

void FrameRunner::Present() {
    window_.Present();
}

}  // namespace tells
