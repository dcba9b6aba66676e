#pragma once
// The vote of a Confused round. The voter, who has just picked their own name, chooses the
// player they suspect or the last button, the answer that records no vote. The buttons cascade
// in, every other player in roster order and the extra answer last; the continue button comes
// in once a choice is made. The back button returns to the name picker without voting and
// makes the voter pickable again.

#include <cstdint>
#include <vector>

#include "core/Player.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Button;
class Element;
class IDPickerButton;

class ConfusedGuessScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kNoVoteKey = "VoteConfusedButton";

    // --- settings (set when the interface is assembled) ---
    /// Parent of the choice buttons.
    Handle<Element> pickerParent;
    /// One choice: an IDPickerButton with a TweenTransition among its children.
    TemplateRef pickerButton;
    Handle<Button> backButton;
    /// Seconds between buttons coming in and going out.
    float cascadeInterval = 0;

    // --- state ---
    /// The session's players, copied when the screen opens.
    std::vector<PlayerRef> players;
    /// The buttons made, in creation order.
    std::vector<Handle<IDPickerButton>> buttons;
    bool goingBack = false;
    /// The chosen button's id; -1 while none is chosen.
    std::int32_t pickedId = -1;

    void Init() override;
    /// Records the choice (a suspect, or no vote) and leaves after the buttons' cascade out.
    void Continue() override;
    /// The automatic player: the first answer, then on.
    void AutoPlayStep() override;
    void IdSelected(std::int32_t id);
    /// Sends the buttons out, the last first; answers the seconds until the last one is out.
    float CascadeButtonsOut();

protected:
    void Update() override;

private:
    void GoBack();
};

}  // namespace tells
