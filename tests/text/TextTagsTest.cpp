/*
 * Checks the replacement of tags in a text by values of the running game. The text is cut at each
 * dollar sign, a piece that equals a tag name is exchanged for its value, and the pieces are
 * joined again without the signs. Values come from the session, the current category and the
 * localization, which the fixture fills with known words, players and questions. The last tests
 * take these sources away one by one or altogether and expect empty values.
 */
#include "text/TextTags.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "text/TextFixture.h"

namespace tells {
namespace {

// One row of the table tests: the text given and the exact text expected back.
struct Case {
    const char* text;
    const char* expected;
};

class TextTagsTest : public test::TextFixture {
protected:
    // The base has to run first, since it creates the category and the players that are changed
    // here.
    void SetUp() override {
        TextFixture::SetUp();
        // Words: lion, tiger, bear, wolf, fox.
        Animals().currentWord = 2;
        // Word numbers count from zero: 4 is fox and 1 is tiger, as 2 is bear above. Three
        // different words show which number each tag reads.
        gm->confusedWord = 4;
        gm->guessedWord = 1;
        // The round drew questions 3 and 0; the current turn uses the round's question 1.
        Animals().currentQuestions = {3, 0};
        // The 1 is a position in the drawn list {3, 0}, not a question number. It leads to
        // question 0 of the category, whose text is "Would you pet it?".
        gm->questions = {Question{gm->players[0], gm->players[1], 1}};
        gm->currentQuestionIndex = 0;
    }
};

TEST_F(TextTagsTest, ReplacesEveryTagWithItsCurrentValue) {
    const Case cases[] = {
        {"Pass the device to $PLAYER$ now", "Pass the device to Ann now"},
        {"$PLAYER$, ask $TARGET$", "Ann, ask Ben"},
        {"$CATEGORY$: $DESCRIPTION$", "Animals: Creatures great and small"},
        {"$WORD$ ($WORD_DESCRIPTION$)", "bear (Loves honey)"},
        {"$CONFUSEDWORD$ / $GUESS$", "fox / tiger"},
        {"$QUESTION$", "Would you pet it?"},
        {"$THING$ $thing$ $Article_thing$ $article_thing$", "Animal animal An animal an animal"},
        {"$WHAT$ is it? Guess $what$", "What is it? Guess what"},
        {"$REMINDER$", "***** REMINDER TAG ****"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextTags::ReplaceTags(c.text), c.expected) << c.text;
}

TEST_F(TextTagsTest, CutsAtEveryDollarAndMatchesWholePiecesExactly) {
    // "$$PLAYER$$" is cut into two empty pieces, PLAYER and two more empty ones, which join to
    // "Ann". "PLAYER$TARGET" gives two pieces that are both tags, hence "AnnBen" with nothing
    // between them. Spaces belong to their piece, so " PLAYER " is no tag.
    const Case cases[] = {
        {"", ""},
        {"no tags here", "no tags here"},
        {"Costs 5$ each", "Costs 5 each"},  // a single "$" is dropped, the pieces joined
        {"$", ""},
        {"$$", ""},
        {"PLAYER", "Ann"},  // a whole text that is a tag name, without any "$"
        {"$$PLAYER$$", "Ann"},
        {"Hello PLAYER", "Hello PLAYER"},  // only whole pieces are tags
        {"$ PLAYER $", " PLAYER "},
        {"$player$ $Player$", "player Player"},  // case counts
        {"$UNKNOWN$ stays", "UNKNOWN stays"},
        {"$PLAYER", "Ann"},
        {"PLAYER$TARGET", "AnnBen"},
        {"$PLAYER$ and $PLAYER$", "Ann and Ann"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextTags::ReplaceTags(c.text), c.expected) << c.text;
}

TEST_F(TextTagsTest, WritesNumbersAsDecimalIntegers) {
    // The eight values all differ, so a tag that read the wrong field would show. The negative one
    // checks that the sign is kept.
    gm->minPlayers = 3;
    gm->maxPlayers = 10;
    gm->pointsForIndividualVote = 1;
    gm->pointsForGroupVote = 2;
    gm->pointsForDodge = -4;
    gm->pointsForGuess = 15;
    gm->roundsPlayed = 7;
    gm->roundLimit = 120;
    const Case cases[] = {
        {"$MINPLAYERS$", "3"},
        {"$MAXPLAYERS$", "10"},
        {"$SCORE_MYVOTE$", "1"},
        {"$SCORE_GROUPVOTE$", "2"},
        {"$SCORE_DODGE$", "-4"},
        {"$SCORE_GUESS$", "15"},
        {"$ROUND$", "7"},
        {"$ROUND_LIMIT$", "120"},
        {"Round $ROUND$ of $ROUND_LIMIT$", "Round 7 of 120"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextTags::ReplaceTags(c.text), c.expected) << c.text;
}

TEST_F(TextTagsTest, WhatBecomesWhoInAWhoCategory) {
    EXPECT_EQ(TextTags::ReplaceTags("$what$|$WHAT$"), "what|What");
    registry->ChooseCategory("Friends");
    ASSERT_TRUE(registry->IsWhoCategory());
    EXPECT_EQ(TextTags::ReplaceTags("$what$|$WHAT$"), "who|Who");
    // The category stays chosen across the change of language, so the question word for persons is
    // now read from the French table.
    loco->SetLanguage("FR");
    EXPECT_EQ(TextTags::ReplaceTags("$what$|$WHAT$"), "qui|Qui");
}

TEST_F(TextTagsTest, NounClassTagsReadTheFormOfTheCategorysClass) {
    ASSERT_EQ(Animals().GetNounClass(), "");
    EXPECT_EQ(TextTags::ReplaceTags("$#the$ $thing$"), "the animal")
        << "an empty class reads class A";
    // The same tag text gives another form here, because this category has noun class "B" and the
    // form is picked by class.
    registry->ChooseCategory("Friends");
    EXPECT_EQ(TextTags::ReplaceTags("$#the$ $thing$"), "the dear friend");
    loco->SetLanguage("FR");
    EXPECT_EQ(TextTags::ReplaceTags("$#the$ $thing$"), "le cher ami");

    LogCapture log;
    EXPECT_EQ(TextTags::ReplaceTags("[$#nosuchform$]"), "[]") << "a missing form is empty";
}

TEST_F(TextTagsTest, MissingValuesBecomeEmpty) {
    gm->activePlayer = nullptr;
    gm->targetPlayer = nullptr;
    // Past the end of the five words; the question index 5 below likewise lies past the only turn
    // in the list.
    gm->confusedWord = 99;
    gm->currentQuestionIndex = 5;
    LogCapture log;
    EXPECT_EQ(TextTags::ReplaceTags("[$PLAYER$|$TARGET$|$CONFUSEDWORD$|$QUESTION$]"), "[|||]");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No question turn"))
        << "a missing turn is told in the log";

    // The number of the guessed word is still set, but without a category there is no word list to
    // read it from.
    registry->ChooseCategory(nullptr);
    EXPECT_EQ(TextTags::ReplaceTags("[$CATEGORY$|$WORD$|$GUESS$|$THING$|$what$|$#the$]"),
              "[||||what|the]")
        << "without a category: no values, the question word for things and the forms of class A";
}

TEST_F(TextTagsTest, ServicesThatAreGoneGiveEmptyValues) {
    gm->GetElement().Destroy();
    registry->GetElement().Destroy();
    loco->GetElement().Destroy();
    // The three services are gone only after this frame. The reminder tag still gives its text,
    // because that text is fixed and needs none of them.
    ctx.StepFrames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);
    ASSERT_EQ(Loco::Instance(), nullptr);
    EXPECT_EQ(
        TextTags::ReplaceTags("[$PLAYER$|$WORD$|$QUESTION$|$ROUND$|$what$|$#the$|$REMINDER$]"),
        "[||||||***** REMINDER TAG ****]");
}

TEST(TextTagsWithoutContextTest, NeedsNoServicesAtAll) {
    // No fixture here, since that would create a context; this makes sure no earlier test has left
    // one behind.
    ASSERT_EQ(AppContext::CurrentOrNull(), nullptr);
    EXPECT_EQ(TextTags::ReplaceTags("Hi $PLAYER$, guess the $WORD$ ($ROUND$)"),
              "Hi , guess the  ()");
}

}  // namespace
}  // namespace tells
