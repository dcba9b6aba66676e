#include "app/ScreenshotTour.h"

#include "app/CommandLine.h"
#include "app/FrameRunner.h"
#include "app/ScriptDriver.h"
#include "app/UiDump.h"
#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "screens/GuessButton.h"
#include "screens/PlayerPickerButton.h"
#include "toolkit/ScratchFolder.h"
#include "toolkit/layout/ScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

namespace tells {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWaitFrame = 1.0f / 20.0f;
constexpr std::uint64_t kDefaultSeed = 7;
constexpr const char* kCategory = "Food";
// Enough for any screen of a game (a ten-player double round has twenty question turns); a loop
// that needs more is stuck.
constexpr int kMaxScreensOfAKind = 24;
// The biggest group the game takes, with long names, for the screens that list everyone.
constexpr std::array<const char*, 10> kTenPlayers = {"Ann",    "Bartholomew", "Zoë", "Maximiliane",
                                                     "Cy",     "Jean-Claude", "Dee", "Wilhelmina",
                                                     "Élodie", "Christopher"};

bool SafeLanguageKey(const std::string& key) {
    return !key.empty() && key.size() <= 16 &&
           std::all_of(key.begin(), key.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

/// One language's game: its own context, interface and renderer on the shared window.
class LanguageTour {
public:
    LanguageTour(SdlWindow& window, const CommandLine& options, std::string language,
                 const std::filesystem::path& outDir, const std::filesystem::path& dataDir)
        : options_(options),
          language_(std::move(language)),
          outDir_(outDir),
          context_(MakeConfig(options, dataDir)),
          renderer_(window.NativeRenderer(), context_.AssetDir()),
          frames_(context_.Ui(), window, renderer_,
                  FrameSettings{.draw = false, .safeArea = {}, .report = nullptr}) {}

    /// Plays the tour; empty when it passed, else what went wrong.
    std::string Play() {
        frames_.UpdateDisplay();
        StartServices(context_);
        Loco* loco = Loco::Instance();
        if (!loco) return "no localization service";
        loco->SetLanguage(language_);
        if (loco->CurrentLanguageKey() != language_)
            return fmt::format("the game has no language {}", language_);
        BuildInterface(context_, options_);
        GameManager* session = GameManager::Instance();
        if (!session) return "no session";
        // Two rounds make one game: the first shows a caught out player, the second a tie.
        session->scoreLimit = 0;
        session->roundLimit = 2;

        if (!Registration() || !Shop() || !Round(false) || !Round(true) || !TenPlayers() ||
            !Menu()) {
            return error_;
        }
        return {};
    }

private:
    static AppConfig MakeConfig(const CommandLine& options, const std::filesystem::path& dataDir) {
        AppConfig config;
        config.dataDir = dataDir;
        if (!options.assetDir.empty()) config.assetDir = options.assetDir;
        config.seed = options.seed.value_or(kDefaultSeed);
        config.seeded = true;
        return config;
    }

    // --- driving ---

    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    ScriptHost Host() {
        ScriptHost host;
        host.ui = &context_.Ui();
        host.stepFrame = [this] { frames_.RunFrame(kFrame); };
        host.drawFrame = [this] { frames_.Draw(); };
        return host;
    }

    /// Runs driver-script lines (tap, type, key, wait, expect-screen, set-mode).
    bool Script(const std::string& lines) {
        const ScriptResult result = ScriptDriver(Host()).Run(lines);
        if (!result.ok) return Fail(fmt::format("{} (on {})", result.message, ScreenType()));
        return true;
    }

    /// Taps `name` as soon as it can be tapped (a button may still be rising in), then lets the
    /// screen settle for `settle` seconds.
    bool Tap(const std::string& name, float settle) {
        constexpr float kPatience = 10;
        constexpr float kPoll = 0.25f;
        for (float waited = 0;; waited += kPoll) {
            const ScriptResult result = ScriptDriver(Host()).Run("tap " + name + "\n");
            if (result.ok) break;
            if (waited >= kPatience)
                return Fail(fmt::format("{} (on {})", result.message, ScreenType()));
            Wait(kPoll);
        }
        Wait(settle);
        return true;
    }
    bool Expect(const std::string& screen) { return Script("expect-screen " + screen + "\n"); }
    /// Lets game time pass in frames of kWaitFrame: nothing is drawn meanwhile, so the
    /// animations need no finer steps to land where they end.
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kWaitFrame)); i < n; ++i)
            frames_.RunFrame(kWaitFrame);
    }
    /// The active screen's class, without its namespace.
    std::string ScreenType() {
        const std::string type = ActiveScreenTypeName(context_.Ui());
        const std::size_t colons = type.rfind("::");
        return colons == std::string::npos ? type : type.substr(colons + 2);
    }

    /// A tap at the middle of `element`, as a finger would make it.
    void TapElement(const Element& element, float settle) {
        InputSystem& input = InputSystem::Of(context_.Ui());
        const Vec2 point = Layout::ScreenRect(element).Center();
        input.PointerDown(point);
        frames_.RunFrame(kFrame);
        input.PointerUp(point);
        frames_.RunFrame(kFrame);
        Wait(settle);
    }

    Element* ActiveScreenElement() {
        GameManager* session = GameManager::Instance();
        Screen* screen = session ? session->ActiveScreen() : nullptr;
        return screen ? &screen->GetElement() : nullptr;
    }

    /// Taps the active screen's player button that shows `player`.
    bool TapPlayer(const PlayerRef& player, float settle) {
        Element* screen = ActiveScreenElement();
        if (!screen || !player) return Fail("no screen with a player list");
        for (PlayerPickerButton* button : screen->GetComponentsInChildren<PlayerPickerButton>()) {
            if (button->Player() == player) {
                TapElement(button->GetElement(), settle);
                return true;
            }
        }
        return Fail(fmt::format("{} shows no button for {}", ScreenType(), player->name));
    }

    /// Taps the guess card of the secret word (`right`) or of a wrong word.
    bool TapGuess(bool right, float settle) {
        Element* screen = ActiveScreenElement();
        GameManager* session = GameManager::Instance();
        if (!screen || !session) return Fail("no guess screen");
        for (GuessButton* button : screen->GetComponentsInChildren<GuessButton>()) {
            if ((button->wordIndex == session->currentWord) == right) {
                TapElement(button->GetElement(), settle);
                return true;
            }
        }
        return Fail(fmt::format("the guess shows no {} word", right ? "right" : "wrong"));
    }

    // --- pictures ---

    /// Saves what the window shows, then checks that every visible text fits and is on screen.
    bool Shot(const std::string& screen, const std::string& state) {
        ++shots_;
        const std::string name = fmt::format("{:02}-{}-{}", shots_, screen, state);
        std::string error;
        const bool saved = frames_.SaveScreenshot(outDir_ / (name + ".png"), error);
        frames_.Present();
        if (!saved) return Fail(fmt::format("{}: {}", name, error));
        return CheckTexts(name);
    }

    bool CheckTexts(const std::string& name) {
        const nlohmann::ordered_json dump = UiDump::Describe(context_.Ui());
        const Vec2 size = Display::Of(context_.Ui()).Size();
        // Elements that clip their children (a scrolling list, the reveal's name window), by path.
        std::map<std::string, Rect> clips;
        for (const auto& e : dump["elements"]) {
            for (const auto& type : e["components"]) {
                if (type.get<std::string>().ends_with("::Mask"))
                    clips[e["path"].get<std::string>()] = RectOf(e);
            }
        }
        constexpr float kSlack = 1;
        for (const auto& e : dump["elements"]) {
            if (!e["activeInHierarchy"].get<bool>() || e.value("text", std::string()).empty())
                continue;
            const std::string path = e["path"];
            const std::string text = e["text"];
            Rect shown = RectOf(e);
            // What a clipping parent hides is not seen; what it shows is checked like any text.
            bool hidden = false;
            for (const auto& [clipPath, clip] : clips) {
                if (!path.starts_with(clipPath + "/")) continue;
                shown = Intersect(shown, clip);
                if (shown.width <= kSlack || shown.height <= kSlack) hidden = true;
            }
            // Parked wholly off the window (a menu list waiting at the side) is not seen either.
            const Rect window{0, 0, size.x, size.y};
            const Rect onWindow = Intersect(shown, window);
            if (hidden || onWindow.width <= kSlack || onWindow.height <= kSlack) continue;
            if (!e.value("fits", true))
                return Fail(fmt::format("{}: \"{}\" does not fit its box ({})", name, text, path));
            if (shown.x < -kSlack || shown.y < -kSlack || shown.XMax() > size.x + kSlack ||
                shown.YMax() > size.y + kSlack) {
                return Fail(
                    fmt::format("{}: \"{}\" lies outside the window ({})", name, text, path));
            }
        }
        return true;
    }

    static Rect RectOf(const nlohmann::ordered_json& element) {
        const auto& r = element["screenRect"];
        return {r["x"].get<float>(), r["y"].get<float>(), r["width"].get<float>(),
                r["height"].get<float>()};
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
        return {x, y, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x),
                std::max(0.0f, std::min(a.YMax(), b.YMax()) - y)};
    }

    // --- the game ---

    bool Registration() {
        if (!Script("set-mode normal\nwait 1.5\nexpect-screen RegistrationScreen\n") ||
            !Shot("registration", "empty")) {
            return false;
        }
        // A name twice shows the error line under the list.
        if (!Script("tap NameEntry1/Card/NameField\ntype Ann\nwait 0.3\n"
                    "tap NameEntry2/Card/NameField\ntype Zoë\nwait 0.3\n"
                    "tap NameEntry3/Card/NameField\ntype Ann\nkey enter\nwait 1\n")) {
            return false;
        }
        if (!Shot("registration", "same-names")) return false;
        return Script(
                   "tap NameEntry3/Card/NameField\nkey backspace\nkey backspace\nkey "
                   "backspace\ntype Cy\nwait 0.3\n"
                   "tap NameEntry4/Card/NameField\ntype Dee\nkey enter\nwait 1\n") &&
               Shot("registration", "names");
    }

    bool Shop() {
        return Tap("PlayButton", 2) && Expect("ShopScreen") && Shot("category-picker", "list") &&
               Tap("CategoryEntry" + std::string(kCategory), 2) &&
               Expect("CategoryOverviewScreen") && Shot("overview", "category");
    }

    /// One round from the overview to the score screen (and, after the last, the game-over screen).
    bool Round(bool last) {
        if (last && !(Script("set-mode confused\n") && Tap("ContinueButton", 2) &&
                      Expect("CategoryOverviewScreen"))) {
            return false;
        }
        if (!Tap("MainButton", 2) || !Secrets(!last) || !Questions(!last)) return false;
        if (!(last ? ConfusedVotes() : Votes())) return false;
        return Reveal(last) && Guess(!last) && Score(last);
    }

    bool Secrets(bool shots) {
        GameManager* session = GameManager::Instance();
        const PlayerRef out = session->OutPlayer();
        bool wordShown = false, outShown = false;
        if (!Expect("SecretScreen")) return false;
        for (int i = 0; ScreenType() == "SecretScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the secret screens do not end");
            const PlayerRef player = session->activePlayer;
            if (shots && i == 0 && !Shot("secret", "guard")) return false;
            if (!Tap("ContinueButton", 1.5) || !Tap("Card", 4)) return false;
            if (shots && player && player == out && !outShown) {
                if (!Shot("secret", "out-player")) return false;
                outShown = true;
            } else if (shots && player && player != out && !wordShown) {
                if (!Shot("secret", "word") || !Tap("Card", 4) || !Shot("secret", "description"))
                    return false;
                wordShown = true;
            }
            if (!Tap("ContinueButton", 2)) return false;
        }
        if (shots && (!wordShown || !outShown))
            return Fail("no secret card of the out player, or of another player");
        return true;
    }

    bool Questions(bool shots) {
        if (!Expect("QuestionIntroScreen") || (shots && !Shot("question-intro", "rules")))
            return false;
        if (!Tap("ContinueButton", 2) || !Expect("QuestionScreen") ||
            (shots && !Shot("question", "turn")))
            return false;
        for (int i = 0; ScreenType() == "QuestionScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the question turns do not end");
            if (!Tap("ForwardButton", 1.5)) return false;
        }
        Wait(1);
        if (!Expect("DiscussionScreen") || !Shot("discussion", shots ? "normal" : "confused"))
            return false;
        return Tap("ContinueButton", 2) && Expect("VoteIntroScreen") &&
               (!shots || Shot("vote-intro", "rules")) && Tap("ContinueButton", 2);
    }

    /// Everyone but the out player votes for the out player, who votes for somebody else.
    bool Votes() {
        GameManager* session = GameManager::Instance();
        const PlayerRef out = session->OutPlayer();
        for (int i = 0; ScreenType() == "VoteScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the vote screens do not end");
            const PlayerRef voter = session->activePlayer;
            if (i == 0 && !Shot("vote", "guard")) return false;
            if (!Tap("ContinueButton", 1.5)) return false;
            PlayerRef choice = out;
            if (voter == out) {
                for (const PlayerRef& p : session->players) {
                    if (p != out) {
                        choice = p;
                        break;
                    }
                }
            }
            if (!TapPlayer(choice, 1.5) || (i == 0 && !Shot("vote", "picked")) ||
                !Tap("ContinueButton", 2)) {
                return false;
            }
        }
        return true;
    }

    /// Each voter picks their own name, then votes so that the first two players tie.
    bool ConfusedVotes() {
        GameManager* session = GameManager::Instance();
        const std::vector<PlayerRef> roster = session->players;
        if (roster.size() != 4) return Fail("the tour needs four players");
        const int choiceFor[4] = {1, 0, 0, 1};
        for (std::size_t voter = 0; voter < roster.size(); ++voter) {
            if (ScreenType() != "ActivePlayerPicker" && !Expect("ConfusedVotePicker")) return false;
            if (voter == 0 && !Shot("confused-picker", "list")) return false;
            if (!TapPlayer(roster[voter], 1.5) ||
                (voter == 0 && !Shot("confused-picker", "picked")) || !Tap("ContinueButton", 2) ||
                !Expect("ConfusedGuessScreen")) {
                return false;
            }
            if (!Tap(fmt::format("Choice{}", choiceFor[voter]), 1.5) ||
                (voter == 0 && !Shot("confused-vote", "picked")) || !Tap("ContinueButton", 2)) {
                return false;
            }
        }
        return true;
    }

    bool Reveal(bool tie) {
        if (!Expect("RevealScreen")) return false;
        if (!tie && !Shot("reveal", "before")) return false;
        return Tap("ContinueButton", 9) && Shot("reveal", tie ? "tie" : "caught") &&
               Tap("ContinueButton", 2);
    }

    bool Guess(bool right) {
        return Expect("GuessScreen") && TapGuess(right, 1.5) &&
               Shot("guess", right ? "right-word" : "wrong-word") && Tap("ContinueButton", 2) &&
               Expect("GuessRevealScreen") && Settle(12) &&
               Shot("guess-reveal", right ? "right" : "wrong") && Tap("ContinueButton", 2);
    }

    bool Settle(float seconds) {
        Wait(seconds);
        return true;
    }

    bool Score(bool last) {
        if (!Expect("ScoreScreen") || !Settle(5) || !Shot("score", last ? "game-over" : "round"))
            return false;
        if (!last) return true;
        return Tap("ContinueButton", 3) && Expect("GameOverScreen") && Shot("game-over", "winners");
    }

    /// The most players the game takes, in a double round: the discussion lists them all, and
    /// its list scrolls to the last line where the screen is too short for them.
    bool TenPlayers() {
        GameManager* session = GameManager::Instance();
        session->ResetPlayerList();
        for (const char* name : kTenPlayers) session->NewPlayer(name, 0);
        session->NewGame();
        session->doubleQuestionRound = true;
        if (!Script("set-mode normal\n")) return false;
        session->SkipToPhase(GameManager::GamePhase::Questions);
        Wait(2);
        if (!Expect("QuestionIntroScreen") || !Tap("ContinueButton", 2)) return false;
        for (int i = 0; ScreenType() == "QuestionScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the question turns do not end");
            if (!Tap("ForwardButton", 1.5)) return false;
        }
        Wait(3);
        if (!Expect("DiscussionScreen") || !Shot("discussion", "ten-players")) return false;
        Element* screen = ActiveScreenElement();
        ScrollView* list = screen ? screen->GetComponentInChildren<ScrollView>() : nullptr;
        if (!list) return Fail("the discussion has no scrolling list");
        if (list->MaxOffset() <= 0) return true;  // every line shows at once
        list->ScrollTo(list->MaxOffset());
        Wait(0.5f);
        return Shot("discussion", "ten-players-end");
    }

    bool Menu() {
        return Tap("MenuTab", 1.5) && Shot("menu", "open") && Tap("HowToButton", 1.5) &&
               Shot("how-to", "first-page") && Tap("HowToBackButton", 1.5) &&
               Tap("SettingsButton", 1.5) && Shot("settings", "list");
    }

    const CommandLine& options_;
    std::string language_;
    std::filesystem::path outDir_;
    AppContext context_;
    SdlRenderer renderer_;
    FrameRunner frames_;
    std::string error_;
    int shots_ = 0;
};

}  // namespace

namespace ScreenshotTour {

std::vector<std::string> DefaultLanguages() {
    return {"EN_US", "FR", "DE", "ES", "PT_BR"};
}

int Run(const CommandLine& options) {
    const std::vector<std::string> languages =
        options.langs.empty() ? DefaultLanguages() : options.langs;
    for (const std::string& language : languages) {
        if (!SafeLanguageKey(language)) {
            std::fprintf(stderr, "tells: --langs: '%s' is not a language key\n", language.c_str());
            return 1;
        }
    }
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.headless = options.headless;
    SdlWindow window(windowOptions);
    if (!window.Ok()) {
        std::fprintf(stderr, "tells: %s\n", window.Error().c_str());
        return 1;
    }

    const std::filesystem::path root = options.screenshotsDir;
    int failures = 0;
    for (const std::string& language : languages) {
        const std::filesystem::path outDir = root / language;
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        if (ec) {
            std::fprintf(stderr, "tells: cannot make %s: %s\n", outDir.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
        // A fresh, empty folder for the language's saved files, removed after its tour.
        const ScratchFolder data("tells-tour-" + language);
        if (!data.Ok()) {
            std::fputs("tells: no scratch data folder for the tour\n", stderr);
            return 1;
        }
        std::string error;
        {
            LanguageTour tour(window, options, language, outDir, data.Path());
            error = tour.Play();
        }
        if (!error.empty()) {
            std::fprintf(stderr, "tells: screenshots %s: %s\n", language.c_str(), error.c_str());
            ++failures;
        } else {
            Log::Info("Screenshots of {} written to {}", language, outDir.string());
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace ScreenshotTour
}  // namespace tells
