// The discussion after the last question turn: one reminder line per player in the order they
// were asked, the reminders sharing the line's character limit, the introduction of the mode,
// and leaving, which sends the lines out together and starts the vote.
#include "screens/DiscussionScreen.h"

#include <gtest/gtest.h>

#include "content/Loco.h"
#include "engine/Utf8.h"
#include "screens/QuestionReminder.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"

#include <set>

namespace tells {
namespace {

// The key the template's introduction starts with. A Normal round is expected to leave it in
// place, and the other modes to replace it.
constexpr const char* kAssembledIntro = "DiscussionIntro";

class DiscussionScreenTest : public ::testing::Test {
protected:
    // Sets up a session with the given players and the three templates the screen needs. The
    // builder of the discussion reads vote and line through this, so both are assigned before it
    // is made.
    explicit DiscussionScreenTest(std::vector<std::string> names = {"Ann", "Ben", "Cy", "Dee"})
        : s(std::move(names)) {
        vote = test::ScreenTemplate("VoteStart");
        line = Template::Make("ReminderLine", [](Element& root) {
            QuestionReminder& reminder = root.AddComponent<QuestionReminder>();
            // Stands in for the line's animation and records what the tests read: isIn once the
            // line has come in, and outs, the number of times it was sent out.
            root.AddComponent<test::FakeTransition>();
            reminder.nameGroup =
                root.CreateChild("Name").AddComponent<TextGroup>().GetHandle<TextGroup>();
            reminder.reminderGroup =
                root.CreateChild("Reminders").AddComponent<TextGroup>().GetHandle<TextGroup>();
        });
        discussion = Template::Make("DiscussionScreen", [this](Element& root) {
            DiscussionScreen& screen = root.AddComponent<DiscussionScreen>();
            screen.nextScreen = vote;
            screen.reminderTemplate = line;
            screen.reminderList = root.CreateChild("ReminderList").GetHandle();
            screen.reminderListCascadeIn = 0.05f;
            // With five lines this makes leaving last 5 x 0.1 = 0.5 s, which the timing in the
            // leaving test depends on.
            screen.reminderListCascadeOut = 0.1f;
            TextSetter& intro = root.CreateChild("Instruction").AddComponent<TextSetter>();
            intro.stringKey = kAssembledIntro;
            screen.instructionText = intro.GetHandle<TextSetter>();
        });
    }

    // Opens the discussion as if the last question had just been asked. The round type is set
    // before the questions are dealt, and the index is put on the last one: four questions give
    // index 3. The half second covers the cascade, at most 5 x 0.05 = 0.25 s, so every line is in
    // when the caller looks.
    DiscussionScreen& OpenAfterTurns(bool doubleRound) {
        s.session.doubleQuestionRound = doubleRound;
        s.session.InitializeQuestions();
        s.session.currentQuestionIndex = static_cast<std::int32_t>(s.session.questions.size()) - 1;
        DiscussionScreen& screen = s.Open<DiscussionScreen>(discussion);
        s.Step(0.5f);
        return screen;
    }
    std::vector<QuestionReminder*> Lines(const DiscussionScreen& screen) {
        return screen.reminderList->GetComponentsInChildren<QuestionReminder>(true);
    }

    // Declared first, so the session exists before the templates are made and outlives them.
    test::QuestionSession s;
    TemplateRef vote;
    TemplateRef line;
    TemplateRef discussion;
};

// An odd group with its own timing: the default constructor that the test framework needs passes
// five names on to the base.
class FivePlayerDiscussionTest : public DiscussionScreenTest {
protected:
    FivePlayerDiscussionTest() : DiscussionScreenTest({"Ann", "Ben", "Cy", "Dee", "Eve"}) {}
};

TEST_F(DiscussionScreenTest, EveryPlayerGetsALineInTheOrderTheyWereAsked) {
    DiscussionScreen& screen = OpenAfterTurns(false);
    const auto lines = Lines(screen);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With one pass, question i belongs to line i, so the comparison by position checks the
        // order as well as the content.
        const Question& turn = s.session.questions[i];
        EXPECT_EQ(lines[i]->player, turn.to) << "line " << i;
        EXPECT_EQ(lines[i]->nameGroup->text, turn.to->name + ":");
        EXPECT_EQ(lines[i]->questionIndexes, std::vector<std::int32_t>{turn.questionIndex});
        EXPECT_TRUE(lines[i]->GetElement().GetComponent<test::FakeTransition>()->isIn)
            << "line " << i;
    }
}

TEST_F(DiscussionScreenTest, TheRemindersOfALineShareItsCharacterLimit) {
    struct Case {
        bool doubleRound;
        std::size_t reminders;
        std::size_t limit;
    };
    // One reminder may use all 21 characters. Two get 10 each, and with the line break between
    // them the text is 10 + 1 + 10 = 21 again.
    for (const Case c : {Case{false, 1, 21}, Case{true, 2, 10}}) {
        SCOPED_TRACE(c.doubleRound ? "double round" : "single round");
        DiscussionScreen& screen = OpenAfterTurns(c.doubleRound);
        for (QuestionReminder* reminder : Lines(screen)) {
            // The limits in the table hold only for a line of 21 characters, so a changed default
            // stops the test here.
            ASSERT_EQ(reminder->reminderCharLimit, 21);
            ASSERT_EQ(reminder->questionIndexes.size(), c.reminders);
            std::string expected;
            for (std::size_t i = 0; i < reminder->questionIndexes.size(); ++i) {
                const std::int32_t index = reminder->questionIndexes[i];
                // The index is used both as a position in the session's questions and as the
                // number handed to the category below, so the two must agree here.
                EXPECT_EQ(s.session.questions[static_cast<std::size_t>(index)].to,
                          reminder->player);
                const std::string one = s.CurrentCategory().GetQuestionReminder(
                    index, static_cast<std::int32_t>(c.limit));
                // Counts characters, not bytes, and wants the share filled exactly; a question
                // text shorter than its share would fail.
                EXPECT_EQ(Utf8::CharacterCount(one), c.limit) << one;
                expected += (i > 0 ? "\n" : "") + one;
            }
            EXPECT_EQ(reminder->reminderGroup->text, expected);
        }
        if (c.doubleRound) {
            const auto lines = Lines(screen);
            // Four players take indexes 0 to 3 in the first pass and 4 to 7 in the second.
            EXPECT_LT(lines[0]->questionIndexes[0], 4) << "first pass first";
            EXPECT_GE(lines[0]->questionIndexes[1], 4);
        }
    }
}

TEST_F(DiscussionScreenTest, AReminderWithoutQuestionsIsEmpty) {
    DiscussionScreen& screen = OpenAfterTurns(false);
    QuestionReminder& reminder = *Lines(screen).front();
    // This player never joined the session, so no question is addressed to them. Setting them on a
    // line already filled also shows that the earlier indexes and text are dropped.
    reminder.SetPlayer(std::make_shared<Player>("Stranger", 0));
    EXPECT_TRUE(reminder.questionIndexes.empty());
    EXPECT_EQ(reminder.reminderGroup->text, "");
    EXPECT_EQ(reminder.nameGroup->text, "Stranger:");
}

TEST_F(DiscussionScreenTest, TheNameLabelPutsTheFrenchSpaceBeforeItsColon) {
    DiscussionScreen& screen = OpenAfterTurns(false);
    QuestionReminder& reminder = *Lines(screen).front();
    const std::string name = reminder.player->name;
    EXPECT_EQ(reminder.nameGroup->text, name + ":");
    // No frame is stepped after the change, so the label has to be rewritten during the call
    // itself.
    Loco::Instance()->SetLanguage("FR");
    EXPECT_EQ(reminder.nameGroup->text, name + "\u00A0:")
        << "a no-break space, so the colon never wraps alone";
    // Leaving French again shows that the space comes from the current language and does not
    // stick.
    Loco::Instance()->SetLanguage("DE");
    EXPECT_EQ(reminder.nameGroup->text, name + ":");
}

TEST_F(DiscussionScreenTest, ALanguageChangeWritesTheRemindersAgain) {
    DiscussionScreen& screen = OpenAfterTurns(false);
    QuestionReminder& reminder = *Lines(screen).front();
    const std::string shown = reminder.reminderGroup->text;
    ASSERT_FALSE(shown.empty());
    // Overwritten by hand because the expected text is the same before and after the change; only
    // a real rewrite can bring it back.
    reminder.reminderGroup->text = "stale";
    Loco::Instance()->SetLanguage("FR");
    EXPECT_EQ(reminder.reminderGroup->text, shown);
}

TEST_F(DiscussionScreenTest, TheIntroductionFollowsTheMode) {
    const std::pair<GameManager::GameMode, std::string> cases[] = {
        {GameManager::GameMode::Normal, kAssembledIntro},
        {GameManager::GameMode::Confused, "DiscussionIntroConfused"},
        {GameManager::GameMode::OneIn, "DiscussionIntroOneIn"},
    };
    for (const auto& [mode, key] : cases) {
        // Set before opening, since the screen picks its introduction from the session's mode.
        // Each pass opens the screen anew.
        s.session.mode = mode;
        DiscussionScreen& screen = OpenAfterTurns(false);
        EXPECT_EQ(screen.instructionText->stringKey, key);
    }
}

TEST_F(FivePlayerDiscussionTest, LeavingSendsTheLinesOutTogetherAndStartsTheVote) {
    DiscussionScreen& screen = OpenAfterTurns(false);
    // Leftovers of an earlier vote, a picked flag on everyone and one vote cast, so that the
    // checks after leaving prove they were cleared.
    for (const PlayerRef& player : s.session.players) player->hasBeenPicked = true;
    s.session.SubmitVote(s.session.players[0], s.session.players[1]);
    const auto lines = Lines(screen);
    ASSERT_EQ(lines.size(), 5u);

    screen.Continue();
    // Checked before any time passes: one call has sent out every line, each once.
    for (QuestionReminder* reminder : lines) {
        EXPECT_EQ(reminder->GetElement().GetComponent<test::FakeTransition>()->outs, 1);
    }
    EXPECT_TRUE(s.session.votes.empty());
    EXPECT_FALSE(s.session.players[0]->hasBeenPicked);
    ASSERT_NE(s.session.activePlayer, nullptr);
    EXPECT_EQ(s.session.PlayerQueue().size(), 4u) << "every other player still to vote";
    // The first voter has already been taken from the queue. The set drops duplicates, so four
    // queued players plus the active one make five only if nobody is missing or listed twice.
    std::set<PlayerRef> voters(s.session.playerQueue.begin(), s.session.playerQueue.end());
    voters.insert(s.session.activePlayer);
    EXPECT_EQ(voters.size(), 5u);

    screen.Continue();  // a second tap changes nothing
    // The two steps straddle the 0.5 s wait: at 0.45 s the discussion is still active, at 0.55 s
    // the vote has replaced it.
    s.Step(0.45f);
    ASSERT_NE(s.session.ActiveScreen(), nullptr);
    EXPECT_EQ(s.session.ActiveScreen(), &screen) << "five lines of 0.1 s each";
    s.Step(0.1f);
    ASSERT_NE(s.session.ActiveScreen(), nullptr);
    EXPECT_EQ(s.session.ActiveScreen()->GetElement().Name(), "VoteStart");
}

}  // namespace
}  // namespace tells
