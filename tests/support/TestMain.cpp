// Test entry point: quiet log output below warnings so test output stays readable, and a test
// fails on an Error line that no LogCapture of its own records (a test that expects an error
// holds a LogCapture and checks the line).
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tells::Log::SetPrintLevel(tells::LogLevel::Warning);
    tells::Log::SetUnheardErrorHandler([](std::string_view text) {
        ADD_FAILURE() << "an error was logged that the test does not expect: " << text;
    });
    return RUN_ALL_TESTS();
}
