// The players' own categories while the game runs: loaded after the shipped ones, added,
// edited and removed on disk first and then in the list the picker shows; a save that fails
// changes nothing.
#include "content/OurWords.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/Loco.h"
#include "content/OurWordsCategory.h"
#include "content/OurWordsFiles.h"
#include "content/QuestionMaster.h"
#include "support/TestContext.h"
#include "support/Unprivileged.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

namespace fs = std::filesystem;

// Each word starts with the category's name, so "Kites 4" tells both where a word came from and
// its index before any edit.
OurWordsRecord Sample(const std::string& name, int count = 8) {
    OurWordsRecord record;
    record.name = name;
    record.emoji = "🐙";
    record.language = "EN_US";
    for (int i = 0; i < count; ++i)
        record.words.push_back({name + " " + std::to_string(i), "", {}});
    return record;
}

class OurWordsTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs. The language is set for each test
    // because the instance outlives a single test and names are compared in English.
    OurWordsTest() {
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
    }

    /// Starts the registry on the shipped categories and the records in the data folder.
    QuestionMaster& Start() {
        // The shipped count is taken before the frame runs, because starting adds the players'
        // categories to the same list of configs. Records meant to be loaded at start have to be
        // saved before this call.
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        shipped = registry.categoryList.categoryConfigs.size();
        ctx.StepFrames(1);
        return registry;
    }
    // Collects identifiers such as "ourwords-1" in the order of the list, not the names players
    // read, which GetCategoryName gives.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (const CategoryRef& c : registry.ListedCategories()) names.push_back(c->Name());
        return names;
    }

    // Members are initialised in the order they are declared, so the context stands before the two
    // instances below are fetched. Keep it first.
    test::TestContext ctx;
    QuestionMaster& registry = *QuestionMaster::Instance();
    OurWords& ours = *OurWords::Instance();
    std::size_t shipped = 0;
};

TEST_F(OurWordsTest, SavedCategoriesAreListedAfterTheShippedOnes) {
    // Id 2 is saved before id 1, so the order expected below can only come from the ids, not from
    // the time of saving.
    ASSERT_TRUE(OurWordsFiles::Save(2, Sample("Second")));
    ASSERT_TRUE(OurWordsFiles::Save(1, Sample("First")));
    Start();
    ASSERT_EQ(registry.categories.size(), shipped + 2);
    EXPECT_EQ(registry.categories[shipped]->Name(), "ourwords-1");
    EXPECT_EQ(registry.categories[shipped + 1]->Name(), "ourwords-2");
    // The configs and the categories have to grow together; a config missing for a player's
    // category shows up here.
    EXPECT_EQ(registry.categoryList.categoryConfigs.size(), registry.categories.size());
    EXPECT_EQ(ours.Ids(), (std::vector<int>{1, 2}));
    ASSERT_NE(ours.RecordOf(2), nullptr);
    EXPECT_EQ(ours.RecordOf(2)->name, "Second");
    EXPECT_EQ(ours.RecordOf(*registry.categories[0]), nullptr) << "a shipped category";
}

TEST_F(OurWordsTest, AddingSavesFirstThenListsTheCategory) {
    Start();
    // The spaces around the name are there to be trimmed. Both the listed name and the one read
    // back from disk must be "Kites", so tidying has to happen before the save.
    const OurWords::Result added = ours.Add(Sample("  Kites  "));
    ASSERT_TRUE(added) << added.error;
    EXPECT_EQ(added.category->GetCategoryName(), "Kites");
    // A new category goes to the end of the list, behind the shipped ones.
    EXPECT_EQ(ListedNames().back(), added.category->Name());
    const auto id = OurWordsCategory::IdOf(*added.category);
    ASSERT_TRUE(id);
    EXPECT_TRUE(fs::exists(ctx.DataDir() / OurWordsFiles::FileOf(*id)));

    // The next launch finds it.
    const std::vector<OurWordsFiles::Loaded> onDisk = OurWordsFiles::LoadAll();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0].record.name, "Kites");
}

TEST_F(OurWordsTest, ANameAlreadyListedIsRefusedOrNumberedWhenAsked) {
    Start();
    // The name is read from whichever category comes first, so the test does not depend on which
    // one that is.
    const std::string food = registry.categories[0]->GetCategoryName();
    const OurWords::Result refused = ours.Add(Sample(food));
    EXPECT_FALSE(refused);
    // The error is the key of a message, not text to show as it stands.
    EXPECT_EQ(refused.error, "OurWordsNameTaken");
    EXPECT_EQ(registry.categories.size(), shipped);

    // The second argument asks for a free name instead of a refusal, and the same record then goes
    // in with " 2" added.
    const OurWords::Result numbered = ours.Add(Sample(food), true);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered.category->GetCategoryName(), food + " 2");
}

TEST_F(OurWordsTest, EditingKeepsThePlaceTheCurrentChoiceAndTheHistoryOfKeptWords) {
    Start();
    const CategoryRef first = ours.Add(Sample("Kites", 10)).category;
    ASSERT_TRUE(first);
    const int id = *OurWordsCategory::IdOf(*first);
    registry.ChooseCategory(first);
    // A history holds indexes into the list of words, not the words themselves, so an edit that
    // moves words has to translate it.
    first->history.words = {0, 4, 9};  // "Kites 0", "Kites 4", "Kites 9"

    OurWordsRecord edited = Sample("Kites", 10);
    edited.name = "Kites and more";
    // The order of these two steps matters: inserting first would make index 4 the word "Kites 3".
    // As written, "Kites 0" moves from 0 to 1, "Kites 4" is gone, and "Kites 9" drops to 8 and
    // then returns to 9.
    edited.words.erase(edited.words.begin() + 4);                    // "Kites 4" goes
    edited.words.insert(edited.words.begin(), {"New one", "", {}});  // the others move down
    int changed = 0;
    // Subscribing after ChooseCategory keeps that choice out of the count, so the one change
    // expected comes from Replace alone.
    Subscription sub = registry.OnCategoryChanged.Subscribe([&] { ++changed; });
    const OurWords::Result saved = ours.Replace(id, edited);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(changed, 1) << "the style and the texts follow the new look";
    // The registry must hold the category that Replace returned; one still holding the earlier
    // state would show the old name and words.
    EXPECT_EQ(registry.currentCategory, saved.category);
    EXPECT_EQ(registry.categories.size(), shipped + 1);
    EXPECT_EQ(saved.category->GetCategoryName(), "Kites and more");
    // "Kites 0" is now word 1 and "Kites 9" word 9.
    EXPECT_EQ(saved.category->history.words, (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(ours.RecordOf(id)->name, "Kites and more");
}

TEST_F(OurWordsTest, EditingMayKeepItsOwnNameButNotTakeAnothers) {
    Start();
    const int kites = *OurWordsCategory::IdOf(*ours.Add(Sample("Kites")).category);
    ASSERT_TRUE(ours.Add(Sample("Boats")));
    // "KITES" matches only the name of the category being edited, which does not count as taken,
    // so a change of case goes through. "boats" matches another category and is refused.
    EXPECT_TRUE(ours.Replace(kites, Sample("KITES")));
    const OurWords::Result taken = ours.Replace(kites, Sample("boats"));
    EXPECT_FALSE(taken);
    EXPECT_EQ(taken.error, "OurWordsNameTaken");
    // The refused edit leaves the last accepted name, not the first one.
    EXPECT_EQ(ours.RecordOf(kites)->name, "KITES");
}

TEST_F(OurWordsTest, RemovingTheCurrentCategoryMakesTheFirstOneCurrent) {
    Start();
    const CategoryRef kites = ours.Add(Sample("Kites")).category;
    const int id = *OurWordsCategory::IdOf(*kites);
    // The category is chosen first so that the removal hits the current one and the registry has
    // to pick another.
    registry.ChooseCategory(kites);
    ASSERT_TRUE(ours.Remove(id));
    EXPECT_EQ(registry.categories.size(), shipped);
    EXPECT_EQ(registry.currentCategory, registry.ListedCategories().front());
    // The index has to move along with the category, or it would still point at the place that was
    // removed.
    EXPECT_EQ(registry.currentCategoryIndex, 0);
    EXPECT_EQ(ours.RecordOf(id), nullptr);
    EXPECT_FALSE(fs::exists(ctx.DataDir() / OurWordsFiles::FileOf(id)));
}

TEST_F(OurWordsTest, ASaveThatFailsChangesNothing) {
    Start();
    const CategoryRef kites = ours.Add(Sample("Kites")).category;
    const int id = *OurWordsCategory::IdOf(*kites);
    // The superuser is not held back by permission bits, so without giving up privileges the saves
    // below would succeed on a machine that runs the tests as root.
    test::RunWithoutPrivileges(ctx.DataDir(), [&] {
        // Creating, renaming or deleting a file needs write permission on its folder. With only
        // read and search left, Add, Replace and Remove all fail on disk while existing files can
        // still be found.
        fs::permissions(ctx.DataDir(), fs::perms::owner_read | fs::perms::owner_exec);
        const OurWords::Result added = ours.Add(Sample("Boats"));
        EXPECT_FALSE(added);
        EXPECT_EQ(added.error, "OurWordsSaveFailed");
        const OurWords::Result edited = ours.Replace(id, Sample("Kites two"));
        EXPECT_FALSE(edited);
        // The record in memory must still be the old one: had Replace changed it before saving,
        // the game would show an edit that is lost at the next start.
        EXPECT_EQ(ours.RecordOf(id)->name, "Kites");
        std::string error;
        EXPECT_FALSE(ours.Remove(id, &error));
        EXPECT_EQ(error, "OurWordsRemoveFailed");
        EXPECT_EQ(registry.categories.size(), shipped + 1);
        // Comparing the category itself, not just the count, shows that the failed edit and
        // removal left the very same one in the list.
        EXPECT_EQ(registry.categories.back(), kites);
    });
}

}  // namespace
}  // namespace tells
