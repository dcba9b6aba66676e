/*
 * Checks that a category's colours and icons reach the camera, the shared materials and the main
 * image. The fixture registers two looks, Ten and Five, and fills the StyleManager's slots but
 * steps no frame, so each test can add its own objects before start-up runs. Tests then step two
 * frames, which makes Ten current, and switch through the registry. Results of a switch are read
 * without another frame, so the chain from registry to style to image has to run within the call.
 */
#include "ui/StyleManager.h"

#include <gtest/gtest.h>

#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "engine/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "support/TestContext.h"
#include "ui/MainImageController.h"

namespace tells {
namespace {

/// A category look whose four colours all differ from every other look's.
std::shared_ptr<CategoryConfigSO> Look(const std::string& name, const std::string& sheet,
                                       float tone) {
    auto config = std::make_shared<CategoryConfigSO>();
    config->name = name;
    config->sheetId = sheet;
    config->questionsGid = "1";
    config->namesGid = "2";
    config->descriptionsGid = "3";
    // The tone is the red channel and each slot has its own green and blue, so no two slots or
    // looks share a colour: Ten's background is (0.25, 0.1, 0.2), Five's is (0.75, 0.1, 0.2). A
    // colour put in the wrong slot, or left over from the other look, therefore fails a
    // comparison.
    config->backgroundColor = {tone, 0.1f, 0.2f, 1};
    config->backgroundGradientColor = {tone, 0.3f, 0.4f, 1};
    config->secondaryColor = {tone, 0.5f, 0.6f, 1};
    config->darkSecondaryColor = {tone, 0.7f, 0.8f, 0.9f};
    config->iconForeground = Sprite::Emoji(name + "-front");
    config->iconBackground = Sprite::Emoji(name + "-back");
    return config;
}

class StyleManagerTest : public ::testing::Test {
protected:
    StyleManagerTest() {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2");
        // This setting has static storage and would otherwise carry over from an earlier test in
        // the same process.
        Loco::creationSettings = {};
        // The order matters: Config(0) is Ten, which the tests expect at start-up, and Config(1)
        // is Five, which they switch to.
        registry.categoryList.categoryConfigs = {Look("Ten", "ten", 0.25f),
                                                 Look("Five", "five", 0.75f)};

        camera = &ctx.Ui().Root().CreateChild("Camera").AddComponent<Camera>();
        style.mainCamera = camera->GetHandle<Camera>();
        style.headerBGMaterial = TextMaterial::Make("header", {});
        // Two entries, so the check also covers a text material after the first.
        style.textMaterials = {TextMaterial::Make("text0", {}), TextMaterial::Make("text1", {})};
        style.spriteMaterial = Material::Make("sprite", {});
        style.backgroundMaterial = Material::Make("background", {});
        style.backgroundGradientMaterial = Material::Make("gradient", {});
        style.darkMaterial = Material::Make("dark", {});
        style.meshMaterial = Material::Make("mesh", {});
        style.textShadowMaterials = {TextMaterial::Make("shadow0", {})};
    }

    /// Every slot shows `look`.
    void ExpectStyled(const ProductConfigSO& look) const {
        // One look colour feeds several slots: the background goes to the camera, the background
        // material and the header's face; the secondary to text, sprite and mesh; the dark
        // secondary to the dark material and text shadows. A new slot in the StyleManager needs a
        // line here and a material in the constructor.
        EXPECT_EQ(camera->backgroundColor, look.backgroundColor);
        EXPECT_EQ(style.backgroundMaterial->color, look.backgroundColor);
        EXPECT_EQ(style.backgroundGradientMaterial->color, look.backgroundGradientColor);
        EXPECT_EQ(style.darkMaterial->color, look.darkSecondaryColor);
        for (const auto& m : style.textMaterials) {
            EXPECT_EQ(m->faceColor, look.secondaryColor) << m->name;
            EXPECT_EQ(m->outlineColor, look.secondaryColor) << m->name;
        }
        EXPECT_EQ(style.headerBGMaterial->faceColor, look.backgroundColor);
        for (const auto& m : style.textShadowMaterials) {
            EXPECT_EQ(m->faceColor, look.darkSecondaryColor) << m->name;
            EXPECT_EQ(m->outlineColor, look.darkSecondaryColor) << m->name;
        }
        EXPECT_EQ(style.spriteMaterial->color, look.secondaryColor);
        EXPECT_EQ(style.meshMaterial->color, look.secondaryColor);
    }

    const CategoryConfigSO& Config(int i) const {
        return *registry.categoryList.categoryConfigs[i];
    }

    // Comes before the two references so that the context is up when Instance() is called for
    // them.
    test::TestContext ctx;
    QuestionMaster& registry = *QuestionMaster::Instance();
    StyleManager& style = *StyleManager::Instance();
    Camera* camera = nullptr;
};

TEST_F(StyleManagerTest, TheFirstCategoryIsAppliedAtStartUp) {
    ctx.StepFrames(2);
    // Compares addresses, so an equal copy of the config would not pass.
    ASSERT_EQ(style.CurrentCategory().get(), &Config(0));
    ExpectStyled(Config(0));
}

TEST_F(StyleManagerTest, ACategoryChangeRecoloursEverySlotBeforeOnStyleUpdated) {
    ctx.StepFrames(2);
    int updates = 0;
    auto onStyle = style.OnStyleUpdated.Subscribe([&] {
        ++updates;
        // Checked inside the handler, which proves the colours are already in place when the event
        // fires and not merely afterwards.
        EXPECT_EQ(style.CurrentCategory().get(), &Config(1));
        ExpectStyled(Config(1));
    });
    // A listener of the registry that subscribed after the style service sees the new style.
    const ProductConfigSO* seenByLaterListener = nullptr;
    auto onCategory = registry.OnCategoryChanged.Subscribe(
        [&] { seenByLaterListener = style.CurrentCategory().get(); });

    // Index 1 is Five. Both handlers must have run by the time this returns.
    registry.ChooseCategory(std::int32_t{1});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seenByLaterListener, &Config(1));
}

TEST_F(StyleManagerTest, AnUnknownStyleNameKeepsTheStyleAndSaysSo) {
    ctx.StepFrames(2);
    int updates = 0;
    auto onStyle = style.OnStyleUpdated.Subscribe([&] { ++updates; });
    // Opened before the call so that it catches the warning.
    LogCapture log;
    style.UpdateStyle("ten");  // names are case-sensitive
    // Ten is already current, so its colours would look the same after a reapply; the count and
    // the warning show that the call was turned down.
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No style named ten"));
    EXPECT_EQ(style.CurrentCategory().get(), &Config(0));
    ExpectStyled(Config(0));
}

TEST_F(StyleManagerTest, TheMainImageShowsTheCurrentCategorysIcon) {
    Element& icon = ctx.Ui().Root().CreateChild("Icon");
    auto& shadow = icon.CreateChild("Shadow").AddComponent<Image>();
    auto& white = icon.CreateChild("White").AddComponent<Image>();
    auto& outline = icon.CreateChild("Outline").AddComponent<Image>();
    auto& controller = icon.AddComponent<MainImageController>();
    controller.shadowImage = shadow.GetHandle<Image>();
    controller.whiteImage = white.GetHandle<Image>();
    controller.outlineImage = outline.GetHandle<Image>();
    ctx.StepFrames(2);
    // Shadow and white both take the background sprite; only the outline takes the foreground one.
    EXPECT_EQ(shadow.sprite, Sprite::Emoji("Ten-back"));
    EXPECT_EQ(white.sprite, Sprite::Emoji("Ten-back"));
    EXPECT_EQ(outline.sprite, Sprite::Emoji("Ten-front"));

    registry.ChooseCategory(std::int32_t{1});
    EXPECT_EQ(shadow.sprite, Sprite::Emoji("Five-back"));
    EXPECT_EQ(white.sprite, Sprite::Emoji("Five-back"));
    EXPECT_EQ(outline.sprite, Sprite::Emoji("Five-front"));
}

}  // namespace
}  // namespace tells
