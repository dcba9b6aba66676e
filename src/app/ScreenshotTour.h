#pragma once
// The screenshot tour (tells --screenshots DIR): plays a four-player game of two rounds in
// every chosen language and saves each screen state a player sees as
// DIR/<LANG>/<nn>-<screen>-<state>.png, numbered in the order of play.
//
// The tour runs in process, like a tester's hands: it taps named elements through the
// ScriptDriver and, where the choice depends on the round (which player is out, which card
// holds the secret word), reads the session and taps the matching button itself. On the
// category picker the tour makes a category of its own words ("+ Our words": the editor empty
// and filled in, the picker with it, its share screen with the QR code, whose code it logs as
// "Share code (LANG): CODE" for a test to compare with the picture). The first
// round is a Normal round whose vote catches the out player and whose guess is right; the
// second is a Confused round with a tied vote and a wrong guess, and it ends the game. Each
// language gets a fresh interface and a fresh data folder, so nothing of a player's own saved
// state shows or changes.
//
// It waits for states, never for a number of seconds: for the next screen, for a button that
// can be tapped, and before each picture for the screen to come to rest. The backgrounds hold
// still, so a picture shows the game's state whatever time it took to get there.
//
// After every picture the interface is checked: a visible text that does not fit its box, or
// that lies outside the window, fails the tour.

#include <string>
#include <vector>

namespace tells {

struct CommandLine;

namespace ScreenshotTour {

/// The languages toured when none are given.
std::vector<std::string> DefaultLanguages();

/// Runs the tour; 0 when every picture was taken and checked, 1 (with a message on stderr)
/// when a screen could not be reached or failed its check.
int Run(const CommandLine& options);

}  // namespace ScreenshotTour
}  // namespace tells
