/*
 * Drives the developer menu inside the fully assembled game. Build has to come first in a test,
 * since `menu` is null until then; after it the tests send keys, run tap scripts or call the menu
 * directly, and read the result from the menu, the session or the log. Key changes are seen by the
 * menu when a frame is stepped, so a step comes between each press and the check of its effect.
 */
#include "app/DevMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/ScriptDriver.h"
#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/input/InputField.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Display.h"
#include "support/TestContext.h"
#include "toolkit/TransformExtension.h"

namespace tells {
namespace {

// The whole game, assembled as the binary assembles it, with the developer menu on top.
class DevMenuTest : public ::testing::Test {
protected:
    // The flag is set before anything is built, and the menu is attached last because it needs the
    // canvas that BuildInterface makes.
    void Build(bool devMode) {
        ctx.Context().MutableConfig().devMode = devMode;
        Display::Of(ctx.Ui()).SetSize(540, 960);
        StartServices(ctx.Context());
        BuildInterface(ctx.Context());
        Element* canvas = TransformExtension::FindDeepChild(ctx.Ui().Root(), "Canvas");
        ASSERT_NE(canvas, nullptr);
        menu = &DevMenu::Attach(*canvas);
        ctx.StepSeconds(1.5f);  // the start-up pause: the registration screen is open
    }

    // Control goes down a frame before D, so it is already held when D's press arrives. Both are
    // released at the end, which makes the next call a fresh press and leaves no key held for the
    // rest of the test.
    void PressControlD() {
        InputSystem& input = InputSystem::Of(ctx.Ui());
        input.KeyDown(Key::Control);
        ctx.StepFrames(1);
        input.KeyDown(Key::D);
        ctx.StepFrames(1);
        input.KeyUp(Key::D);
        input.KeyUp(Key::Control);
        ctx.StepFrames(1);
    }

    // Runs script commands such as tap, wait and expect-screen against the test's own interface.
    // The result carries the line and message that the tests print on failure.
    ScriptResult Play(const std::string& script) {
        ScriptHost host;
        host.ui = &ctx.Ui();
        return ScriptDriver(std::move(host)).Run(script);
    }

    test::TestContext ctx;
    DevMenu* menu = nullptr;
};

TEST_F(DevMenuTest, ControlDTogglesThePanelInADevRun) {
    Build(true);
    ASSERT_FALSE(menu->IsOpen());
    PressControlD();
    EXPECT_TRUE(menu->IsOpen());
    PressControlD();
    EXPECT_FALSE(menu->IsOpen());

    // D alone (a name being typed) leaves it shut.
    InputSystem& input = InputSystem::Of(ctx.Ui());
    // PressControlD has released Control by now, so D is held alone.
    input.KeyDown(Key::D);
    ctx.StepFrames(1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(DevMenuTest, OutsideADevRunTheKeysDoNothing) {
    Build(false);
    int saved = 0;
    // Counts calls instead of writing a file. `++saved > 0` is true from the first call, so the
    // saver would also report success.
    menu->saveScreenshot = [&](const std::filesystem::path&, std::string&) { return ++saved > 0; };
    PressControlD();
    EXPECT_FALSE(menu->IsOpen());
    InputSystem::Of(ctx.Ui()).KeyDown(Key::F12);
    ctx.StepFrames(1);
    EXPECT_EQ(saved, 0);
}

TEST_F(DevMenuTest, AJumpButtonOpensThePhasesFirstScreen) {
    Build(true);
    PressControlD();
    // The jump itself has to shut the panel: no second Control+D is sent before IsOpen is checked
    // below. The wait gives the vote's intro screen time to open before the script looks for it.
    const ScriptResult result = Play(
        "expect-screen RegistrationScreen\ntap DevSkipVote\nwait 1.5\nexpect-screen "
        "VoteIntroScreen\n");
    EXPECT_TRUE(result.ok) << result.line << ": " << result.message;
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(GameManager::Instance()->PlayerCount(), 3);  // the made-up players
}

TEST_F(DevMenuTest, FillInNamesReadiesTheRegistrationScreen) {
    Build(true);
    PressControlD();
    ScriptResult result = Play("tap DevFillNames\nwait 0.5\n");
    ASSERT_TRUE(result.ok) << result.message;
    for (int i = 0; i < 4; ++i) {
        // Entries are numbered from 1 but `testNames` from 0: for i = 2, NameEntry3 must hold
        // testNames[2].
        Element* entry =
            TransformExtension::FindDeepChild(ctx.Ui().Root(), "NameEntry" + std::to_string(i + 1));
        ASSERT_NE(entry, nullptr) << i;
        Element* field = TransformExtension::FindDeepChild(*entry, "NameField");
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(field->GetComponent<InputField>()->Text(),
                  menu->testNames[static_cast<std::size_t>(i)]);
    }
    // With the names in, the game goes on to the category picker.
    PressControlD();
    result = Play("tap PlayButton\nwait 2\nexpect-screen ShopScreen\n");
    EXPECT_TRUE(result.ok) << result.line << ": " << result.message;
    EXPECT_EQ(GameManager::Instance()->PlayerCount(), 4);
}

TEST_F(DevMenuTest, TestPlayersReplaceTheRoster) {
    Build(true);
    // Someone is in the roster first, so that replacing can be told from adding. Adding four
    // players to Zed would give 5 with Zed at index 0; a count of 4 with Ann in front shows that
    // Zed is gone.
    GameManager::Instance()->NewPlayer("Zed", 5);
    menu->UseTestPlayers();
    ASSERT_EQ(GameManager::Instance()->PlayerCount(), 4);
    EXPECT_EQ(GameManager::Instance()->players[0]->name, "Ann");
    EXPECT_EQ(GameManager::Instance()->players[0]->score, 0);
}

TEST_F(DevMenuTest, F12SavesATimestampedPictureInTheDataFolder) {
    Build(true);
    std::vector<std::filesystem::path> written;
    // The file is really created, so a look into the folder would find the first picture when the
    // second is being named.
    menu->saveScreenshot = [&](const std::filesystem::path& file, std::string&) {
        std::ofstream(file) << "png";
        written.push_back(file);
        return true;
    };
    LogCapture log;
    InputSystem& input = InputSystem::Of(ctx.Ui());
    // The release in between makes the second KeyDown a new press. Only a few frames pass, so both
    // pictures will usually fall in the same second and need different names for one timestamp.
    for (int i = 0; i < 2; ++i) {
        input.KeyDown(Key::F12);
        ctx.StepFrames(1);
        input.KeyUp(Key::F12);
        ctx.StepFrames(1);
    }
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].parent_path(), ctx.Context().DataDir() / "screenshots");
    // Eight digits, six digits and an optional number: tells-12345678-123456.png matches, and so
    // does tells-12345678-123456-1.png.
    EXPECT_TRUE(std::regex_match(written[0].filename().string(),
                                 std::regex(R"(tells-\d{8}-\d{6}(-\d+)?\.png)")))
        << written[0];
    // Two pictures in one second do not overwrite each other.
    EXPECT_NE(written[0], written[1]);
    EXPECT_TRUE(log.Contains(written[1].string()));
}

TEST_F(DevMenuTest, AFailedScreenshotIsLoggedAndNothingIsKept) {
    Build(true);
    menu->saveScreenshot = [](const std::filesystem::path&, std::string& error) {
        error = "no renderer";
        return false;
    };
    LogCapture log;
    // Called directly, without the key, to get at the returned path: an empty one reports the
    // failure, and the saver's own error text must reach the log.
    EXPECT_TRUE(menu->TakeScreenshot().empty());
    EXPECT_TRUE(log.Contains("no renderer"));
}

}  // namespace
}  // namespace tells
