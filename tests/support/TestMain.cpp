// Test entry point: quiet log output below warnings so test output stays readable.
#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tells::Log::SetPrintLevel(tells::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
