/*
 * Builds the sound switch as the menu does (a Button, a Label child with its TextSetter, an Icon
 * child) and checks it against a test SoundManager. Tests drive it through the click event,
 * through ToggleMute or by writing the mute flag directly, then read back the flag, the label key,
 * the sprite, the playing clips or the saved file. Label and icon are read after a stepped frame,
 * while sound and saving must be done before the call returns.
 */
#include "ui/SoundButton.h"

#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "persistence/SavedState.h"
#include "persistence/SavedStateData.h"
#include "support/TestContext.h"
#include "text/TextSetter.h"
#include "toolkit/FileIO.h"
#include "toolkit/sound/SoundTestService.h"

#include <string>
#include <vector>

namespace tells {
namespace {

class SoundButtonTest : public ::testing::Test {
protected:
    SoundButtonTest() {
        auto e = std::make_unique<Element>("SoundButton");
        Button& tap = e->AddComponent<Button>();
        Element& label = e->CreateChild("Label");
        label.AddComponent<TextLabel>();
        setter = &label.AddComponent<TextSetter>();
        setter->stringKey = "SettingsSoundOn";  // as the menu assembles it
        Image& picture = e->CreateChild("Icon").AddComponent<Image>();
        button = &e->AddComponent<SoundButton>();
        button->icon = picture.GetHandle<Image>();
        button->onSprite = Sprite::Emoji("🔊");
        button->offSprite = Sprite::Emoji("🔇");
        // Moving the unique_ptr hands the element to the tree without relocating it, so the
        // pointers kept here stay usable.
        ctx.Ui().Root().AddChild(std::move(e));
        click = &tap;
        ctx.StepFrames(1);
    }
    Sprite Icon() const { return button->icon->sprite; }

    test::TestContext ctx;
    // Declared after ctx because it is built from it; both exist before the constructor body
    // assembles the button.
    SoundManager& sound = test::MakeSoundService(ctx, {{"SoundOn"}}, 2);

    /// The clips of every one-shot playing now.
    std::vector<std::string> Playing() const {
        // Duplicates are kept, so comparing with a one-name list also proves that the clip was
        // started exactly once.
        std::vector<std::string> names;
        for (const AudioSource* source : sound.sourcePool) {
            for (const AudioClipRef& clip : source->PlayingOneShots())
                names.push_back(clip->Name());
        }
        return names;
    }
    SoundButton* button = nullptr;
    TextSetter* setter = nullptr;
    Button* click = nullptr;
};

TEST_F(SoundButtonTest, LabelAndIconShowTheSwitch) {
    EXPECT_EQ(setter->stringKey, "SettingsSoundOn");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔊")) << "the icon shows from the first frame";

    click->onClick.Invoke();
    EXPECT_TRUE(sound.mute);
    ctx.StepFrames(1);
    EXPECT_EQ(setter->stringKey, "SettingsSoundOff");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔇"));

    click->onClick.Invoke();
    ctx.StepFrames(1);
    EXPECT_FALSE(sound.mute) << "two toggles return everything to where it was";
    EXPECT_EQ(setter->stringKey, "SettingsSoundOn");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔊"));
}

TEST_F(SoundButtonTest, TurningTheSoundOnConfirmsItWithASoundAndTurningItOffIsSilent) {
    click->onClick.Invoke();
    ASSERT_TRUE(sound.mute);
    // No frame is stepped after either click, so the confirming clip has to start inside the click
    // itself.
    EXPECT_TRUE(Playing().empty());

    click->onClick.Invoke();
    ASSERT_FALSE(sound.mute);
    EXPECT_EQ(Playing(), std::vector<std::string>{"SoundOn"});
}

TEST_F(SoundButtonTest, TheControlFollowsAFlagChangedElsewhereWithinAFrame) {
    // Writing the flag directly bypasses the click, so the button has to pick up the change by
    // itself.
    sound.mute = true;
    ctx.StepFrames(1);
    EXPECT_EQ(setter->stringKey, "SettingsSoundOff");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔇"));
}

TEST_F(SoundButtonTest, TheNewSettingIsSavedAtOnce) {
    SavedState::Instance()->data.playerNames = std::vector<std::string>{"Ann", "Bob"};
    button->ToggleMute();
    // Read straight after the call, with no frame between, so a save put off to a later frame
    // would fail here.
    const auto saved = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->muteSound);
    EXPECT_EQ(saved->playerNames, (std::vector<std::string>{"Ann", "Bob"}))
        << "the rest of the settings kept";
}

}  // namespace
}  // namespace tells
