/*
 * Checks the frame timing report with made-up durations, so the expected figures can be worked out
 * by hand. One test fills a report and compares its counters and its summary line; the other calls
 * the percentile function on small lists.
 */
#include "app/FrameReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace tells {
namespace {

using std::chrono::microseconds;

TEST(FrameReportTest, AWholeFrameIsItsUpdateDrawAndPresent) {
    FrameReport report;
    // 99 quick frames and one whose present took 20 ms.
    for (int i = 0; i < 99; ++i)
        report.AddFrame(microseconds(500), microseconds(300), microseconds(1200));
    // A quick frame adds up to 0.5 + 0.3 + 1.2 = 2.0 ms, this one to 0.5 + 0.3 + 20.0 = 20.8 ms.
    report.AddFrame(microseconds(500), microseconds(300), microseconds(20000));
    report.AddSkipped();
    report.AddSkipped();
    EXPECT_EQ(report.FrameCount(), 100u);
    EXPECT_EQ(report.SkippedCount(), 2);
    EXPECT_EQ(report.FramesOver(16), 1) << "20.8 ms in all";
    EXPECT_EQ(report.FramesOver(2.5), 1) << "2.0 ms is not over";
    EXPECT_EQ(report.FramesOver(1.9), 100);

    // The line the benchmark script reads.
    const std::string line = report.Summary();
    // The 99th percentile of 100 frames is the 99th smallest, so the one slow frame, at rank 100,
    // shows only in the count over 16 ms. The CPU share varies between runs, so any whole number
    // passes.
    const std::regex shape(
        "100 frames: update p50 0\\.50 ms, p99 0\\.50 ms; draw p50 0\\.30 ms, p99 0\\.30 ms; "
        "present p50 1\\.20 ms, p99 1\\.20 ms; whole frame p50 2\\.00 ms, p99 2\\.00 ms; "
        "1 over 16 ms; 2 skipped; CPU [0-9]+ % of wall time");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
}

TEST(FrameReportTest, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<double> samples;
        double fraction, expected;
    };
    // The rank is the fraction times the count, rounded up and at least 1. With four samples 0.5
    // gives rank 2, 0.99 gives 3.96 and so rank 4, and 0.0 gives rank 1. The samples may come
    // unsorted, and an empty list gives 0.
    for (const Case& c : {Case{{}, 0.5, 0}, Case{{3}, 0.99, 3}, Case{{4, 1, 3, 2}, 0.5, 2},
                          Case{{4, 1, 3, 2}, 0.99, 4}, Case{{4, 1, 3, 2}, 0.0, 1}}) {
        EXPECT_EQ(FrameReport::Percentile(c.samples, c.fraction), c.expected)
            << c.samples.size() << " samples at " << c.fraction;
    }
}

}  // namespace
}  // namespace tells
