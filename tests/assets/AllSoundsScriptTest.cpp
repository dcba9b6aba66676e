// Plays every sound the game names through the real binary's script driver: nothing may reach
// the log at warning level or above.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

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
        for (std::string_view name : SoundNames::kAll) out << "play-sound " << name << "\nwait 0.05\n";
    }
    const auto log = dir.Path() / "log.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" TELLS_BINARY
                                "\" --headless --data-dir \"" + (dir.Path() / "data").string() + "\" --script \"" +
                                script.string() + "\" >\"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace tells
