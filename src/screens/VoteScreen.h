#pragma once
// The pass-the-device vote: one copy per voter. It opens on a guard view that names the voter,
// so the device can be handed over; continuing from there brings in the vote view with the
// list of players. The continue button comes back once a player is chosen, with a prompt that
// names them, and continuing records the vote and hands the device on to the next voter's
// copy of this screen, or, after the last voter, to `nextScreen`.
//
// Privacy: nothing the room can see or hear tells whom the voter chose — the buttons stay in
// place, and the sounds and delays are the same whoever is picked.
//
// The screen moves its own parts: it does not use the base Continue's transition collection.

#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class PlayerPicker;
class SafeAnim;
class TextSetter;
class Transition;

class VoteScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kOneInInstructionsKey = "VoteInstructionsOneIn";
    static constexpr const char* kConfirmKey = "VoteConfirmButton";
    static constexpr const char* kLowParameter = "Low";

    VoteScreen();

    // --- settings (set when the interface is assembled) ---
    /// The elements of the guard view.
    std::vector<Handle<Transition>> guardScreen;
    /// The elements of the vote view.
    std::vector<Handle<Transition>> voteScreen;
    /// Elements shown in both views.
    std::vector<Handle<Transition>> both;
    /// Pause between the guard view's leaving and the vote view's coming.
    float transitionDelay = 0;
    /// Pause added before the next screen opens after a vote.
    float continueDelay = 0;
    Handle<PlayerPicker> picker;
    Handle<TextSetter> instructions;
    /// Shown with the continue button once a player is chosen; carries the confirmation when
    /// the continue button has no text of its own (may be none).
    Handle<Transition> continuePrompt;

    // --- state ---
    bool onVoteScreen = false;
    bool pickerAnimFinished = false;
    Handle<SafeAnim> safeAnim;

    void Init() override;
    /// Guard view: on to the vote view. Vote view, with a player chosen: vote and hand on.
    void Continue() override;
    /// Plays the screen without touches (the session's automatic play).
    Routine AutoContinue();
    /// The automatic player: runs AutoContinue.
    void AutoPlayStep() override;

protected:
    void Update() override;

private:
    void ShowVoteView();
    void PlayerPicked();
    TextSetter* ConfirmText() const;
};

}  // namespace tells
