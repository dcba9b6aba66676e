// The interstitials before the question turns and the vote: the full rules in a game's first
// round, the short reminder once a round has been scored, and the full rules again in a new
// game.
#include "screens/FirstRoundText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assembly/QuestionTemplate.h"
#include "assembly/VoteTemplate.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "screens/QuestionTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"

namespace tells {
namespace {

struct Interstitial {
    const char* name;
    std::function<TemplateRef()> make;
    const char* firstKey;
    const char* laterKey;
};

class FirstRoundTextTest : public ::testing::TestWithParam<Interstitial> {
protected:
    /// The key the instruction of a freshly made copy of the screen shows.
    std::string ShownKey() {
        Element& screen = GetParam().make()->Instantiate(s.ctx.Ui().Root());
        s.ctx.StepFrames(1);
        Element* instruction = TransformExtension::FindDeepChild(screen, "Instruction");
        EXPECT_NE(instruction, nullptr);
        const TextSetter* setter = instruction ? instruction->GetComponent<TextSetter>() : nullptr;
        EXPECT_NE(setter, nullptr);
        const std::string key = setter ? setter->stringKey : std::string();
        screen.Destroy();
        s.ctx.StepFrames(1);
        return key;
    }

    test::QuestionSession s;
    GameManager& session = s.session;
};

TEST_P(FirstRoundTextTest, FullRulesInTheFirstRoundOnlyAndAgainInANewGame) {
    session.roundsPlayed = 0;
    EXPECT_EQ(ShownKey(), GetParam().firstKey);
    session.roundsPlayed = 1;
    EXPECT_EQ(ShownKey(), GetParam().laterKey);
    session.roundsPlayed = 5;
    EXPECT_EQ(ShownKey(), GetParam().laterKey);
    session.ResetPlayerScores();  // what a new game does
    EXPECT_EQ(ShownKey(), GetParam().firstKey) << "a new game starts over";
}

INSTANTIATE_TEST_SUITE_P(
    Interstitials, FirstRoundTextTest,
    ::testing::Values(Interstitial{"QuestionIntro", [] { return MakeQuestionIntroTemplate(); },
                                   "QuestionIntroText", "QuestionIntroTextShort"},
                      Interstitial{"VoteIntro", [] { return MakeVoteIntroTemplate(nullptr); },
                                   "VoteIntroText", "VoteIntroTextShort"}),
    [](const ::testing::TestParamInfo<Interstitial>& info) { return info.param.name; });

}  // namespace
}  // namespace tells
