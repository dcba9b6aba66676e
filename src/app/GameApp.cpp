// The game in a window, or headless: opens the window, builds the interface and runs the
// frame loop (input, one interface step, drawing, present) until the player quits.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/AutoPlayRun.h"
#include "app/DevMenu.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/Modes.h"
#include "app/ScreenshotTour.h"
#include "app/ScriptDriver.h"
#include "app/StartupClock.h"
#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

AppConfig MakeConfig(const CommandLine& options) {
    AppConfig config;
    config.dataDir = options.dataDir.empty() ? SdlSystem::PrefPath("Tells", "Tells")
                                             : std::filesystem::path(options.dataDir);
    if (config.dataDir.empty()) Log::Warning("No data folder: nothing will be saved this session");
    if (!options.assetDir.empty()) config.assetDir = options.assetDir;
    if (options.seed) {
        config.seed = *options.seed;
        config.seeded = true;
    }
    config.devMode = options.dev;
    return config;
}

void UpdateScreen(Display& screen, const SdlWindow& window, const CommandLine& options) {
    const Vec2 pixels = window.PixelSize();
    const float density = window.PixelsPerPoint();
    screen.SetPixelsPerPoint(density);
    screen.SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    if (options.safeArea && options.safeArea->size() == 4) {
        const auto& s = *options.safeArea;
        screen.SetSafeAreaInsets({s[0] * density, s[1] * density, s[2] * density, s[3] * density});
    }
}

// Opens a phase's first screen on the first frame (the categories are built by then) in place
// of the registration screen the session has just scheduled.
class PhaseStarter : public Component {
public:
    GameManager::GamePhase phase = GameManager::GamePhase::Shop;

protected:
    void Start() override {
        if (GameManager* session = GameManager::Instance()) session->SkipToPhase(phase);
    }
};

/// --skip-to PHASE: false, with a message, for a phase that does not exist.
bool StartAtPhase(Interface& ui, const std::string& name) {
    static constexpr std::pair<const char*, GameManager::GamePhase> kPhases[] = {
        {"Shop", GameManager::GamePhase::Shop},   {"Questions", GameManager::GamePhase::Questions},
        {"Vote", GameManager::GamePhase::Vote},   {"Guess", GameManager::GamePhase::Guess},
        {"Score", GameManager::GamePhase::Score},
    };
    for (const auto& [phaseName, phase] : kPhases) {
        if (name == phaseName) {
            ui.Root().CreateChild("PhaseStarter").AddComponent<PhaseStarter>().phase = phase;
            return true;
        }
    }
    std::fprintf(stderr,
                 "tells: --skip-to: unknown phase '%s' (Shop, Questions, Vote, Guess or Score)\n",
                 name.c_str());
    return false;
}

}  // namespace

int RunGame(const CommandLine& options) {
    // The tour makes its own interface for each language it visits.
    if (!options.screenshotsDir.empty()) return ScreenshotTour::Run(options);
    // Autoplay never plays in the real data folder unless one is named.
    if (options.autoplay && options.dataDir.empty())
        return AutoPlayRun::WithDataFolder(options, RunGame);
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.headless = options.headless;
    // Destroyed in reverse: the renderer's textures, then the interface, then the window.
    SdlWindow window(windowOptions);
    if (!window.Ok()) {
        std::fprintf(stderr, "tells: %s\n", window.Error().c_str());
        return 1;
    }
    AppContext context(MakeConfig(options));
    Display& screen = Display::Of(context.Ui());
    UpdateScreen(screen, window, options);
    SdlRenderer renderer(window.NativeRenderer(), context.AssetDir());

    StartServices(context);
    if (!options.lang.empty()) Loco::Instance()->SetLanguage(options.lang);
    // Without a device (headless, no sound hardware) the sounds keep their timing silently.
    SdlAudioDevice audio;
    if (!options.headless) audio.Open(SoundManager::Instance()->GetMixer());

    BuildInterface(context);
    if (!options.skipTo.empty() && !StartAtPhase(context.Ui(), options.skipTo)) return 2;
    if (options.dev) {
        if (Element* canvas = TransformExtension::FindDeepChild(context.Ui().Root(), "Canvas")) {
            DevMenu::Attach(*canvas).saveScreenshot = [&](const std::filesystem::path& file,
                                                          std::string& error) {
                FrameDrawer::DrawFrame(context.Ui(), renderer);
                return window.SaveScreenshot(file, error);
            };
        }
    }

    InputSystem& input = InputSystem::Of(context.Ui());
    SdlInput events;
    FramePacer pacer;
    const float fixedDelta = 1.0f / 60.0f;

    if (options.autoplay) {
        AutoPlayHost host;
        host.quitRequested = [&] { return input.QuitRequested(); };
        // Measured runs draw and present every frame, headless too, so the figures are those
        // of a game being watched.
        FrameReport frameReport;
        frameReport.Begin();
        host.stepFrame = [&](float delta) {
            events.Pump(input);
            const auto workStart = std::chrono::steady_clock::now();
            context.Ui().Step(delta);
            if (options.headless && !options.reportFrames) return;
            UpdateScreen(screen, window, options);
            FrameDrawer::DrawFrame(context.Ui(), renderer);
            const auto presentStart = std::chrono::steady_clock::now();
            window.Present();
            if (options.reportFrames)
                frameReport.AddFrame(presentStart - workStart,
                                     std::chrono::steady_clock::now() - presentStart);
            if (options.headless) return;
            pacer.WaitForNextFrame(context.GetClock().TargetFrameRate(),
                                   window.VsyncActive() ? window.RefreshRate() : 0);
        };
        host.saveScreenshot = [&](const std::filesystem::path& file, std::string& error) {
            FrameDrawer::DrawFrame(context.Ui(), renderer);
            return window.SaveScreenshot(file, error);
        };
        const int result = AutoPlayRun(options, std::move(host)).Run(context);
        if (options.reportFrames) std::printf("%s\n", frameReport.Summary().c_str());
        return result;
    }

    if (!options.script.empty()) {
        ScriptHost host;
        host.ui = &context.Ui();
        host.stepFrame = [&] {
            events.Pump(input);
            UpdateScreen(screen, window, options);
            context.Ui().Step(fixedDelta);
            // Offscreen nobody watches: frames are drawn only when a screenshot or a dump
            // needs them, which makes a long script several times faster.
            if (options.headless) return;
            FrameDrawer::DrawFrame(context.Ui(), renderer);
            window.Present();
        };
        host.drawFrame = [&] { FrameDrawer::DrawFrame(context.Ui(), renderer); };
        host.saveScreenshot = [&](const std::filesystem::path& file, std::string& error) {
            FrameDrawer::DrawFrame(context.Ui(), renderer);
            const bool saved = window.SaveScreenshot(file, error);
            window.Present();
            return saved;
        };
        const ScriptResult result = ScriptDriver(std::move(host)).RunFile(options.script);
        if (!result.ok) {
            std::fprintf(stderr, "tells: %s: %s\n", options.script.c_str(), result.message.c_str());
            return 1;
        }
        return 0;
    }

    int exitCode = 0;
    FrameReport frameReport;
    frameReport.Begin();
    for (int frame = 1;; ++frame) {
        events.Pump(input);
        if (input.QuitRequested()) break;
        UpdateScreen(screen, window, options);  // cheap; catches resizes and moves between displays

        const float delta = pacer.NextDelta();
        const auto workStart = std::chrono::steady_clock::now();
        context.Ui().Step(options.headless ? fixedDelta : delta);
        FrameDrawer::DrawFrame(context.Ui(), renderer);
        const auto workEnd = std::chrono::steady_clock::now();

        const bool last = options.frames > 0 && frame >= options.frames;
        if (last && !options.screenshot.empty()) {
            std::string error;
            if (!window.SaveScreenshot(options.screenshot, error)) {
                Log::Error("Unable to write the screenshot {}: {}", options.screenshot, error);
                exitCode = 1;
            }
        }
        const auto presentStart = std::chrono::steady_clock::now();
        window.Present();
        if (options.reportFrames) {
            frameReport.AddFrame(workEnd - workStart,
                                 std::chrono::steady_clock::now() - presentStart);
        }
        if (frame == 1 && options.reportStartup) {
            std::printf("first frame after %.1f ms\n", StartupClock::MillisecondsSinceStart());
            std::fflush(stdout);
        }
        if (last) break;
        if (!options.headless) {
            const int target = context.GetClock().TargetFrameRate();
            pacer.WaitForNextFrame(target, window.VsyncActive() ? window.RefreshRate() : 0);
        }
    }
    if (options.reportFrames) std::printf("%s\n", frameReport.Summary().c_str());
    return exitCode;
}

}  // namespace tells
