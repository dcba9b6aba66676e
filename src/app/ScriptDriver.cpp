/*
 * Plays a tester's script against a running interface. The text is parsed whole, then its commands
 * run in order, and each handler returns nothing on success or a message that ends the run with
 * the script line it came from. Handlers look elements up by name or trailing path, feed pointer,
 * text and key events to the input system, and step frames so that the interface can react.
 * Waiting is measured in game time and capped by a frame count, so a stopped clock cannot hang a
 * script. The tap count, the pace start and the time of the last dump are carried from one command
 * to the next.
 */
#include "app/ScriptDriver.h"

#include "app/UiDump.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/TypeName.h"
#include "engine/Utf8.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace tells {
namespace {

// Empty pieces are dropped, so "/Panel//OK/" gives {Panel, OK}, while "" and "/" give an empty
// list, which Find rejects.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) out.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// Whether `element` and its ancestors end with the names of `path` (the last name is its own).
bool EndsWithPath(const Element& element, const std::vector<std::string>& path) {
    const Element* e = &element;
    // Compares from the leaf upwards, one parent per name with no gaps: Panel/OK matches
    // Root/Panel/OK but not Root/Panel/Row/OK. Running past the root with names left is a
    // mismatch.
    for (auto name = path.rbegin(); name != path.rend(); ++name) {
        if (!e || e->Name() != *name) return false;
        e = e->Parent();
    }
    return true;
}

// Walks depth first, parents before children. An element being destroyed is skipped with
// everything below it, so a dying copy neither gets tapped nor makes a name ambiguous.
void Collect(Element& element, const std::vector<std::string>& path, std::vector<Element*>& out) {
    if (element.IsDestroying()) return;
    if (EndsWithPath(element, path)) out.push_back(&element);
    for (Element* child : element.Children()) Collect(*child, path, out);
}

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

// Keeps what follows the last "::", so tells::Foo becomes Foo and a name without a scope comes
// back unchanged.
std::string ShortType(const std::string& qualified) {
    const std::size_t colons = qualified.rfind("::");
    return colons == std::string::npos ? qualified : qualified.substr(colons + 2);
}

// The point at the middle of `element`, in window pixels.
Vec2 CentreOnScreen(const Element& element) {
    const Rect local = Layout::LocalRect(element);
    // The two maps must be applied in this order: the element's own space to the canvas, then the
    // canvas to window pixels, which is the space the raycast and pointer events use.
    const Vec2 canvasPoint = Layout::LocalToCanvas(element).Apply(local.Center());
    return Layout::CanvasToScreenMap(element).Apply(canvasPoint);
}

// Every side must differ by less than 0.01. A NaN fails each comparison, so a rectangle that is
// not a number never counts as still.
bool SameRect(const Rect& a, const Rect& b) {
    constexpr float kStill = 0.01f;
    return std::fabs(a.x - b.x) < kStill && std::fabs(a.y - b.y) < kStill &&
           std::fabs(a.width - b.width) < kStill && std::fabs(a.height - b.height) < kStill;
}

}  // namespace

// The null test comes first because typeid throws on a dereferenced null pointer. Passing the
// object and not the pointer lets typeid report the concrete class of a polymorphic screen.
// Without a session or an active screen the answer is "none".
std::string ActiveScreenTypeName(Interface& ui) {
    const GameManager* session = ui.FindObjectOfType<GameManager>(true);
    const Screen* screen = session ? session->ActiveScreen() : nullptr;
    if (!screen) return "none";
    return DemangledName(typeid(*screen));
}

namespace {

// The name of the active screen's element: the name of the template it was made from.
std::string ActiveScreenElementName(Interface& ui) {
    const GameManager* session = ui.FindObjectOfType<GameManager>(true);
    const Screen* screen = session ? session->ActiveScreen() : nullptr;
    return screen ? screen->GetElement().Name() : std::string();
}

}  // namespace

// Only stores the host. A null interface is refused later, by Run, and the optional callbacks are
// tested where they are used.
ScriptDriver::ScriptDriver(ScriptHost host) : host_(std::move(host)) {}

ScriptResult ScriptDriver::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, 0, fmt::format("cannot read the script {}", file.string())};
    std::stringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

// Parsing finishes before anything is played, so a syntax error on the last line means that not
// even the first command ran.
ScriptResult ScriptDriver::Run(std::string_view script) {
    const ParsedScript parsed = ScriptParser::Parse(script);
    if (!parsed.Ok())
        return {false, parsed.errorLine,
                fmt::format("line {}: {}", parsed.errorLine, parsed.error)};
    // The handlers, and Now just below, dereference the interface without testing it, so this
    // check has to stay ahead of them.
    if (!host_.ui) return {false, 0, "no interface to play the script on"};
    // Pace starts afresh with each run. The dump state is not reset here, so a second run on the
    // same driver lists only sounds newer than the first run's last dump.
    taps_ = 0;
    paceStart_ = Now();
    for (std::size_t i = 0; i < parsed.commands.size(); ++i) {
        const ScriptCommand& command = parsed.commands[i];
        if (auto failure = Execute(command)) {
            return {false, command.line, fmt::format("line {}: {}", command.line, *failure)};
        }
        if (QuitRequested() && i + 1 < parsed.commands.size()) {
            const int next = parsed.commands[i + 1].line;
            return {false, next,
                    fmt::format("line {}: not played: the game quit after line {}", next,
                                command.line)};
        }
    }
    return {};
}

// An empty result means success. A message carries no line number, since Run puts it in front.
std::optional<std::string> ScriptDriver::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Tap:
            return Tap(command);
        case Kind::Type:
            return Type(command);
        case Kind::Key:
            return PressKey(command);
        case Kind::Wait:
            return Wait(command);
        case Kind::WaitForScreen:
            return WaitForScreen(command);
        case Kind::WaitUntilTappable:
            return WaitUntilTappable(command);
        case Kind::ExpectScreen:
            return ExpectScreen(command);
        case Kind::ExpectText:
            return ExpectText(command);
        case Kind::Screenshot:
            return Screenshot(command);
        case Kind::DumpUi:
            return DumpUi(command);
        case Kind::PlaySound:
            return PlaySound(command);
        case Kind::SetMode:
            return SetMode(command);
        case Kind::SetLimits:
            return SetLimits(command);
        case Kind::StartPace:
            // Count and start time restart together, so taps and waits before this command do not
            // weigh on the next expect-pace.
            taps_ = 0;
            paceStart_ = Now();
            return std::nullopt;
        case Kind::ExpectPace:
            return ExpectPace(command);
    }
    return "unknown command";
}

// Sets error whenever it returns null. The element returned can be inactive, so a caller that
// needs it on screen must test that itself.
Element* ScriptDriver::Find(const std::string& nameOrPath, std::string& error) const {
    const std::vector<std::string> path = SplitPath(nameOrPath);
    if (path.empty()) {
        error = "no element name given";
        return nullptr;
    }
    std::vector<Element*> matches;
    Collect(host_.ui->Root(), path, matches);
    if (matches.empty()) {
        error = fmt::format("no element named {}", Quoted(nameOrPath));
        return nullptr;
    }
    // Active matches take precedence: one active and three hidden elements of the same name
    // resolve to the active one, while two active ones are an error that lists both paths.
    std::vector<Element*> active;
    for (Element* e : matches) {
        if (e->ActiveInHierarchy()) active.push_back(e);
    }
    if (active.size() == 1) return active.front();
    if (active.empty()) {
        if (matches.size() == 1) return matches.front();  // the caller says it is not active
        error = fmt::format("{} elements match {} and none is active", matches.size(),
                            Quoted(nameOrPath));
        return nullptr;
    }
    std::string paths;
    for (const Element* e : active) paths += (paths.empty() ? "" : ", ") + e->Path();
    error = fmt::format("{} active elements match {}: {}; name one by its path", active.size(),
                        Quoted(nameOrPath), paths);
    return nullptr;
}

// Shared by Tap and WaitUntilTappable, so both judge a target by the same tests: found, active,
// centre inside the window, and the pointer ray at that centre landing on it or on something
// inside it.
std::optional<ScriptDriver::TapTarget> ScriptDriver::FindTapTarget(const std::string& nameOrPath,
                                                                   std::string& error) const {
    Element* target = Find(nameOrPath, error);
    if (!target) return std::nullopt;
    if (!target->ActiveInHierarchy()) {
        error = fmt::format("{} is not active", target->Path());
        return std::nullopt;
    }
    InputSystem& input = InputSystem::Of(*host_.ui);
    const Vec2 point = CentreOnScreen(*target);
    const Vec2 screen = Display::Of(*host_.ui).Size();
    // The finite tests are needed because every comparison with NaN is false, so a NaN centre
    // would pass the range checks. Points exactly on the window's edge are accepted.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.x < 0 || point.y < 0 ||
        point.x > screen.x || point.y > screen.y) {
        error = fmt::format("its centre ({:.0f}, {:.0f}) is off the screen", point.x, point.y);
        return std::nullopt;
    }
    const Element* hit = input.Raycast(point);
    if (!hit) {
        error = fmt::format("nothing at its centre ({:.0f}, {:.0f}) catches the pointer", point.x,
                            point.y);
        return std::nullopt;
    }
    // A hit on a descendant counts, such as a label inside a button. Otherwise the message tells
    // two cases apart: the ray reached an ancestor, so the element itself does not catch it, or it
    // reached something unrelated lying on top.
    if (hit != target && !hit->IsDescendantOf(*target)) {
        error = target->IsDescendantOf(*hit)
                    ? fmt::format("it does not catch the pointer; the tap lands on {}", hit->Path())
                    : fmt::format("it is covered by {}", hit->Path());
        return std::nullopt;
    }
    return TapTarget{target, hit, point, Layout::ScreenRect(*target)};
}

std::optional<std::string> ScriptDriver::Tap(const ScriptCommand& command) {
    std::string error;
    const std::optional<TapTarget> target = FindTapTarget(command.target, error);
    if (!target) return fmt::format("tap {}: {}", command.target, error);
    InputSystem& input = InputSystem::Of(*host_.ui);
    // Press and release each get a frame of their own, so the interface is updated between them.
    // The release uses the point found before the press, even if the element has moved in that
    // frame.
    input.PointerDown(target->point);
    StepFrame();
    input.PointerUp(target->point);
    StepFrame();
    ++taps_;
    return std::nullopt;
}

// Without a context the time is 0, so the pace then always measures 0 s and only the tap limit can
// fail it.
double ScriptDriver::Now() const {
    AppContext* context = host_.ui->Context();
    return context ? context->GetClock().Time() : 0.0;
}

std::optional<std::string> ScriptDriver::ExpectPace(const ScriptCommand& command) {
    const double seconds = Now() - paceStart_;
    const std::string pace = fmt::format("{} taps, {:.1f} s of game time", taps_, seconds);
    // Printed before the limits are checked, so the measured pace is on stdout whether the command
    // passes or fails.
    std::fprintf(stdout, "pace: %s\n", pace.c_str());
    std::fflush(stdout);
    // Landing exactly on a limit passes: 12 taps against a limit of 12 is fine, 13 is not. The
    // time is compared unrounded, although the message shows one decimal.
    if (taps_ > command.taps || seconds > command.seconds) {
        return fmt::format("expect-pace: {}, more than {} taps or {:g} s", pace, command.taps,
                           command.seconds);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Type(const ScriptCommand& command) {
    InputSystem& input = InputSystem::Of(*host_.ui);
    // Focus is checked once, before the first character; the text is refused as a whole if no
    // field has it.
    if (!input.FocusedField())
        return fmt::format("type {}: no input field has the focus (tap one first)", command.text);
    // One character at a time, as a keyboard delivers them.
    for (std::size_t i = 0; i < command.text.size();) {
        // The length is in bytes, so a two-byte character such as "é" goes out in one piece and
        // not as two broken halves.
        std::size_t length = 0;
        Utf8::Decode(command.text, i, &length);
        // A length of zero would leave i where it is and loop forever.
        if (length == 0) break;
        input.TextInput(command.text.substr(i, length));
        i += length;
    }
    // One frame follows the whole text, not each character.
    StepFrame();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::PressKey(const ScriptCommand& command) {
    InputSystem& input = InputSystem::Of(*host_.ui);
    // Unlike a tap, both key events are delivered before the single frame is stepped.
    input.KeyDown(command.key);
    input.KeyUp(command.key);
    StepFrame();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Wait(const ScriptCommand& command) {
    const Clock& clock = host_.ui->GetClock();
    const double end = clock.Time() + command.seconds;
    // A paused clock (time scale 0) would never get there.
    const long long maxFrames =
        static_cast<long long>(std::ceil(command.seconds / kFrameSeconds)) * 100 + 600;
    // If the wait needs N frames at normal speed, it may take 100 N + 600, which leaves room for a
    // slowed clock. The 1e-6 absorbs rounding from summed frame times, so that a hair's breadth
    // does not cost an extra frame. A wait of 0 steps no frame at all.
    for (long long frame = 0; clock.Time() < end - 1e-6; ++frame) {
        if (frame >= maxFrames) {
            return fmt::format("wait {}: game time does not move on (time scale {})",
                               command.seconds, clock.TimeScale());
        }
        StepFrame();
        // A quit ends the wait without an error of its own; Run decides whether it matters, by
        // whether commands are left.
        if (QuitRequested()) break;
    }
    return std::nullopt;
}

// Calls the condition once before the first frame and once after each further one, always ahead of
// the time check. A condition already met therefore costs no frame, and one met on the last frame
// still counts.
bool ScriptDriver::StepUntil(float seconds, const std::function<bool()>& reached) {
    const Clock& clock = host_.ui->GetClock();
    const double end = clock.Time() + seconds;
    // A paused clock (time scale 0) would never get there.
    const long long maxFrames = static_cast<long long>(std::ceil(seconds / kFrameSeconds)) * 100;
    for (long long frame = 0; !reached(); ++frame) {
        if (clock.Time() >= end - 1e-6 || frame >= maxFrames || QuitRequested()) return false;
        // A host can supply its own way to pass a frame while a condition is awaited; the plain
        // wait command does not use it and always goes through StepFrame.
        if (host_.waitFrame) {
            host_.waitFrame();
        } else {
            StepFrame();
        }
    }
    return true;
}

// Accepts the full type name, the name without its scope, or the name of the screen's element. The
// host's answer, when it gives one, replaces only the type lookup; the element name still comes
// from the interface.
bool ScriptDriver::ActiveScreenIs(const std::string& type) const {
    const std::string found =
        host_.activeScreenType ? host_.activeScreenType() : ActiveScreenTypeName(*host_.ui);
    if (found == type || ShortType(found) == type) return true;
    // Screens without a class of their own are known by their template's name.
    return ActiveScreenElementName(*host_.ui) == type;
}

std::optional<std::string> ScriptDriver::WaitForScreen(const ScriptCommand& command) {
    // A screen that has continued is on its way out; the one asked for is the next.
    const auto open = [this, &command] {
        // Looked up again on every test, so a session that appears or is replaced during the wait
        // is noticed.
        const GameManager* session = host_.ui->FindObjectOfType<GameManager>(true);
        const Screen* screen = session ? session->ActiveScreen() : nullptr;
        const bool leaving = screen && screen->HasContinued();
        return !leaving && ActiveScreenIs(command.text);
    };
    if (StepUntil(command.seconds, open)) return std::nullopt;
    const std::string found =
        host_.activeScreenType ? host_.activeScreenType() : ActiveScreenTypeName(*host_.ui);
    return fmt::format(
        "wait-for-screen {}: not open after {} s of game time (the active screen "
        "is {})",
        command.text, command.seconds, ShortType(found));
}

std::optional<std::string> ScriptDriver::WaitUntilTappable(const ScriptCommand& command) {
    // At rest: a tap on something still sliding or growing in may land beside it, or on a
    // button that does not take it yet.
    std::string why;
    // The rectangle from the previous test. Rest means two tests in a row that agree: with x at
    // 10, 14, 14 only the third can pass. The first test never can, so this command needs at least
    // one frame even for a button that is ready.
    std::optional<Rect> last;
    const auto tappable = [this, &command, &why, &last] {
        const std::optional<TapTarget> target = FindTapTarget(command.target, why);
        const std::optional<Rect> now =
            target ? std::optional<Rect>(target->onScreen) : std::nullopt;
        const bool still = now && last && SameRect(*now, *last);
        // Updated before any early return. When the target is lost this clears the memory, and it
        // must again be seen twice in the same place.
        last = now;
        if (!target) return false;
        if (!still) {
            why = "it is moving";
            return false;
        }
        // Sent out, or on its way out: a tap now would find it gone by the time it lands.
        for (const Element* at = target->element; at; at = at->Parent()) {
            // Ancestors count as well: a button that is itself at rest is refused while a panel
            // around it has its transition out.
            const Transition* transition = at->GetComponent<Transition>();
            if (transition && !transition->isIn) {
                why = fmt::format("{} is out", at->Path());
                return false;
            }
        }
        // The click goes to the handlers from the element hit up to the one named.
        for (const Element* at = target->hit; at; at = at->Parent()) {
            // Each step must be free to take input, since a disabled button between the hit and
            // the named element could swallow the click.
            const Button* button = at->GetComponent<Button>();
            const InputField* field = at->GetComponent<InputField>();
            if ((button && !button->interactable) || (field && !field->interactable)) {
                why = fmt::format("{} does not take taps now", at->Path());
                return false;
            }
            // Tested after the checks, so the named element is examined too but nothing above it.
            // FindTapTarget guarantees that the climb from the hit meets it.
            if (at == target->element) break;
        }
        return true;
    };
    if (StepUntil(command.seconds, tappable)) return std::nullopt;
    return fmt::format("wait-until-tappable {}: not tappable after {} s of game time: {}",
                       command.target, command.seconds, why);
}

// Judges the present moment without stepping a frame, and unlike wait-for-screen it also accepts a
// screen that has already continued.
std::optional<std::string> ScriptDriver::ExpectScreen(const ScriptCommand& command) {
    if (ActiveScreenIs(command.text)) return std::nullopt;
    const std::string found =
        host_.activeScreenType ? host_.activeScreenType() : ActiveScreenTypeName(*host_.ui);
    return fmt::format("expect-screen: expected {}, found {}", command.text, ShortType(found));
}

std::optional<std::string> ScriptDriver::ExpectText(const ScriptCommand& command) {
    std::string error;
    Element* target = Find(command.target, error);
    if (!target) return fmt::format("expect-text {}: {}", command.target, error);
    if (!target->ActiveInHierarchy()) {
        return fmt::format("expect-text {}: {} is not active", command.target, target->Path());
    }
    std::string found;
    // The order decides when an element has both: an input field's typed text wins over a label on
    // the same element.
    if (const auto* field = target->GetComponent<InputField>()) {
        found = field->Text();  // what was typed, without the placeholder or a composition
    } else if (const auto* label = target->GetComponent<TextLabel>()) {
        found = label->text;
    } else {
        // A button: the one label below it.
        const auto below = target->GetComponentsInChildren<TextLabel>();
        // With no label or several there is no single text to compare, so the script has to name
        // the label itself.
        if (below.size() != 1) {
            return fmt::format("expect-text {}: it has no text label of its own and {} below it",
                               command.target, below.size());
        }
        found = below.front()->text;
    }
    // The match is exact, including case and spaces.
    if (found == command.text) return std::nullopt;
    return fmt::format("expect-text {}: expected {}, found {}", command.target,
                       Quoted(command.text), Quoted(found));
}

std::optional<std::string> ScriptDriver::Screenshot(const ScriptCommand& command) {
    if (!host_.saveScreenshot)
        return fmt::format("screenshot {}: no window to take it from", command.target);
    std::error_code ec;
    const std::filesystem::path file = command.target;
    // A bare file name has no parent and needs no folder. The overload taking an error code does
    // not throw, so it is the save below that reports a failure to the script.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!host_.saveScreenshot(file, error))
        return fmt::format("screenshot {}: {}", command.target, error);
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::PlaySound(const ScriptCommand& command) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return "play-sound: there is no sound service";
    // Asked before playing, so that an unknown name fails the script with a message instead of
    // passing with just a log entry.
    if (!sound->FindClip(command.target))
        return fmt::format("play-sound: no sound named {}", Quoted(command.target));
    // The pitched play warns in the log about a name without a clip, like any game call would.
    sound->PlaySoundPitched(command.target, 1.0f);
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::SetMode(const ScriptCommand& command) {
    GameManager* session = host_.ui->FindObjectOfType<GameManager>(true);
    if (!session) return "set-mode: there is no session";
    using Mode = GameManager::GameMode;
    // Any text other than "confused" and "oneIn" selects the normal mode here.
    session->mode = command.text == "confused" ? Mode::Confused
                    : command.text == "oneIn"  ? Mode::OneIn
                                               : Mode::Normal;
    // The round set-up would otherwise draw a variant now and then.
    session->randomizeMode = false;
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::SetLimits(const ScriptCommand& command) {
    GameManager* session = host_.ui->FindObjectOfType<GameManager>(true);
    if (!session) return "set-limits: there is no session";
    // Both limits are overwritten together; neither can be set while leaving the other as it was.
    session->roundLimit = command.roundLimit;
    session->scoreLimit = command.scoreLimit;
    return std::nullopt;
}

// Adds two things to the description of the interface: the current game time and the sounds begun
// since the last dump. The host's frame, if it offers one, is drawn first so the description
// follows a draw.
std::optional<std::string> ScriptDriver::DumpUi(const ScriptCommand& command) {
    std::string error;
    if (host_.drawFrame) host_.drawFrame();
    nlohmann::ordered_json dump = UiDump::Describe(*host_.ui);
    // What the room heard since the previous dump, with the game times the sounds began.
    AppContext* context = host_.ui->Context();
    const double now = context ? context->GetClock().Time() : 0.0;
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    if (const SoundManager* sound = SoundManager::Instance()) {
        for (const SoundManager::PlayedSound& played : sound->played) {
            // The first dump lists every recorded sound, later ones only those strictly newer than
            // the last. After a dump at 4.0, sounds from 3.5 and 4.0 are left out and one from 4.2
            // is listed.
            if (!dumped_ || played.time > lastDumpTime_)
                sounds.push_back({{"name", played.name}, {"time", played.time}});
        }
    }
    dump["time"] = now;
    dump["sounds"] = std::move(sounds);
    // Moved on before the file is written, so sounds in a dump that failed to save are not listed
    // again.
    lastDumpTime_ = now;
    dumped_ = true;
    if (!UiDump::Write(dump, command.target, error))
        return fmt::format("dump-ui {}: {}", command.target, error);
    return std::nullopt;
}

// Every command that advances the game by itself comes through here. Without a host callback each
// frame is a fixed slice of time, independent of how long it took to compute.
void ScriptDriver::StepFrame() {
    if (host_.stepFrame) {
        host_.stepFrame();
    } else {
        host_.ui->Step(kFrameSeconds);
    }
}

bool ScriptDriver::QuitRequested() const {
    // An interface without an input system counts as not having quit.
    const InputSystem* input = InputSystem::Find(*host_.ui);
    return input && input->QuitRequested();
}

}  // namespace tells
