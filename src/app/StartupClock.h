#pragma once
// The moment the process started, for the developer's start-up report: main marks it first
// thing, and the frame loop reads how long the first frame took to reach the screen.

#include <chrono>

namespace tells {

class StartupClock {
public:
    /// Call first thing in main. Without a mark, times count from static initialisation.
    static void Mark();
    /// Milliseconds since the mark.
    static double MillisecondsSinceStart();

private:
    static std::chrono::steady_clock::time_point start_;
};

}  // namespace tells
