// A record of the players' own words becomes a category that plays like a shipped one: its
// words and hints in every interface language, the general questions without those that would
// give a word away, its name and a description in the interface's language, and a history
// that keeps recent words away, across a restart too.
#include "content/OurWordsCategory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/Loco.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

OurWordsRecord Kites(int count = 8) {
    OurWordsRecord record;
    record.name = "Our kites";
    record.emoji = "🪁";
    record.palette = 2;
    record.language = "FR";
    for (int i = 0; i < count; ++i)
        record.words.push_back({"Cerf-volant " + std::to_string(i), i == 1 ? "Le rouge" : "", {}});
    return record;
}

class OurWordsCategoryTest : public ::testing::Test {
protected:
    OurWordsCategoryTest() {
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
    }

    test::TestContext ctx;
};

TEST_F(OurWordsCategoryTest, WordsAndHintsAreTheGroupsInEveryLanguage) {
    const CategoryRef category = OurWordsCategory::Build(7, Kites());
    EXPECT_EQ(category->Name(), "ourwords-7");
    EXPECT_EQ(OurWordsCategory::IdOf(*category), 7);
    EXPECT_EQ(category->saveFilePath, "ourwords-7-history");
    LogCapture log;
    for (const char* language : {"EN_US", "FR", "DE", "ES", "PT_BR"}) {
        Loco::Instance()->SetLanguage(language);
        EXPECT_EQ(category->WordCount(), 8) << language;
        EXPECT_EQ(category->GetWord(3), "Cerf-volant 3") << language;
        EXPECT_EQ(category->GetDescription(1), "Le rouge") << language;
        EXPECT_EQ(category->GetCategoryName(), "Our kites") << language;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every language has its column";
}

TEST_F(OurWordsCategoryTest, TheDescriptionCountsTheWordsAndNamesTheirLanguage) {
    const CategoryRef category = OurWordsCategory::Build(1, Kites(12));
    Loco::Instance()->SetLanguage("EN_US");
    EXPECT_EQ(category->GetCategoryDescription(), "Your group's own 12 words, written in French.");
    Loco::Instance()->SetLanguage("FR");
    EXPECT_EQ(category->GetCategoryDescription(),
              "Les 12 mots de votre groupe, écrits en français.");
    EXPECT_EQ(category->GetThingLower(), "mot");

    OurWordsRecord unknown = Kites(9);
    unknown.language = "";
    Loco::Instance()->SetLanguage("DE");
    EXPECT_EQ(OurWordsCategory::Build(2, unknown)->GetCategoryDescription(),
              "Die 9 Wörter eurer Gruppe.");
}

TEST_F(OurWordsCategoryTest, TheColoursAndTheIconComeFromTheRecord) {
    const CategoryRef category = OurWordsCategory::Build(1, Kites());
    const CategoryConfigSO& config = *category->categoryConfig;
    EXPECT_EQ(config.iconForeground, Sprite::Emoji("🪁"));
    ASSERT_FALSE(config.spriteSet.empty());
    EXPECT_EQ(config.spriteSet[0], Sprite::Emoji("🪁"));
    EXPECT_FALSE(config.isHidden);
    EXPECT_FALSE(config.isWhoCategory);
}

TEST_F(OurWordsCategoryTest, AQuestionThatHoldsAWordIsLeftOut) {
    const LocalizedGDocData general(OurWordsCategory::kGeneralSheet, "1");
    ASSERT_GE(general.RowCount(), 40);
    OurWordsRecord record = Kites();
    // "Animal" is a word of its own in the English and French questions about animals; the
    // German "Tier" is not, but one language is enough to give the word away.
    record.words[0].word = "ANIMAL";
    record.words[1].word = "Grandes-parents";  // no whole word of any question
    record.words[2].word = "Fun or serious";   // a run of whole words
    const std::vector<int> kept =
        OurWordsCategory::QuestionsKeepingWordsSecret(general, record.words);
    ASSERT_LT(static_cast<int>(kept.size()), general.RowCount());
    for (int row = 0; row < general.RowCount(); ++row) {
        const std::string english = general.GetDataAt(0, row);
        const bool holds = english.find("%animal%") != std::string::npos ||
                           english.find("%fun or serious%") != std::string::npos;
        EXPECT_EQ(std::count(kept.begin(), kept.end(), row) == 0, holds) << english;
    }
    const CategoryRef category = OurWordsCategory::Build(1, record);
    EXPECT_EQ(category->questions.RowCount(), static_cast<int>(kept.size()));
}

TEST_F(OurWordsCategoryTest, WordsInEveryQuestionLeaveTheWholeSetRatherThanTooFew) {
    OurWordsRecord record = Kites();
    record.words[0].word = "it";
    record.words[1].word = "ça";
    LogCapture log;
    const CategoryRef category = OurWordsCategory::Build(1, record);
    const LocalizedGDocData general(OurWordsCategory::kGeneralSheet, "1");
    EXPECT_EQ(category->questions.RowCount(), general.RowCount());
    EXPECT_TRUE(log.Contains("all of them are kept"));
}

TEST_F(OurWordsCategoryTest, RecentWordsStayAwayAcrossARestart) {
    const OurWordsRecord record = Kites(8);
    std::set<int> drawn;
    {
        const CategoryRef category = OurWordsCategory::Build(3, record);
        // No older word comes back early: every re-add draw fails.
        ctx.GetRandom().ScriptValues({1, 1, 1, 1, 1, 1, 1});
        for (int round = 0; round < 7; ++round) {
            const int word = category->SetRandomWord();
            EXPECT_TRUE(drawn.insert(word).second) << "round " << round << " drew " << word;
        }
    }
    ASSERT_TRUE(std::filesystem::exists(ctx.DataDir() / "ourwords-3-history"));
    // The same category read again, as after a restart: the one word left comes next.
    const CategoryRef again = OurWordsCategory::Build(3, record);
    EXPECT_EQ(again->history.words.size(), 7u);
    ctx.GetRandom().ScriptValues({1});
    const int last = again->SetRandomWord();
    EXPECT_EQ(drawn.count(last), 0u);
}

TEST_F(OurWordsCategoryTest, IdentifiersOfOtherCategoriesAreNotOurs) {
    for (const std::string name : {"Food", "ourwords-", "ourwords-0", "ourwords-01", "ourwords-1x",
                                   "ourwords--1", "ourwords-99999999999"})
        EXPECT_FALSE(OurWordsCategory::IdOf(name)) << name;
    EXPECT_EQ(OurWordsCategory::IdOf("ourwords-42"), 42);
}

}  // namespace
}  // namespace tells
