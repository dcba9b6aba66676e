#pragma once
// The browser check's hands on the game (a page opened with ?dev, which starts the game with
// --dev): it holds the game's frames while a test steps them one 1/60 s frame at a time, so a
// driver script plays in the browser exactly as it does on the desktop, and it answers what
// the test needs to find and tap elements through the page's real touch and keyboard path.
// Without --dev every call refuses; with ?dev&hold the frames are held from the first one.
//
// Called from the page as tells_web_drive_*:
//   hold(on)        stop (1) or resume (0) the game's own frames
//   step(n)         run n frames of 1/60 s (the page's input, the frame, the page's answer)
//   command(line)   one driver-script line that taps or types nothing (wait, expect-screen,
//                   expect-text, set-mode, set-limits); "" when it passed, else the failure
//   dump()          the interface as JSON (UiDump), with the device pixel ratio
//   draw()          draws and presents the current frame (before the page takes a picture)

#include <functional>

namespace tells {

class Interface;

namespace WebDriver {

struct Hooks {
    /// Runs one frame of `delta` seconds as the page runs it.
    std::function<void(float delta)> frame;
    /// Draws and presents without stepping.
    std::function<void()> drawAndPresent;
    /// Switches drawing during frames on or off (held frames skip it until a picture).
    std::function<void(bool draw)> setDrawing;
};

/// Lets the browser check drive `ui` through `hooks` (a --dev game only).
void Attach(Interface& ui, Hooks hooks);
/// Whether the page asks for held frames (?dev&hold). Such a game plays silent, as headless
/// desktop runs do: the sounds then keep their timing by the frames, not by a sound card, and
/// a script plays the same game as on the desktop.
bool HoldAsked();
/// Whether the check holds the game's own frames.
bool Holding();

}  // namespace WebDriver
}  // namespace tells
