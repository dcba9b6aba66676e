#include "app/StartupClock.h"

namespace tells {

std::chrono::steady_clock::time_point StartupClock::start_ = std::chrono::steady_clock::now();

void StartupClock::Mark() {
    start_ = std::chrono::steady_clock::now();
}

double StartupClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

}  // namespace tells
