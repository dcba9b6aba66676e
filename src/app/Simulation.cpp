// FIXME: placeholder until the round set-up lands.
#include <cstdio>

#include "app/Modes.h"

namespace tells {

int RunSimulation(const CommandLine&) {
    std::fputs("tells: the simulation is not built yet\n", stderr);
    return 1;
}

}  // namespace tells
