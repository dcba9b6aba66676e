#pragma once
// The moment the process started, for the developer's start-up report: the frame loop reads
// how long the first frame took to reach the screen, counted from the start of the process,
// so that loading the program and its libraries counts too (on Linux the kernel's start time
// of the process, which it keeps to a hundredth of a second; elsewhere the start of main).

#include <chrono>

namespace tells {

class StartupClock {
public:
    /// Call first thing in main: where the kernel does not say when the process started,
    /// times count from here.
    static void Mark();
    /// Milliseconds since the process started.
    static double MillisecondsSinceStart();

private:
    static std::chrono::steady_clock::time_point start_;
};

}  // namespace tells
