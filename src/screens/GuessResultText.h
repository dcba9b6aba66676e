#pragma once
// The line of the guess reveal that explains the out player's points: whenever a screen opens
// it switches the text setter on its element to one of three keys — a right guess after the
// group caught the out player (`spoilerKey`), a right guess after a tie or a vote for someone
// else (`bonusKey`), or a wrong guess whatever the vote (`failKey`).

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace tells {

class TextSetter;

class GuessResultText : public Component {
public:
    /// The text setter on the same element, found when the component comes alive.
    Handle<TextSetter> guessTextSetter;
    std::string spoilerKey;
    std::string bonusKey;
    std::string failKey;

    /// Shows the key that fits the vote and the guess.
    void SetKeys();

protected:
    void Awake() override;
};

}  // namespace tells
