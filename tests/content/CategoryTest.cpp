/*
 * Takes Category through a game round: drawing a word and questions, offering other words as
 * options, and reading texts and reminders. Scripting the context's Random makes draws repeatable,
 * with whole numbers for positions and floats for chances. Tests set history and currentWord
 * directly to reach a state, then check what a draw leaves in them. Draws also save the history in
 * the data folder, where a later Category of the same name finds it. Texts follow the language of
 * the shared Loco, which may change while a Category is alive.
 */
#include "content/Category.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "content/Loco.h"
#include "engine/Log.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

// Fixture tables: "ten" has ten words (EN_US and ES), twenty questions, names and a few
// descriptions; "five" has five words and four questions (markers, none, an empty one, an
// accent); "who" has no words.
CategoryConfigRef Config(const std::string& name, const std::string& sheetId, bool isWho = false) {
    auto config = std::make_shared<CategoryConfigSO>();
    config->name = name;
    config->sheetId = sheetId;
    // The same three tab ids for every category, so the fixtures differ only by sheet id.
    config->questionsGid = "1";
    config->namesGid = "2";
    config->descriptionsGid = "3";
    config->isWhoCategory = isWho;
    return config;
}

// The asset folder has to be set before a test builds its Category, whose constructor reads the
// tables. Loco is one shared instance, so settings and language are put back here; otherwise a
// test that ends in Spanish would decide the texts of the next one.
class CategoryTest : public ::testing::Test {
protected:
    CategoryTest() {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2");
        Loco::creationSettings = {};
        Loco::Instance()->SetLanguage("EN_US");
    }

    test::TestContext ctx;
    // Declared after ctx because it is bound to the context's generator, which must exist first.
    Random& random = ctx.GetRandom();
};

// Drops order and repeats: comparing the set's size with the list's shows whether anything occurs
// twice.
std::set<std::int32_t> AsSet(const std::vector<std::int32_t>& v) {
    return {v.begin(), v.end()};
}

TEST_F(CategoryTest, ConstructionReadsTheTablesAndStartsWithoutAWord) {
    Category ten(Config("Ten", "ten"));
    EXPECT_EQ(ten.Name(), "Ten");
    EXPECT_TRUE(ten.IsReady());
    EXPECT_EQ(ten.WordCount(), 10);
    EXPECT_EQ(ten.CustomWordCount(), 0);
    // -1 stands for no word drawn yet, since 0 is a valid word.
    EXPECT_EQ(ten.CurrentWordIndex(), -1);
    EXPECT_EQ(ten.saveFilePath, "ten-history");
    EXPECT_TRUE(ten.history.words.empty());
    EXPECT_TRUE(ten.history.questions.empty());
    EXPECT_EQ(ten.history.lastQuestionBatchCount, 0);
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "ten-history"))
        << "nothing is written before a draw";
}

TEST_F(CategoryTest, SevenOfTenUsedDrawsAFreeWordByWalkingUpFromTheDraw) {
    struct Case {
        std::vector<std::int32_t> used;
        int draw;
        std::int32_t expected;
    };
    // The draw is a starting point: if that word is used, the next higher unused one is taken.
    // With 0, 1, 2, 3, 4, 6 and 8 used, a draw of 1 walks over 2, 3 and 4 to 5. From a draw of at
    // most 2 there are eight or more words upwards and only seven used, so the walk ends before
    // the table does.
    const Case cases[] = {
        {{3, 4, 5, 6, 7, 8, 9}, 0, 0}, {{3, 4, 5, 6, 7, 8, 9}, 2, 2},
        {{0, 1, 2, 3, 4, 5, 6}, 0, 7},  // a free word after a run of used ones is likelier
        {{0, 1, 2, 3, 4, 5, 6}, 2, 7}, {{0, 2, 4, 6, 8, 1, 3}, 1, 5},
        {{0, 2, 4, 6, 8, 1, 3}, 2, 5},
    };
    for (const Case& c : cases) {
        Category ten(Config("Ten", "ten"));
        ten.history.words = c.used;
        random.ScriptInts({c.draw});
        random.ScriptValues({1.0f});  // no word comes back
        EXPECT_EQ(ten.SetRandomWord(), c.expected);
        EXPECT_EQ(ten.CurrentWordIndex(), c.expected);
        // The new word goes to the end, so the history runs from oldest to most recent.
        auto expectedHistory = c.used;
        expectedHistory.push_back(c.expected);
        EXPECT_EQ(ten.history.words, expectedHistory);
    }
}

TEST_F(CategoryTest, TenRoundsUseEveryWordOnceAndTheLastNeverComesStraightBack) {
    Category ten(Config("Ten", "ten"));
    std::vector<std::int32_t> drawn;
    for (int round = 0; round < 10; ++round) {
        // Keeps the re-add chance from hitting; a word given back early could be drawn twice in
        // these ten rounds.
        random.ScriptValues({1.0f});
        drawn.push_back(ten.SetRandomWord());
    }
    EXPECT_EQ(AsSet(drawn), (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(ten.history.words.size(), 10u);

    // All ten used: the list is cut to the last word, which every draw then steps over.
    const std::int32_t last = drawn.back();
    const auto full = ten.history.words;
    // After the cut one word is used and nine are free, hence draws 0 to 8. If the last word was
    // 4, a draw of 4 steps on to 5; if it was 9, no draw reaches it.
    for (int r = 0; r < 9; ++r) {
        // Put back each time, because the draw itself cuts the list.
        ten.history.words = full;
        random.ScriptInts({r});
        const std::int32_t word = ten.SetRandomWord();
        EXPECT_NE(word, last);
        EXPECT_GE(word, 0);
        EXPECT_LT(word, 10);
        EXPECT_EQ(ten.history.words, (std::vector<std::int32_t>{last, word}));
    }
}

TEST_F(CategoryTest, AnOlderWordComesBackWhenTheReAddChanceHits) {
    struct Case {
        float value;
        int position;
        std::vector<std::int32_t> expected;
    };
    // The draw adds word 6 to the six used ones, which makes seven entries. The five most recent,
    // 2 to 6, are protected, so only positions 0 and 1 can go. Position 99 is brought down to 1,
    // which is why that case also loses word 1. The chance hits at 0.2 and below.
    const Case cases[] = {
        {0.2f, 1, {0, 2, 3, 4, 5, 6}},      // at the chance: the entry at 1 goes
        {0.0f, 0, {1, 2, 3, 4, 5, 6}},      // the oldest
        {0.0f, 99, {0, 2, 3, 4, 5, 6}},     // never one of the five most recent
        {0.21f, 0, {0, 1, 2, 3, 4, 5, 6}},  // above the chance: nothing comes back
    };
    for (const Case& c : cases) {
        Category ten(Config("Ten", "ten"));
        ten.history.words = {0, 1, 2, 3, 4, 5};
        // Drops scripted numbers that an earlier case left unread; they would otherwise feed this
        // one.
        random.ClearScript();
        // The first number is the word draw, which walks from 0 over the six used words to 6; the
        // second is the position to give back.
        random.ScriptInts({0, c.position});
        random.ScriptValues({c.value});
        EXPECT_EQ(ten.SetRandomWord(), 6);
        EXPECT_EQ(ten.history.words, c.expected)
            << "value " << c.value << " position " << c.position;
    }
}

TEST_F(CategoryTest, AboutOneDrawInFiveGivesAWordBack) {
    Category ten(Config("Ten", "ten"));
    int givenBack = 0;
    constexpr int kDraws = 500;
    for (int i = 0; i < kDraws; ++i) {
        // Starts every draw from the same six words, so the 500 draws can be counted as
        // independent tries.
        ten.history.words = {0, 1, 2, 3, 4, 5};
        const std::int32_t word = ten.SetRandomWord();
        // Six used words and the new one make seven entries, so six means that one was given back.
        if (ten.history.words.size() == 6) ++givenBack;
        const std::vector<std::int32_t> recent(ten.history.words.end() - 5,
                                               ten.history.words.end());
        EXPECT_EQ(recent, (std::vector<std::int32_t>{2, 3, 4, 5, word}))
            << "the five most recent stay";
    }
    // 100 expected; the band is about four and a half standard deviations wide each way.
    EXPECT_GT(givenBack, 60);
    EXPECT_LT(givenBack, 140);
}

TEST_F(CategoryTest, IndicesBeyondTheWordCountDoNotStopTheDraw) {
    struct Case {
        std::vector<std::int32_t> used;
        std::set<std::int32_t> excluded;
    };
    // Such indices can come from a history saved when the table was longer. They must neither
    // block real words nor count as used ones: the third case has nine entries, yet only word 2 is
    // really taken. The second has as many entries as there are words, so it counts as full.
    const Case cases[] = {
        {{12, 15, 3, 4, 5}, {3, 4, 5}},
        {{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {}},  // cut to its last entry, which no word is
        {{-3, 40, 2, 2, 2, 2, 2, 2, 2}, {2}},
    };
    for (const Case& c : cases) {
        // Every start from 0 to 9 is tried, including those higher than the number of free words,
        // and the result still has to be a word of the table.
        for (int r = 0; r < 10; ++r) {
            Category ten(Config("Ten", "ten"));
            ten.history.words = c.used;
            LogCapture log;
            random.ClearScript();
            random.ScriptInts({r});
            random.ScriptValues({1.0f});
            const std::int32_t word = ten.SetRandomWord();
            EXPECT_GE(word, 0);
            EXPECT_LT(word, 10);
            EXPECT_FALSE(c.excluded.count(word)) << word;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside its 10 words"));
        }
    }
}

TEST_F(CategoryTest, ASingleWordIsDrawnEveryRound) {
    Category who(Config("Who", "who", true));
    who.SetCustomWords({"Solo"});
    EXPECT_EQ(who.SetRandomWord(), 0);
    // After the first draw the only word is also the last one used. The rule against an immediate
    // repeat has to give way here, or there would be nothing to draw.
    EXPECT_EQ(who.SetRandomWord(), 0);
    EXPECT_EQ(who.GetWord(), "Solo");
}

TEST_F(CategoryTest, TwentyQuestionsEightPerRound) {
    Category ten(Config("Ten", "ten"));
    ten.SetRandomQuestions(8);
    const auto first = ten.currentQuestions;
    ten.SetRandomQuestions(8);
    const auto second = ten.currentQuestions;
    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(second.size(), 8u);
    std::set<std::int32_t> both = AsSet(first);
    both.insert(second.begin(), second.end());
    // Sixteen fit into twenty without a repeat, so the second round must avoid everything asked in
    // the first.
    EXPECT_EQ(both.size(), 16u) << "the first two rounds use sixteen different questions";
    EXPECT_EQ(ten.history.lastQuestionBatchCount, 8);

    // Only four questions have never been asked now, too few for eight. The first round's become
    // available again, while the second's stay barred: twelve to choose from.
    ten.SetRandomQuestions(8);
    const auto third = ten.currentQuestions;
    EXPECT_EQ(AsSet(third).size(), 8u);
    for (std::int32_t q : third) {
        EXPECT_EQ(std::count(second.begin(), second.end(), q), 0)
            << "question " << q << " was asked last round";
        EXPECT_GE(q, 0);
        EXPECT_LT(q, 20);
    }
    // Starting over drops the first round from the history, which leaves the previous batch
    // followed by the new one.
    std::vector<std::int32_t> expectedHistory = second;
    expectedHistory.insert(expectedHistory.end(), third.begin(), third.end());
    EXPECT_EQ(ten.history.questions, expectedHistory);
}

TEST_F(CategoryTest, ARoundTooBigToSkipThePreviousOneTakesItsEarliestQuestionsBack) {
    // Twenty questions, fourteen a round (a double round of seven): the second round has only
    // six fresh ones and takes the eight asked first in the round before.
    Category ten(Config("Ten", "ten"));
    // Watches all rounds up to the check below: taking questions back is normal here and must not
    // look like a content problem.
    LogCapture log;
    ten.SetRandomQuestions(14);
    const auto first = ten.currentQuestions;
    ten.SetRandomQuestions(14);
    const auto second = ten.currentQuestions;
    ASSERT_EQ(AsSet(second).size(), 14u) << "no question twice in a round";
    // Fourteen are needed and six are fresh, so 14 - 6 = 8 come back. currentQuestions is in the
    // order asked, so the first eight are the ones heard longest ago.
    const std::set<std::int32_t> earliest(first.begin(), first.begin() + 8);
    const std::set<std::int32_t> latest(first.begin() + 8, first.end());
    for (std::int32_t q : second) {
        EXPECT_EQ(latest.count(q), 0u) << "question " << q << " was among the last asked";
    }
    std::set<std::int32_t> back;
    for (std::int32_t q : second) {
        if (earliest.count(q)) back.insert(q);
    }
    EXPECT_EQ(back, earliest);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing to report: the content is fine";

    // Ten a round: the other ten are enough, so none of the previous round's comes back.
    ten.SetRandomQuestions(10);
    const auto third = ten.currentQuestions;
    ten.SetRandomQuestions(10);
    for (std::int32_t q : ten.currentQuestions) {
        EXPECT_EQ(std::count(third.begin(), third.end(), q), 0) << q;
    }
}

TEST_F(CategoryTest, AHistoryFromALongerTableDoesNotCrowdOutTheQuestions) {
    Category ten(Config("Ten", "ten"));
    // All fourteen lie beyond the table's twenty questions. Counted as asked, they would seem to
    // leave only six of twenty for a round of ten.
    ten.history.questions = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
    ten.history.lastQuestionBatchCount = 14;
    ten.SetRandomQuestions(10);
    EXPECT_EQ(AsSet(ten.currentQuestions).size(), 10u);
    EXPECT_EQ(ten.history.questions, ten.currentQuestions) << "the stale indices are gone";
}

TEST_F(CategoryTest, TooFewQuestionsStillGiveEveryTurnOneAndSaySoOnce) {
    Category five(Config("Five", "five"));  // four questions
    LogCapture log;
    five.SetRandomQuestions(6);
    ASSERT_EQ(five.currentQuestions.size(), 6u);
    // With six turns and four questions, repeats cannot be avoided, but each question must be used
    // before the round is filled up.
    EXPECT_EQ(AsSet(five.currentQuestions), (std::set<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only 4 questions for a round of 6 turns"));
    five.SetRandomQuestions(6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "once per category, not every round";

    // Three after a batch of three: one is fresh, the previous round's fill the rest.
    five.SetRandomQuestions(3);
    five.SetRandomQuestions(3);
    // Four questions less the three just asked leave one fresh; two of the previous round make up
    // the rest, with no repeat inside the round.
    EXPECT_EQ(AsSet(five.currentQuestions).size(), 3u);

    Category none(Config("None", "no-such-sheet"));
    // With no questions at all the round stays empty instead of holding made-up indices, and
    // reading a question or reminder gives an empty text.
    none.SetRandomQuestions(3);
    EXPECT_TRUE(none.currentQuestions.empty());
    EXPECT_EQ(none.GetQuestion(0), "");
    EXPECT_EQ(none.GetQuestionReminder(0, 21), "");
}

TEST_F(CategoryTest, AnEmptyQuestionsTableIsReportedOnceNotEveryRound) {
    LogCapture log;  // a category without tables also speaks no language, and says so
    Category none(Config("None", "no-such-sheet"));
    for (int round = 0; round < 4; ++round) none.SetRandomQuestions(3);
    // Counts only the matching lines, because the same category logs other problems too.
    int said = 0;
    for (const LogLine& line : log.Lines())
        said += line.text.find("no questions to draw") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(CategoryTest, OptionsAreNeverTheCurrentWordAndNeverTwice) {
    Category five(Config("Five", "five"));
    for (int round = 0; round < 50; ++round) {
        const std::int32_t word = five.SetRandomWord();
        const auto options = five.GetOptions(3);
        ASSERT_EQ(options.size(), 3u);
        EXPECT_EQ(AsSet(options).size(), 3u);
        for (std::int32_t o : options) {
            EXPECT_NE(o, word);
            EXPECT_GE(o, 0);
            EXPECT_LT(o, 5);
        }
    }
    LogCapture log;
    // Six cannot be had from four other words, so the list comes back shorter than asked. Callers
    // have to go by its size.
    const auto all = five.GetOptions(6);
    EXPECT_EQ(all.size(), 4u) << "every other word, once";
    EXPECT_FALSE(AsSet(all).count(five.CurrentWordIndex()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only 4 other words"));
}

TEST_F(CategoryTest, OptionsComeInDrawOrder) {
    Category five(Config("Five", "five"));
    five.currentWord = 2;
    // Each number picks a place in the shrinking list of candidates: 3 takes 4 out of 0 1 3 4,
    // then 0 takes 0 out of 0 1 3, then 1 takes 3 out of 1 3.
    random.ScriptInts({3, 0, 1});  // candidates 0 1 3 4 -> take 4, then 0, then 3
    EXPECT_EQ(five.GetOptions(3), (std::vector<std::int32_t>{4, 0, 3}));
}

TEST_F(CategoryTest, QuestionsLoseTheirMarkers) {
    Category five(Config("Five", "five"));
    // Rows of the table, in turn order. GetQuestion takes the turn, not the row, so turn 3 has no
    // question here although the table has a row 3.
    five.currentQuestions = {0, 1, 2};
    EXPECT_EQ(five.GetQuestion(0), "Would you eat it for breakfast?");
    EXPECT_EQ(five.GetQuestion(1), "Is it bigger than a breadbox?");
    EXPECT_EQ(five.GetQuestion(2), "");
    LogCapture log;
    EXPECT_EQ(five.GetQuestion(3), "") << "only three questions this round";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no question 3"));
}

TEST_F(CategoryTest, RemindersOfPlainQuestionsAreCutAndLoseTheirLastCharacter) {
    Category five(Config("Five", "five"));
    five.currentQuestions = {1, 3, 2};
    struct Case {
        int index;
        int limit;
        std::string expected;
    };
    // The final character goes first and the limit is applied to what remains. The breadbox
    // question has 29 characters, so limits of 28 and 100 both give 28, and 21 cuts further. Zero
    // and negative limits give an empty text. The é takes two bytes in UTF-8: counting bytes, a
    // limit of 7 would split it.
    const Case cases[] = {
        {0, 21, "Is it bigger than a b"},
        {0, 100, "Is it bigger than a breadbox"},
        {0, 28, "Is it bigger than a breadbox"},
        {0, 0, ""},
        {0, -5, ""},
        {1, 21, "Is it é"},  // characters, not bytes
        {1, 7, "Is it é"},
        {1, 6, "Is it "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(five.GetQuestionReminder(c.index, c.limit), c.expected)
            << c.index << " / " << c.limit;
    }
    LogCapture log;
    EXPECT_EQ(five.GetQuestionReminder(2, 21), "") << "an empty question has no reminder";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no text"));
}

TEST_F(CategoryTest, RemindersOfMarkedQuestionsAskTheMarkedPhrases) {
    Category five(Config("Five", "five"));
    five.currentQuestions = {0};
    // The marked pieces, "eat it" and "breakfast", are joined with a space, given a capital and
    // closed with a question mark.
    EXPECT_EQ(five.GetQuestionReminder(0, 21), "Eat it breakfast?");
    EXPECT_EQ(five.GetQuestionReminder(0, 3), "Eat it breakfast?") << "the limit does not apply";

    LogCapture log;
    // The Category already exists, so this also shows that it takes up a language change without
    // being built again.
    Loco::Instance()->SetLanguage("ES");
    EXPECT_EQ(five.GetQuestion(0), "¿Lo comerías en el desayuno?");
    EXPECT_EQ(five.GetQuestionReminder(0, 21), "¿Comerías desayuno?");
    // Only the questions of "five" are in Spanish; its other tables say so.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language not found: ES in five-0"));

    // French keeps a no-break space before the question mark, so it never wraps alone.
    Loco::Instance()->SetLanguage("FR");
    EXPECT_EQ(five.GetQuestion(0), "Est-ce que tu le mangerais au petit-déjeuner\u00A0?");
    EXPECT_EQ(five.GetQuestionReminder(0, 21), "Au petit-déjeuner\u00A0?");
}

TEST_F(CategoryTest, NamesAndDescriptionsFollowTheLanguage) {
    Category ten(Config("Ten", "ten"));
    EXPECT_EQ(ten.GetCategoryName(), "Food");
    EXPECT_EQ(ten.GetThingUpper(), "Dish");
    EXPECT_EQ(ten.GetThingLower(), "dish");
    EXPECT_TRUE(ten.HasCategoryDescription());
    EXPECT_EQ(ten.GetCategoryDescription(), "Things you eat");
    EXPECT_EQ(ten.GetNounClass(), "n");
    EXPECT_EQ(ten.GetArticleThingLower(), "a dish");
    EXPECT_EQ(ten.GetArticleThingUpper(), "A dish");
    // Set directly, so the texts belong to a known word instead of a drawn one.
    ten.currentWord = 0;
    EXPECT_EQ(ten.GetWord(), "apple");
    EXPECT_TRUE(ten.HasDescription());
    EXPECT_EQ(ten.GetDescription(), "A round fruit");
    ten.currentWord = 1;
    EXPECT_FALSE(ten.HasDescription());
    // With an index the call ignores the current word, which is still 1, a word with no
    // description.
    EXPECT_EQ(ten.GetDescription(2), "Made from milk");

    Loco::Instance()->SetLanguage("ES");
    EXPECT_EQ(ten.GetCategoryName(), "Comida");
    EXPECT_EQ(ten.GetArticleThingUpper(), "Un plato");
    EXPECT_FALSE(ten.HasCategoryDescription());
    EXPECT_EQ(ten.GetCategoryDescription(), "Things you eat") << "falls back to EN_US";
    EXPECT_EQ(ten.GetWord(0), "manzana");
    EXPECT_FALSE(ten.HasDescription());
    ten.currentWord = 2;
    // HasDescription looks only at the current language, while GetDescription falls back to EN_US.
    // A false answer therefore does not mean that the text is empty.
    EXPECT_FALSE(ten.HasDescription()) << "no fallback for the question whether there is one";
    EXPECT_EQ(ten.GetDescription(), "Made from milk");
    // One past the last word and the "no word" value -1 both give an empty text, so GetWord can be
    // called before a draw.
    EXPECT_EQ(ten.GetWord(10), "");
    EXPECT_EQ(ten.GetWord(-1), "");
}

TEST_F(CategoryTest, ACategoryThatEndsFirstLeavesTheLanguageEventHarmless) {
    Loco& loco = *Loco::Instance();
    // Compared as a difference, because the shared Loco may have other listeners.
    const std::size_t before = loco.OnLanguageChanged.ListenerCount();
    {
        Category ten(Config("Ten", "ten"));
        EXPECT_EQ(loco.OnLanguageChanged.ListenerCount(), before + 1);
    }
    EXPECT_EQ(loco.OnLanguageChanged.ListenerCount(), before);
    // Raises the event once the Category is gone; a listener left behind would be called on a
    // destroyed object.
    loco.SetLanguage("ES");
}

TEST_F(CategoryTest, CustomWordsReplaceAnEmptyWordsTable) {
    Category who(Config("Who", "who", true));
    EXPECT_TRUE(who.IsWhoCategory());
    EXPECT_EQ(who.WordCount(), 0);
    // Without words the draw reports -1 and leaves the history and the disk alone.
    EXPECT_EQ(who.SetRandomWord(), -1);
    EXPECT_EQ(who.CurrentWordIndex(), -1);
    EXPECT_TRUE(who.history.words.empty());
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "who-history"))
        << "nothing changes without words";
    EXPECT_TRUE(who.GetOptions(2).empty());

    who.SetCustomWords({"Ann", "Bob", "Cy"});
    EXPECT_EQ(who.CustomWordCount(), 3);
    // Custom words do not change WordCount, so code that needs the number of words in play must
    // look at CustomWordCount as well.
    EXPECT_EQ(who.WordCount(), 0) << "the table's own count";
    const std::int32_t word = who.SetRandomWord();
    ASSERT_GE(word, 0);
    ASSERT_LT(word, 3);
    // The drawn number is an index into customWords here, and the options below use the same
    // numbering.
    EXPECT_EQ(who.GetWord(), who.customWords[static_cast<std::size_t>(word)]);
    const auto options = who.GetOptions(2);
    EXPECT_EQ(AsSet(options).size(), 2u);
    EXPECT_FALSE(AsSet(options).count(word));
    EXPECT_EQ(who.GetWord(3), "");
}

TEST_F(CategoryTest, TheHistorySurvivesARestart) {
    std::vector<std::int32_t> words;
    std::vector<std::int32_t> questions;
    {
        // The inner block ends this Category before the second one is made, so the numbers can
        // only come from the saved file.
        Category ten(Config("Ten", "ten"));
        ten.SetRandomWord();
        ten.SetRandomWord();
        ten.SetRandomQuestions(5);
        words = ten.history.words;
        questions = ten.history.questions;
    }
    AppConfig config;
    config.dataDir = ctx.DataDir();
    config.assetDir = test::FixturePath("content-d2");
    // A second context on the same data folder plays the part of the restarted program.
    AppContext second(config);
    Category ten(Config("Ten", "ten"));
    EXPECT_EQ(ten.history.words, words);
    EXPECT_EQ(ten.history.questions, questions);
    EXPECT_EQ(ten.history.lastQuestionBatchCount, 5);
}

TEST_F(CategoryTest, ABrokenHistoryGivesAFreshOneAndIsKeptAside) {
    // The type tag is right but "words" is a string, so the file is sound JSON that still cannot
    // become a history.
    std::ofstream(ctx.DataDir() / "ten-history")
        << R"({"type": "CategoryHistory", "data": {"words": "x"}})";
    Category ten(Config("Ten", "ten"));
    EXPECT_TRUE(ten.history.words.empty());
    EXPECT_TRUE(std::filesystem::exists(ctx.DataDir() / "ten-history.unreadable-1"));
    ten.SetRandomWord();
    // The old file was moved away under another name, which leaves the usual one free: the next
    // draw saves there and reads back the same.
    EXPECT_EQ(FileIO::LoadFile<CategoryHistory>("ten-history")->words, ten.history.words);
}

TEST_F(CategoryTest, AnUnwritableDataFolderIsAWarningNotAFailure) {
    // An ordinary file stands where the data folder's parent should be, so the folder cannot be
    // created whatever rights the user running the tests has.
    std::ofstream(ctx.DataDir() / "blocker") << "a file where a folder should be";
    ctx.Context().MutableConfig().dataDir = ctx.DataDir() / "blocker" / "data";
    Category ten(Config("Ten", "ten"));
    // Made after the constructor, so the warning found below comes from the draw's own attempt to
    // save.
    LogCapture log;
    const std::int32_t word = ten.SetRandomWord();
    EXPECT_GE(word, 0);
    EXPECT_EQ(ten.history.words.size(), 1u) << "the round goes on with the history in memory";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save ten-history"));
}

}  // namespace
}  // namespace tells
