#pragma once
// The page around the game in the browser build: the frames the browser runs, what the page's
// own controls deliver (the hidden text field behind the on-screen keyboard, the history's
// back button or gesture), and what the page knows of the screen (its safe area).
//
// The page script (web/page.js) owns the hidden <input>, the history entry and the safe-area
// probe, and reports to the game through the tells_web_* functions below; the game reads the
// queued input once a frame (DeliverInput) and tells the page what it wants (SyncKeyboard,
// SetBackRoute). Nothing here blocks: the browser calls the frame function from its animation
// frames and the call that started them returns at once.

#include <functional>
#include <vector>

namespace tells {

class InputSystem;

namespace BrowserPage {

/// Calls `frame` from every animation frame of the page, for as long as the page is open;
/// returns at once. `frame` and everything it reaches must live on the heap.
void RunFrames(std::function<void()> frame);

/// Hands `input` what the page delivered since the last call: typed and composed text,
/// Enter, Backspace and the back key.
void DeliverInput(InputSystem& input);
/// Shows the on-screen keyboard (focuses the page's hidden field) while an input field of the
/// game has the focus, and hides it when none has.
void SyncKeyboard(const InputSystem& input);
/// Keeps one entry in the browser's history while the game has somewhere to go back to, so
/// that the back button or gesture reaches the game as its back key; without one it leaves
/// the page as usual.
void SetBackRoute(bool canGoBack);

/// Copies every file the game writes durably to the browser's storage (IndexedDB) after the
/// write, so that it is there on the next visit. Call before the first save.
void KeepSavedFiles();

/// The page's safe area (CSS env(safe-area-inset-*)) in window points: left, top, right,
/// bottom.
std::vector<int> SafeAreaPoints();

}  // namespace BrowserPage
}  // namespace tells
