// Who voted for whom, after the reveal: the rows' order, the highlight of the most voted, the
// Confused answers, and the assembled screen with its rows in a window that scrolls.
#include "screens/VoteBreakdownScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/ScreenTemplates.h"
#include "assembly/VoteBreakdownTemplate.h"
#include "core/ScreenObjects.h"
#include "engine/draw/TextLabel.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "toolkit/layout/ScrollView.h"

namespace tells {
namespace {

class VoteBreakdownTest : public ::testing::Test {
protected:
    explicit VoteBreakdownTest(std::vector<std::string> names = {"Ann", "Ben", "Cy", "Dee"})
        : s(std::move(names)) {
        // Index 3 is Dee in both rosters used here. A roster passed to this constructor needs at
        // least four names, or the index is out of range.
        s.session.players[3]->isOut = true;
    }

    /// Votes by roster index, one per voter in roster order; -1 gives the Confused answer.
    void Vote(const std::vector<int>& to) {
        s.session.InitializeVote();
        for (std::size_t i = 0; i < to.size(); ++i) {
            // A voter who is skipped gets neither a submitted vote nor a votedFor, and that
            // absence is what the breakdown shows as a Confused answer.
            if (to[i] < 0) continue;
            const PlayerRef& suspect = s.session.players[static_cast<std::size_t>(to[i])];
            s.session.SubmitVote(s.session.players[i], suspect);
            // The choice is stored in two places, the session's votes and the voter's own
            // votedFor. Keep both in step here, so that the lines are built from a consistent
            // state.
            s.session.players[i]->votedFor = suspect;
        }
    }

    /// The lines as "voter>suspect" ("?" for a Confused answer), a "*" for a highlighted one.
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const VoteBreakdownScreen::Line& line : VoteBreakdownScreen::Lines()) {
            // A line without a suspect is a Confused answer, so the pointer is tested before the
            // name is read.
            out.push_back(line.voter->name + ">" + (line.suspect ? line.suspect->name : "?") +
                          (line.mostVoted ? "*" : ""));
        }
        return out;
    }

    test::QuestionSession s;
};

TEST_F(VoteBreakdownTest, TheVotesForTheMostVotedComeFirstAndHighlighted) {
    // Ann and Cy vote for Dee, Ben for Ann and Dee for Ben. Dee leads with two votes, so those two
    // lines move to the front, and within each group the voters keep roster order.
    Vote({3, 0, 3, 1});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ann>Dee*", "Cy>Dee*", "Ben>Ann", "Dee>Ben"}));
}

TEST_F(VoteBreakdownTest, OnATieEveryPlayerSharingTheMostVotesIsHighlighted) {
    // Ann and Ben have two votes each, so all four lines are highlighted. They stay in roster
    // order and are not grouped by suspect.
    Vote({1, 0, 1, 0});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ann>Ben*", "Ben>Ann*", "Cy>Ben*", "Dee>Ann*"}));
}

TEST_F(VoteBreakdownTest, TheConfusedAnswersComeLastAndOnlyInAConfusedRound) {
    Vote({3, -1, 3, -1});
    s.session.mode = GameManager::GameMode::Confused;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ann>Dee*", "Cy>Dee*", "Ben>?", "Dee>?"}));
    // Only the mode changes between the two checks. Lines() works from the current session state
    // on each call, so the same votes now give two lines and not four.
    s.session.mode = GameManager::GameMode::Normal;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ann>Dee*", "Cy>Dee*"}))
        << "a voter without a vote is left out of another round";
}

TEST_F(VoteBreakdownTest, NoVotesHighlightNobody) {
    // The highest count is zero here, which must not be read as a tie that highlights everybody.
    Vote({-1, -1, -1, -1});
    s.session.mode = GameManager::GameMode::Confused;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ann>?", "Ben>?", "Cy>?", "Dee>?"}));
}

class AssembledVoteBreakdownTest : public VoteBreakdownTest {
protected:
    AssembledVoteBreakdownTest()
        : VoteBreakdownTest({"Ann", "Bartholomew", "Cy", "Dee", "Élodie", "Fran", "Gus",
                             "Hedwig-Wilhelmina", "Ida", "Jo"}) {
        // Set in the constructor so that the shared button template is there before the test
        // builds the screen template.
        ScreenObjects::Instance()->continueButton = MakeContinueButtonTemplate();
    }
};

TEST_F(AssembledVoteBreakdownTest, TenVotersGetTheirRowsInAWindowThatScrolls) {
    // Dee, index 3, gets seven of the ten votes, so rows 1 to 7 are highlighted and Ann's comes
    // first. Dee, Fran and Hedwig-Wilhelmina voted for others, which makes row 10
    // Hedwig-Wilhelmina's vote for Cy, without a highlight.
    Vote({3, 3, 3, 0, 3, 1, 3, 2, 3, 3});
    const TemplateRef next = test::ScreenTemplate("Guess");
    VoteBreakdownScreen& screen = s.Open<VoteBreakdownScreen>(MakeVoteBreakdownTemplate(next));
    // The rows come in through transitions, so time has to pass before they are looked at.
    s.Step(2);
    EXPECT_EQ(screen.rowTransitions.size(), 10u);
    const Element* first = s.Named("VoteRow1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TransformExtension::FindDeepChild(*first, "Voter")->GetComponent<TextLabel>()->text,
              "Ann");
    EXPECT_EQ(TransformExtension::FindDeepChild(*first, "Suspect")->GetComponent<TextLabel>()->text,
              "Dee");
    EXPECT_TRUE(TransformExtension::FindDeepChild(*first, "Highlight")->ActiveSelf());
    const Element* last = s.Named("VoteRow10");
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(TransformExtension::FindDeepChild(*last, "Highlight")->ActiveSelf());
    EXPECT_NE(s.Named("VoteViewport")->GetComponent<ScrollView>(), nullptr);

    // The template was built with the "Guess" probe as its next screen, so finding an active
    // ProbeScreen shows that Continue followed that link.
    screen.Continue();
    s.Step(2);
    EXPECT_NE(s.Active<test::ProbeScreen>(), nullptr) << "on to the guess";
}

}  // namespace
}  // namespace tells
