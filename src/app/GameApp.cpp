// The game in a window, or headless: opens the window, builds the interface and runs frames
// (FrameRunner::RunFrame) until the player quits, the asked frames are done, or an autoplay
// run or a script ends.
#include <chrono>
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

#ifdef __EMSCRIPTEN__
#include "app/web/WebDriver.h"
#include "engine/web/BrowserPage.h"
#endif

namespace tells {
namespace {

constexpr float kFixedDelta = 1.0f / 60.0f;
// The longest a resting window sleeps before it looks again (it wakes earlier for input or
// for the next timed moment).
constexpr double kMaxRest = 0.5;

AppConfig MakeConfig(const CommandLine& options) {
    AppConfig config;
#ifdef __EMSCRIPTEN__
    config.assetDir = "/assets";  // where the site's packed files unpack
#endif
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
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the game; the canvas' size comes from the page's CSS.
    windowOptions.vsync = false;
#endif
    return windowOptions;
}

// Offscreen nobody watches: a script or an autoplay run draws only when a picture or a dump
// needs it, which makes a long run several times faster. Measured runs draw and present every
// frame, headless too, so the figures are those of a game being watched. A window runs its
// frames on demand: a screen at rest steps, draws and presents nothing.
FrameSettings MakeFrameSettings(const CommandLine& options, FrameReport* report) {
    FrameSettings settings;
    const bool measured = options.reportFrames;
    if (options.autoplay) {
        settings.draw = !options.headless || measured;
    } else if (!options.script.empty()) {
        settings.draw = !options.headless;
    }
    settings.onDemand = !options.headless;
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

/// Whether the browser check steps this game's frames (it then plays silent, see WebDriver).
bool HeldByACheck() {
#ifdef __EMSCRIPTEN__
    return WebDriver::HoldAsked();
#else
    return false;
#endif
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
#ifdef __EMSCRIPTEN__
        BrowserPage::KeepSavedFiles();
#endif
        frames.UpdateDisplay();
        StartServices(context);
        if (!options.lang.empty()) Loco::Instance()->SetLanguage(options.lang);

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

    /// Waits, in a window, until the next frame is due: a resting screen sleeps until input
    /// or its next timed moment.
    void Pace() {
        if (options.headless) return;
        if (frames.Rest(kMaxRest)) {
            pacer.Resume();
            return;
        }
        pacer.WaitForNextFrame(context.GetClock().TargetFrameRate(),
                               window->VsyncActive() ? window->RefreshRate() : 0);
    }

    /// The sound card, once the first frame is on the screen: opening it is no part of
    /// showing the game. Without a device (headless, no sound hardware) the sounds keep
    /// their timing silently.
    void OpenAudio() {
        if (options.headless || audioTried || HeldByACheck()) return;
        audioTried = true;
        if (SoundManager* sound = SoundManager::Instance()) audio.Open(sound->GetMixer());
    }

    bool TimeIsUp() const {
        return options.quitAfterSeconds > 0 && std::chrono::steady_clock::now() - started >=
                                                   std::chrono::seconds(options.quitAfterSeconds);
    }

    /// The frames of a window or of --headless --frames N.
    int RunLoop() {
        int exitCode = 0;
        for (int frame = 1;; ++frame) {
            const float delta = pacer.NextDelta();
            if (!frames.RunFrame(options.headless ? kFixedDelta : delta)) break;
            if (frame == 1) {
                if (options.reportStartup) {
                    std::printf("first frame after %.1f ms\n",
                                StartupClock::MillisecondsSinceStart());
                    std::fflush(stdout);
                }
                OpenAudio();
            }
            if (TimeIsUp()) break;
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
        OpenAudio();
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
        OpenAudio();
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

#ifdef __EMSCRIPTEN__
    /// Hands the frames to the browser's animation frames (and, in a --dev page, lets the
    /// browser check hold and step them); returns at once.
    void RunInBrowser() {
        if (options.dev) {
            WebDriver::Hooks hooks;
            hooks.frame = [this](float delta) { BrowserFrame(delta); };
            hooks.drawAndPresent = [this] {
                frames.Draw();
                frames.Present();
            };
            hooks.setDrawing = [this](bool draw) { frames.SetDrawing(draw); };
            WebDriver::Attach(context.Ui(), std::move(hooks));
        }
        BrowserPage::RunFrames([this] {
            const float delta = pacer.NextDelta();
            if (!WebDriver::Holding()) BrowserFrame(delta);
        });
    }

    /// One frame in the browser: what the page delivered, the frame, then what the game now
    /// wants of the page (the on-screen keyboard, a history entry for the back button).
    void BrowserFrame(float delta) {
        InputSystem& input = InputSystem::Of(context.Ui());
        BrowserPage::DeliverInput(input);
        frames.SetSafeArea(BrowserPage::SafeAreaPoints());
        frames.RunFrame(delta);
        OpenAudio();
        BrowserPage::SyncKeyboard(input);
        const GameManager* session = GameManager::Instance();
        BrowserPage::SetBackRoute(session && session->HasBackRoute());
    }
#endif

private:
    void PrintReport() {
        if (options.reportFrames) std::printf("%s\n", report.Summary().c_str());
    }

    CommandLine options;
    std::unique_ptr<SdlWindow> window;
    AppContext context;
    SdlRenderer renderer;
    SdlAudioDevice audio;
    bool audioTried = false;
    FrameReport report;
    FrameRunner frames;
    FramePacer pacer;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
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
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its animation frames, after this call has returned: the
    // game stays on the heap for as long as the page is open.
    game.release()->RunInBrowser();
    return 0;
#else
    return game->RunLoop();
#endif
}

}  // namespace tells
