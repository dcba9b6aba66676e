// Plays every sound the game names through the real binary's script driver: nothing may reach
// the log at warning level or above.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunBinary.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

TEST(AllSoundsScriptTest, EveryNamedSoundPlaysWithoutAWarning) {
    test::TempDir dir;
    const auto script = dir.Path() / "all-sounds.tells";
    {
        std::ofstream out(script);
        out << "# every sound name the code plays\n";
        for (std::string_view name : SoundNames::kAll)
            out << "play-sound " << name << "\nwait 0.05\n";
    }
    const test::BinaryRun run = test::RunBinary({"--headless", "--script", script.string()});
    const std::string output = run.Output();
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace tells
