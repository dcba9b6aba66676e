// The discussion from its real template on a phone-sized canvas with the shipped content, in
// every language, for three to ten players and one or two question passes: every player has a
// line, every name and reminder is at least body text and fits, the list keeps between the
// introduction and the continue button, and a list longer than its room scrolls so that every
// line can be read in full. The pictures go to the test output for a person to look at.
#include "assembly/QuestionTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "assembly/Theme.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Layout.h"
#include "screens/DiscussionScreen.h"
#include "screens/QuestionReminder.h"
#include "support/LayoutTestKit.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/layout/ScrollView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tells {
namespace {

// Ten players as a group might name themselves, the longest names the registration allows.
const std::vector<std::string> kNames = {"Bartholomew", "Ann",         "Maximiliane", "Zoë",
                                         "Cy",          "Jean-Claude", "Dee",         "Wilhelmina",
                                         "Élodie",      "Christopher"};

class DiscussionLayoutTest : public test::LayoutTest {
protected:
    DiscussionLayoutTest() : LayoutTest("screens/discussion", 0) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        session->randomizeMode = false;
        ScreenObjects::Instance()->continueButton = MakeContinueButtonTemplate();
        ctx.StepFrames(1);
    }

    DiscussionScreen& Open(int players, bool doubleRound, GameManager::GameMode mode) {
        session->ResetPlayerList();
        for (int i = 0; i < players; ++i)
            session->NewPlayer(kNames[static_cast<std::size_t>(i)], 0);
        session->NewGame();
        session->mode = mode;
        session->doubleQuestionRound = doubleRound;
        session->SetupRound();
        session->InitializeQuestions();
        session->OpenScreen(MakeDiscussionTemplate(), true);
        auto* screen = dynamic_cast<DiscussionScreen*>(session->ActiveScreen());
        if (!screen) throw std::runtime_error("no discussion screen");
        ctx.StepSeconds(4);  // every line has cascaded in
        return *screen;
    }
    Element& Named(const Element& under, const std::string& name) {
        Element* e = TransformExtension::FindDeepChild(under, name);
        if (!e) throw std::runtime_error("no element " + name);
        return *e;
    }

    GameManager* session = nullptr;
};

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

TEST_P(DiscussionLayoutTest, EveryPlayerHasAReadableLineForThreeToTenPlayers) {
    struct Case {
        int players;
        bool doubleRound;
        GameManager::GameMode mode;
    };
    const Case cases[] = {
        {3, true, GameManager::GameMode::Normal},     {4, false, GameManager::GameMode::OneIn},
        {7, false, GameManager::GameMode::Normal},    {7, true, GameManager::GameMode::Confused},
        {10, false, GameManager::GameMode::Confused}, {10, true, GameManager::GameMode::Normal},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.players) + (c.doubleRound ? "-players-double" : "-players");
        SCOPED_TRACE(name);
        DiscussionScreen& screen = Open(c.players, c.doubleRound, c.mode);
        const Element& root = screen.GetElement();
        Element& viewport = Named(root, "ReminderViewport");
        const Rect room = Layout::WorldRect(viewport);
        const Rect intro = Layout::WorldRect(Named(root, "Instruction"));
        ASSERT_NE(screen.ContinueButtonObject(), nullptr);
        const Rect button = Layout::WorldRect(*screen.ContinueButtonObject());
        EXPECT_LE(room.YMax(), intro.y + 0.5f) << "the list starts under the introduction";
        EXPECT_GE(room.y, button.YMax() - 0.5f) << "and ends above the continue button";

        Draw(name + ".png");
        ASSERT_EQ(screen.lineCount, static_cast<std::size_t>(c.players));
        std::vector<const QuestionReminder*> lines;
        for (const QuestionReminder* line : root.GetComponentsInChildren<QuestionReminder>())
            lines.push_back(line);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.players));

        ScrollView& scroll = *viewport.GetComponent<ScrollView>();
        for (const QuestionReminder* line : lines) {
            SCOPED_TRACE(line->player->name);
            EXPECT_EQ(line->questionIndexes.size(), c.doubleRound ? 2u : 1u);
            // Scrolled just far enough to show the line, it shows in full.
            const Element& element = line->GetElement();
            scroll.ScrollTo(0);
            ctx.StepFrames(1);
            const float below = room.y - Layout::WorldRect(element).y;
            if (below > 0) {
                scroll.ScrollTo(below);
                ctx.StepFrames(1);
            }
            EXPECT_TRUE(Inside(Layout::WorldRect(element), room)) << "a line that cannot be read";
            FrameDrawer::DrawFrame(ctx.Ui(), *renderer);
            for (const TextLabel* label : element.GetComponentsInChildren<TextLabel>()) {
                if (label->text.empty()) continue;
                EXPECT_GE(label->RenderedFontSize(), Theme::kBodySize - 0.5f)
                    << "\"" << label->text << "\" below body text";
                EXPECT_TRUE(label->Fits()) << "\"" << label->text << "\"";
            }
        }
        const QuestionReminder& first = *lines.front();
        EXPECT_TRUE(Named(first.GetElement(), "Name")
                        .GetComponentInChildren<TextLabel>()
                        ->text.starts_with(first.player->name))
            << "each line opens with its player's name";
        if (scroll.MaxOffset() > 0) {
            scroll.ScrollTo(scroll.MaxOffset());
            ctx.StepFrames(1);
            Draw(name + "-end.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, DiscussionLayoutTest,
                         ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
