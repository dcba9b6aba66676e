#include "app/ScreenshotTour.h"

#include "app/CommandLine.h"
#include "app/FrameRunner.h"
#include "app/OverlapCheck.h"
#include "app/ScriptDriver.h"
#include "app/TextContrast.h"
#include "app/UiDump.h"
#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Image.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "screens/GuessButton.h"
#include "screens/OurWordsShareScreen.h"
#include "screens/PlayerPickerButton.h"
#include "screens/RevealScreen.h"
#include "toolkit/ScratchFolder.h"
#include "toolkit/layout/ScrollView.h"
#include "ui/BackgroundIcons.h"
#include "ui/StyleManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <system_error>
#include <vector>

namespace tells {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Nothing is drawn while the tour waits for the game, so its own waits step frames of 1/20 s:
// a third of the cost, and every movement still runs to its end.
constexpr float kWaitFrame = 1.0f / 20.0f;
constexpr std::uint64_t kDefaultSeed = 7;
constexpr const char* kCategory = "Food";
// Enough for any screen of a game (a ten-player double round has twenty question turns); a loop
// that needs more is stuck.
constexpr int kMaxScreensOfAKind = 24;
constexpr int kTourScoreLimit = 4;
/// The how-to page about the points.
constexpr int kPointsPage = 6;
// The biggest group the game takes, with long names, for the screens that list everyone.
constexpr std::array<const char*, 10> kTenPlayers = {"Ann",    "Bartholomew", "Zoë", "Maximiliane",
                                                     "Cy",     "Jean-Claude", "Dee", "Wilhelmina",
                                                     "Élodie", "Christopher"};

// The words of the tour's own category after the first, which has a hint.
constexpr std::array<const char*, 7> kOurWords = {"Biscuit",   "The blue door", "Кирилл", "王小明",
                                                  "Road trip", "Camping",       "🎉 Party"};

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
        : language_(std::move(language)),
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
        BuildInterface(context_);
        GameManager* session = GameManager::Instance();
        if (!session) return "no session";
        // Two rounds make one game: the first shows a caught out player, the second a tie.
        // Played to a score that the second round reaches, so the goal shows on the score screen.
        session->scoreLimit = kTourScoreLimit;
        session->roundLimit = 0;
        // The pictures show the game's state, not how long the tour took to get there: the
        // backgrounds (behind everything, and in the category picker's rows) hold still.
        HoldBackgroundsStill();
        screenOpened_ = session->OnScreenOpened.Subscribe([this] { HoldBackgroundsStill(); });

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

    void HoldBackgroundsStill() {
        for (BackgroundIcons* icons : context_.Ui().FindObjectsOfType<BackgroundIcons>(true))
            icons->HoldStill();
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
        host.waitFrame = [this] { frames_.RunFrame(kWaitFrame); };
        host.drawFrame = [this] { frames_.Draw(); };
        return host;
    }

    /// Runs driver-script lines (tap, type, key, wait, expect-screen, set-mode).
    bool Script(const std::string& lines) {
        const ScriptResult result = ScriptDriver(Host()).Run(lines);
        if (!result.ok) return Fail(fmt::format("{} (on {})", result.message, ScreenType()));
        return true;
    }

    /// Taps `name` once a tap would land on it and be taken (a button may still be rising in).
    bool Tap(const std::string& name) {
        return Script(fmt::format("wait-until-tappable {0}\ntap {0}\n", Quoted(name)));
    }
    /// Waits until `name` could be tapped: the screen has come in as far as that.
    bool Ready(const std::string& name) {
        return Script("wait-until-tappable " + Quoted(name) + "\n");
    }
    /// Taps `name`, which moves the game on, and waits until the next screen is open (another
    /// copy of the same kind, for the next player or turn, counts).
    bool TapOn(const std::string& name) {
        // By handle: the next copy may take the place in memory of the one that went.
        Screen* active = ActiveScreen();
        const Handle<Screen> leaving = active ? active->GetHandle<Screen>() : Handle<Screen>();
        if (!Tap(name)) return false;
        constexpr int kMostFrames = 20 * 20;
        for (int frame = 0; frame < kMostFrames; ++frame) {
            const Screen* open = ActiveScreen();
            if (open && open != leaving.Get() && !open->HasContinued()) return true;
            frames_.RunFrame(kWaitFrame);
        }
        return Fail(fmt::format("no screen opened after a tap on {} (on {})", name, ScreenType()));
    }
    bool Expect(const std::string& screen) { return Script("expect-screen " + screen + "\n"); }
    static std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
    /// The active screen's class, without its namespace.
    std::string ScreenType() {
        const std::string type = ActiveScreenTypeName(context_.Ui());
        const std::size_t colons = type.rfind("::");
        return colons == std::string::npos ? type : type.substr(colons + 2);
    }

    Screen* ActiveScreen() {
        GameManager* session = GameManager::Instance();
        return session ? session->ActiveScreen() : nullptr;
    }

    Element* ActiveScreenElement() {
        Screen* screen = ActiveScreen();
        return screen ? &screen->GetElement() : nullptr;
    }

    /// Taps the active screen's player button that shows `player`, once the list shows one.
    bool TapPlayer(const PlayerRef& player) {
        if (!player) return Fail("no player to tap");
        constexpr int kMostFrames = 20 * 20;
        for (int frame = 0; frame < kMostFrames; ++frame) {
            Element* screen = ActiveScreenElement();
            if (!screen) break;
            for (PlayerPickerButton* button :
                 screen->GetComponentsInChildren<PlayerPickerButton>()) {
                if (button->Player() == player) return Tap(button->GetElement().Path());
            }
            frames_.RunFrame(kWaitFrame);
        }
        return Fail(fmt::format("{} shows no button for {}", ScreenType(), player->name));
    }

    /// Taps the guess card of the secret word (`right`) or of a wrong word.
    bool TapGuess(bool right) {
        Element* screen = ActiveScreenElement();
        GameManager* session = GameManager::Instance();
        if (!screen || !session) return Fail("no guess screen");
        for (GuessButton* button : screen->GetComponentsInChildren<GuessButton>()) {
            if ((button->wordIndex == session->currentWord) == right)
                return Tap(button->GetElement().Path());
        }
        return Fail(fmt::format("the guess shows no {} word", right ? "right" : "wrong"));
    }

    // --- pictures ---

    /// What the window would show, in short: every active element's place, opacity and colours.
    /// Equal on two frames running, nothing on screen changes but the particles, which are
    /// welcome in a picture (the winner's confetti).
    std::vector<float> Look() {
        std::vector<float> look;
        const std::function<void(const Element&)> add = [&](const Element& element) {
            if (!element.ActiveInHierarchy()) return;
            const Rect r = Layout::ScreenRect(element);
            look.insert(look.end(),
                        {r.x, r.y, r.width, r.height, CanvasGroup::EffectiveAlpha(element)});
            for (const Graphic* g : element.GetComponents<Graphic>()) {
                look.insert(look.end(), {g->color.r, g->color.g, g->color.b, g->color.a});
                if (const auto* image = dynamic_cast<const Image*>(g); image && image->material) {
                    const Color& c = image->material->color;
                    look.insert(look.end(), {c.r, c.g, c.b, c.a});
                }
            }
            for (const Element* child : element.Children()) add(*child);
        };
        add(context_.Ui().Root());
        return look;
    }

    /// Steps frames until nothing on screen moves, fades or changes colour any more.
    bool Settle() {
        constexpr int kMostFrames = 20 * 20;
        std::vector<float> last = Look();
        for (int frame = 0; frame < kMostFrames; ++frame) {
            frames_.RunFrame(kWaitFrame);
            std::vector<float> now = Look();
            if (now == last) return true;
            last = std::move(now);
        }
        return Fail(fmt::format("{} never comes to rest", ScreenType()));
    }

    /// Once the screen has come to rest, saves what the window shows and checks it (Snap()).
    bool Shot(const std::string& screen, const std::string& state) {
        return Settle() && Snap(screen, state);
    }

    /// Saves what the window shows now, then checks that every visible text fits and is on
    /// screen, that nothing lies over anything and that every text reads.
    bool Snap(const std::string& screen, const std::string& state) {
        ++shots_;
        const std::string name = fmt::format("{:02}-{}-{}", shots_, screen, state);
        std::string error;
        const bool saved = frames_.SaveScreenshot(outDir_ / (name + ".png"), error);
        frames_.Present();
        if (!saved) return Fail(fmt::format("{}: {}", name, error));
        return CheckTexts(name) && CheckOverlaps(name) && CheckContrast(name);
    }

    /// No two buttons or texts of the picture lie over each other.
    bool CheckOverlaps(const std::string& name) {
        std::string problems;
        for (const OverlapCheck::Overlap& o : OverlapCheck::Find(context_.Ui()))
            problems += fmt::format("\n  {}\n    over {}", o.first, o.second);
        if (problems.empty()) return true;
        return Fail(fmt::format("{}: things overlap:{}", name, problems));
    }

    /// Every text reads on what lies under it in the colours of every listed category (the
    /// picture shows one of them).
    bool CheckContrast(const std::string& name) {
        StyleManager* style = StyleManager::Instance();
        const QuestionMaster* master = QuestionMaster::Instance();
        if (!style || !master || !style->CurrentCategory()) return true;
        const std::shared_ptr<const ProductConfigSO> shown = style->CurrentCategory();
        std::string problems;
        for (const CategoryConfigRef& config : master->categoryList.categoryConfigs) {
            if (!config || config->isHidden) continue;
            style->ApplyColors(*config);
            for (const TextContrast::Finding& f : TextContrast::Audit(context_.Ui())) {
                problems += fmt::format("\n  {}: \"{}\" reads at {:.2f}:1 of {:.1f}:1 ({})",
                                        config->name, f.text, f.ratio, f.needed, f.path);
            }
        }
        style->ApplyColors(*shown);
        if (problems.empty()) return true;
        return Fail(fmt::format("{}: texts too faint to read:{}", name, problems));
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
        if (!Script("set-mode normal\nwait-for-screen RegistrationScreen\n"
                    "wait-until-tappable NameEntry1/Card/NameField\n") ||
            !Shot("registration", "empty")) {
            return false;
        }
        // A name twice shows the error line under the list.
        if (!Script("tap NameEntry1/Card/NameField\ntype Ann\n"
                    "wait-until-tappable NameEntry2/Card/NameField\n"
                    "tap NameEntry2/Card/NameField\ntype Zoë\n"
                    "wait-until-tappable NameEntry3/Card/NameField\n"
                    "tap NameEntry3/Card/NameField\ntype Ann\nkey enter\n"
                    "wait-until-tappable NameEntry4/Card/NameField\n")) {
            return false;
        }
        if (!Shot("registration", "same-names")) return false;
        return Script(
                   "tap NameEntry3/Card/NameField\nkey backspace\nkey backspace\n"
                   "key backspace\ntype Cy\n"
                   "wait-until-tappable NameEntry4/Card/NameField\n"
                   "tap NameEntry4/Card/NameField\ntype Dee\nkey enter\n"
                   "wait-until-tappable PlayButton\n") &&
               Shot("registration", "names");
    }

    bool Shop() {
        return TapOn("PlayButton") && Expect("ShopScreen") && Ready("RandomCategoryButton") &&
               Shot("category-picker", "list") && OurWords() &&
               TapOn("CategoryEntry" + std::string(kCategory)) &&
               Expect("CategoryOverviewScreen") && Ready("MainButton") &&
               Shot("overview", "category");
    }

    /// The "+ Our words" tile at the end of the picker, the editor empty and filled in, the
    /// picker with the saved category, and its share screen; then back to a fresh picker.
    bool OurWords() {
        if (!Script("scroll-to-end CategoryViewport\n") || !Ready("OurWordsTile") ||
            !Shot("category-picker", "our-words-tile") || !TapOn("OurWordsTile") ||
            !Expect("OurWordsEditorScreen") || !Ready("NameField") ||
            !Shot("our-words-editor", "empty")) {
            return false;
        }
        std::string typing =
            "tap NameField\ntype Zoë's words\ntap Emoji3\ntap Colour5\n"
            "tap WordField\ntype Grandma's lasagne\ntap HintField\n"
            "type Sunday lunch\nkey enter\n";
        for (const char* word : kOurWords) typing += fmt::format("type {}\nkey enter\n", word);
        if (!Script(typing) || !Ready("SaveButton") || !Shot("our-words-editor", "words") ||
            !TapOn("SaveButton") || !Expect("ShopScreen") ||
            !Script("scroll-to-end CategoryViewport\n")) {
            return false;
        }
        const std::string edit = "CategoryEntryourwords-1/Card/EditButton";
        if (!Ready(edit) || !Shot("category-picker", "our-words") || !TapOn(edit) ||
            !Expect("OurWordsEditorScreen") || !TapOn("ShareButton") ||
            !Expect("OurWordsShareScreen") || !Ready("CopyButton") ||
            !Shot("our-words-share", "qr-code")) {
            return false;
        }
        // The test reads the QR code in the picture and compares it with this.
        if (const auto* share = dynamic_cast<const OurWordsShareScreen*>(ActiveScreen()))
            Log::Info("Share code ({}): {}", language_, share->code);
        return TapOn("DoneButton") && Expect("OurWordsEditorScreen") && TapOn("BackButton") &&
               Expect("ShopScreen") && Ready("RandomCategoryButton");
    }

    /// One round from the overview to the score screen (and, after the last, the game-over screen).
    bool Round(bool last) {
        if (last && !(Script("set-mode confused\n") && TapOn("ContinueButton") &&
                      Expect("CategoryOverviewScreen"))) {
            return false;
        }
        if (!TapOn("MainButton") || !Secrets(!last) || !Questions(!last)) return false;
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
            if (shots && i == 0 && !(Ready("ContinueButton") && Shot("secret", "guard")))
                return false;
            // The guard view, then the card; the continue button rises once it has turned.
            if (!Tap("ContinueButton") || !Tap("Card") || !Ready("ContinueButton")) return false;
            if (shots && player && player == out && !outShown) {
                if (!Shot("secret", "out-player")) return false;
                outShown = true;
            } else if (shots && player && player != out && !wordShown) {
                if (!Shot("secret", "word") || !Tap("Card") || !Ready("Card") ||
                    !Shot("secret", "description"))
                    return false;
                wordShown = true;
            }
            if (!TapOn("ContinueButton")) return false;
        }
        if (shots && (!wordShown || !outShown))
            return Fail("no secret card of the out player, or of another player");
        return true;
    }

    bool Questions(bool shots) {
        if (!Expect("QuestionIntroScreen") ||
            (shots && !(Ready("ContinueButton") && Shot("question-intro", "rules"))))
            return false;
        if (!TapOn("ContinueButton") || !Expect("QuestionScreen") ||
            (shots && !(Ready("ForwardButton") && Shot("question", "turn"))))
            return false;
        for (int i = 0; ScreenType() == "QuestionScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the question turns do not end");
            if (!TapOn("ForwardButton")) return false;
        }
        if (!Expect("DiscussionScreen") || !Ready("ContinueButton") ||
            !Shot("discussion", shots ? "normal" : "confused"))
            return false;
        return TapOn("ContinueButton") && Expect("VoteIntroScreen") &&
               (!shots || (Ready("ContinueButton") && Shot("vote-intro", "rules"))) &&
               TapOn("ContinueButton");
    }

    /// Everyone but the out player votes for the out player, who votes for somebody else.
    bool Votes() {
        GameManager* session = GameManager::Instance();
        const PlayerRef out = session->OutPlayer();
        for (int i = 0; ScreenType() == "VoteScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the vote screens do not end");
            const PlayerRef voter = session->activePlayer;
            if (i == 0 && !(Ready("ContinueButton") && Shot("vote", "guard"))) return false;
            if (!Tap("ContinueButton")) return false;
            PlayerRef choice = out;
            if (voter == out) {
                for (const PlayerRef& p : session->players) {
                    if (p != out) {
                        choice = p;
                        break;
                    }
                }
            }
            if (!TapPlayer(choice) ||
                (i == 0 && !(Ready("ContinueButton") && Shot("vote", "picked"))) ||
                !TapOn("ContinueButton")) {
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
            if (voter == 0 && !(Ready("PlayerButton4/Card") && Shot("confused-picker", "list")))
                return false;
            if (!TapPlayer(roster[voter]) ||
                (voter == 0 && !(Ready("ContinueButton") && Shot("confused-picker", "picked"))) ||
                !TapOn("ContinueButton") || !Expect("ConfusedGuessScreen")) {
                return false;
            }
            if (!Tap(fmt::format("Choice{}", choiceFor[voter])) ||
                (voter == 0 && !(Ready("ContinueButton") && Shot("confused-vote", "picked"))) ||
                !TapOn("ContinueButton")) {
                return false;
            }
        }
        return true;
    }

    bool Reveal(bool tie) {
        if (!Expect("RevealScreen")) return false;
        if (!tie && !(Ready("ContinueButton") && Shot("reveal", "before"))) return false;
        if (!Tap("ContinueButton")) return false;
        // The moment of the result: the flash, then the outcome's colour and banner.
        auto* reveal = dynamic_cast<RevealScreen*>(ActiveScreen());
        if (!reveal) return Fail("the reveal went away");
        for (int i = 0; i < 600 && !reveal->resultShown; ++i) frames_.RunFrame(kFrame);
        if (!reveal->resultShown) return Fail("the reveal shows no result");
        for (int i = 0; i < 3; ++i) frames_.RunFrame(kFrame);
        if (!Snap("reveal", tie ? "tie-flash" : "caught-flash")) return false;
        // The continue button comes back once the show is over.
        return Ready("ContinueButton") && Shot("reveal", tie ? "tie" : "caught") &&
               TapOn("ContinueButton") && Expect("VoteBreakdownScreen") &&
               Ready("ContinueButton") && Shot("vote-breakdown", tie ? "tie" : "caught") &&
               TapOn("ContinueButton");
    }

    bool Guess(bool right) {
        return Expect("GuessScreen") && TapGuess(right) && Ready("ContinueButton") &&
               Shot("guess", right ? "right-word" : "wrong-word") && TapOn("ContinueButton") &&
               Expect("GuessRevealScreen") && Ready("ContinueButton") &&
               Shot("guess-reveal", right ? "right" : "wrong") && TapOn("ContinueButton");
    }

    bool Score(bool last) {
        if (!Expect("ScoreScreen") || !Ready("ContinueButton") ||
            !Shot("score", last ? "game-over" : "round"))
            return false;
        if (!last) return true;
        return TapOn("ContinueButton") && Expect("GameOverScreen") && Ready("PlayAgainButton") &&
               Shot("game-over", "winners");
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
        if (!Script("wait-for-screen QuestionIntroScreen\n") || !TapOn("ContinueButton"))
            return false;
        for (int i = 0; ScreenType() == "QuestionScreen"; ++i) {
            if (i >= kMaxScreensOfAKind) return Fail("the question turns do not end");
            if (!TapOn("ForwardButton")) return false;
        }
        if (!Expect("DiscussionScreen") || !Ready("ContinueButton") ||
            !Shot("discussion", "ten-players"))
            return false;
        Element* screen = ActiveScreenElement();
        ScrollView* list = screen ? screen->GetComponentInChildren<ScrollView>() : nullptr;
        if (!list) return Fail("the discussion has no scrolling list");
        if (list->MaxOffset() <= 0) return true;  // every line shows at once
        list->ScrollTo(list->MaxOffset());
        return Shot("discussion", "ten-players-end");
    }

    /// The menu during a game: its ways out (the question a new game asks first), the how-to
    /// pages (the points page says what wins) and the settings.
    bool Menu() {
        if (!Tap("MenuTab") || !Ready("SettingsButton") || !Shot("menu", "open") ||
            !Tap("NewGameButton") || !Ready("NoButton") || !Shot("menu", "new-game-question") ||
            !Tap("NoButton") || !Tap("MainMenu/HowToButton") || !Ready("HowToBackButton") ||
            !Shot("how-to", "first-page")) {
            return false;
        }
        for (int page = 2; page <= kPointsPage; ++page) {
            if (!Tap("NextPageButton")) return false;
        }
        return Shot("how-to", "points-page") && Tap("HowToBackButton") && Tap("SettingsButton") &&
               Ready("SoundButton") && Shot("settings", "list");
    }

    std::string language_;
    std::filesystem::path outDir_;
    AppContext context_;
    SdlRenderer renderer_;
    FrameRunner frames_;
    std::string error_;
    int shots_ = 0;
    Subscription screenOpened_;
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
