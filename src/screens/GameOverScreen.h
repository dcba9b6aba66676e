#pragma once
// The end of a game: names the winner, or the players who share the top, throws confetti, and
// leads back to the registration screen with the roster as it is (the scores were cleared
// when the score screen left), so the same group can start the next game at once.
//
// The winners are read when the screen opens: from the record the score screen kept at the
// game's end, or, without one, from the session's standings.

#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class ParticleBurst;
class TextSetter;

class GameOverScreen : public Screen {
public:
    using Screen::Continue;
    using WinnerRecord = std::vector<PlayerRef>;

    static constexpr const char* kOneWinnerKey = "GameOverWinner";
    static constexpr const char* kSharedWinKey = "GameOverWinners";

    // --- settings (set when the interface is assembled) ---
    /// The line above the names: one winner, or several sharing the top.
    Handle<TextSetter> winnerTitle;
    /// Parent of the name rows.
    Handle<Element> winnerList;
    /// One name row; its first TextSetter shows the name literally.
    TemplateRef winnerEntry;
    Handle<ParticleBurst> confetti;
    /// Seconds before the confetti, and between the name rows coming in.
    float confettiDelay = 0;
    float winnerCascade = 0;
    /// The winners the score screen kept; optional.
    std::shared_ptr<WinnerRecord> winnerRecord;

    // --- state ---
    std::vector<PlayerRef> winners;

    void Init() override;
    /// The winners to name: the kept record when it has any, else the session's.
    std::vector<PlayerRef> FindWinners() const;
};

}  // namespace tells
