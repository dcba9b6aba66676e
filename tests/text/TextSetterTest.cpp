/*
 * Checks how a setter turns its string into shown text: look it up or take it literally, replace
 * tags if asked, then write the result to the label or the text group on its element. The text is
 * first composed when the element becomes active, and again on a call to SetKey or UpdateText,
 * when a screen opens and when the language changes. The tests also follow the setter's two event
 * subscriptions past the end of the setter and past the end of the services that raise the events.
 */
#include "text/TextSetter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "text/TextFixture.h"
#include "text/TextGroup.h"

namespace tells {
namespace {

class TextSetterTest : public test::TextFixture {
protected:
    /// A live element "Label" with a text label and a setter set up as given.
    TextSetter& MakeSetter(const std::string& key, bool useKey, bool replaceTags) {
        // The key and both flags are set before the element joins the live tree, because joining
        // it composes the text at once. Each call points the label field at the newest element.
        auto element = std::make_unique<Element>("Label");
        label = &element->AddComponent<TextLabel>();
        label->text = "before";
        TextSetter& setter = element->AddComponent<TextSetter>();
        setter.stringKey = key;
        setter.useKey = useKey;
        setter.replaceTags = replaceTags;
        ctx.Ui().Root().AddChild(std::move(element));
        return setter;
    }

    TextLabel* label = nullptr;
};

TEST_F(TextSetterTest, ShowsTheKeysTextOrTheLiteralTextWithTagsAsAsked) {
    struct Case {
        const char* key;
        bool useKey;
        bool replaceTags;
        const char* shown;
    };
    // The flag works against its name: false looks the string up, true shows the string itself.
    // "Greeting" with false finds "Hello $PLAYER$!", which becomes "Hello Ann!" only if tags are
    // replaced too; with true the word "Greeting" is shown as it is.
    const Case cases[] = {
        {"Greeting", false, true, "Hello Ann!"},
        {"Greeting", false, false, "Hello $PLAYER$!"},
        {"Hi $PLAYER$, ask $TARGET$", true, true, "Hi Ann, ask Ben"},
        {"Hi $PLAYER$", true, false, "Hi $PLAYER$"},
        {"Greeting", true, false, "Greeting"},
        {"", false, true, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the error count below belongs to this case alone.
        LogCapture log;
        TextSetter& setter = MakeSetter(c.key, c.useKey, c.replaceTags);
        EXPECT_EQ(setter.text, label) << "the label is found when the setter first becomes active";
        EXPECT_EQ(label->text, c.shown)
            << c.key << " useKey " << c.useKey << " replaceTags " << c.replaceTags;
        EXPECT_EQ(log.Count(LogLevel::Error), 0)
            << "no lookup of a literal or empty key: " << c.key;
        // The old setter must be gone before the next case; otherwise it would stay subscribed
        // beside the new one.
        setter.GetElement().Destroy();
        ctx.StepFrames(1);
    }
}

TEST_F(TextSetterTest, SetKeyShowsTheNewText) {
    TextSetter& setter = MakeSetter("Title", false, true);
    EXPECT_EQ(label->text, "Title");
    // Without a second argument the lookup mode stays as it was; with one, as in the next call,
    // the mode changes before the text is composed.
    setter.SetKey("Greeting");
    EXPECT_EQ(label->text, "Hello Ann!");
    setter.SetKey("$TARGET$ asks", true);
    EXPECT_TRUE(setter.useKey);
    EXPECT_EQ(label->text, "Ben asks");
    setter.SetKey("Title", false);
    EXPECT_EQ(label->text, "Title");

    setter.stringKey = "Greeting";  // screens may also set the key and update by hand
    setter.UpdateText();
    EXPECT_EQ(label->text, "Hello Ann!");
}

TEST_F(TextSetterTest, NothingChangesOnScreenBeforeItFirstBecomesActive) {
    auto element = std::make_unique<Element>("Hidden");
    element->SetActive(false);
    TextLabel& hiddenLabel = element->AddComponent<TextLabel>();
    hiddenLabel.text = "before";
    TextSetter& setter = element->AddComponent<TextSetter>();
    Element& live = ctx.Ui().Root().AddChild(std::move(element));

    // The setter has not looked for its label yet, so this only stores the key. The flag set
    // afterwards still counts, because the text is composed on activation.
    setter.SetKey("Greeting");
    setter.replaceTags = true;
    EXPECT_EQ(setter.text, nullptr);
    EXPECT_EQ(hiddenLabel.text, "before");

    live.SetActive(true);
    EXPECT_EQ(hiddenLabel.text, "Hello Ann!");
}

TEST_F(TextSetterTest, RefreshesWhenAScreenOpensAndWhenTheLanguageChanges) {
    MakeSetter("Greeting", false, true);
    ASSERT_EQ(label->text, "Hello Ann!");

    // Changing the session's field raises no event, so the label keeps Ann until the screen event
    // makes the setter read the player again.
    gm->activePlayer = gm->players[2];
    EXPECT_EQ(label->text, "Hello Ann!") << "only told changes show";
    gm->OnScreenOpened.Raise();
    EXPECT_EQ(label->text, "Hello Cy!");

    // The key is looked up again in the new language and the tag filled in again, so Cy stays in
    // the French text.
    loco->SetLanguage("FR");
    EXPECT_EQ(label->text, "Bonjour Cy !");
}

TEST_F(TextSetterTest, WritesToTheTextGroupOnItsElement) {
    auto element = std::make_unique<Element>("Title");
    TextLabel& shadow = element->CreateChild("Shadow").AddComponent<TextLabel>();
    TextGroup& group = element->AddComponent<TextGroup>();
    TextSetter& setter = element->AddComponent<TextSetter>();
    setter.SetKey("Greeting");
    setter.replaceTags = true;
    ctx.Ui().Root().AddChild(std::move(element));

    EXPECT_EQ(setter.textGroup, &group);
    EXPECT_EQ(setter.text, nullptr) << "no label on the element itself";
    EXPECT_EQ(group.text, "Hello Ann!");
    // Two steps lead to the screen: the setter writes the group's text at once, and the group
    // hands it to the shadow label in its own frame update.
    ctx.StepFrames(1);
    EXPECT_EQ(shadow.text, "Hello Ann!") << "the group applies the text in its frame";

    gm->activePlayer = gm->players[1];
    gm->OnScreenOpened.Raise();
    EXPECT_EQ(group.text, "Hello Ben!");
    ctx.StepFrames(1);
    EXPECT_EQ(shadow.text, "Hello Ben!");
}

TEST_F(TextSetterTest, ADestroyedSetterIsNeverCalledAgain) {
    // Counted before the setter exists, so other listeners of these events do not matter; only the
    // difference of one does.
    const std::size_t screenListeners = gm->OnScreenOpened.ListenerCount();
    const std::size_t languageListeners = loco->OnLanguageChanged.ListenerCount();
    TextSetter& setter = MakeSetter("Greeting", false, true);
    EXPECT_EQ(gm->OnScreenOpened.ListenerCount(), screenListeners + 1);
    EXPECT_EQ(loco->OnLanguageChanged.ListenerCount(), languageListeners + 1);

    setter.GetElement().Destroy();
    gm->OnScreenOpened.Raise();  // still alive until the end of the frame: harmless
    ctx.StepFrames(1);
    EXPECT_EQ(gm->OnScreenOpened.ListenerCount(), screenListeners);
    EXPECT_EQ(loco->OnLanguageChanged.ListenerCount(), languageListeners);
    // Under AddressSanitizer, a call into the freed setter would stop the test here.
    gm->OnScreenOpened.Raise();
    loco->SetLanguage("FR");
}

TEST_F(TextSetterTest, OutlivingTheServicesIsSafe) {
    // A literal string with a tag, so that the two services can be told apart below: the literal
    // part needs no localization, and only the tag needs the session.
    TextSetter& setter = MakeSetter("Hi $PLAYER$", true, true);
    ASSERT_EQ(label->text, "Hi Ann");
    gm->GetElement().Destroy();
    loco->GetElement().Destroy();
    ctx.StepFrames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);

    setter.UpdateText();
    EXPECT_EQ(label->text, "Hi ") << "no session, no player";
    // Now the string has to be looked up, and with no table to ask the label becomes empty instead
    // of showing the key.
    setter.SetKey("Greeting", false);
    EXPECT_EQ(label->text, "") << "no localization, no text";
    setter.GetElement().Destroy();
    ctx.StepFrames(1);  // ends subscriptions to events that are gone already
}

}  // namespace
}  // namespace tells
