#pragma once
// The line that says what wins the game, as the session is set: `scoreKey` when the game is
// played to a score ("The first to reach 10 points wins the game."), `roundsKey` when it lasts
// a number of rounds, and nothing (its element hidden) when it has no limit. It follows the
// session's limits while it shows.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class TextSetter;

class GoalText : public Component {
public:
    std::string scoreKey;
    std::string roundsKey;
    /// The text it sets; the first one on or below its element when not set.
    Handle<TextSetter> setter;
    /// The element shown or hidden with the line; not its own, which must stay active to
    /// follow the limits.
    Handle<Element> shown;

    /// The key for the session's limits now; empty without a limit.
    std::string KeyNow() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    std::string applied_;
};

}  // namespace tells
