/*
 * Composes the two texts of a reminder line, a name with a colon and the reminders of the
 * questions put to that player. SetPlayer collects the matching question indexes from the session
 * and stores them, and both update methods work from that stored state. A language change can
 * therefore redraw the line without searching the session's turns again.
 */
#include "screens/QuestionReminder.h"

#include "content/Loco.h"
#include "content/Punctuation.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "text/TextGroup.h"

namespace tells {

void QuestionReminder::Awake() {
    if (Loco* loco = Loco::Instance())
        Listen(loco->OnLanguageChanged, [this] {
            UpdateNameText();
            UpdateReminderText();
        });
}

void QuestionReminder::SetPlayer(const PlayerRef& newPlayer) {
    player = newPlayer;
    UpdateNameText();
    // Cleared before the session check, so without a session the reminder becomes empty instead of
    // keeping the previous player's questions.
    questionIndexes.clear();
    if (GameManager* session = GameManager::Instance()) {
        for (const Question& question : session->questions) {
            if (player && question.to == player) questionIndexes.push_back(question.questionIndex);
        }
    }
    UpdateReminderText();
}

void QuestionReminder::UpdateNameText() {
    TextGroup* name = nameGroup.Get();
    if (!name) return;
    const Loco* loco = Loco::Instance();
    name->text = (player ? player->name : std::string());
    name->text += Punctuation::SpaceBeforeDoublePunctuation(loco ? loco->CurrentLanguageKey() : "");
    name->text += ':';
}

void QuestionReminder::UpdateReminderText() {
    TextGroup* group = reminderGroup.Get();
    if (!group) return;
    std::string text;
    if (!questionIndexes.empty()) {
        const auto count = static_cast<std::int32_t>(questionIndexes.size());
        // Integer division: 21 characters over two questions give 10 each and the odd one is
        // dropped. The check above keeps the divisor from being zero.
        const std::int32_t limit = reminderCharLimit / count;
        QuestionMaster* registry = QuestionMaster::Instance();
        const Category* category = registry ? registry->currentCategory.get() : nullptr;
        for (std::size_t i = 0; i < questionIndexes.size(); ++i) {
            if (i > 0) text += '\n';
            if (category) text += category->GetQuestionReminder(questionIndexes[i], limit);
        }
    }
    group->text = text;
}

}  // namespace tells
