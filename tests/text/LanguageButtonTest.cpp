/*
 * Checks that the language buttons and Loco stay in step in both directions: selecting a button
 * changes the current language, and a change of language from anywhere updates the icon of each
 * button. The tests watch only the icon's active flag, the current language key and the number of
 * listeners.
 */
#include "text/LanguageButton.h"

#include <gtest/gtest.h>

#include "content/Loco.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class LanguageButtonTest : public testing::Test {
protected:
    LanguageButtonTest() {
        // Fixes the device language so that results do not depend on the machine. The destructor
        // clears it again, as the setting outlives the fixture.
        Platform::SetPreferredLanguagesForTest(std::vector<std::string>{"en-US"});
        Loco::creationSettings = {};
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content");
    }
    ~LanguageButtonTest() override { Platform::SetPreferredLanguagesForTest(std::nullopt); }

    /// A button element with its icon below it, built detached and then added to the interface.
    LanguageButton& AddButton(const std::string& key) {
        // The key and the icon are set while the element is still detached, so the button has both
        // by the time it joins the interface.
        auto element = std::make_unique<Element>("LanguageButton_" + key);
        Element& icon = element->CreateChild("SelectedIcon");
        auto& button = element->AddComponent<LanguageButton>();
        button.languageKey = key;
        button.selectedIcon = icon.GetHandle();
        ctx.Ui().Root().AddChild(std::move(element));
        return button;
    }
    static bool IconShown(const LanguageButton& b) { return b.selectedIcon->ActiveSelf(); }

    test::TestContext ctx;
};

TEST_F(LanguageButtonTest, PressingOneShowsExactlyItsIcon) {
    LanguageButton& english = AddButton("EN_US");
    LanguageButton& french = AddButton("FR");
    // English is current from the start, through the preferred language set in the fixture, so its
    // icon shows before anything is pressed.
    EXPECT_TRUE(IconShown(english));
    EXPECT_FALSE(IconShown(french));

    french.Select();
    EXPECT_EQ(Loco::Instance()->CurrentLanguageKey(), "FR");
    EXPECT_FALSE(IconShown(english));
    EXPECT_TRUE(IconShown(french));

    english.Select();
    EXPECT_TRUE(IconShown(english));
    EXPECT_FALSE(IconShown(french));
}

TEST_F(LanguageButtonTest, FollowsLanguageChangesMadeElsewhere) {
    LanguageButton& german = AddButton("DE");
    EXPECT_FALSE(IconShown(german));
    Loco::Instance()->SetLanguage("DE");
    EXPECT_TRUE(IconShown(german));
    // Holds the error that the next call logs; without a capture the handler set in the test entry
    // point would fail the test.
    LogCapture log;
    Loco::Instance()->SetLanguage("IT");  // Unknown: the default language becomes current.
    EXPECT_FALSE(IconShown(german));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language 'IT' not found"));
}

TEST_F(LanguageButtonTest, ADestroyedButtonNoLongerListens) {
    LanguageButton& spanish = AddButton("ES");
    LanguageButton& french = AddButton("FR");
    Loco& loco = *Loco::Instance();
    // Taken after both buttons were added, so destroying one must lower it by exactly one.
    const std::size_t listeners = loco.OnLanguageChanged.ListenerCount();
    spanish.GetElement().Destroy();
    // The count is compared after a frame has run, not straight after Destroy().
    ctx.StepFrames(1);
    EXPECT_EQ(loco.OnLanguageChanged.ListenerCount(), listeners - 1);
    // Changes to the destroyed button's own language, which must work with only the French button
    // left to react.
    loco.SetLanguage("ES");
    EXPECT_FALSE(IconShown(french));
    french.Select();
    EXPECT_TRUE(IconShown(french));
}

// `selectedIcon` is left unset here, so selecting must cope with a button that has no icon to
// switch.
TEST_F(LanguageButtonTest, AButtonWithoutAnIconStillSelects) {
    auto& button =
        ctx.Ui().Root().CreateChild("LanguageButton_PT_BR").AddComponent<LanguageButton>();
    button.languageKey = "PT_BR";
    button.Select();
    EXPECT_EQ(Loco::Instance()->CurrentLanguageKey(), "PT_BR");
}

}  // namespace
}  // namespace tells
