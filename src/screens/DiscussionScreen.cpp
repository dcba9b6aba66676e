/*
 * Lists the asked players line by line, then clears the lines away and prepares the vote. Init
 * fills `reminderLines` and `lineCount` and binds StartVote to OnContinue; Continue sends the
 * lines out itself and leaves the other transitions to the base screen. Without a session the
 * list, the introduction and the vote setup are skipped, and the screen can still be left.
 */
#include "screens/DiscussionScreen.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/layout/GridLayout.h"
#include "engine/motion/Animator.h"
#include "screens/QuestionReminder.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/layout/ScrollHint.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"

#include <algorithm>
#include <string>

namespace tells {

void DiscussionScreen::Init() {
    Screen::Init();
    GameManager* session = GameManager::Instance();

    Element* list = reminderList.Get();
    if (session && (!reminderTemplate || !list)) {
        Log::Error("The discussion screen has no {}",
                   !reminderTemplate ? "reminder template" : "reminder list");
    } else if (session) {
        float delay = 0;
        // Bounded by both lists, as each line reads `questions[i]`: five players with three
        // questions get three lines.
        const std::size_t lines = std::min(session->players.size(), session->questions.size());
        if (GridLayout* grid = list->GetComponent<GridLayout>(); grid && lineBaseHeight > 0) {
            // Every player is asked once in each pass, so every line holds as many reminders.
            const std::size_t passes = lines > 0 ? session->questions.size() / lines : 0;
            // Five players and ten questions give five lines and 10 / 5 = 2 passes; with a base of
            // 40 and 30 per reminder each cell is 100 high. The division drops a pass that is not
            // complete.
            grid->cellSize.y = lineBaseHeight + static_cast<float>(passes) * reminderHeight;
        }
        for (std::size_t i = 0; i < lines; ++i) {
            Element& line = reminderTemplate->Instantiate(*list);
            line.SetName("Reminder" + std::to_string(i + 1));
            ++lineCount;
            if (QuestionReminder* reminder = line.GetComponentInChildren<QuestionReminder>(true)) {
                // The player comes from the question, not from the roster, so the lines follow the
                // order of asking.
                reminder->SetPlayer(session->questions[i].to);
            }
            Transition* transition = line.GetComponent<Transition>();
            if (!transition) transition = line.GetComponentInChildren<Transition>(true);
            if (transition) {
                reminderLines.push_back(transition->GetHandle<Transition>());
                if (TimeTools* tools = TimeTools::Instance()) {
                    tools->DoAfter(
                        *transition, [transition] { transition->In(); }, delay);
                }
                if (!listSound.empty()) {
                    if (SoundManager* sound = SoundManager::Instance()) {
                        sound->PlaySoundDelayed(listSound, delay + listSoundDelay);
                    }
                }
            }
            // A line without a transition still takes its turn in the cascade.
            delay += reminderListCascadeIn;
        }
    }

    if (session && instructionText) {
        if (session->mode == GameManager::GameMode::Confused)
            instructionText->SetKey(kIntroConfusedKey);
        if (session->mode == GameManager::GameMode::OneIn) instructionText->SetKey(kIntroOneInKey);
    }

    Listen(OnContinue, [this] { StartVote(); });

    if (Element* button = continueButton.Get()) {
        if (Animator* animator = button->GetComponentInChildren<Animator>(true))
            animator->SetBool("Low", true);
    }
}

void DiscussionScreen::StartVote() {
    GameManager* session = GameManager::Instance();
    if (!session) return;
    // The queue has to be filled before PopNewActivePlayer can take the first voter from it.
    session->InitializeVote();
    session->ClearPlayerPickedState();
    session->InitializePlayerQueue(true, 1);
    session->PopNewActivePlayer();
}

void DiscussionScreen::Continue() {
    // A second call must not send the lines out again or add to `transitions`.
    if (HasContinued()) return;
    for (const Handle<Transition>& line : reminderLines) {
        if (Transition* transition = line.Get()) transition->Out();
    }
    if (ScrollHint* hint = GetElement().GetComponentInChildren<ScrollHint>(true)) hint->Dismiss();
    // The lines have been sent out already; keep them out of the screen's own collection.
    if (transitions.empty() && autoTransition) {
        // Done only when no transitions were assigned and the automatic choice is on; an assigned
        // list is used as it stands.
        for (const Handle<Transition>& transition : ActiveTransitions()) {
            if (std::find(reminderLines.begin(), reminderLines.end(), transition) ==
                reminderLines.end()) {
                transitions.push_back(transition);
            }
        }
        // Nothing but the lines was found. With the automatic choice still on, an empty list would
        // have them collected after all.
        if (transitions.empty()) autoTransition = false;
    }
    // The lines leave together, but the wait grows with their number: five lines at 0.1 give 0.5
    // seconds.
    Screen::Continue(static_cast<float>(lineCount) * reminderListCascadeOut);
}

}  // namespace tells
