/*
 * Plays short scripts through ScriptDriver against a small interface held in memory, and checks
 * both the returned result (ok, line, message) and what the script did to the elements. The
 * fixture's Run makes a new driver and host for each call, so whatever carries over from one
 * script to the next, such as the click count or the focus, lives in the fixture and its
 * interface. Waits are measured in game time by reading the context's clock before and after a
 * run. Tests that need a screen type or a picture build their own host, and those about modes,
 * limits and screens first add a GameManager under the interface's root.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Platform.h"
#include "engine/Template.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "engine/layout/Canvas.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSurfaceTarget.h"
#include "support/TestContext.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

// A canvas at one unit per pixel with a "Play" button (and its label) that counts its clicks
// into a "Status" label, a name field, and a hidden "Secret" button.
class ScriptDriverTest : public ::testing::Test {
protected:
    // The order in which the boxes are made matters: later tests take Play as the canvas's first
    // child, and a box made later on the same spot lies over the earlier ones.
    ScriptDriverTest() {
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();

        Element& play = Box(*canvas, "Play", 100, 100, 400, 150);
        play.AddComponent<Image>();
        Button& button = play.AddComponent<Button>();
        TextLabel& playLabel = Box(play, "Label", 0, 0, 400, 150).AddComponent<TextLabel>();
        playLabel.text = "Play";
        status = &Box(*canvas, "Status", 100, 300, 800, 100).AddComponent<TextLabel>();
        status->text = "Ready";
        // The count goes up before the text is made, so the first click reads "Clicked 1". Scripts
        // can therefore check a click by the label as well as by clickCount.
        clicks = button.onClick.AddListener(
            [this] { status->text = fmt::format("Clicked {}", ++clickCount); });

        Element& fieldElement = Box(*canvas, "Name", 100, 500, 600, 150);
        field = &fieldElement.AddComponent<InputField>();
        field->textComponent = Box(fieldElement, "Text", 0, 0, 600, 150)
                                   .AddComponent<TextLabel>()
                                   .GetHandle<TextLabel>();
        // Keeps the text handed over when an edit ends, which shows that the event fired and not
        // just that the field holds the text.
        edits = field->onEndEdit.Subscribe([this](std::string text) { ended = text; });

        Element& secret = Box(*canvas, "Secret", 600, 100, 200, 150);
        secret.AddComponent<Image>();
        secret.AddComponent<Button>();
        // Has an image and a button like Play, so being inactive is the one reason left for a tap
        // on it to fail.
        secret.SetActive(false);
        // One frame runs before a test begins, so scripts meet an interface that has already been
        // through a frame.
        ctx.StepFrames(1);
    }

    // With anchors and pivot all at (0, 0), x and y place the box's lower left corner from the
    // parent's lower left corner, y going up. Failure messages and screenRect count y from the top
    // of the 1920 high screen instead, so a centre at 900 here is reported as 1020.
    static Element& Box(Element& parent, const char* name, float x, float y, float w, float h) {
        Element& e = parent.CreateChild(name);
        e.Rect().anchorMin = e.Rect().anchorMax = e.Rect().pivot = {0, 0};
        e.Rect().anchoredPosition = {x, y};
        e.Rect().sizeDelta = {w, h};
        return e;
    }

    // The host gets the interface alone, with neither activeScreenType nor saveScreenshot. That is
    // why "screenshot" fails in these scripts, and why the screen checks depend on a GameManager
    // in the interface and find "none" without one.
    ScriptResult Run(const std::string& script) {
        ScriptHost host;
        host.ui = &ctx.Ui();
        return ScriptDriver(std::move(host)).Run(script);
    }

    // Declared first, so it is destroyed last: the subscriptions at the end of the list go before
    // the interface they listen to and before the members their listeners write to.
    test::TestContext ctx;
    Element* canvas = nullptr;
    TextLabel* status = nullptr;
    InputField* field = nullptr;
    int clickCount = 0;
    std::string ended;
    Subscription clicks, edits;
};

TEST_F(ScriptDriverTest, TapsExpectationsAndWaitsPlayThrough) {
    const double start = ctx.GetClock().Time();
    // The second tap names the label inside the button and still counts as a click on the button,
    // which makes 2. The expected text is given once in quotes and once without, and both forms
    // must match.
    const ScriptResult result =
        Run("# the button counts its clicks\n"
            "expect-text Play/Label Play\n"
            "expect-text Play Play\n"  // a button's one label
            "tap Play\n"
            "expect-text Status \"Clicked 1\"\n"
            "tap Play/Label\n"
            "wait 0.5\n"
            "expect-text Status Clicked 2\n"
            "expect-screen none\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(clickCount, 2);
    EXPECT_GE(ctx.GetClock().Time() - start, 0.5);
}

TEST_F(ScriptDriverTest, AFailingLineStopsTheScriptAndSaysWhatWasFound) {
    const ScriptResult result = Run("tap Play\nexpect-text Status Clicked 7\ntap Play\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.message,
              "line 2: expect-text Status: expected \"Clicked 7\", found \"Clicked 1\"");
    EXPECT_EQ(clickCount, 1);  // line 3 never ran

    // The count is still 1 from the run above. Had the first line been played before the bad
    // second one was noticed, it would be 2.
    const ScriptResult parse = Run("tap Play\nwait forever\n");
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(parse.line, 2);
    EXPECT_EQ(clickCount, 1);  // nothing ran: the script is read whole first
}

TEST_F(ScriptDriverTest, ATapFailsClearlyWhenNothingRealWouldReachTheElement) {
    // Play covers 100 to 500 across and 100 to 250 up, so its centre is (300, 175), exactly on
    // this cover's right edge. The expected message needs a point on the edge to count as covered;
    // moving either box changes the case.
    Element& cover = Box(*canvas, "Cover", 0, 0, 300, 300);
    cover.AddComponent<Image>();
    // Its centre is 100 across and 800 + 100 = 900 up, which the message gives from the top: 1920
    // - 900 = 1020.
    Box(*canvas, "Frame", 0, 800, 200, 200);  // no graphic: nothing of its own to tap
    Element& backdrop = Box(*canvas, "Backdrop", 0, 1200, 400, 400);
    backdrop.AddComponent<Image>();
    // Has no graphic, but its centre lies within Backdrop, whose image catches the pointer. The
    // tap is refused with the name of what it would have hit.
    Box(backdrop, "Inner", 0, 0, 100, 100);
    // Both parents share a name, so the two leaves have the same path too. The message must list
    // both matches instead of picking one.
    Box(*canvas, "Twin", 0, 0, 10, 10).CreateChild("Leaf");
    Box(*canvas, "Twin", 0, 0, 10, 10).CreateChild("Leaf");

    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"tap Play", "line 1: tap Play: it is covered by Interface/Canvas/Cover"},
        {"tap Secret", "line 1: tap Secret: Interface/Canvas/Secret is not active"},
        {"tap Nobody", "line 1: tap Nobody: no element named \"Nobody\""},
        {"tap Frame", "line 1: tap Frame: nothing at its centre (100, 1020) catches the pointer"},
        {"tap Inner",
         "line 1: tap Inner: it does not catch the pointer; the tap lands on "
         "Interface/Canvas/Backdrop"},
        {"tap Leaf",
         "line 1: tap Leaf: 2 active elements match \"Leaf\": Interface/Canvas/Twin/Leaf, "
         "Interface/Canvas/Twin/Leaf; name one by its path"},
        {"type Zoë", "line 1: type Zoë: no input field has the focus (tap one first)"},
        {"expect-screen RegistrationScreen",
         "line 1: expect-screen: expected RegistrationScreen, found none"},
        {"screenshot shot.png", "line 1: screenshot shot.png: no window to take it from"},
    };
    for (const Case& c : cases) {
        const ScriptResult result = Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.message, c.message);
    }
    // Covers the refused taps on Play: a failing tap must not click the button on its way.
    EXPECT_EQ(clickCount, 0);
}

TEST_F(ScriptDriverTest, TypedTextAndKeysReachTheFocusedField) {
    // The é takes more than one byte in UTF-8, so one backspace has to remove the whole character:
    // "Chloé" becomes "Chlo", and typing e gives "Chloe". Enter then ends the edit, which fills
    // ended and takes the focus away.
    const ScriptResult result =
        Run("tap Name\n"
            "type Chloé\n"
            "key backspace\n"
            "type e\n"
            "expect-text Name/Text Chloe\n"
            "expect-text Name Chloe\n"  // a field: its text
            "key enter\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(field->Text(), "Chloe");
    EXPECT_EQ(ended, "Chloe");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(ScriptDriverTest, TheScreenTypeIsComparedWithOrWithoutItsNamespace) {
    ScriptHost host;
    host.ui = &ctx.Ui();
    // The host reports the full name with its namespace. Either form passes the comparison, while
    // the failure message shows the short one.
    host.activeScreenType = [] { return std::string("tells::RegistrationScreen"); };
    ScriptDriver driver(std::move(host));
    EXPECT_TRUE(
        driver.Run("expect-screen RegistrationScreen\nexpect-screen tells::RegistrationScreen\n")
            .ok);
    // The same driver plays a second script, and its lines are counted from 1 again.
    const ScriptResult result = driver.Run("expect-screen SecretScreen");
    EXPECT_EQ(result.message,
              "line 1: expect-screen: expected SecretScreen, found RegistrationScreen");
}

TEST_F(ScriptDriverTest, SetModeForcesTheModeOfTheNextRounds) {
    GameManager& session = ctx.Ui().Root().CreateChild("GameManager").AddComponent<GameManager>();
    // Set once before the loop, so it is the first case that shows set-mode switching it off; the
    // later ones show that it stays off.
    session.randomizeMode = true;
    struct Case {
        const char* name;
        GameManager::GameMode mode;
    };
    for (const Case& c : {Case{"confused", GameManager::GameMode::Confused},
                          Case{"oneIn", GameManager::GameMode::OneIn},
                          Case{"normal", GameManager::GameMode::Normal}}) {
        ASSERT_TRUE(Run(fmt::format("set-mode {}", c.name)).ok) << c.name;
        EXPECT_EQ(session.mode, c.mode) << c.name;
        EXPECT_FALSE(session.randomizeMode) << c.name;
    }
}

TEST_F(ScriptDriverTest, SetLimitsDecidesWhenTheGameIsOver) {
    // Without a GameManager in the interface there is nothing to set the limits on, and the
    // command fails instead of passing unnoticed.
    EXPECT_EQ(Run("set-limits 3 0").message, "line 1: set-limits: there is no session");
    GameManager& session = ctx.Ui().Root().CreateChild("GameManager").AddComponent<GameManager>();
    // A limit that the score of 12 below would already have reached, so the game going on at two
    // rounds proves that the script's 0 replaced it.
    session.scoreLimit = 10;
    session.NewPlayer("Ann", 0);
    session.NewPlayer("Bo", 0);
    // The first number is the round limit, the second the score limit, and 0 switches a limit off.
    // With 3 and 0, a score of 12 after 2 rounds plays on, and the third round ends the game.
    ASSERT_TRUE(Run("set-limits 3 0").ok);
    EXPECT_EQ(session.roundLimit, 3);
    EXPECT_EQ(session.scoreLimit, 0);
    session.players[0]->score = 12;
    session.roundsPlayed = 2;
    EXPECT_FALSE(session.GameOver());
    session.roundsPlayed = 3;
    EXPECT_TRUE(session.GameOver());

    // Now the other way round: 3 rounds have been played, but the round limit is off and a score
    // of 11 is below 12, so the game is not over.
    ASSERT_TRUE(Run("set-limits 0 12").ok);
    EXPECT_EQ(session.roundLimit, 0);
    EXPECT_EQ(session.scoreLimit, 12);
    session.players[0]->score = 11;
    EXPECT_FALSE(session.GameOver());
}

TEST_F(ScriptDriverTest, AScreenWithoutAClassOfItsOwnIsKnownByItsTemplatesName) {
    GameManager& session = ctx.Ui().Root().CreateChild("GameManager").AddComponent<GameManager>();
    const TemplateRef intro =
        Template::Make("QuestionIntroScreen", [](Element& root) { root.AddComponent<Screen>(); });
    // The parent has to be set before OpenScreen, which has no other place named for the new
    // screen.
    session.screenParent = canvas->GetHandle();
    session.OpenScreen(intro, true);
    ctx.StepFrames(2);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    // The template adds a plain Screen, so both the template's name and the component's own type
    // must be accepted.
    EXPECT_TRUE(Run("expect-screen QuestionIntroScreen\nexpect-screen Screen\n").ok);
    EXPECT_FALSE(Run("expect-screen SecretScreen").ok);
}

// Moves its element to the right for `seconds` of game time, as an in-movement would.
class SlideIn : public Component {
public:
    float seconds = 0.5f;

protected:
    // The time is checked before it is reduced, so the frame that uses up the last of it still
    // moves the element. From the next frame on the position stays the same, which is what the
    // wait looks for.
    void Update() override {
        if (seconds <= 0) return;
        seconds -= GetInterface()->GetClock().DeltaTime();
        GetElement().Rect().anchoredPosition.x += 4;
    }
};

TEST_F(ScriptDriverTest, WaitUntilTappableWaitsForTheElementToComeToRest) {
    // Play is the first box the fixture adds to the canvas; another one made before it would be
    // picked here instead.
    Element& play = *canvas->Children().front();
    play.AddComponent<SlideIn>();
    const double start = ctx.GetClock().Time();
    const ScriptResult result = Run("wait-until-tappable Play\ntap Play\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_GE(ctx.GetClock().Time() - start, 0.5);
    EXPECT_EQ(clickCount, 1);

    // Already at rest: on at once (a frame to see that it stays put).
    const double rested = ctx.GetClock().Time();
    EXPECT_TRUE(Run("wait-until-tappable Play\n").ok);
    EXPECT_LT(ctx.GetClock().Time() - rested, 0.1);
}

TEST_F(ScriptDriverTest, WaitUntilTappableWaitsForTheButtonToTakeTaps) {
    Element& play = *canvas->Children().front();
    Button* button = play.GetComponent<Button>();
    // Play stays active, uncovered and at rest, so this is the one reason left for the wait to go
    // on.
    button->interactable = false;
    EXPECT_EQ(Run("wait-until-tappable Play 0.5\n").message,
              "line 1: wait-until-tappable Play: not tappable after 0.5 s of game time: "
              "Interface/Canvas/Play does not take taps now");

    // Taps again a little later: the wait ends then.
    Element& timer = ctx.Ui().Root().CreateChild("Timer");
    // Switches the button back on after 0.3 s of game time, while the script is waiting. The
    // button must be assigned before that time is up, as Update uses it without a null check.
    struct Enable : Component {
        Button* button = nullptr;
        float left = 0.3f;
        void Update() override {
            left -= GetInterface()->GetClock().DeltaTime();
            if (left <= 0) button->interactable = true;
        }
    };
    timer.AddComponent<Enable>().button = button;
    // No limit is given, so whatever holds by default has to last longer than the 0.3 s of the
    // timer.
    EXPECT_TRUE(Run("wait-until-tappable Play\n").ok);
    EXPECT_TRUE(button->interactable);
}

TEST_F(ScriptDriverTest, WaitUntilTappableSaysWhyItRanOutOfTime) {
    Element& cover = Box(*canvas, "Cover", 0, 0, 300, 300);
    cover.AddComponent<Image>();
    Element& leaving = Box(*canvas, "Leaving", 100, 1500, 300, 150);
    leaving.AddComponent<Image>();
    // Its image is active and nothing covers it, so the transition being out is what keeps it from
    // being tappable.
    leaving.AddComponent<Transition>().isIn = false;
    struct Case {
        const char* script;
        const char* why;
    };
    for (const Case& c :
         {Case{"wait-until-tappable Play 0.2", "it is covered by Interface/Canvas/Cover"},
          Case{"wait-until-tappable Secret 0.2", "Interface/Canvas/Secret is not active"},
          Case{"wait-until-tappable Nobody 0.2", "no element named \"Nobody\""},
          Case{"wait-until-tappable Leaving 0.2", "Interface/Canvas/Leaving is out"}}) {
        const double start = ctx.GetClock().Time();
        const ScriptResult result = Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_NE(
            result.message.find("not tappable after 0.2 s of game time: " + std::string(c.why)),
            std::string::npos)
            << result.message;
        // Each reason uses up the full limit, the missing element included: unlike tap, which
        // refuses an unknown name at once, the wait gives it time to turn up.
        EXPECT_NEAR(ctx.GetClock().Time() - start, 0.2, 0.05) << c.script;
    }
    EXPECT_EQ(clickCount, 0);
}

TEST_F(ScriptDriverTest, WaitForScreenWaitsForTheNextScreenNotTheOneLeaving) {
    GameManager& session = ctx.Ui().Root().CreateChild("GameManager").AddComponent<GameManager>();
    session.screenParent = canvas->GetHandle();
    // Long enough for the 0.1 s wait below to run out while no screen is open, and short enough
    // for the next wait to end within its second.
    session.screenTransitionDelay = 0.4f;
    const TemplateRef intro =
        Template::Make("QuestionIntroScreen", [](Element& root) { root.AddComponent<Screen>(); });
    // The intro template is captured by value and set as nextScreen, so Continue on this screen
    // leads to the intro.
    const TemplateRef second = Template::Make(
        "SecondScreen", [intro](Element& root) { root.AddComponent<Screen>().nextScreen = intro; });
    session.OpenScreen(second, true);
    ctx.StepFrames(2);
    ASSERT_TRUE(Run("wait-for-screen SecondScreen\n").ok);

    // Leaving (and gone a frame later, while the next one is made): the screen that has
    // continued is not what the wait is for.
    session.ActiveScreen()->Continue();
    EXPECT_EQ(Run("wait-for-screen SecondScreen 0.1\n").message,
              "line 1: wait-for-screen SecondScreen: not open after 0.1 s of game time (the "
              "active screen is none)");
    const double start = ctx.GetClock().Time();
    EXPECT_TRUE(Run("wait-for-screen QuestionIntroScreen\nexpect-screen QuestionIntroScreen\n").ok);
    EXPECT_LT(ctx.GetClock().Time() - start, 1.0);
}

TEST_F(ScriptDriverTest, DumpUiListsEveryElementWithItsComponentsRectangleAndText) {
    const test::TempDir dir;
    // The test does not make the "sub" folder, so dump-ui has to create it before writing.
    const auto file = dir.Path() / "sub" / "ui.json";
    const ScriptResult result = Run(fmt::format("tap Play\ndump-ui \"{}\"\n", file.string()));
    ASSERT_TRUE(result.ok) << result.message;

    std::ifstream in(file);
    const nlohmann::json dump = nlohmann::json::parse(in);
    // These point into dump, which must stay alive and unchanged while they are used.
    const nlohmann::json* play = nullptr;
    const nlohmann::json* secret = nullptr;
    const nlohmann::json* statusEntry = nullptr;
    for (const auto& e : dump["elements"]) {
        if (e["path"] == "Interface/Canvas/Play") play = &e;
        if (e["path"] == "Interface/Canvas/Secret") secret = &e;
        if (e["path"] == "Interface/Canvas/Status") statusEntry = &e;
    }
    ASSERT_TRUE(play && secret && statusEntry);
    EXPECT_EQ((*play)["name"], "Play");
    // The components are listed with their namespace, in the order the fixture added them.
    EXPECT_EQ((*play)["components"], (nlohmann::json{"tells::Image", "tells::Button"}));
    EXPECT_EQ((*play)["rect"],
              (nlohmann::json{{"x", 100.0}, {"y", 100.0}, {"width", 400.0}, {"height", 150.0}}));
    // The rectangle above is measured from the bottom and this one from the top: the upper edge is
    // at 100 + 150 = 250, so y is 1920 - 250 = 1670.
    EXPECT_FLOAT_EQ((*play)["screenRect"]["y"].get<float>(), 1920 - 250);
    // Inactive elements are in the dump as well, marked as such.
    EXPECT_EQ((*secret)["active"], false);
    EXPECT_EQ((*statusEntry)["text"], "Clicked 1");

    const ScriptResult unwritable =
        Run(fmt::format("dump-ui \"{}\"\n", dir.Path().string()));  // a folder
    EXPECT_FALSE(unwritable.ok);
    EXPECT_NE(unwritable.message.find("cannot write"), std::string::npos) << unwritable.message;
}

TEST_F(ScriptDriverTest, ScrollToEndBringsTheListsLastRowIntoViewAndSetClipboardFillsTheDump) {
    Element& viewport = Box(*canvas, "List", 0, 800, 1080, 400);
    Element& rows = viewport.CreateChild("Rows");
    // Anchored by its top left corner, so the content starts level with the top of the list and
    // runs on below it.
    rows.Rect().anchorMin = rows.Rect().anchorMax = rows.Rect().pivot = {0, 1};
    rows.Rect().sizeDelta = {1080, 2000};
    ScrollView& list = viewport.AddComponent<ScrollView>();
    list.content = rows.GetHandle();
    ctx.StepFrames(1);
    Platform::TestDouble device;
    device.clipboard = "";

    const test::TempDir dir;
    const auto file = dir.Path() / "ui.json";
    const ScriptResult result = Run(fmt::format(
        "scroll-to-end Rows\nset-clipboard TELLS-ABC\ndump-ui \"{}\"\n", file.string()));
    ASSERT_TRUE(result.ok) << result.message;
    // The content is 2000 high and the list shows 400 of it, so the end is reached at 2000 - 400 =
    // 1600. The script names the content, and the list is found from there.
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 1600) << "scrolled from the list's own row";
    std::ifstream in(file);
    EXPECT_EQ(nlohmann::json::parse(in)["clipboard"], "TELLS-ABC");

    const ScriptResult notAList = Run("scroll-to-end Play\n");
    EXPECT_FALSE(notAList.ok);
    EXPECT_NE(notAList.message.find("it is not in a scrolling list"), std::string::npos)
        << notAList.message;
}

TEST_F(ScriptDriverTest, AScreenshotIsTakenFromTheHostsRenderer) {
    SdlSurfaceTarget target(1080, 1920);
    ASSERT_TRUE(target.Ok());
    SdlRenderer renderer(target.NativeRenderer(), ctx.Context().AssetDir());
    ScriptHost host;
    host.ui = &ctx.Ui();
    // Nothing else draws in this test, so a frame is drawn first to give the picture its content.
    // The target and renderer are captured by reference and must outlive the driver's run.
    host.saveScreenshot = [&](const std::filesystem::path& file, std::string& error) {
        FrameDrawer::DrawFrame(ctx.Ui(), renderer);
        return target.SavePng(file, error);
    };
    const test::TempDir dir;
    const auto file = dir.Path() / "shot.png";
    const ScriptResult result =
        ScriptDriver(std::move(host)).Run(fmt::format("screenshot {}\n", file.string()));
    ASSERT_TRUE(result.ok) << result.message;
    std::ifstream png(file, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    // A PNG's first byte is not a letter, so the comparison begins at the second.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(ScriptDriverTest, TheScriptEndsWhenTheGameQuits) {
    Element& quit = Box(*canvas, "Quit", 100, 1500, 300, 150);
    quit.AddComponent<Image>();
    Subscription s = quit.AddComponent<Button>().onClick.AddListener([] { Platform::Quit(); });
    const ScriptResult result = Run("tap Quit\nwait 1\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.message, "line 2: not played: the game quit after line 1");
}

TEST_F(ScriptDriverTest, AWaitOnAStoppedClockFailsInsteadOfHanging) {
    // With a time scale of 0 the 0.1 s would never pass, so the driver has to notice that the
    // clock stands still.
    ctx.GetClock().SetTimeScale(0);
    const ScriptResult result = Run("wait 0.1\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "line 1: wait 0.1: game time does not move on (time scale 0)");
}

}  // namespace
}  // namespace tells
