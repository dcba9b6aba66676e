#include "app/StartupClock.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace tells {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// When the kernel started this process, on the steady clock; none where it does not say.
std::optional<SteadyClock::time_point> KernelStart() {
#if defined(__linux__)
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The command name (the second field) is in parentheses and may hold spaces and
    // parentheses itself: the fields are counted from after the last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22; ++index) {  // the 22nd is the start, in clock ticks
        if (!(rest >> field)) return std::nullopt;
    }
    long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (error != std::errc() || end != field.data() + field.size() || perSecond <= 0)
        return std::nullopt;
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return std::nullopt;
    const SteadyClock::time_point now = SteadyClock::now();
    // The start is kept in whole ticks: the middle of its tick is the best guess.
    const double sinceBoot = static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9;
    const double ago =
        sinceBoot - (static_cast<double>(ticks) + 0.5) / static_cast<double>(perSecond);
    if (!(ago >= 0 && ago < 3600)) return std::nullopt;
    return now -
           std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(ago));
#else
    return std::nullopt;
#endif
}

}  // namespace

// Static initialisation runs after the program and its libraries are loaded: the latest the
// process can have started.
SteadyClock::time_point StartupClock::start_ = SteadyClock::now();

void StartupClock::Mark() {
    if (const std::optional<SteadyClock::time_point> kernel = KernelStart())
        start_ = std::min(*kernel, start_);
}

double StartupClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start_).count();
}

}  // namespace tells
