/*
 * Feeds argument lists to CommandLine::Parse and checks how --quit-after is read. Accepted values
 * must come back as seconds without an error, and refused ones must leave an error that names the
 * option.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tells {
namespace {

CommandLine Parse(std::vector<const char*> arguments, std::string& error) {
    // The program name takes index 0, as in a real argv, so the test's own arguments start at
    // index 1.
    arguments.insert(arguments.begin(), "tells");
    return CommandLine::Parse(static_cast<int>(arguments.size()), arguments.data(), error);
}

TEST(CommandLineTest, QuitAfterTakesWholeSecondsOnly) {
    struct Case {
        const char* value;
        int seconds;  // 0: refused
    };
    // 1 and 0 pin the lower limit, 86400 (one day) and 86401 the upper.
    for (const Case& c : {Case{"20", 20}, Case{"1", 1}, Case{"86400", 86400}, Case{"0", 0},
                          Case{"-5", 0}, Case{"2.5", 0}, Case{"soon", 0}, Case{"86401", 0}}) {
        std::string error;
        const CommandLine options = Parse({"--quit-after", c.value}, error);
        if (c.seconds > 0) {
            EXPECT_TRUE(error.empty()) << c.value << ": " << error;
            EXPECT_EQ(options.quitAfterSeconds, c.seconds) << c.value;
        } else {
            EXPECT_NE(error.find("--quit-after"), std::string::npos) << c.value << ": " << error;
        }
    }
    std::string error;
    EXPECT_EQ(Parse({}, error).quitAfterSeconds, 0) << "runs until quit by default";
    Parse({"--quit-after"}, error);
    EXPECT_FALSE(error.empty()) << "a value is needed";
}

}  // namespace
}  // namespace tells
