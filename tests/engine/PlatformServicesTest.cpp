/*
 * Checks the static Platform services: opening web addresses, naming the device, counting ticks,
 * reading local time and quitting. A Platform::TestDouble takes over the device's answers for as
 * long as it exists, so a test declares one before the calls it wants to steer and reads back what
 * reached it. Calls made without a double ask the real machine, which is why those checks are
 * loose.
 */
#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "support/TestContext.h"

namespace tells {
namespace {

TEST(PlatformServicesTest, OnlyWebAddressesAreOpened) {
    const char* opened[] = {
        "https://example.com",
        "http://example.com/feedback?lang=fr#top",
        "HTTPS://Example.COM/Path",
        "https://example.com:8443/a%20b",
        "https://example.com/caf\xC3\xA9",
    };
    // These are std::string because one entry holds a NUL byte. Its length of 22 is 20 for the
    // address up to the slash, one for the NUL and one for the x; as a C string it would end at
    // the slash and look like a good address.
    const std::string refused[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "https://",
        "https:///path-without-host",
        "http:/example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        std::string("https://example.com/\0x", 22),
        " https://example.com",
        "https://" + std::string(3000, 'a') + ".com",
    };
    Platform::TestDouble device;
    LogCapture log;
    for (const char* url : opened) EXPECT_TRUE(Platform::OpenUrl(url)) << url;
    for (const std::string& url : refused) {
        EXPECT_FALSE(Platform::IsOpenableUrl(url)) << url;
        EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    }
    // Compared after the refused calls too, so this also shows that none of them reached the
    // device. The accepted addresses arrive in order with their case and bytes unchanged.
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>(std::begin(opened), std::end(opened))));
    // Each refused address went through both functions, yet there is one error per address:
    // IsOpenableUrl answers quietly and OpenUrl does the logging.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(refused)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refusing to open \"javascript:alert(1)\""));
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos)
            << "a refused address cannot forge log lines";
    }
}

TEST(PlatformServicesTest, TheDeviceKindComesFromThePlatformName) {
    // Asked before a double exists, so this is the real platform's name, which differs between
    // builds and can't be compared with a fixed text.
    EXPECT_FALSE(Platform::PlatformName().empty());
    Platform::TestDouble device;
    device.platformName = "Android";
    EXPECT_TRUE(Platform::IsAndroid());
    EXPECT_FALSE(Platform::IsIos());
    {
        Platform::TestDouble inner;  // the newest double answers
        inner.platformName = "iOS";
        EXPECT_TRUE(Platform::IsIos());
        EXPECT_FALSE(Platform::IsAndroid());
    }
    // The inner double went out of scope, so the outer one answers again.
    EXPECT_TRUE(Platform::IsAndroid());
}

TEST(PlatformServicesTest, TicksCountHundredNanosecondsFromTheYearOne) {
    // 86,400 seconds of 10,000,000 ticks each.
    constexpr std::int64_t kDay = 864'000'000'000;
    EXPECT_EQ(Platform::TicksOf(1, 1, 1), 0);
    EXPECT_EQ(Platform::TicksOf(1970, 1, 1), 621'355'968'000'000'000);  // the Unix epoch
    // 2000 divides by 400 and has a 29 February, so 28 February to 1 March is two days; 1900
    // divides by 100 but not by 400, so there it is one.
    EXPECT_EQ(Platform::TicksOf(2000, 3, 1) - Platform::TicksOf(2000, 2, 28),
              2 * kDay);                                                              // a leap year
    EXPECT_EQ(Platform::TicksOf(1900, 3, 1) - Platform::TicksOf(1900, 2, 28), kDay);  // not one
    // 13:45:30 is 49,530 seconds, or 495,300,000,000 ticks. The LL suffix keeps that product out
    // of 32-bit int, which it would overflow.
    EXPECT_EQ(Platform::TicksOf(2024, 5, 17, 13, 45, 30) - Platform::TicksOf(2024, 5, 17),
              (13 * 3600 + 45 * 60 + 30) * 10'000'000LL);
}

TEST(PlatformServicesTest, LocalTimeIsTheDevicesUnlessADoubleSetsIt) {
    const std::int64_t now = Platform::LocalTimeTicks();
    EXPECT_GT(now, Platform::TicksOf(2020, 1, 1));
    EXPECT_LT(now, Platform::TicksOf(2200, 1, 1));

    Platform::TestDouble device;
    device.localTimeTicks = Platform::TicksOf(2031, 12, 24, 18);
    EXPECT_EQ(Platform::LocalTimeTicks(), Platform::TicksOf(2031, 12, 24, 18));
}

#ifdef __EMSCRIPTEN__
TEST(PlatformServicesTest, InTheBrowserQuitLeavesTheGameRunning) {
    test::TestContext ctx;
    Platform::Quit();
    EXPECT_FALSE(InputSystem::Of(ctx.Ui()).QuitRequested());
}
#else
TEST(PlatformServicesTest, QuitAsksTheFrameLoopToEnd) {
    test::TestContext ctx;
    // Checked before the call as well, so the request seen afterwards must come from Quit.
    EXPECT_FALSE(InputSystem::Of(ctx.Ui()).QuitRequested());
    Platform::Quit();
    EXPECT_TRUE(InputSystem::Of(ctx.Ui()).QuitRequested());
}
#endif

}  // namespace
}  // namespace tells
