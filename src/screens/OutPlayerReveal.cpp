/*
 * Builds the strip once from the session's roster and leaves the movement to a tween on its own
 * element. `end_` is worked out during the build and shared with Finish, so it means something
 * only once `started_` is set.
 */
#include "screens/OutPlayerReveal.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Tween.h"
#include "text/TextGroup.h"
#include "toolkit/Utils.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {

void OutPlayerReveal::StartReveal() {
    // Set only after a full build, so a call that found no session, players or template can be
    // repeated.
    if (started_) return;
    GameManager* session = GameManager::Instance();
    if (!session) return;
    std::vector<PlayerRef> list = session->Players();
    if (list.empty()) {
        Log::Warning("The out player's reveal has no players to show");
        return;
    }
    if (!playerNameObject) {
        Log::Error("The out player's reveal on '{}' has no name template", GetElement().Name());
        return;
    }
    const PlayerRef out = session->OutPlayer();
    const int n = static_cast<int>(list.size());
    // Rounded up in floating point: 20 names wanted from 6 players give 4 passes, 24 names.
    const int passes =
        std::max(1, static_cast<int>(std::ceil(static_cast<double>(minNameCount) / n)));
    Log::Info("Out player reveal: {} passes", passes);

    Element& element = GetElement();
    const float w = Layout::Size(element).x;
    if (TweenTransition* transition = element.GetComponent<TweenTransition>()) {
        transition->outPosition.x = -2 * w;
    }

    float x = 0;
    for (int i = 0; i < passes; ++i) {
        Utils::ShuffleList(list);
        if (i == passes - 1 && out) {
            const auto at = std::find(list.begin(), list.end(), out);
            if (at != list.end()) {
                list.erase(at);
                // Counted after the erase: of 5 players 4 remain, and index 3 puts the out player
                // before the last.
                const auto index = static_cast<std::ptrdiff_t>(list.size()) - 1;
                list.insert(list.begin() + std::max<std::ptrdiff_t>(index, 0), out);
            }
        }
        for (const PlayerRef& player : list) {
            Element& name = playerNameObject->Instantiate(element);
            name.Rect().anchoredPosition.x = x;
            x += w;
            if (TextGroup* group = name.GetComponentInChildren<TextGroup>(true))
                group->text = player->name;
        }
    }

    const Vec2 from = element.Rect().anchoredPosition;
    // With 24 names 300 wide, x is 7200 and the end -6600, where name 23 stands.
    end_ = {-(x - 2 * w), from.y};
    started_ = true;
    Tween::MoveAnchored(element, end_, time, curve);
}

void OutPlayerReveal::Finish() {
    StartReveal();
    if (!started_) return;
    // A tween still running would move the strip away from its end again.
    Tween::CancelAll(GetElement());
    GetElement().Rect().anchoredPosition = end_;
}

}  // namespace tells
