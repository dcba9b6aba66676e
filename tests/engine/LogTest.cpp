/*
 * Checks that nested captures each record the log lines written while they live, and that an error
 * outside any capture fails the running test. Tests that provoke an error therefore hold a
 * LogCapture while they do so.
 */
#include "engine/Log.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tells {
namespace {

TEST(LogTest, ACaptureRecordsEveryLineWithItsLevel) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("one {}", 1);
        Log::Warning("two");
        EXPECT_EQ(inner.Lines().size(), 2u);
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "one 1"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "two"));
    }
    Log::Error("three");
    EXPECT_EQ(outer.Count(LogLevel::Error), 1) << "captures nest; each sees every line";
    // Two lines came while inner was also listening and one after it ended, so outer holds three.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

TEST(LogTest, AnErrorThatNoCaptureHearsFailsTheTest) {
    // The test programs' main installs the handler that turns such a line into a failure.
    EXPECT_NONFATAL_FAILURE(Log::Error("a component threw: {}", "bad value"),
                            "an error was logged that the test does not expect: a component "
                            "threw: bad value");
}

TEST(LogTest, WarningsAndCapturedErrorsFailNothing) {
    Log::Warning("a warning alone is no failure");
    LogCapture log;
    Log::Error("an error the test expects");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expects"));
}

}  // namespace
}  // namespace tells
