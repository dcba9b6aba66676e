#pragma once
// The game's mark and the pictures made from it: a rounded speech bubble holding three dots,
// one of them in another colour (the player who is out), on warm coral and amber.

#include "Canvas.h"

namespace icongen {

/// The application icon at `size` x `size` pixels.
void DrawIcon(Canvas& canvas);
/// The back of the secret card, the same for every player (1024 x 1400).
void DrawCardBack(Canvas& canvas);

}  // namespace icongen
