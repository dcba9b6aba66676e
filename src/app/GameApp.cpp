// The game in a window, or headless: opens the window, builds the interface and runs frames
// (FrameRunner::RunFrame) until the player quits, the asked frames are done, or an autoplay
// run or a script ends.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoPlayRun.h"
#include "app/DevMenu.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/FrameRunner.h"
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
#include "engine/input/InputSystem.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {
namespace {

constexpr float kFixedDelta = 1.0f / 60.0f;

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

WindowOptions MakeWindowOptions(const CommandLine& options) {
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.headless = options.headless;
    return windowOptions;
}

// Offscreen nobody watches: a script or an autoplay run draws only when a picture or a dump
// needs it, which makes a long run several times faster. Measured runs draw and present every
// frame, headless too, so the figures are those of a game being watched.
FrameSettings MakeFrameSettings(const CommandLine& options, FrameReport* report) {
    FrameSettings settings;
    const bool measured = options.reportFrames;
    if (options.autoplay) {
        settings.draw = !options.headless || measured;
    } else if (!options.script.empty()) {
        settings.draw = !options.headless;
    }
    settings.safeArea = options.safeArea;
    settings.report = measured ? report : nullptr;
    return settings;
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

/// A running game: everything it holds lives here, on the heap, so that a loop that outlives
/// the call which started it (the browser's) finds it whole. Members are made in order and
/// destroyed in reverse: the renderer's textures, then the interface, then the window.
class Game {
public:
    Game(const CommandLine& options, std::unique_ptr<SdlWindow> window)
        : options(options),
          window(std::move(window)),
          context(MakeConfig(options)),
          renderer(this->window->NativeRenderer(), context.AssetDir()),
          frames(context.Ui(), *this->window, renderer, MakeFrameSettings(options, &report)) {}

    /// Builds the interface; 0, or the exit code of a bad option.
    int Start() {
        frames.UpdateDisplay();
        StartServices(context);
        if (!options.lang.empty()) Loco::Instance()->SetLanguage(options.lang);
        // Without a device (headless, no sound hardware) the sounds keep their timing silently.
        if (!options.headless) audio.Open(SoundManager::Instance()->GetMixer());

        BuildInterface(context);
        if (!options.skipTo.empty() && !StartAtPhase(context.Ui(), options.skipTo)) return 2;
        if (options.dev) {
            Element* canvas = TransformExtension::FindDeepChild(context.Ui().Root(), "Canvas");
            if (canvas) {
                DevMenu::Attach(*canvas).saveScreenshot = [this](const std::filesystem::path& file,
                                                                 std::string& error) {
                    return frames.SaveScreenshot(file, error);
                };
            }
        }
        report.Begin();
        return 0;
    }

    /// Waits, in a window, until the next frame is due.
    void Pace() {
        if (options.headless) return;
        pacer.WaitForNextFrame(context.GetClock().TargetFrameRate(),
                               window->VsyncActive() ? window->RefreshRate() : 0);
    }

    /// The frames of a window or of --headless --frames N.
    int RunLoop() {
        int exitCode = 0;
        for (int frame = 1;; ++frame) {
            const float delta = pacer.NextDelta();
            if (!frames.RunFrame(options.headless ? kFixedDelta : delta)) break;
            if (frame == 1 && options.reportStartup) {
                std::printf("first frame after %.1f ms\n", StartupClock::MillisecondsSinceStart());
                std::fflush(stdout);
            }
            if (options.frames > 0 && frame >= options.frames) {
                if (!options.screenshot.empty()) {
                    std::string error;
                    if (!frames.SaveScreenshot(options.screenshot, error)) {
                        Log::Error("Unable to write the screenshot {}: {}", options.screenshot,
                                   error);
                        exitCode = 1;
                    }
                }
                break;
            }
            Pace();
        }
        PrintReport();
        return exitCode;
    }

    int RunAutoPlay() {
        AutoPlayHost host;
        host.stepFrame = [this](float delta) {
            frames.RunFrame(delta);
            Pace();
        };
        host.quitRequested = [this] { return InputSystem::Of(context.Ui()).QuitRequested(); };
        host.saveScreenshot = [this](const std::filesystem::path& file, std::string& error) {
            return frames.SaveScreenshot(file, error);
        };
        const int result = AutoPlayRun(options, std::move(host)).Run(context);
        PrintReport();
        return result;
    }

    int RunScript() {
        ScriptHost host;
        host.ui = &context.Ui();
        host.stepFrame = [this] { frames.RunFrame(kFixedDelta); };
        host.drawFrame = [this] { frames.Draw(); };
        host.saveScreenshot = [this](const std::filesystem::path& file, std::string& error) {
            const bool saved = frames.SaveScreenshot(file, error);
            frames.Present();
            return saved;
        };
        const ScriptResult result = ScriptDriver(std::move(host)).RunFile(options.script);
        if (!result.ok) {
            std::fprintf(stderr, "tells: %s: %s\n", options.script.c_str(), result.message.c_str());
            return 1;
        }
        return 0;
    }

private:
    void PrintReport() {
        if (options.reportFrames) std::printf("%s\n", report.Summary().c_str());
    }

    CommandLine options;
    std::unique_ptr<SdlWindow> window;
    AppContext context;
    SdlRenderer renderer;
    SdlAudioDevice audio;
    FrameReport report;
    FrameRunner frames;
    FramePacer pacer;
};

}  // namespace

int RunGame(const CommandLine& options) {
    // The tour makes its own interface for each language it visits.
    if (!options.screenshotsDir.empty()) return ScreenshotTour::Run(options);
    // Autoplay never plays in the real data folder unless one is named.
    if (options.autoplay && options.dataDir.empty())
        return AutoPlayRun::WithDataFolder(options, RunGame);
    auto window = std::make_unique<SdlWindow>(MakeWindowOptions(options));
    if (!window->Ok()) {
        std::fprintf(stderr, "tells: %s\n", window->Error().c_str());
        return 1;
    }
    auto game = std::make_unique<Game>(options, std::move(window));
    if (const int failed = game->Start()) return failed;
    if (options.autoplay) return game->RunAutoPlay();
    if (!options.script.empty()) return game->RunScript();
    return game->RunLoop();
}

}  // namespace tells
