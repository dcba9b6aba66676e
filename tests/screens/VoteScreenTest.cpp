// The pass-the-device vote as the players use it: the real templates on a phone-sized canvas,
// Ann, Ben, Cy and Dee voting in roster order, frames stepped. The privacy run records what the
// room could notice (sounds, movements, timings) and requires it to be the same whoever is
// chosen.
#include "screens/VoteScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assembly/ScreenTemplates.h"
#include "assembly/VoteTemplate.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputScene.h"
#include "screens/PlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Puts a session at the point where voting begins, with Ann as the first voter, and offers helpers
// to drive and read the vote screen. Tests that compare runs or modes build a new one each time,
// so that no votes or picks carry over.
class VoteSession {
public:
    explicit VoteSession(GameManager::GameMode mode = GameManager::GameMode::Normal) {
        std::vector<test::Row> rows;
        for (std::string_view name : SoundNames::kAll) rows.push_back({std::string(name), 0.05f});
        // Each known sound gets a row, and playing one is logged. PlayOneVote depends on that
        // logging, because it reads the sounds back from the log.
        test::MakeSoundService(scene.ctx, rows, 8).logSounds = true;
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        // The language is fixed because the tests compare prompt texts word for word, such as
        // "Vote for Cy".
        Loco::Instance()->SetLanguage("EN_US");

        session = GameManager::Instance();
        session->screenTransitionDelay = 0;
        session->screenParent = scene.canvas->GetHandle();
        for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session->NewPlayer(name, 0);
        session->mode = mode;

        objects = ScreenObjects::Instance();
        objects->continueButton = MakeContinueButtonTemplate();
        // Kept as a member so that the tests can compare a screen's nextScreen with it.
        reveal = test::ScreenTemplate("Reveal");
        objects->revealScreen = reveal;
        AssembleVoteScreens(*objects);

        // What the discussion does when it leaves, without the random start.
        session->InitializeVote();
        session->ClearPlayerPickedState();
        // The queue follows roster order, which lets the tests use the voter's number as an index
        // into the players.
        session->InitializePlayerQueue(false, 1);
        session->PopNewActivePlayer();
        scene.ctx.StepFrames(1);  // the session starts before the first screen opens
    }

    VoteScreen& Open() {
        session->OpenScreen(objects->voteScreen, true);
        return Active();
    }
    // Looks the screen up anew on each call, since every voter gets another one. It throws when
    // some other screen is active, because a reference cannot stand for "none".
    VoteScreen& Active() const {
        auto* screen = dynamic_cast<VoteScreen*>(session->ActiveScreen());
        if (!screen) throw std::runtime_error("no vote screen is open");
        return *screen;
    }
    /// Leaves the guard view and waits for the list.
    void ToVoteView(VoteScreen& screen) {
        screen.Continue();
        Step(1.0f);
    }
    // The index counts buttons and not players: while Ann votes, button 1 is Cy, who is player 2.
    // An index past the end throws from at(), and a button that no longer exists throws below.
    PlayerPickerButton& Button(VoteScreen& screen, std::size_t i) const {
        PlayerPickerButton* button = screen.picker->buttons.at(i).Get();
        if (!button) throw std::runtime_error("a player button is gone");
        return *button;
    }
    std::string PromptText(const VoteScreen& screen) const {
        Element* prompt = FindDeepChild(screen.GetElement(), "ContinuePrompt");
        Element* text = prompt ? FindDeepChild(*prompt, "Text") : nullptr;
        TextLabel* label = text ? text->GetComponent<TextLabel>() : nullptr;
        return label ? label->text : "<none>";
    }
    bool ButtonIn(const VoteScreen& screen) const {
        const Transition* button = screen.ContinueButtonTransition();
        return button && button->isIn;
    }
    void Step(float seconds) { scene.ctx.StepSeconds(seconds); }

    test::InputScene scene;
    GameManager* session = nullptr;
    ScreenObjects* objects = nullptr;
    TemplateRef reveal;
};

// Lists the names in button order, which is the order the voter sees. The handles are not checked,
// so call it only while the list is up.
std::vector<std::string> Names(const VoteScreen& screen) {
    std::vector<std::string> names;
    for (const auto& handle : screen.picker->buttons) names.push_back(handle->Player()->name);
    return names;
}

TEST(VoteScreenTest, EveryVoterGetsAFreshScreenAndTheLastVoteLeavesToTheReveal) {
    VoteSession s;
    const std::vector<std::vector<std::string>> expectedLists = {
        {"Ben", "Cy", "Dee"}, {"Ann", "Cy", "Dee"}, {"Ann", "Ben", "Dee"}, {"Ann", "Ben", "Cy"}};
    VoteScreen* screen = &s.Open();
    for (std::size_t voter = 0; voter < 4; ++voter) {
        SCOPED_TRACE("voter " + std::to_string(voter));
        ASSERT_EQ(s.session->activePlayer, s.session->players[voter]);
        // The reveal is the next screen until the vote is cast. Only then does the screen decide
        // whether another voter follows.
        EXPECT_EQ(screen->nextScreen, s.reveal);
        s.ToVoteView(*screen);
        ASSERT_EQ(Names(*screen), expectedLists[voter]);  // the voter gets no button
        s.Button(*screen, 0).Select();
        // Noted before Continue, so that the recorded vote can be compared with what the picker
        // showed.
        const PlayerRef chosen = screen->picker->PickedPlayer();
        screen->Continue();

        ASSERT_EQ(s.session->votes.size(), voter + 1);
        EXPECT_EQ(s.session->votes.back().from, s.session->players[voter]);
        EXPECT_EQ(s.session->votes.back().to, chosen);
        EXPECT_EQ(s.session->players[voter]->votedFor.lock(), chosen);
        // Voters 0 to 2 lead to another vote screen. For voter 3, Dee, nobody is left and the
        // reveal stays next.
        EXPECT_EQ(screen->nextScreen, voter < 3 ? s.objects->voteScreen : s.reveal);

        // A freed screen's address may be reused for the next one: its handle tells them apart.
        const Handle<Element> old = screen->GetElement().GetHandle();
        // The old screen is freed during this step, so the pointer must not be used until it is
        // set to the new one. After the last voter it is not used again.
        s.Step(2.0f);
        if (voter < 3) {
            screen = &s.Active();
            EXPECT_TRUE(old.Expired());
            EXPECT_FALSE(screen->onVoteScreen);
        }
    }
    auto* after = dynamic_cast<test::ProbeScreen*>(s.session->ActiveScreen());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetElement().Name(), "Reveal");
    // Ann, Ben and Cy chose the first button (Ben, Ann, Ann), Dee too (Ann).
    EXPECT_EQ(s.session->GetVoteCount(s.session->players[0]), 3);
    EXPECT_EQ(s.session->GetVoteCount(s.session->players[1]), 1);
}

TEST(VoteScreenTest, TheContinueButtonWaitsForAPickAndThePromptNamesTheChosenPlayer) {
    VoteSession s;
    VoteScreen& screen = s.Open();
    s.Step(0.5f);
    EXPECT_TRUE(s.ButtonIn(screen));  // the guard view's button
    EXPECT_TRUE(screen.both.front()->isIn);
    s.ToVoteView(screen);
    EXPECT_TRUE(screen.pickerAnimFinished);
    EXPECT_FALSE(s.ButtonIn(screen));
    EXPECT_FALSE(screen.continuePrompt->isIn);

    screen.Continue();  // nothing chosen yet: ignored
    EXPECT_FALSE(screen.HasContinued());
    EXPECT_TRUE(s.session->votes.empty());
    // Time passes after the ignored tap, so that a button brought in late by mistake would be
    // noticed.
    s.Step(0.5f);
    EXPECT_FALSE(s.ButtonIn(screen));

    s.Button(screen, 1).Select();  // Cy
    s.Step(0.3f);
    EXPECT_TRUE(s.ButtonIn(screen));
    EXPECT_TRUE(screen.continuePrompt->isIn);
    EXPECT_EQ(s.session->targetPlayer, s.session->players[2]);
    EXPECT_EQ(s.PromptText(screen), "Vote for Cy");

    // Changing the pick must move the target and the prompt to the new player and clear the
    // earlier button, so that one player at most is chosen.
    s.Button(screen, 2).Select();  // Dee
    s.Step(0.1f);
    EXPECT_EQ(s.session->targetPlayer, s.session->players[3]);
    EXPECT_EQ(s.PromptText(screen), "Vote for Dee");
    EXPECT_FALSE(s.Button(screen, 1).isSelected);

    screen.Continue();
    screen.Continue();  // a second tap: one vote only
    ASSERT_EQ(s.session->votes.size(), 1u);
    EXPECT_EQ(s.session->votes[0].to, s.session->players[3]);
}

TEST(VoteScreenTest, TheInstructionsFollowTheMode) {
    struct Case {
        GameManager::GameMode mode;
        const char* key;
    };
    for (const Case& c : {Case{GameManager::GameMode::Normal, "VoteInstructions"},
                          Case{GameManager::GameMode::Confused, "VoteInstructions"},
                          Case{GameManager::GameMode::OneIn, "VoteInstructionsOneIn"}}) {
        SCOPED_TRACE(c.key);
        // A new session for each mode, since the mode has to be set before the screen opens.
        VoteSession s(c.mode);
        VoteScreen& screen = s.Open();
        s.ToVoteView(screen);
        ASSERT_TRUE(screen.instructions);
        EXPECT_EQ(screen.instructions->stringKey, c.key);
        EXPECT_FALSE(screen.instructions->useKey);
    }
}

TEST(VoteScreenTest, AutoContinuePlaysTheScreenThroughByTheClock) {
    VoteSession s;
    VoteScreen& screen = s.Open();
    // The routine is driven by the stepped frames, so the steps below decide how far it gets.
    screen.StartRoutine(screen.AutoContinue());
    // After a tenth of a second the guard view is already left but nothing is cast yet. By 1.6
    // seconds in all, exactly one vote must be there.
    s.Step(0.1f);
    EXPECT_TRUE(screen.onVoteScreen);
    EXPECT_TRUE(s.session->votes.empty());
    s.Step(1.5f);
    ASSERT_EQ(s.session->votes.size(), 1u);
    EXPECT_EQ(s.session->votes[0].from, s.session->players[0]);
    // The last choosable button ends up chosen.
    EXPECT_EQ(s.session->votes[0].to, s.session->players[3]);
    // Ann's routine must not run on into Ben's screen: two seconds later that one still shows its
    // guard view.
    s.Step(2.0f);
    EXPECT_EQ(s.session->activePlayer, s.session->players[1]);
    EXPECT_FALSE(s.Active().onVoteScreen);
}

/// What the room can notice of one voter's screen, frame by frame, while a fixed script plays
/// it with `pick` chosen: the sounds, the movements of the button, the prompt and the views,
/// the buttons' places, and the frame at which the next screen opens.
std::vector<std::string> PlayOneVote(std::size_t pick) {
    VoteSession s;
    VoteScreen* screen = &s.Open();
    // The screen is freed during the loop. This handle tells when, and the raw pointer may be used
    // only while the handle is valid.
    const Handle<Element> element = screen->GetElement().GetHandle();
    // Handles again, since these transitions go away with the screen. The position in this array
    // is the number written to the trace: 0 the button, 1 the prompt, 2 the guard view, 3 the vote
    // view and 4 the part in both.
    const Handle<Transition> observed[] = {
        screen->ContinueButtonTransition()->GetHandle<Transition>(), screen->continuePrompt,
        screen->guardScreen.front(), screen->voteScreen.front(), screen->both.front()};
    LogCapture log;
    std::size_t seen = 0;
    std::vector<std::string> trace;
    // Starts as empty strings, which match neither "in" nor "out", so the first frame records the
    // state of all five.
    std::vector<std::string> last(std::size(observed));
    // The limit keeps the loop finite if the next screen never opens. The trace then lacks its
    // "next screen" line, which the test below looks for.
    for (int frame = 0; frame < 300; ++frame) {
        if (element) {
            // The script is tied to frame numbers: leave the guard view at 30, choose at 120,
            // confirm at 150. The pick is then the one thing that differs between two runs.
            if (frame == 30) screen->Continue();
            if (frame == 120) s.Button(*screen, pick).Select();
            if (frame == 150) screen->Continue();
        }
        // Frame 100 falls after the guard view is left and before the choice, so the places are
        // taken while the list is up and nothing is selected.
        if (frame == 100 && element) {
            for (const auto& button : screen->picker->buttons) {
                const Vec2 p = button->GetElement().Rect().anchoredPosition;
                trace.push_back("button at " + std::to_string(p.x) + "," + std::to_string(p.y));
            }
        }
        s.scene.ctx.StepFrames(1);
        // Reads only the lines added since the last frame. Each is stored with its frame number,
        // so a sound that plays one frame later also makes two traces differ.
        for (; seen < log.Lines().size(); ++seen) {
            const std::string& text = log.Lines()[seen].text;
            // Other log lines are left out, because the room cannot hear them.
            if (text.rfind("Play Sound", 0) == 0)
                trace.push_back(std::to_string(frame) + " " + text);
        }
        // Checked again after the step, since that frame may have freed the screen. Stopping here
        // ends both traces at the same kind of event.
        if (!element) {
            trace.push_back(std::to_string(frame) + " next screen");
            break;
        }
        for (std::size_t i = 0; i < std::size(observed); ++i) {
            // A transition that no longer exists counts as "out", so an expired handle is never
            // followed.
            const std::string now = observed[i] && observed[i]->isIn ? "in" : "out";
            if (now == last[i]) continue;
            trace.push_back(std::to_string(frame) + " " + std::to_string(i) + " " + now);
            last[i] = now;
        }
    }
    return trace;
}

TEST(VoteScreenTest, TheRoomSeesAndHearsTheSameWhoeverIsChosen) {
    // Ann is the voter in both runs, so 0 is Ben and 2 is Dee, the two ends of the list.
    const std::vector<std::string> first = PlayOneVote(0);
    const std::vector<std::string> last = PlayOneVote(2);
    EXPECT_EQ(first, last);
    // Two traces that both miss the vote would also be equal. These flags make sure that the
    // script really cast a vote and reached the next screen.
    bool voteSound = false;
    bool nextScreen = false;
    for (const std::string& line : first) {
        // Searches within the line, because each sound line begins with its frame number.
        voteSound = voteSound || line.find(std::string("Play Sound ") +
                                           std::string(SoundNames::kVoteCast)) != std::string::npos;
        nextScreen = nextScreen || line.find("next screen") != std::string::npos;
    }
    EXPECT_TRUE(voteSound);
    EXPECT_TRUE(nextScreen);
}

}  // namespace
}  // namespace tells
