#pragma once
// A developer's summary of a run of frames: the median and 99th percentile of the time each
// frame spent updating and drawing, the same with presenting added, and the process' CPU time as
// a share of the wall time since Begin() (100 % is one core kept busy; threads can push it
// higher). SDL queues the draw calls and rasterises them when the frame is presented, so the
// software renderer's real drawing cost shows in the second figure; in a window with vsync that
// one also holds the wait for the display.

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace tells {

class FrameReport {
public:
    /// Starts the wall and CPU clocks; frames added before it still count.
    void Begin();
    /// Records one frame: its update and draw time, and the time its present took.
    void AddFrame(std::chrono::steady_clock::duration work,
                  std::chrono::steady_clock::duration present);
    /// One line, such as "600 frames: update+draw p50 1.20 ms, p99 3.40 ms; with present p50 2.10
    /// ms, p99 5.00 ms; CPU 97 % of wall time".
    std::string Summary() const;

    /// The value at or below which `fraction` of `samples` lie (nearest rank); 0 when empty.
    static double Percentile(std::vector<double> samples, double fraction);
    /// Process CPU time over wall time since Begin(), 0 before any time has passed.
    double CpuShare() const;

private:
    std::vector<double> workMs_;
    std::vector<double> withPresentMs_;
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
    std::clock_t cpuStart_ = std::clock();
};

}  // namespace tells
