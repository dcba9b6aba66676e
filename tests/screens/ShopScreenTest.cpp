// The category picker with real category buttons on a canvas scaled from 1080 x 1920: which
// categories it lists, where the rows sit, when they slide in and out, and that a choice
// makes the category current and moves on once.
#include "screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assembly/ShopTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"
#include "screens/CategoryShopEntry.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "text/TextGroup.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/transitions/TweenTransition.h"
#include "ui/BackgroundIcons.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Round layout numbers that Open hands to the picker and the expectations reuse. Spacing is the
// distance from one row's top to the next, so with 80-unit buttons a gap of 20 stays between rows.
constexpr float kSpacing = 100;
constexpr float kEntrySize = 80;
constexpr float kButtonPadding = 30;
constexpr float kBottomPadding = 20;
constexpr float kCascade = 0.1f;

/// Six categories "A" to "F" built from the "Ten" fixture category; `hidden` ones are not
/// listed, `fresh` ones are marked new.
CategoryList MakeList(const std::filesystem::path& assetDir, const std::string& hidden,
                      const std::string& fresh) {
    // The fixture's first config serves as the pattern for all six categories. Each pass makes its
    // own copy, because pushing the same shared pointer six times would leave six entries with the
    // last name and flags.
    const CategoryList loaded = CategoryList::Load(assetDir);
    CategoryList list;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        auto config = std::make_shared<CategoryConfigSO>(*loaded.categoryConfigs.front());
        config->name = name;
        // The one-letter names make a substring search enough: "BF" matches B and F. An empty
        // string matches none of them, so the default `fresh` marks nothing as new. Both flags are
        // overwritten, whatever the fixture holds.
        config->isHidden = hidden.find(name) != std::string::npos;
        config->isNew = fresh.find(name) != std::string::npos;
        list.categoryConfigs.push_back(std::move(config));
    }
    return list;
}

// Shared set-up for the picker tests. There is no SetUp, so each test must call Open first, with
// the width and flags it needs; `shop` stays null until then.
class ShopScreenTest : public ::testing::Test {
protected:
    // Builds the canvas, the registry and the picker, in an order that matters: the asset folder
    // is set before MakeList reads it, and the category list is in place before the frame in which
    // the registry builds its categories. It returns void because ASSERT_NE needs to return from
    // the function.
    void Open(int screenWidth = 1080, const std::string& hidden = "C",
              const std::string& fresh = "") {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
        Display::Of(ctx.Ui()).SetSize(screenWidth, 1920);
        Element& canvas = ctx.Ui().Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        registry.categoryList = MakeList(ctx.Context().AssetDir(), hidden, fresh);
        // With no pause between screens, the moment the next screen opens depends on the rows' own
        // movement, which the leaving test measures.
        session.screenTransitionDelay = 0;
        session.screenParent = canvas.GetHandle();
        ctx.StepFrames(1);  // the registry builds its categories when it starts
        opened = 0;
        // Subscribed before the picker is opened, so a test that counts openings must compare with
        // a value read after Open rather than with zero.
        openedSubscription = session.OnScreenOpened.Subscribe([this] { ++opened; });

        // The real category button under a picker with round numbers for its layout.
        TemplateRef entry = MakeCategoryEntryTemplate();
        // The lambda takes `entry` by value but reaches `next` through `this`, so the template
        // must not be used after the fixture is gone.
        TemplateRef picker = Template::Make("ShopScreen", [this, entry](Element& root) {
            ShopScreen& screen = root.AddComponent<ShopScreen>();
            screen.nextScreen = next;
            screen.spacing = kSpacing;
            screen.entrySize = kEntrySize;
            screen.buttonPadding = kButtonPadding;
            screen.bottomPadding = kBottomPadding;
            screen.cascadeTime = kCascade;
            screen.categoryEntry = entry;
            Element& holder = root.CreateChild("CategoryHolder");
            // Anchored at the top centre, so rows further down have a more negative y. The height
            // starts at 0 because the picker is expected to set it from its number of rows.
            holder.Rect().anchorMin = holder.Rect().anchorMax = {0.5f, 1};
            holder.Rect().sizeDelta = {1080, 0};
            screen.categoryHolder = holder.GetHandle();
        });
        session.OpenScreen(picker, true);
        shop = dynamic_cast<ShopScreen*>(session.ActiveScreen());
        ASSERT_NE(shop, nullptr);
    }

    Element& Entry(const std::string& name) {
        Element* e = FindDeepChild(ctx.Ui().Root(), "CategoryEntry" + name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    std::vector<std::string> EntryNames() {
        std::vector<std::string> names;
        for (const auto& child : FindDeepChild(ctx.Ui().Root(), "CategoryHolder")->Children()) {
            names.push_back(child->Name());
        }
        return names;
    }
    /// Which of the listed buttons have started moving in.
    std::vector<bool> InFlags() {
        // The flags follow the order of shopTransitions, so with C hidden they stand for A, B, D,
        // E, F. A handle that no longer resolves counts as false instead of being dereferenced.
        std::vector<bool> flags;
        for (const auto& t : shop->shopTransitions) flags.push_back(t.Get() && t->isIn);
        return flags;
    }
    // Invokes the click handler directly, without pointer input or hit testing, so a tap arrives
    // even while the button is moving or off the screen.
    void Tap(const std::string& name) { Entry(name).GetComponent<Button>()->onClick.Invoke(); }

    // Members are built in this order and destroyed in reverse: the context exists before the two
    // instances are fetched, and the subscription ends before the context goes.
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
    TemplateRef next = test::ScreenTemplate("Next");
    ShopScreen* shop = nullptr;
    int opened = 0;
    Subscription openedSubscription;
};

TEST_F(ShopScreenTest, ListsVisibleCategoriesInTwoColumnsOfRowsAndFitsTheHolder) {
    Open();
    EXPECT_EQ(EntryNames(),
              (std::vector<std::string>{"CategoryEntryA", "CategoryEntryB", "CategoryEntryD",
                                        "CategoryEntryE", "CategoryEntryF"}))
        << "the hidden category is left out and the others close up";

    // Places follow the position among listed categories, not the letter: the row is index / 2,
    // and even indexes have pivot x 1, odd ones 0. D is third, index 2, so it starts row 1 at y
    // -100; F, index 4, starts row 2 at -200.
    struct Place {
        const char* name;
        float pivotX;
        float y;
    };
    for (const Place& p : {Place{"A", 1, 0}, Place{"B", 0, 0}, Place{"D", 1, -kSpacing},
                           Place{"E", 0, -kSpacing}, Place{"F", 1, -2 * kSpacing}}) {
        const RectTransform& r = Entry(p.name).Rect();
        EXPECT_FLOAT_EQ(r.pivot.x, p.pivotX) << p.name;
        EXPECT_FLOAT_EQ(r.anchoredPosition.y, p.y) << p.name;
        EXPECT_FLOAT_EQ(r.sizeDelta.x, kEntrySize) << p.name;
        EXPECT_FLOAT_EQ(r.sizeDelta.y, kEntrySize) << p.name;
    }
    // Five buttons need three rows, the last one half filled: 20 + 30 + 3 * 100 = 350.
    EXPECT_FLOAT_EQ(FindDeepChild(ctx.Ui().Root(), "CategoryHolder")->Rect().sizeDelta.y,
                    kBottomPadding + kButtonPadding + 3 * kSpacing);

    // Each button is bound to its category and shows its name.
    const CategoryShopEntry& d = *Entry("D").GetComponent<CategoryShopEntry>();
    ASSERT_TRUE(d.category);
    EXPECT_EQ(d.category->Name(), "D");
    ctx.StepFrames(1);
    EXPECT_EQ(FindDeepChild(Entry("D"), "Name")->GetComponent<TextGroup>()->text,
              d.category->GetCategoryName());
}

TEST_F(ShopScreenTest, RowsSlideInOneCascadeStepApartFromTheirOwnSide) {
    Open();
    EXPECT_EQ(Entry("A").GetComponent<TweenTransition>()->slideIn,
              TweenTransition::SlideType::Left);
    EXPECT_EQ(Entry("B").GetComponent<TweenTransition>()->slideOut,
              TweenTransition::SlideType::Right);

    // Row r starts at (r + 1) * 0.1 s, so even the first row waits one step. The samples at 0.09,
    // 0.11, 0.21 and 0.31 s stay clear of the exact moments, where float rounding could decide the
    // result.
    ctx.StepSeconds(0.09f, 0.01f);
    EXPECT_EQ(InFlags(), (std::vector<bool>{false, false, false, false, false}));
    ctx.StepSeconds(0.02f, 0.01f);  // 0.11 s
    EXPECT_EQ(InFlags(), (std::vector<bool>{true, true, false, false, false}));
    ctx.StepSeconds(0.1f, 0.01f);  // 0.21 s
    EXPECT_EQ(InFlags(), (std::vector<bool>{true, true, true, true, false}));
    ctx.StepSeconds(0.1f, 0.01f);  // 0.31 s: the fifth, alone in its row
    EXPECT_EQ(InFlags(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(ShopScreenTest, LeavingSlidesRowsOutInTurnAndOpensTheNextScreenOnceAfterTheLast) {
    Open();
    ctx.StepSeconds(1.0f, 0.01f);
    ASSERT_EQ(InFlags(), (std::vector<bool>{true, true, true, true, true}));
    const int openedBefore = opened;
    // The out time must be above zero, or there would be no stretch between the last row's start
    // and its end in which to see that the picker is still active.
    const float lastOut = shop->shopTransitions.back()->GetOutTime();
    ASSERT_GT(lastOut, 0);

    Tap("E");
    EXPECT_EQ(registry.currentCategory->Name(), "E");
    EXPECT_TRUE(shop->HasContinued());
    EXPECT_EQ(InFlags(), (std::vector<bool>{false, false, true, true, true}))
        << "the first row goes at once";
    Tap("A");  // a second tap while the picker is leaving still changes the choice
    EXPECT_EQ(registry.currentCategory->Name(), "A");

    ctx.StepSeconds(0.11f, 0.01f);
    EXPECT_EQ(InFlags(), (std::vector<bool>{false, false, false, false, true}));
    ctx.StepSeconds(0.1f, 0.01f);  // 0.21 s
    EXPECT_EQ(InFlags(), (std::vector<bool>{false, false, false, false, false}));

    // Going out has no initial wait, so the third row starts at 0.2 s and ends at 0.2 + lastOut.
    // With 0.21 s already stepped, this stops 0.03 s before that end; the next step passes it by
    // 0.07 s.
    ctx.StepSeconds(0.2f + lastOut - 0.21f - 0.03f, 0.01f);
    EXPECT_EQ(session.ActiveScreen(), shop) << "not before the last row is out";
    ctx.StepSeconds(0.1f, 0.01f);
    EXPECT_NE(dynamic_cast<test::ProbeScreen*>(session.ActiveScreen()), nullptr);
    // Leaves time for a second opening, had the second tap caused one, to be counted.
    ctx.StepSeconds(1.0f);
    EXPECT_EQ(opened - openedBefore, 1) << "two taps open one screen";
}

// A screen width and the factor expected for it, which is width / 1080 but at most 1.
struct WidthCase {
    int screenWidth;
    float scale;
};

class ShopScreenWidthTest : public ShopScreenTest,
                            public ::testing::WithParamInterface<WidthCase> {};

// At width 900 the factor is 0.833: buttons measure 66.7, the second row sits at -83.3 and the
// holder is 20 + 30 + 250 = 300 high, since the two paddings are not scaled. At 1440 the sizes
// stay as at 1080.
TEST_P(ShopScreenWidthTest, ButtonsAndRowsShrinkOnlyOnNarrowerScreens) {
    Open(GetParam().screenWidth);
    const float scale = GetParam().scale;
    EXPECT_NEAR(Entry("A").Rect().sizeDelta.x, kEntrySize * scale, 1e-3f);
    EXPECT_NEAR(Entry("D").Rect().anchoredPosition.y, -kSpacing * scale, 1e-3f);
    EXPECT_NEAR(FindDeepChild(ctx.Ui().Root(), "CategoryHolder")->Rect().sizeDelta.y,
                kBottomPadding + kButtonPadding + 3 * kSpacing * scale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Widths, ShopScreenWidthTest,
                         ::testing::Values(WidthCase{1080, 1}, WidthCase{900, 900.0f / 1080.0f},
                                           WidthCase{1440, 1}),
                         [](const auto& info) {
                             return "Width" + std::to_string(info.param.screenWidth);
                         });

// An empty list still gets the height of one row, 20 + 30 + 100 = 150, and Continue must still
// reach the next screen although there is no row to wait for.
TEST_F(ShopScreenTest, EveryCategoryHiddenListsNothing) {
    Open(1080, "ABCDEF");
    EXPECT_TRUE(EntryNames().empty());
    EXPECT_TRUE(shop->shopTransitions.empty());
    EXPECT_FLOAT_EQ(FindDeepChild(ctx.Ui().Root(), "CategoryHolder")->Rect().sizeDelta.y,
                    kBottomPadding + kButtonPadding + kSpacing);
    shop->Continue();
    ctx.StepSeconds(0.1f);
    EXPECT_NE(dynamic_cast<test::ProbeScreen*>(session.ActiveScreen()), nullptr);
}

TEST_F(ShopScreenTest, OnlyNewCategoriesShowTheNewBanner) {
    Open(1080, "C", "BF");
    for (const char* name : {"A", "B", "D", "E", "F"}) {
        const bool isNew = std::string("BF").find(name) != std::string::npos;
        EXPECT_EQ(FindDeepChild(Entry(name), "NewBanner")->ActiveSelf(), isNew) << name;
    }
}

TEST_F(ShopScreenTest, EachButtonWearsItsOwnCategorysColours) {
    Open();
    // The category exposes its config as const, so the cast is what allows the change. It reaches
    // B alone, because MakeList gave each category its own copy.
    auto config =
        std::const_pointer_cast<CategoryConfigSO>(registry.GetCategory("B")->categoryConfig);
    config->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    config->secondaryColor = {0.9f, 0.8f, 0.1f, 1};
    config->darkSecondaryColor = {0.05f, 0.0f, 0.1f, 1};
    CategoryShopEntry& entry = *Entry("B").GetComponent<CategoryShopEntry>();
    // The button was already bound during Open, so the category is set again to make it take up
    // the changed colours.
    entry.SetCategory(registry.GetCategory("B"));

    EXPECT_EQ(entry.buttonBackground->MaterialInstance().color, config->backgroundColor);
    EXPECT_EQ(entry.iconForeground->MaterialInstance().color, config->secondaryColor);
    EXPECT_EQ(entry.textShadow->material->faceColor, config->darkSecondaryColor);
    EXPECT_EQ(entry.textShadow->material->outlineColor, config->darkSecondaryColor);
    EXPECT_EQ(entry.textOutline->material->faceColor, config->secondaryColor);
    EXPECT_EQ(entry.backgroundIcons->sprites.size(), config->spriteSet.size());

    const CategoryShopEntry& other = *Entry("A").GetComponent<CategoryShopEntry>();
    // Compares the material pointers, not their colours: a shared material would let the last
    // button set recolour all the others.
    EXPECT_NE(other.textShadow->material, entry.textShadow->material) << "colours are per button";
    EXPECT_NE(other.buttonBackground->MaterialInstance().color, config->backgroundColor);
}

TEST_F(ShopScreenTest, TheAssembledRandomButtonAsksForARandomCategoryAndMovesOn) {
    Open();
    // Replaces the hand-built picker from Open with the assembled one, which alone has the random
    // button and the extra tile. C is still hidden, hence five categories and one tile.
    session.OpenScreen(MakeShopTemplate(next), true);
    auto* picker = dynamic_cast<ShopScreen*>(session.ActiveScreen());
    ASSERT_NE(picker, nullptr);
    shop = picker;
    ctx.StepSeconds(1.0f);
    ASSERT_EQ(EntryNames().size(), 6u);
    EXPECT_EQ(EntryNames().back(), "OurWordsTile") << "the five categories, then the tile";

    Element& randomButton = *FindDeepChild(ctx.Ui().Root(), "RandomCategoryButton");
    EXPECT_TRUE(randomButton.ActiveSelf()) << "the button has come in";
    randomButton.GetComponent<Button>()->onClick.Invoke();
    // Only the request for a random category is checked, not which category comes of it, so the
    // test doesn't depend on a random draw.
    EXPECT_TRUE(session.randomizeCategory);
    EXPECT_TRUE(picker->HasContinued());
    ctx.StepSeconds(2.0f);
    EXPECT_NE(dynamic_cast<test::ProbeScreen*>(session.ActiveScreen()), nullptr);
}

}  // namespace
}  // namespace tells
