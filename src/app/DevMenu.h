#pragma once
// The developer menu of a --dev run: Control+D shows or hides a small panel above everything
// with buttons that jump to the first screen of each phase (through the session's SkipToPhase)
// and that fill in test names, and F12 saves what the window shows as
// screenshots/tells-YYYYMMDD-HHMMSS.png in the data folder. Outside a --dev run the keys do
// nothing.
//
// Named elements (tests and driver scripts find them by name): "DevMenu" holding
// "DevMenuPanel" (inactive until opened) with "DevMenuTitle" and the buttons "DevSkipShop",
// "DevSkipQuestions", "DevSkipVote", "DevSkipGuess", "DevSkipScore", "DevFillNames" (four
// names into the registration screen) and "DevTestPlayers" (a roster of four test players);
// every button's label is its child "Text".

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;

class DevMenu : public Component {
public:
    /// Saves what the window shows; set by the program that owns the window.
    std::function<bool(const std::filesystem::path& file, std::string& error)> saveScreenshot;
    /// The panel shown and hidden by Control+D.
    Handle<Element> panel;
    /// The names that "DevFillNames" and "DevTestPlayers" use.
    std::vector<std::string> testNames = {"Ann", "Ben", "Cleo", "Dev"};

    /// Builds the menu as the last child of `canvas` (above every screen and the menu panel).
    static DevMenu& Attach(Element& canvas);

    bool IsOpen() const;
    void SetOpen(bool open);
    /// Closes the panel and opens `phase`'s first screen.
    void JumpTo(GameManager::GamePhase phase);
    /// Types the test names into the name fields of the registration screen, when it is open.
    void FillNames();
    /// Replaces the roster by the test names, each with score 0.
    void UseTestPlayers();
    /// Saves the window as a timestamped PNG under the data folder; the file, or empty when
    /// nothing was written (the reason is logged).
    std::filesystem::path TakeScreenshot();

protected:
    void Update() override;
};

}  // namespace tells
