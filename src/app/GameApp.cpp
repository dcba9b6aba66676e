// FIXME: placeholder until the SDL frame loop lands; the window mode is not built yet.
#include <cstdio>

#include "app/Modes.h"

namespace tells {

int RunGame(const CommandLine&) {
    std::fputs("tells: the game window is not built yet\n", stderr);
    return 1;
}

}  // namespace tells
