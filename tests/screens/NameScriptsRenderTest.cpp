// Names in the scripts and emoji groups type, drawn where names show: the registration rows,
// the secret screen's guard ("pass the device to ...") and the score rows. Every glyph comes
// from a face that has it: no missing-glyph box (.notdef) is drawn anywhere on the canvas, and
// every text still fits. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "assembly/RegistrationTemplate.h"
#include "assembly/ScoreTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "assembly/SecretTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputField.h"
#include "screens/RegistrationScreen.h"
#include "screens/ScreenTestKit.h"
#include "screens/SecretScreen.h"
#include "support/LayoutTestKit.h"

namespace tells {
namespace {

// Each group runs through the whole test in turn. `name` prefixes the picture files and labels
// failures; `names` are typed into the registration rows in order and then become the players.
struct NameGroup {
    const char* name;
    std::vector<std::string> names;
};

// Both groups hold eight names. Within a group they must differ, or registration would not let the
// players continue, and there must be at least three, because the test singles out `players[2]`.
// The escapes spell multi-code-point emoji: people joined by U+200D, skin tone modifiers, flags
// made of two regional indicators, and a heart with the U+FE0F variation selector.
const NameGroup kGroups[] = {
    {"Scripts",
     {"Zoë Ångström", "Саша Петров", "Σοφία", "דנה כהן", "محمد علي", "प्रिया शर्मा", "王小明",
      "さくら 佐藤"}},
    {"Emoji",
     {"김민준", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 Fam",
      "\U0001F44D\U0001F3FD\U0001F44B\U0001F3FF Jo", "\U0001F1EB\U0001F1F7\U0001F1EF\U0001F1F5 Lu",
      "\U0001F9D1\U0001F3FF\u200D\U0001F680 Kai", "Łukasz Ćwik", "ひなた 陽向",
      "Ana \u2764\uFE0F"}},
};

class NameScriptsRenderTest : public test::LayoutTest {
protected:
    NameScriptsRenderTest() : LayoutTest("screens/names", 0) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects& objects = *ScreenObjects::Instance();
        // Runs before the assignments below, so the test templates replace whatever it may have
        // put in those fields, and not the other way round.
        AssembleScreenObjects(objects);
        objects.nextRoundScreen = test::ScreenTemplate("NextRound");
        objects.registrationScreen = test::ScreenTemplate("Registration");
        AssembleScoreScreens(objects);
        objects.secretScreen = MakeSecretTemplate(test::ScreenTemplate("AfterSecrets"));
        ctx.StepFrames(1);
    }

    /// Draws the canvas as `picture` and expects no glyph of any text on it to be missing.
    void DrawWithoutMissingGlyphs(const std::string& picture) {
        // The counter belongs to the renderer and runs on across pictures, so the value before
        // drawing is compared with the value after it.
        const auto missingBefore = renderer->Stats().missingGlyphs;
        Draw(picture);
        EXPECT_EQ(renderer->Stats().missingGlyphs, missingBefore) << picture;
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            // Labels are shaped again line by line, which names the guilty label and line in the
            // failure. Splitting also keeps the newline itself away from the shaper, where it
            // could count as a missing glyph.
            std::istringstream lines(label->text);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_EQ(renderer->Shaper().CountNotdefGlyphs(line), 0)
                    << picture << ": " << label->GetElement().Path() << " \"" << line << "\"";
            }
        }
    }

    /// Whether some label on the canvas shows `text` (or a text holding it) and drew it.
    bool Shows(const std::string& text) {
        for (const TextLabel* label : canvas->GetComponentsInChildren<TextLabel>()) {
            // The width check turns down a label that holds the text but has rendered none of it.
            if (label->text.find(text) != std::string::npos && label->RenderedTextSize().x > 0)
                return true;
        }
        return false;
    }

    GameManager* session = nullptr;
};

TEST_P(NameScriptsRenderTest, EveryNameDrawsOnTheRegistrationRowsTheGuardAndTheScoreRows) {
    for (const NameGroup& group : kGroups) {
        SCOPED_TRACE(group.name);
        const std::string prefix = std::string(group.name) + "-";

        session->ResetPlayerList();
        session->OpenScreen(MakeRegistrationTemplate(test::ScreenTemplate("Next")), true);
        auto* registration = dynamic_cast<RegistrationScreen*>(session->ActiveScreen());
        ASSERT_NE(registration, nullptr);
        ctx.StepSeconds(1.5f);
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            // No frame is stepped between two names, so row i must already exist when its turn
            // comes; `at` throws if it does not.
            registration->playerEntries.at(i)->GetComponentInChildren<InputField>()->SetText(
                group.names[i]);
        }
        ctx.StepSeconds(1.5f);
        // One entry more than the names typed: eight names give nine entries.
        EXPECT_EQ(registration->EntryTexts().size(), group.names.size() + 1);
        EXPECT_TRUE(registration->canContinue) << "every name is a different player";
        DrawWithoutMissingGlyphs(prefix + "registration.png");
        for (const std::string& name : group.names) EXPECT_TRUE(Shows(name)) << name;

        session->ResetPlayerList();
        int points = 10;
        // The decrement comes before the value is used, so eight players get 9, 8, 7 and so on
        // down to 2 points.
        for (const std::string& name : group.names) session->NewPlayer(name, points -= 1);
        // The third player is out, yet the loop below still expects eight successful pops, one per
        // name.
        session->players[2]->isOut = true;
        session->InitializePlayerQueue(false, 1);
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            ASSERT_TRUE(session->PopNewActivePlayer());
            session->OpenScreen(ScreenObjects::Instance()->secretScreen, true);
            auto* secret = dynamic_cast<SecretScreen*>(session->ActiveScreen());
            ASSERT_NE(secret, nullptr);
            ctx.StepSeconds(1.5f);
            ASSERT_TRUE(secret->onGuardScreen);
            DrawWithoutMissingGlyphs(prefix + "guard-" + std::to_string(i + 1) + ".png");
            // Asks the session who is active instead of using `group.names[i]`, so the order of
            // the queue does not matter.
            EXPECT_TRUE(Shows(session->ActivePlayerName())) << session->ActivePlayerName();
        }

        // Everyone votes for the third player, that player included, and `votedFor` is set by hand
        // beside the submitted vote.
        for (const PlayerRef& voter : session->players) {
            session->SubmitVote(voter, session->players[2]);
            voter->votedFor = session->players[2];
        }
        session->scoreLimit = 0;
        // Three of twelve rounds played keeps the game short of its round limit when the score
        // screen opens.
        session->roundLimit = 12;
        session->roundsPlayed = 3;
        session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
        ASSERT_NE(session->ActiveScreen(), nullptr);
        ctx.StepSeconds(9);
        DrawWithoutMissingGlyphs(prefix + "score.png");
        for (const std::string& name : group.names) EXPECT_TRUE(Shows(name)) << name;
    }
}

// One language is enough here: the names vary, not the texts around them.
INSTANTIATE_TEST_SUITE_P(English, NameScriptsRenderTest, ::testing::Values("EN_US"));

}  // namespace
}  // namespace tells
