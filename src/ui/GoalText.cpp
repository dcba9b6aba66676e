/*
 * Polls the session's limits every frame and shows the matching text, or hides the element when
 * there is no session or limit. `applied_` remembers the last key set, so the text is touched only
 * when the goal changes.
 */
#include "ui/GoalText.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "text/TextSetter.h"

namespace tells {

void GoalText::Awake() {
    if (!setter) {
        if (TextSetter* own = GetElement().GetComponentInChildren<TextSetter>(true))
            setter = own->GetHandle<TextSetter>();
    }
    Refresh();
}

void GoalText::Update() {
    Refresh();
}

std::string GoalText::KeyNow() const {
    const GameManager* session = GameManager::Instance();
    if (!session) return {};
    // A score limit wins over a round limit, as the end of the game does.
    if (session->scoreLimit > 0) return scoreKey;
    if (session->roundLimit > 0) return roundsKey;
    return {};
}

void GoalText::Refresh() {
    const std::string key = KeyNow();
    if (Element* e = shown.Get(); e && e->ActiveSelf() != !key.empty()) e->SetActive(!key.empty());
    TextSetter* text = setter.Get();
    // An empty key leaves `applied_` alone, so the same goal coming back only needs showing again.
    if (!text || key.empty() || key == applied_) return;
    applied_ = key;
    text->replaceTags = true;
    text->SetKey(key, false);
}

}  // namespace tells
