/*
 * Checks the link, feedback and close buttons against a fake device that records the addresses it
 * was asked to open. Each test builds an element apart, sets its component's fields, then hangs it
 * under the interface root and steps a frame, so the settings are in place when the component
 * comes alive. After that the tests call the component directly and compare the recorded
 * addresses, the element's active state or a click count.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/input/Button.h"
#include "support/TestContext.h"
#include "toolkit/panels/AndroidCloseButton.h"
#include "toolkit/panels/FeedbackButton.h"
#include "toolkit/panels/OpenURL.h"

namespace tells {
namespace {

class LinkButtonsTest : public ::testing::Test {
protected:
    // The component is looked up before the element is handed over, and the lookup is not checked,
    // so the element must carry a T. Moving the unique_ptr changes the owner and not the address,
    // so the returned reference lasts until the element is destroyed.
    template <class T>
    T& Live(std::unique_ptr<Element> e) {
        T& c = *e->GetComponent<T>();
        ctx.Ui().Root().AddChild(std::move(e));
        ctx.StepFrames(1);
        return c;
    }

    std::unique_ptr<Element> Link(std::string url, std::string android, std::string ios) {
        auto e = std::make_unique<Element>("Link");
        auto& link = e->AddComponent<OpenURL>();
        link.url = std::move(url);
        link.androidUrl = std::move(android);
        link.iosUrl = std::move(ios);
        return e;
    }

    test::TestContext ctx;
    Platform::TestDouble device;
};

TEST_F(LinkButtonsTest, OpenURLPicksThePlatformsAddressOrFallsBackToTheGeneralOne) {
    struct Case {
        const char* platform;
        const char* android;
        const char* ios;
        const char* opened;
    };
    // An empty platform address counts as none: the first row runs on Android with just an iOS
    // address, so the general one is opened. On Linux neither platform address applies.
    for (const Case& c : {Case{"Android", "", "https://ios", "https://web"},
                          Case{"Android", "https://android", "https://ios", "https://android"},
                          Case{"iOS", "https://android", "https://ios", "https://ios"},
                          Case{"iOS", "https://android", "", "https://web"},
                          Case{"Linux", "https://android", "https://ios", "https://web"}}) {
        device.platformName = c.platform;
        // Clearing per row lets the comparison with a one-entry list also prove that Open sent out
        // a single address.
        device.openedUrls.clear();
        OpenURL& link = Live<OpenURL>(Link("https://web", c.android, c.ios));
        link.Open();
        EXPECT_EQ(device.openedUrls, std::vector<std::string>{c.opened})
            << c.platform << " " << c.android << " " << c.ios;
        link.GetElement().Destroy();
    }
}

TEST_F(LinkButtonsTest, OnlyWebAddressesAreOpened) {
    OpenURL& link = Live<OpenURL>(Link("https://example.org/tells", "", ""));
    LogCapture log;
    link.Open("file:///etc/passwd");
    link.Open("javascript:alert(1)");
    // This one has an accepted scheme but holds a space, so the refusal depends on more than the
    // prefix.
    link.Open("http://example.org/a page");
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "each refusal is said";
    link.Open("http://example.org/");
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"http://example.org/"});
}

TEST_F(LinkButtonsTest, ButtonsWithoutAnAddressHideThemselves) {
    device.platformName = "Linux";
    OpenURL& none = Live<OpenURL>(Link("", "https://android", ""));
    EXPECT_FALSE(none.GetElement().ActiveSelf())
        << "the Android address does not serve this platform";
    OpenURL& some = Live<OpenURL>(Link("https://web", "", ""));
    EXPECT_TRUE(some.GetElement().ActiveSelf());

    auto e = std::make_unique<Element>("Feedback");
    e->AddComponent<FeedbackButton>();
    FeedbackButton& empty = Live<FeedbackButton>(std::move(e));
    EXPECT_FALSE(empty.GetElement().ActiveSelf());

    auto f = std::make_unique<Element>("Feedback2");
    // Set while the element is still detached, because the button without an address above is
    // already hidden after its first live frame.
    f->AddComponent<FeedbackButton>().feedbackURL = "https://example.org/feedback";
    FeedbackButton& feedback = Live<FeedbackButton>(std::move(f));
    EXPECT_TRUE(feedback.GetElement().ActiveSelf());
    feedback.OpenFeedbackPage();
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://example.org/feedback"});
}

TEST_F(LinkButtonsTest, AnAndroidCloseButtonActsAsATapOnItsButton) {
    auto e = std::make_unique<Element>("Close");
    Button& button = e->AddComponent<Button>();
    AndroidCloseButton& close = e->AddComponent<AndroidCloseButton>();
    int clicks = 0;
    Subscription s = button.onClick.AddListener([&] { ++clicks; });
    Live<AndroidCloseButton>(std::move(e));

    close.Close();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    close.Close();
    EXPECT_EQ(clicks, 1) << "a tap on a button that is not interactable does nothing either";
}

}  // namespace
}  // namespace tells
