#pragma once
// One line of the discussion's list: a player's name followed by ":" and, below it, the short
// reminders of the questions that player was asked (one per pass, in turn order). The
// reminders of a line share `reminderCharLimit` characters between them, so a round with two
// passes gives each reminder half the room. The line follows language changes.

#include <cstdint>
#include <vector>

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextGroup;

class QuestionReminder : public Component {
public:
    // --- settings (set when the interface is assembled) ---
    Handle<TextGroup> nameGroup;
    Handle<TextGroup> reminderGroup;
    /// The characters shared by all reminders of the line.
    std::int32_t reminderCharLimit = 21;

    // --- state ---
    PlayerRef player;
    /// The question index of every turn that asked `player`, in turn order.
    std::vector<std::int32_t> questionIndexes;

    void SetPlayer(const PlayerRef& newPlayer);
    /// The player's name and its colon (with the no-break space French puts before it).
    void UpdateNameText();
    void UpdateReminderText();

protected:
    void Awake() override;
};

}  // namespace tells
