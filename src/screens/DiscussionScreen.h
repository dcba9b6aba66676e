#pragma once
// The screen after the last question turn: every player gets a line listing the questions they
// were asked (cascading in, in the order they were asked; lines as tall as a round of one or two
// passes needs), the introduction suits the round's mode, and leaving starts the vote: the votes
// are cleared, the picked flags too, and the voters are lined up in roster order from a random
// start, the first of them active.

#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class TextSetter;
class Transition;

class DiscussionScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kIntroConfusedKey = "DiscussionIntroConfused";
    static constexpr const char* kIntroOneInKey = "DiscussionIntroOneIn";

    // --- settings (set when the interface is assembled) ---
    /// One reminder line: a QuestionReminder and a Transition.
    TemplateRef reminderTemplate;
    /// Parent of the reminder lines; when it lays them out with a GridLayout, the cells are
    /// made as tall as the round's lines need.
    Handle<Element> reminderList;
    /// The height of a line without reminders, and what each reminder adds (a player has one
    /// reminder per question pass). 0: the grid keeps its assembled cells.
    float lineBaseHeight = 0;
    float reminderHeight = 0;
    /// Played for each line as it comes in, `listSoundDelay` after its slide-in starts.
    std::string listSound;
    float listSoundDelay = 0;
    /// Seconds between the slide-ins of successive lines.
    float reminderListCascadeIn = 0.1f;
    /// Seconds counted per line when the screen leaves.
    float reminderListCascadeOut = 0.1f;
    Handle<TextSetter> instructionText;

    // --- state ---
    /// The transitions of the lines made by Init, in list order.
    std::vector<Handle<Transition>> reminderLines;
    /// The number of lines made by Init (with or without a transition).
    std::size_t lineCount = 0;

    void Init() override;
    /// Sends every line out at once and leaves after the lines' share of time.
    void Continue() override;

private:
    void StartVote();
};

}  // namespace tells
