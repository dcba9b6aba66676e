#pragma once
// The session's settings for a party of three to ten players: the player limits, the guess
// options, the points and limits of a game and the pause between screens.

namespace tells {

class GameManager;

/// Sets every per-game setting of `session`; the running state is left alone.
void ApplySessionSettings(GameManager& session);

}  // namespace tells
