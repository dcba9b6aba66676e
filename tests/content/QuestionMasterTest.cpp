/*
 * Drives the category registry frame by frame and watches its current category, its two change
 * events, its log lines and the values other services derive from it. A test fills the registry's
 * config list and start index first, because the first stepped frame turns the configs into
 * categories and picks the starting one. After that, choices by index, name, pointer or random
 * draw take effect at once, without another frame. The registry is reached through its singleton,
 * so helpers and tests work on the same object. Event counting usually begins after that first
 * frame, which keeps the start-up events out of the totals.
 */
#include "content/QuestionMaster.h"

#include <gtest/gtest.h>

#include <set>

#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "persistence/SavedState.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// gtest builds a new fixture object for each test, so the context and the counters start afresh.
// Tests rely on the registry's config list being empty until Registry() appends to it.
class QuestionMasterTest : public ::testing::Test {
protected:
    QuestionMasterTest() {
        // The asset folder must point at the fixture before the first frame, since that is when
        // the category tables are read. The creation settings are static and outlive a test, so
        // they are reset here as well.
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2");
        Loco::creationSettings = {};
    }

    /// A registry over `names`; the first three play the fixture sheets, the rest have none.
    QuestionMaster& Registry(const std::vector<std::string>& names, std::int32_t first = 0,
                             const std::set<std::size_t>& hidden = {}) {
        static const char* const kSheets[] = {"ten", "five", "who"};
        QuestionMaster& qm = *QuestionMaster::Instance();
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto config = std::make_shared<CategoryConfigSO>();
            config->name = names[i];
            // Positions 0 to 2 get real fixture sheets. Later ones get a sheet id without tables:
            // the fourth name, at i = 3, gets "none3", whose words table shows up in the log as
            // none3-0.
            config->sheetId = i < 3 ? kSheets[i] : "none" + std::to_string(i);
            config->questionsGid = "1";
            config->namesGid = "2";
            config->descriptionsGid = "3";
            // Of the three fixture sheets only the third is "who", so the players' category sits
            // at index 2 in every list of three or more names.
            config->isWhoCategory = config->sheetId == "who";
            config->isHidden = hidden.count(i) > 0;
            qm.categoryList.categoryConfigs.push_back(config);
        }
        // The start index is only stored here. The first frame reads it, so it must be set before
        // StepFrames, as must any change a test makes to the configs.
        qm.currentCategoryIndex = first;
        return qm;
    }

    /// Counts both events and checks that the second always follows the first.
    void Count(QuestionMaster& qm) {
        subscriptions.push_back(qm.OnCategoryChanged.Subscribe([this] { ++changed; }));
        subscriptions.push_back(qm.OnPostCategoryChanged.Subscribe([this] {
            // This handler must find the first counter exactly one ahead. On the first change
            // `changed` goes 0 to 1, then 1 == 0 + 1 holds and `posted` becomes 1. With the events
            // swapped it would compare 0 with 1 and fail.
            EXPECT_EQ(changed, posted + 1);
            ++posted;
        }));
    }

    test::TestContext ctx;
    int changed = 0;
    int posted = 0;
    // Declared last, so destroyed first: the handlers capture `this`, and they are unsubscribed
    // before the counters and the context go away.
    std::vector<Subscription> subscriptions;
};

TEST_F(QuestionMasterTest, StartBuildsEveryCategoryThenRaisesTheEventsOnce) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"}, 1);
    std::size_t builtWhenRaised = 0;
    Count(qm);
    // A second listener records how many categories exist at the moment of the event. A registry
    // that raised it while still building would leave a number below 3.
    auto sub = qm.OnCategoryChanged.Subscribe([&] { builtWhenRaised = qm.categories.size(); });
    EXPECT_TRUE(qm.categories.empty()) << "nothing is built before the first frame";

    LogCapture log;
    // One frame is enough to build the list. The second frame proves that start-up does not run
    // again, since both counters must still read 1.
    ctx.StepFrames(2);
    ASSERT_EQ(qm.categories.size(), 3u);
    EXPECT_EQ(builtWhenRaised, 3u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(qm.currentCategoryIndex, 1);
    EXPECT_EQ(qm.currentCategory, qm.categories[1]);
    EXPECT_EQ(qm.categories[0]->Name(), "Ten");
    EXPECT_EQ(qm.categories[2]->Name(), "Who");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Choose Five"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Index 1"));
}

TEST_F(QuestionMasterTest, OnlyThePlayersCategoryMayHaveAnEmptyWordsTable) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    // The fixture's "who" words table holds only its header; "Bare" plays it but is not the
    // players' category, so it would play with the players' names.
    auto bare = std::make_shared<CategoryConfigSO>(*qm.categoryList.categoryConfigs[2]);
    // `bare` is a copy of the config, so renaming it and clearing its flag leaves the real "Who"
    // entry as it was.
    bare->name = "Bare";
    bare->isWhoCategory = false;
    qm.categoryList.categoryConfigs.insert(qm.categoryList.categoryConfigs.begin() + 1, bare);
    // With "Bare" inserted the list reads Ten, Bare, Five, Who, so "Who" is at 3. Once "Bare" is
    // dropped it moves to 2, and the start index has to move with it.
    qm.currentCategoryIndex = 3;  // Who
    LogCapture log;
    ctx.StepFrames(1);
    ASSERT_EQ(qm.categories.size(), 3u);
    EXPECT_EQ(qm.categories[1]->Name(), "Five");
    EXPECT_EQ(qm.categoryList.categoryConfigs.size(), 3u) << "the lists stay index for index";
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Category Bare: its words table who-0 has a header but no words; "
                             "category skipped"));
    EXPECT_EQ(qm.currentCategory->Name(), "Who") << "the first category follows its entry";
    EXPECT_EQ(qm.currentCategoryIndex, 2);
}

TEST_F(QuestionMasterTest, TheListedCategoriesAreTheBuiltOnesNotHidden) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    auto hidden = std::make_shared<CategoryConfigSO>(*qm.categoryList.categoryConfigs[0]);
    hidden->isHidden = true;
    // The entry is swapped before the first frame, so the category is built from the hidden copy.
    // It is still built and keeps index 0; only the listing leaves it out.
    qm.categoryList.categoryConfigs[0] = hidden;
    ctx.StepFrames(1);
    std::vector<std::string> names;
    for (const CategoryRef& c : qm.ListedCategories()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Five", "Who"}));
}

TEST_F(QuestionMasterTest, ChoosingTheCurrentCategoryAgainRaisesAndLogsNothing) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"}, 2);
    ctx.StepFrames(1);
    // Subscribed after the first frame, so the start-up event is not counted and zero really means
    // that the three choices below raised nothing.
    Count(qm);
    LogCapture log;
    qm.ChooseCategory(qm.currentCategory);
    qm.ChooseCategory(2);
    qm.ChooseCategory("Who");
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QuestionMasterTest, ChoosingByIndexNameAndNone) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    ctx.StepFrames(1);
    Count(qm);
    LogCapture log;

    qm.ChooseCategory("Five");
    EXPECT_EQ(qm.currentCategoryIndex, 1);
    EXPECT_EQ(qm.currentCategory->Name(), "Five");
    EXPECT_TRUE(log.Contains("Choose Five"));
    EXPECT_TRUE(log.Contains("Index 1"));

    // A name that differs only in case counts as not found, and that is not ignored: the choice
    // falls through to no category, with index -1, and raises the events like any other change.
    qm.ChooseCategory("five");
    EXPECT_EQ(qm.currentCategory, nullptr);
    EXPECT_EQ(qm.currentCategoryIndex, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Category five not found!"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Null category"));
    EXPECT_FALSE(qm.IsWhoCategory());

    qm.ChooseCategory(2);
    EXPECT_TRUE(qm.IsWhoCategory());
    // The three changes are "Five", then none after the failed lookup, then index 2.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(posted, 3);

    log.Clear();
    // Valid indices are 0 to 2. Unlike an unknown name, a bad index is refused outright: it logs
    // one error per call, raises nothing and leaves the current category alone.
    qm.ChooseCategory(3);
    qm.ChooseCategory(-1);
    EXPECT_EQ(qm.currentCategoryIndex, 2) << "an index outside the list keeps the current category";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(changed, 3);

    // A category that is not in the list is current, but has no index.
    auto stray = std::make_shared<Category>(qm.categoryList.categoryConfigs[0]);
    qm.ChooseCategory(stray);
    EXPECT_EQ(qm.currentCategory, stray);
    // Index -1 therefore does not prove that there is no category; code that needs to know must
    // look at currentCategory.
    EXPECT_EQ(qm.currentCategoryIndex, -1);
}

TEST_F(QuestionMasterTest, GetCategoryIsCaseSensitive) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    ctx.StepFrames(1);
    EXPECT_EQ(qm.GetCategory("Five"), qm.categories[1]);
    LogCapture log;
    EXPECT_EQ(qm.GetCategory("FIVE"), nullptr);
    // A prefix does not match either. Both failed lookups log an error, which gives the count of 2
    // below.
    EXPECT_EQ(qm.GetCategory("Fiv"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Category FIVE not found!"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(QuestionMasterTest, RandomChoiceAmongFiveWithTheThirdCurrent) {
    // The capture must exist before the frame that loads the tables, or their errors would be
    // missed.
    LogCapture tables;
    QuestionMaster& qm = Registry({"Ten", "Five", "Who", "Fourth", "Fifth"}, 2);
    ctx.StepFrames(1);
    // The fourth and fifth categories have no tables: they speak no language.
    EXPECT_TRUE(tables.Contains(LogLevel::Error, "Language not found: EN_US in none3-0"));
    // With index 2 current, the candidates are 0, 1, 3 and 4. Draw 1 gives index 1, but draw 2
    // gives index 3, because the current one is stepped over.
    struct Case {
        int draw;
        std::int32_t expected;
    };
    // The draw runs over the others in list order, the last one included.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 4}}) {
        qm.ChooseCategory(2);
        LogCapture log;
        // Scripting the next integer fixes the draw, so the mapping from draw to index can be
        // checked exactly.
        ctx.GetRandom().ScriptInts({c.draw});
        qm.ChooseRandomCategory();
        EXPECT_EQ(qm.currentCategoryIndex, c.expected);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "New category " + std::to_string(c.expected)));
    }
    std::set<std::int32_t> seen;
    // With four even choices, 200 draws practically cannot miss one, so the set shows both that
    // each candidate is reachable and that the current one is not.
    for (int i = 0; i < 200; ++i) {
        qm.ChooseCategory(2);
        qm.ChooseRandomCategory();
        seen.insert(qm.currentCategoryIndex);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 3, 4})) << "every one but the current one";
}

TEST_F(QuestionMasterTest, RandomChoiceSkipsHiddenCategories) {
    LogCapture tables;
    QuestionMaster& qm = Registry({"Ten", "Five", "Who", "Fourth"}, 0, {1});
    ctx.StepFrames(1);
    // The fourth category has no tables: it speaks no language.
    EXPECT_TRUE(tables.Contains(LogLevel::Error, "Language not found: EN_US in none3-0"));
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        // Going back to index 0 before each draw matters: a draw made from 2 or 3 could rightly
        // return 0, and the set would then no longer test the exclusion.
        qm.ChooseCategory(0);
        qm.ChooseRandomCategory();
        seen.insert(qm.currentCategoryIndex);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3}));
}

TEST_F(QuestionMasterTest, RandomChoiceWithOnlyHiddenOthersKeepsTheCurrentOne) {
    QuestionMaster& qm = Registry({"Ten", "Five"}, 0, {1});
    ctx.StepFrames(1);
    LogCapture log;
    qm.ChooseRandomCategory();
    EXPECT_EQ(qm.currentCategoryIndex, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No other category"));
}

TEST_F(QuestionMasterTest, RandomChoiceBetweenTwoAlwaysSwitches) {
    QuestionMaster& qm = Registry({"Ten", "Five"});
    ctx.StepFrames(1);
    Count(qm);
    for (int i = 0; i < 20; ++i) {
        const std::int32_t before = qm.currentCategoryIndex;
        qm.ChooseRandomCategory();
        // 1 - before is the other index of two: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(qm.currentCategoryIndex, 1 - before);
    }
    EXPECT_EQ(changed, 20);
}

TEST_F(QuestionMasterTest, RandomChoiceWithOneCategoryKeepsIt) {
    QuestionMaster& qm = Registry({"Ten"});
    ctx.StepFrames(1);
    Count(qm);
    LogCapture log;
    qm.ChooseRandomCategory();
    EXPECT_EQ(qm.currentCategoryIndex, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No other category"));
}

TEST_F(QuestionMasterTest, NoCategoriesAtAll) {
    QuestionMaster& qm = *QuestionMaster::Instance();
    LogCapture log;
    ctx.StepFrames(1);
    EXPECT_EQ(qm.currentCategory, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the 0 categories"));
    // Nothing is asserted about this call itself; it has to return normally with an empty list,
    // and the query after it must cope with a null current category.
    qm.ChooseRandomCategory();
    EXPECT_FALSE(qm.IsWhoCategory());
}

TEST_F(QuestionMasterTest, TheSavedStateFollowsTheCurrentCategory) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"}, 1);
    ctx.StepFrames(1);
    EXPECT_EQ(SavedState::Instance()->data.category, 1);
    qm.ChooseCategory(2);
    EXPECT_EQ(SavedState::Instance()->data.category, 2);
    // Clearing the category is saved too, as -1, so the saved index does not keep pointing at the
    // category chosen before.
    qm.ChooseCategory(nullptr);
    EXPECT_EQ(SavedState::Instance()->data.category, -1);
}

TEST_F(QuestionMasterTest, CategoriesFollowTheLanguage) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    Loco::Instance()->SetLanguage("EN_US");
    ctx.StepFrames(1);
    EXPECT_EQ(qm.categories[0]->GetWord(0), "apple");
    LogCapture log;
    Loco::Instance()->SetLanguage("ES");
    // No frame is stepped after SetLanguage, so the built categories must have switched by the
    // time the call returns.
    EXPECT_EQ(qm.categories[0]->GetWord(0), "manzana");
    EXPECT_EQ(qm.categories[2]->GetCategoryName(), "Quién");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language not found: ES in five-0"))
        << "only the questions of \"five\" are in Spanish";
}

TEST_F(QuestionMasterTest, TheSessionCapsOptionsForACategoryWithoutWords) {
    QuestionMaster& qm = Registry({"Ten", "Five", "Who"});
    GameManager& session = *GameManager::Instance();
    session.minGuessOptionCount = 3;
    session.maxGuessOptionCount = 5;
    session.NewPlayer("Ann", 0);
    session.NewPlayer("Bob", 0);
    EXPECT_EQ(session.GuessOptionCount(), 3) << "no category yet: treated as having words";
    ctx.StepFrames(1);
    EXPECT_EQ(session.GuessOptionCount(), 3);
    qm.ChooseCategory("Who");
    // The minimum is 3, but with "Who" the players are the options and there are two of them, so
    // the count drops to 2.
    EXPECT_EQ(session.GuessOptionCount(), 2);
}

TEST_F(QuestionMasterTest, ShutDownWithCategoriesStillHeldElsewhere) {
    CategoryRef kept;
    {
        AppConfig config;
        config.dataDir = ctx.DataDir();
        config.assetDir = test::FixturePath("content-d2");
        AppContext other(config);
        QuestionMaster& qm = Registry({"Ten", "Five"});
        // The inner context is stepped directly, because ctx.StepFrames would drive the fixture's
        // context and leave this registry unbuilt.
        other.Ui().Step(1.0f / 60);
        // This reference outlives the inner scope and keeps the category alive after the registry
        // that built it has been destroyed.
        kept = qm.categories[0];
    }
    // The registry and the localization service are gone; the category still answers.
    EXPECT_EQ(kept->Name(), "Ten");
    EXPECT_EQ(kept->WordCount(), 10);
}

}  // namespace
}  // namespace tells
