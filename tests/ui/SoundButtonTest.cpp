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
        Image& picture = e->CreateChild("Icon").AddComponent<Image>();
        button = &e->AddComponent<SoundButton>();
        button->icon = picture.GetHandle<Image>();
        button->onSprite = Sprite::Emoji("🔊");
        button->offSprite = Sprite::Emoji("🔇");
        ctx.Ui().Root().AddChild(std::move(e));
        click = &tap;
        ctx.StepFrames(1);
    }
    Sprite Icon() const { return button->icon->sprite; }

    test::TestContext ctx;
    SoundManager& sound = test::MakeSoundService(ctx, {}, 2);
    SoundButton* button = nullptr;
    TextSetter* setter = nullptr;
    Button* click = nullptr;
};

TEST_F(SoundButtonTest, LabelAndIconShowTheSwitch) {
    EXPECT_EQ(setter->stringKey, "SettingsSoundOn");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔊"));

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

TEST_F(SoundButtonTest, TheControlFollowsAFlagChangedElsewhereWithinAFrame) {
    sound.mute = true;
    ctx.StepFrames(1);
    EXPECT_EQ(setter->stringKey, "SettingsSoundOff");
    EXPECT_EQ(Icon(), Sprite::Emoji("🔇"));
}

TEST_F(SoundButtonTest, TheNewSettingIsSavedAtOnce) {
    SavedState::Instance()->data.playerNames = std::vector<std::string>{"Ann", "Bob"};
    button->ToggleMute();
    const auto saved = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->muteSound);
    EXPECT_EQ(saved->playerNames, (std::vector<std::string>{"Ann", "Bob"}))
        << "the rest of the settings kept";
}

}  // namespace
}  // namespace tells
