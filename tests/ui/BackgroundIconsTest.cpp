/*
 * Checks the scrolling picture columns of BackgroundIcons: how many there are, how they are
 * filled, which pictures are drawn and how these leave and are replaced. Detached builds a
 * configured element that is not running yet; attaching it to the canvas and stepping a frame
 * builds the columns, so a test that needs other settings changes them in between, and the others
 * use Live. The second fixture adds the style, question and game singletons, through which a
 * category change swaps the pictures and a screen's Continue speeds up the scrolling.
 */
#include "ui/BackgroundIcons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Log.h"
#include "engine/draw/Image.h"
#include "engine/layout/Canvas.h"
#include "support/TestContext.h"
#include "ui/StyleManager.h"

namespace tells {
namespace {

const std::vector<Sprite> kFive = {Sprite::Emoji("a"), Sprite::Emoji("b"), Sprite::Emoji("c"),
                                   Sprite::Emoji("d"), Sprite::Emoji("e")};

// Answers -1 for a sprite that is not in kFive. Pictures uses -2 for an image that no longer
// exists, so a failed comparison tells the two apart.
int IndexOf(const Sprite& sprite) {
    for (std::size_t i = 0; i < kFive.size(); ++i) {
        if (kFive[i] == sprite) return static_cast<int>(i);
    }
    return -1;
}

class BackgroundIconsTest : public ::testing::Test {
protected:
    BackgroundIconsTest() {
        canvas = &ctx.Ui().Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();  // one canvas unit per pixel on the 1080 x 1920 screen
    }

    /// A background with five pictures, not yet live.
    std::unique_ptr<Element> Detached() {
        auto e = std::make_unique<Element>("Background");
        BackgroundIcons& b = e->AddComponent<BackgroundIcons>();
        b.followStyleManager = false;
        b.sprites = kFive;
        b.horizontalSpacing = 200;
        // With pictures 64 high, a picture and its gap take 84 units, the step behind the lengths
        // and positions checked in the tests.
        b.verticalSpacing = 20;
        b.minHeight = 1000;
        b.spriteScale = 0.5f;  // pictures 64 high
        b.scrollSpeed = 120;
        b.spriteMaterial = material;
        return e;
    }

    BackgroundIcons& Live() {
        auto e = Detached();
        BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
        canvas->AddChild(std::move(e));
        return b;
    }

    /// The picture indices of a column's images, from the trailing end to the leading end.
    static std::vector<int> Pictures(const BackgroundIcons::Column& column) {
        std::vector<int> out;
        for (const auto& h : column.images) out.push_back(h ? IndexOf(h->sprite) : -2);
        return out;
    }

    test::TestContext ctx;
    Element* canvas = nullptr;
    MaterialRef material = Material::Make("sprite", {1, 0.5f, 0, 1});
};

TEST_F(BackgroundIconsTest, AScreen1080WideGetsSevenCentredColumns) {
    BackgroundIcons& b = Live();
    ctx.StepFrames(1);
    ASSERT_EQ(b.columnCount, 7);
    ASSERT_EQ(b.columns.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        Element* column = b.columns[i].container.Get();
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->Name(), "Column" + std::to_string(i));
        // Seven columns 200 apart span 1200 units, so the first stands at -600 and the fourth at
        // 0. The two outer ones have their centres beyond the screen edges at -540 and 540.
        EXPECT_FLOAT_EQ(column->Rect().anchoredPosition.x, -600.0f + 200.0f * i);
        // The sign is the way a column scrolls, 1 for up and -1 for down, and it also decides
        // which end is the trailing one.
        EXPECT_EQ(b.columns[i].direction, i % 2 == 0 ? 1.0f : -1.0f);
    }
}

TEST_F(BackgroundIconsTest, ColumnsCoverTheirStripWithTintedSilhouettes) {
    auto e = Detached();
    BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
    b.scrollSpeed = 0;  // the pictures stay where the rebuild put them
    canvas->AddChild(std::move(e));
    ctx.StepFrames(1);
    const BackgroundIcons::Column& column = b.columns[0];
    // 64 high pictures, 20 apart: 20 + 12 x 84 = 1028 is the first length of at least 1000.
    ASSERT_EQ(column.images.size(), 12u);
    EXPECT_FLOAT_EQ(column.height, 1028.0f);
    const Image& first = *column.images.front().Get();
    EXPECT_TRUE(first.silhouette);
    EXPECT_FALSE(first.raycastTarget);
    EXPECT_EQ(first.material, material);
    EXPECT_EQ(first.GetElement().Rect().sizeDelta, (Vec2{68, 64}));
    // The first picture starts one spacing and half a picture in from the trailing end.
    EXPECT_FLOAT_EQ(first.GetElement().Rect().anchoredPosition.y, -500.0f + 20 + 32);
    // One step of 84 further along: the first picture is at -448, so the second is at -364.
    EXPECT_FLOAT_EQ(column.images[1]->GetElement().Rect().anchoredPosition.y,
                    -500.0f + 20 + 64 + 20 + 32);
    // An odd column fills from the top down.
    EXPECT_FLOAT_EQ(b.columns[1].images.front()->GetElement().Rect().anchoredPosition.y,
                    500.0f - 52);
}

TEST_F(BackgroundIconsTest, TheChoiceSkipsTheLastPictureAndNeverRepeatsTheOneBefore) {
    // Draws from 0..2; a draw equal to the last pick moves one on.
    ctx.GetCosmeticRandom().ScriptInts({0, 0, 0, 2, 2, 1});
    BackgroundIcons& b = Live();
    ctx.StepFrames(1);
    const std::vector<int> shown = Pictures(b.columns[0]);
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 6),
              (std::vector<int>{0, 1, 0, 2, 3, 1}));

    for (const auto& column : b.columns) {
        const std::vector<int> shown = Pictures(column);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], 0);
            EXPECT_LE(shown[i], 3) << "the fifth picture never shows";
            if (i > 0) {
                EXPECT_NE(shown[i], shown[i - 1])
                    << "picture " << i << " repeats the one drawn before";
            }
        }
    }
}

TEST_F(BackgroundIconsTest, EvenColumnsScrollUpAndOddColumnsDown) {
    BackgroundIcons& b = Live();
    ctx.StepFrames(1);
    // The images themselves are held, because a new picture entering at the trailing end during
    // the step would take over front().
    Image& up = *b.columns[0].images.front().Get();
    Image& down = *b.columns[1].images.front().Get();
    const float upBefore = up.GetElement().Rect().anchoredPosition.y;
    const float downBefore = down.GetElement().Rect().anchoredPosition.y;
    // A quarter of a second at 120 units a second moves a picture 30 units.
    ctx.StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(up.GetElement().Rect().anchoredPosition.y, upBefore + 30);
    EXPECT_FLOAT_EQ(down.GetElement().Rect().anchoredPosition.y, downBefore - 30);
}

TEST_F(BackgroundIconsTest, PicturesLeaveAtHalfTheStripAndNewOnesKeepItCovered) {
    BackgroundIcons& b = Live();
    ctx.StepFrames(1);
    for (int frame = 0; frame < 600; ++frame) {
        ctx.StepFrames(1, 0.1f);  // 12 units a frame: pictures leave and enter all the time
        for (const auto& column : b.columns) {
            ASSERT_GE(column.height, b.minHeight);
            // There is a gap before the first picture and one after each, so the sum starts with
            // one spacing: 20 + 12 x 84 = 1028.
            float covered = b.verticalSpacing;
            for (const auto& h : column.images) {
                ASSERT_TRUE(h);
                // Multiplying by the direction turns up and down columns the same way round, so
                // the leading end is at +500 for both and one bound serves them.
                const float along = h->GetElement().Rect().anchoredPosition.y * column.direction;
                ASSERT_LE(along, b.minHeight * 0.5f);
                covered += h->GetElement().Rect().sizeDelta.y + b.verticalSpacing;
            }
            ASSERT_FLOAT_EQ(column.height, covered);
            // Twelve pictures cover the strip and one more is allowed for; pictures that failed to
            // leave would soon push the count past 13.
            ASSERT_LE(column.images.size(), 13u);
        }
    }
    // Each column's pictures stay one spacing apart, newest at the trailing end.
    const auto& column = b.columns[0];
    for (std::size_t i = 1; i < column.images.size(); ++i) {
        const float gap = column.images[i]->GetElement().Rect().anchoredPosition.y -
                          column.images[i - 1]->GetElement().Rect().anchoredPosition.y;
        // Compared with a tolerance because the positions have been changed by many small float
        // additions, whose rounding errors build up.
        EXPECT_NEAR(gap, 84.0f, 1e-2f);
    }
}

TEST_F(BackgroundIconsTest, SetSpritesRebuildsWithTheNewPictures) {
    BackgroundIcons& b = Live();
    ctx.StepFrames(1);
    // A handle can be asked later whether its element still exists, which a plain reference could
    // not tell.
    Handle<Element> oldColumn = b.columns[0].container;
    b.SetSprites({Sprite::Emoji("x"), Sprite::Emoji("y"), Sprite::Emoji("z")});
    ctx.StepFrames(1);
    EXPECT_FALSE(oldColumn) << "the old columns are destroyed";
    // Seven and not fourteen: the old columns have left the tree as well as the list.
    EXPECT_EQ(b.GetElement().ChildCount(), 7u);
    for (const auto& column : b.columns) {
        for (const auto& h : column.images) {
            EXPECT_TRUE(h->sprite == Sprite::Emoji("x") || h->sprite == Sprite::Emoji("y"))
                << "with three pictures the last never shows";
        }
    }
}

TEST_F(BackgroundIconsTest, PicturesSetBeforeItIsLiveAreUsedWhenItStarts) {
    auto e = Detached();
    BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
    // On an element that is not live yet the pictures are only kept; no columns are built until
    // the first frame after it is attached.
    b.SetSprites({Sprite::Emoji("p"), Sprite::Emoji("q")});
    EXPECT_TRUE(b.columns.empty());
    canvas->AddChild(std::move(e));
    ctx.StepFrames(1);
    ASSERT_EQ(b.columns.size(), 7u);
    EXPECT_EQ(b.columns[0].images.front()->sprite, Sprite::Emoji("p"));
}

TEST_F(BackgroundIconsTest, ARotatedOrScaledCanvasChangesTheColumnCount) {
    struct Case {
        float rotation;
        float scale;
        int columns;
    };
    // Turned by 60 degrees, the columns also have to span much of the screen's greater height, so
    // more are needed. A scale factor of 2 leaves 540 units of width, so fewer are. A half turn
    // covers the same width as no turn and keeps the seven.
    for (const Case c : {Case{60, 1, 12}, Case{0, 2, 4}, Case{180, 1, 7}}) {
        canvas->GetComponent<Canvas>()->scaleFactor = c.scale;
        auto e = Detached();
        e->Rect().rotation = c.rotation;
        BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
        canvas->AddChild(std::move(e));
        ctx.StepFrames(1);
        EXPECT_EQ(b.columnCount, c.columns) << "rotation " << c.rotation << ", scale " << c.scale;
        // This background is destroyed and a frame is run before the next case changes the scale
        // of the canvas they share.
        b.GetElement().Destroy();
        ctx.StepFrames(1);
    }
}

// --- following the style and speeding up on every continue ---

class FollowingBackgroundTest : public BackgroundIconsTest {
protected:
    FollowingBackgroundTest() {
        // Set ahead of the Instance() calls in this constructor, so that the services asked for
        // there work with the fixture content.
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2");
        Loco::creationSettings = {};
        for (const char* name : {"Ten", "Five"}) {
            auto config = std::make_shared<CategoryConfigSO>();
            config->name = name;
            config->sheetId = name == std::string("Ten") ? "ten" : "five";
            config->questionsGid = "1";
            config->namesGid = "2";
            config->descriptionsGid = "3";
            // The category name is part of the sprite's source, so a test can tell from the first
            // letters whose pictures are on show.
            config->spriteSet = {Sprite::Emoji(std::string(name) + "0"),
                                 Sprite::Emoji(std::string(name) + "1")};
            QuestionMaster::Instance()->categoryList.categoryConfigs.push_back(config);
        }
        StyleManager::Instance();
        GameManager::Instance();
        // The lambda captures this and reads screenB only when the template is built into a
        // screen, so screenB may be assigned after screenA.
        screenA = Template::Make(
            "A", [this](Element& root) { root.AddComponent<Screen>().nextScreen = screenB; });
        screenB = Template::Make("B", [](Element& root) { root.AddComponent<Screen>(); });
    }

    BackgroundIcons& Following() {
        auto e = Detached();
        BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
        b.followStyleManager = true;
        b.accelerateScroll = true;
        b.slowScrollSpeed = 10;
        // With the linear curve and an acceleration time of 1 s, the speed is 10 + 100 x the
        // seconds elapsed, the formula behind the speed checks.
        b.fastScrollSpeed = 110;
        b.scrollAccelerationTime = 1;
        b.scrollSpeedCurve = Curve::Linear(0, 0, 1, 1);
        canvas->AddChild(std::move(e));
        return b;
    }

    TemplateRef screenA;
    TemplateRef screenB;
};

TEST_F(FollowingBackgroundTest, ItShowsTheStylesPicturesAndFollowsItsChanges) {
    BackgroundIcons& b = Following();
    ctx.StepFrames(2);
    ASSERT_FALSE(b.columns.empty());
    EXPECT_EQ(b.columns[0].images.front()->sprite.source.substr(0, 3), "Ten");
    // Index 1 is Five. No frame runs before the next check, so the columns must have the new
    // pictures by the time the call returns.
    QuestionMaster::Instance()->ChooseCategory(std::int32_t{1});
    EXPECT_EQ(b.columns[0].images.front()->sprite.source.substr(0, 4), "Five");
}

TEST_F(FollowingBackgroundTest, AContinueSpeedsUpAndASecondOneRestartsTheSpeedUp) {
    BackgroundIcons& b = Following();
    GameManager& session = *GameManager::Instance();
    ctx.StepFrames(2);
    EXPECT_EQ(b.currentScrollSpeed, 10);

    session.OpenScreen(screenA, true);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    session.ActiveScreen()->Continue();
    // The speed-up's first step runs at once with the frame's time step.
    EXPECT_NEAR(b.currentScrollSpeed, 10 + 100 / 60.0f, 1e-3f);
    // About 0.52 s into the speed-up the speed is near 62, so the bound of 55 leaves room for a
    // few frames more or less.
    ctx.StepSeconds(0.5f);
    EXPECT_GT(b.currentScrollSpeed, 55);

    // Screen B opens after A's (empty) out-movement; its continue restarts from the slow speed.
    ctx.StepFrames(3);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    ASSERT_EQ(session.ActiveScreen()->GetElement().Name(), "B");
    // Screen B was made without a next screen, so its Continue logs an error. The capture is
    // opened first so that it is seen.
    LogCapture log;
    session.ActiveScreen()->Continue();
    // A restarted speed-up has taken only its first step here, to about 11.7, while one that
    // carried on would be above 55.
    EXPECT_LT(b.currentScrollSpeed, 15);

    ctx.StepSeconds(1.2f);
    EXPECT_EQ(b.currentScrollSpeed, 10) << "after a speed-up the speed is exactly the slow one";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen 'B' continued without a next screen"));
}

TEST_F(FollowingBackgroundTest, WithoutAccelerationItScrollsAtTheFixedSpeed) {
    auto e = Detached();
    BackgroundIcons& b = *e->GetComponent<BackgroundIcons>();
    b.followStyleManager = true;
    b.scrollSpeed = 33;
    // Made different from scrollSpeed, so that using the slow speed by mistake would show as 5
    // instead of 33.
    b.slowScrollSpeed = 5;
    canvas->AddChild(std::move(e));
    ctx.StepFrames(2);
    GameManager::Instance()->OpenScreen(screenA, true);
    GameManager::Instance()->ActiveScreen()->Continue();
    ctx.StepFrames(5);
    EXPECT_EQ(b.currentScrollSpeed, 33);
}

}  // namespace
}  // namespace tells
