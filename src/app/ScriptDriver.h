#pragma once
// Plays a driver script (see ScriptParser) against a live interface, like a tester's hands:
// taps go through the InputSystem as a real pointer down and up at the element's centre, typed
// text arrives as the platform's text input would, and time passes in frames of 1/60 s.
//
// A dump (dump-ui) holds the interface as UiDump describes it, the game time it was taken at
// ("time") and the sounds begun since the previous dump, each with its name and game time
// ("sounds"), so that a test can tell what the room heard between two states.
//
// The first line that fails stops the script; the result says which line, what was expected
// and what was found. Elements are found by name or by a path of names ending at them
// ("Menu/Settings/Sound"); when several match, the one active in the interface is taken, and
// more than one active match is an error that lists them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptParser.h"
#include "engine/Vec2.h"

namespace tells {

class Element;
class Interface;

/// What the driver needs from the program that runs it.
struct ScriptHost {
    Interface* ui = nullptr;
    /// Runs one frame of 1/60 s (input, update, drawing). Default: ui->Step(1/60).
    std::function<void()> stepFrame;
    /// Runs one frame while a wait for a state goes on; a host that draws nothing meanwhile
    /// may step longer frames. Default: stepFrame.
    std::function<void()> waitFrame;
    /// Saves what the window shows as a PNG. Without it, `screenshot` fails.
    std::function<bool(const std::filesystem::path& file, std::string& error)> saveScreenshot;
    /// Draws the interface once without presenting, so that what a dump reports about drawn
    /// texts (the font size chosen, whether a text fits) is up to date. Optional.
    std::function<void()> drawFrame;
    /// The active screen's type name, "none" for none. Default: the session's ActiveScreen().
    std::function<std::string()> activeScreenType;
};

struct ScriptResult {
    bool ok = true;
    /// The line that failed (0 when the script passed).
    int line = 0;
    std::string message;
};

class ScriptDriver {
public:
    explicit ScriptDriver(ScriptHost host);

    ScriptResult Run(std::string_view script);
    ScriptResult RunFile(const std::filesystem::path& file);

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    /// What went wrong, or nothing when the command passed.
    std::optional<std::string> Execute(const ScriptCommand& command);
    std::optional<std::string> Tap(const ScriptCommand& command);
    std::optional<std::string> Type(const ScriptCommand& command);
    std::optional<std::string> PressKey(const ScriptCommand& command);
    std::optional<std::string> Wait(const ScriptCommand& command);
    std::optional<std::string> WaitForScreen(const ScriptCommand& command);
    std::optional<std::string> WaitUntilTappable(const ScriptCommand& command);
    std::optional<std::string> ExpectScreen(const ScriptCommand& command);
    std::optional<std::string> ExpectText(const ScriptCommand& command);
    std::optional<std::string> Screenshot(const ScriptCommand& command);
    std::optional<std::string> DumpUi(const ScriptCommand& command);
    std::optional<std::string> PlaySound(const ScriptCommand& command);
    std::optional<std::string> SetMode(const ScriptCommand& command);
    std::optional<std::string> SetLimits(const ScriptCommand& command);
    std::optional<std::string> ExpectPace(const ScriptCommand& command);
    /// The game clock's time now, in seconds.
    double Now() const;

    /// The element named by `nameOrPath`; `error` says why there is none.
    Element* Find(const std::string& nameOrPath, std::string& error) const;
    /// Where a tap on an element goes down: its centre, in window pixels, and what is there;
    /// and the element's rectangle on the screen.
    struct TapTarget {
        Element* element = nullptr;
        const Element* hit = nullptr;
        Vec2 point;
        Rect onScreen;
    };
    /// Where a tap on `nameOrPath` would go down, when it would land on the element;
    /// otherwise `error` says why not.
    std::optional<TapTarget> FindTapTarget(const std::string& nameOrPath, std::string& error) const;
    /// Whether the active screen is `type` (its class, or its template's name).
    bool ActiveScreenIs(const std::string& type) const;
    /// Steps frames until `reached` answers true, for at most `seconds` of game time; false
    /// when the time ran out (or the game quit or its clock stands still).
    bool StepUntil(float seconds, const std::function<bool()>& reached);
    void StepFrame();
    bool QuitRequested() const;

    ScriptHost host_;
    /// When the last dump-ui was written: each dump lists the sounds begun since.
    double lastDumpTime_ = 0;
    bool dumped_ = false;
    /// Taps played, and when the count began (start-pace, else the script's start).
    int taps_ = 0;
    double paceStart_ = 0;
};

/// The dynamic type name of the session's active screen, "none" when there is none.
std::string ActiveScreenTypeName(Interface& ui);

}  // namespace tells
