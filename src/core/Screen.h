#pragma once
// The base of every screen of the game: a piece of interface created from a template when it
// is opened, that brings its animated elements in, waits for the players, sends its elements
// out and then asks the session to open `nextScreen`. A screen leaves once: after the first
// Continue, `HasContinued` is set and further continues do nothing, so a double tap or a tap
// during the out-movement can never open two screens.
//
// Screens never create or destroy each other; the session (GameManager) does, and calls Init()
// right after it made the screen. The scheduled opening is tied to the screen, so a screen that
// is destroyed before its out-movement ends (a forced change) opens nothing.
//
// Subclasses that override Continue() should add `using Screen::Continue;` so that
// Continue(transitionTime) stays callable on them.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class Transition;

class Screen : public Component {
public:
    // --- settings ---
    /// The screen gets its own copy of the shared continue button.
    bool showContinueButton = false;
    /// Opened when this screen continues; screens change it at run time to branch.
    TemplateRef nextScreen;
    /// Where the back key returns to; none: the back key does nothing here.
    TemplateRef previousScreen;
    /// The back key quits the application on this screen.
    bool quitOnBackButton = false;
    /// Send the transitions in on Init and, when none are listed, collect them on Continue.
    bool autoTransition = true;
    /// The elements that go in and out with the screen; when empty, filled with the screen's
    /// own active transitions the first time they are needed.
    std::vector<Handle<Transition>> transitions;
    std::string initSound;
    std::string continueSound;
    float initSoundDelay = 0;
    float continueSoundDelay = 0;

    /// Raised once, when the screen starts to leave.
    Event<> OnContinue;

    /// Called by the session right after it created the screen.
    virtual void Init();
    /// Continue(0): what the continue button and the session call.
    virtual void Continue();
    /// Sends the transitions out and opens `nextScreen` after the longest out-time, or after
    /// `transitionTime` if that is longer. Does nothing once the screen has continued.
    virtual void Continue(float transitionTime);
    /// The back key: quit, go back to `previousScreen`, or nothing.
    virtual void BackButtonPressed();
    /// Whether the back key goes back to another screen (quitting is not going back).
    bool HasBackRoute() const { return !quitOnBackButton && previousScreen != nullptr; }
    /// The automatic player's move (--autoplay), a second after the screen opened: what a
    /// player would do here to move the game on. The base continues; a screen that needs a
    /// choice or a gesture first makes it, and the screens that play a show run their own.
    virtual void AutoPlayStep();

    /// Gives the screen its own copy of ScreenObjects' continue button (once).
    void AddContinueButton();
    /// Sends every transition in (collecting them first when none are listed).
    void TransitionAllIn();
    /// Sends every active transition of the screen out, marks the screen as continued and
    /// answers the longest out-time; opens nothing (the session uses it to force a change).
    float TransitionAllOut();

    bool HasContinued() const { return hasContinued; }
    /// The continue button's element and transition (own copy, or one found in the interface).
    Element* ContinueButtonObject() const { return continueButton.Get(); }
    Transition* ContinueButtonTransition() const { return continueButtonTransition.Get(); }

protected:
    Handle<Element> continueButton;
    Handle<Transition> continueButtonTransition;
    bool hasContinued = false;

    /// Every active transition inside the screen, the screen's own element included.
    std::vector<Handle<Transition>> ActiveTransitions() const;

private:
    void OpenNextScreen(const TemplateRef& next);
};

}  // namespace tells
