#pragma once
// A private, empty folder under the system's temporary folder for one benchmark, removed when
// it goes out of scope: the benchmarks write their generated tables and the game's record
// files there, never into the source tree or the player's data. A benchmark cannot run
// without one, so failing to make it ends the program.

#include <cstdio>
#include <cstdlib>

#include "toolkit/ScratchFolder.h"

namespace tells::bench {

class ScratchFolder : public tells::ScratchFolder {
public:
    ScratchFolder() : tells::ScratchFolder("tells-bench") {
        if (!Ok()) {
            std::fputs("cannot make a scratch folder\n", stderr);
            std::abort();
        }
    }
};

}  // namespace tells::bench
