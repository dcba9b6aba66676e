#pragma once
// What the texts on screen read of the running game: the values their tags fill in, and the
// event after which a text shows them anew. The session provides them (it registers itself
// through Provider<SessionValues> when it comes alive), so that the text layer never depends
// on it; without a session every value reads as none.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace tells {

class SessionValues {
public:
    /// The whole numbers a text may show.
    enum class Number : std::int32_t {
        MinPlayers,
        MaxPlayers,
        PointsForIndividualVote,
        PointsForGroupVote,
        PointsForDodge,
        PointsForGuess,
        RoundsPlayed,
        RoundLimit,
        ScoreLimit,
    };

    virtual ~SessionValues() = default;

    virtual std::string ActivePlayerName() const = 0;
    virtual std::string TargetPlayerName() const = 0;
    virtual std::int32_t NumberValue(Number number) const = 0;
    /// The index in the current category of the word a Confused round's voters saw.
    virtual std::int32_t ConfusedWordIndex() const = 0;
    /// The index in the current category of the out player's guess.
    virtual std::int32_t GuessedWordIndex() const = 0;
    /// The category question of the current turn; none (said in the log) without a turn.
    virtual std::optional<std::int32_t> CurrentQuestionIndex() const = 0;
    /// Raised whenever a screen has opened.
    virtual Event<>& ScreenOpened() = 0;
};

}  // namespace tells
