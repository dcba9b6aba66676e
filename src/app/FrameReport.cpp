/*
 * Keeps one sample per drawn frame in four parallel lists and reduces them to percentiles only
 * when a summary is asked for. Skipped frames are merely counted, so they do not pull the timings
 * down. The CPU share is measured separately, from the two clocks that Begin restarts together.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tells {

void FrameReport::Begin() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStart_ = std::clock();
}

void FrameReport::AddFrame(Duration update, Duration draw, Duration present) {
    using Ms = std::chrono::duration<double, std::milli>;
    updateMs_.push_back(Ms(update).count());
    drawMs_.push_back(Ms(draw).count());
    presentMs_.push_back(Ms(present).count());
    // Kept as its own series because percentiles do not add up: the slowest update and the slowest
    // present may belong to different frames.
    wholeMs_.push_back(Ms(update + draw + present).count());
}

int FrameReport::FramesOver(double ms) const {
    return static_cast<int>(
        std::count_if(wholeMs_.begin(), wholeMs_.end(), [ms](double t) { return t > ms; }));
}

// Takes a copy because nth_element reorders what it works on. For 10 samples, 0.50 gives rank 5
// and index 4, and 0.99 gives rank 10 and index 9. The lower clamp keeps a fraction of 0 from
// wrapping the unsigned index below zero.
double FrameReport::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

double FrameReport::CpuShare() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    // clock() is the CPU time of the whole process, every thread included.
    const double cpu = static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC;
    return wall > 0 ? cpu / wall : 0;
}

std::string FrameReport::Summary() const {
    auto both = [](const std::vector<double>& ms) {
        return fmt::format("p50 {:.2f} ms, p99 {:.2f} ms", Percentile(ms, 0.50),
                           Percentile(ms, 0.99));
    };
    return fmt::format(
        "{} frames: update {}; draw {}; present {}; whole frame {}; {} over 16 ms; {} skipped; "
        "CPU {:.0f} % of wall time",
        wholeMs_.size(), both(updateMs_), both(drawMs_), both(presentMs_), both(wholeMs_),
        FramesOver(16.0), skipped_, CpuShare() * 100);
}

}  // namespace tells
