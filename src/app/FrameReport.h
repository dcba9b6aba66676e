#pragma once
// A developer's summary of a run of frames: for the frames that ran, the median and 99th
// percentile of the time spent updating (input and one interface step), drawing (recording the
// frame and handing it to SDL) and presenting (SDL rasterises the batched draw calls then, and
// in a window with vsync waits for the display), and of the whole frame; how many whole
// frames took longer than 16 ms; how many frames a resting screen skipped; and the process'
// CPU time as a share of the wall time since Begin() (100 % is one core kept busy; threads can
// push it higher).

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace tells {

class FrameReport {
public:
    using Duration = std::chrono::steady_clock::duration;

    /// Starts the wall and CPU clocks; frames added before it still count.
    void Begin();
    /// Records one frame that ran: its update, draw and present times (a frame whose picture
    /// did not change presents nothing and passes 0).
    void AddFrame(Duration update, Duration draw, Duration present);
    /// Counts a frame that was skipped because nothing needed it.
    void AddSkipped() { ++skipped_; }
    /// One line, such as "600 frames: update p50 0.10 ms, p99 0.40 ms; draw ...; present ...;
    /// whole frame p50 1.20 ms, p99 3.40 ms; 0 over 16 ms; 120 skipped; CPU 12 % of wall time".
    std::string Summary() const;

    std::size_t FrameCount() const { return wholeMs_.size(); }
    int SkippedCount() const { return skipped_; }
    /// Whole frames that took longer than `ms`.
    int FramesOver(double ms) const;

    /// The value at or below which `fraction` of `samples` lie (nearest rank); 0 when empty.
    static double Percentile(std::vector<double> samples, double fraction);
    /// Process CPU time over wall time since Begin(), 0 before any time has passed.
    double CpuShare() const;

private:
    std::vector<double> updateMs_;
    std::vector<double> drawMs_;
    std::vector<double> presentMs_;
    std::vector<double> wholeMs_;
    int skipped_ = 0;
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
    std::clock_t cpuStart_ = std::clock();
};

}  // namespace tells
