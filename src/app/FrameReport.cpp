#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tells {

void FrameReport::Begin() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStart_ = std::clock();
}

void FrameReport::AddFrame(std::chrono::steady_clock::duration work,
                           std::chrono::steady_clock::duration present) {
    using Ms = std::chrono::duration<double, std::milli>;
    workMs_.push_back(Ms(work).count());
    withPresentMs_.push_back(Ms(work + present).count());
}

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
    return fmt::format(
        "{} frames: update+draw p50 {:.2f} ms, p99 {:.2f} ms; with present p50 {:.2f} ms, p99 "
        "{:.2f} ms; "
        "CPU {:.0f} % of wall time",
        workMs_.size(), Percentile(workMs_, 0.50), Percentile(workMs_, 0.99),
        Percentile(withPresentMs_, 0.50), Percentile(withPresentMs_, 0.99), CpuShare() * 100);
}

}  // namespace tells
