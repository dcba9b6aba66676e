// The vote of a Confused round: the introduction leads to the name picker, each voter picks
// themselves and chooses a suspect or the no-vote answer on the Confused vote, and going back
// returns to the picker without a vote. The real templates with Ann, Ben, Cy and Dee.
#include "screens/ConfusedGuessScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/input/Button.h"
#include "engine/input/InputScene.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/IDPickerButton.h"
#include "screens/PlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/ScreenTestKit.h"
#include "screens/VoteIntroScreen.h"
#include "screens/VoteScreen.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

using Mode = GameManager::GameMode;

// Sets up a four-player vote with sounds, texts and the real vote screens, so that a test can
// either walk through the introduction and the picker or jump straight to one voter's screen. The
// tests press buttons through their handlers, step the clock where a screen has to change, and
// read the votes from the session. Each test builds its own, because a vote leaves marks on the
// players that the next one would see.
class ConfusedSession {
public:
    explicit ConfusedSession(Mode mode = Mode::Confused) {
        std::vector<test::Row> rows;
        for (std::string_view name : SoundNames::kAll) rows.push_back({std::string(name), 0.05f});
        // With logging on, each sound played leaves a line in the log, which PlayOneChoice() reads
        // back.
        test::MakeSoundService(scene.ctx, rows, 8).logSounds = true;
        // Set ahead of the Instance() call below, so that the settings are there when the texts
        // are first asked for.
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        session = GameManager::Instance();
        session->screenTransitionDelay = 0;
        session->screenParent = scene.canvas->GetHandle();
        // The order gives the roster indices 0 to 3, which are also the ids of the vote buttons;
        // the no-vote answer takes the next number, 4.
        for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session->NewPlayer(name, 0);
        session->mode = mode;
        objects = ScreenObjects::Instance();
        objects->continueButton = MakeContinueButtonTemplate();
        reveal = test::ScreenTemplate("Reveal");
        objects->revealScreen = reveal;
        AssembleVoteScreens(*objects);
        session->InitializeVote();
        session->ClearPlayerPickedState();
        scene.ctx.StepFrames(1);  // the session starts before the first screen opens
    }

    /// The Confused vote for `voter`, who has just picked their name.
    ConfusedGuessScreen& OpenVoteFor(std::size_t voter) {
        session->activePlayer = session->players[voter];
        // The picker is skipped on this path, so its mark is set by hand; going back from the vote
        // has to clear it again.
        session->activePlayer->hasBeenPicked = true;
        session->OpenScreen(objects->confusedVote, true);
        return Active<ConfusedGuessScreen>();
    }
    template <class T>
    T& Active() const {
        // Throws instead of using an expectation, because a reference must be returned and the
        // test cannot go on without the screen.
        auto* screen = dynamic_cast<T*>(session->ActiveScreen());
        if (!screen) throw std::runtime_error("the active screen is not of the expected kind");
        return *screen;
    }
    void Step(float seconds) { scene.ctx.StepSeconds(seconds); }

    // Declared first and so destroyed last, after the template held below.
    test::InputScene scene;
    GameManager* session = nullptr;
    ScreenObjects* objects = nullptr;
    TemplateRef reveal;
};

IDPickerButton& ButtonWithId(ConfusedGuessScreen& screen, int id) {
    // Searches by id, not position: the voter's own id is left out, so on Ben's screen the button
    // at position 1 has id 2.
    for (const auto& handle : screen.buttons) {
        if (handle && handle->Id() == id) return *handle.Get();
    }
    throw std::runtime_error("no button with id " + std::to_string(id));
}

std::string Label(const IDPickerButton& button) {
    const TextLabel* label = button.GetElement().GetComponentInChildren<TextLabel>(true);
    // A button without a label yields a text that matches no name, so the comparison fails
    // readably.
    return label ? label->text : "<none>";
}

TEST(ConfusedGuessScreenTest,
     OnlyAConfusedRoundGoesFromTheIntroductionThroughThePickerToTheConfusedVote) {
    for (Mode mode : {Mode::Normal, Mode::Confused, Mode::OneIn}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ConfusedSession s(mode);
        VoteIntroScreen& intro = [&]() -> VoteIntroScreen& {
            s.session->OpenScreen(s.objects->voteStartScreen, true);
            return s.Active<VoteIntroScreen>();
        }();
        // Compared with nextScreen and then opened directly, so it has to be set in all three
        // modes, not just in Confused.
        ASSERT_TRUE(intro.confusedScreen);
        EXPECT_EQ(intro.nextScreen,
                  mode == Mode::Confused ? intro.confusedScreen : s.objects->voteScreen);

        // The picker itself: only in a Confused round does it lead to the Confused vote.
        s.session->OpenScreen(intro.confusedScreen, true);
        s.Step(0.1f);
        ActivePlayerPicker& picker = s.Active<ActivePlayerPicker>();
        // The same picker is opened in each mode, so the mode alone decides here; a OneIn round
        // goes to the ordinary vote just as a Normal one does.
        EXPECT_EQ(picker.nextScreen,
                  mode == Mode::Confused ? s.objects->confusedVote : s.objects->voteScreen);
    }
}

TEST(ConfusedGuessScreenTest, TheVoterSeesEveryOtherPlayerAndTheNoVoteAnswerLast) {
    ConfusedSession s;
    ConfusedGuessScreen& screen = s.OpenVoteFor(1);  // Ben votes
    std::vector<int> ids;
    std::vector<std::string> labels;
    for (const auto& handle : screen.buttons) {
        ids.push_back(handle->Id());
        labels.push_back(Label(*handle.Get()));
    }
    // The gap at 1 is Ben himself. Ids stay roster indices instead of being numbered afresh, and 4
    // is the size of the roster.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Ann", "Cy", "Dee", Loco::Instance()->GetString("VoteConfusedButton")}));
    // If the lookup merely handed back its key, the labels above would still match; this rules
    // that out.
    EXPECT_NE(labels.back(), "VoteConfusedButton");
}

TEST(ConfusedGuessScreenTest, TheNoVoteAnswerFollowsAChangeOfLanguageAndTheNamesStay) {
    ConfusedSession s;
    ConfusedGuessScreen& screen = s.OpenVoteFor(0);
    const std::string english = Label(*screen.buttons.back().Get());
    Loco::Instance()->SetLanguage("DE");
    const std::string german = Loco::Instance()->GetString("VoteConfusedButton");
    // If both languages had the same text, the next check would pass even with a label that never
    // changed.
    ASSERT_NE(german, english);
    EXPECT_EQ(Label(*screen.buttons.back().Get()), german);
    // Ann votes here, so the first choice is Ben. The labels are read without stepping a frame:
    // the change has to arrive within SetLanguage() itself.
    EXPECT_EQ(Label(*screen.buttons.front().Get()), "Ben");
    EXPECT_EQ(screen.buttons.back()->Id(), 4);

    // A choice made before the change stays made.
    screen.buttons.back()->Select();
    Loco::Instance()->SetLanguage("FR");
    EXPECT_EQ(screen.pickedId, 4);
    EXPECT_EQ(Label(*screen.buttons.back().Get()),
              Loco::Instance()->GetString("VoteConfusedButton"));
}

TEST(ConfusedGuessScreenTest, OneChoiceAtATimeAndTheContinueButtonWaitsForIt) {
    ConfusedSession s;
    ConfusedGuessScreen& screen = s.OpenVoteFor(1);
    s.Step(1.0f);
    ASSERT_NE(screen.ContinueButtonTransition(), nullptr);
    // A full second has passed, so it is the missing choice, not an unfinished entry, that keeps
    // the button out.
    EXPECT_FALSE(screen.ContinueButtonTransition()->isIn);
    // -1 means no choice yet; 0 could not serve, being Ann's id.
    EXPECT_EQ(screen.pickedId, -1);

    ButtonWithId(screen, 3).Select();  // Dee
    ButtonWithId(screen, 2).Select();  // then Cy
    EXPECT_EQ(screen.pickedId, 2);
    for (const auto& handle : screen.buttons)
        EXPECT_EQ(handle->isSelected, handle->Id() == 2) << handle->Id();
    // Each button has one element for either state, and the choice of Cy must also have switched
    // Dee's button back.
    EXPECT_TRUE(ButtonWithId(screen, 2).selected->ActiveSelf());
    EXPECT_FALSE(ButtonWithId(screen, 3).selected->ActiveSelf());
    EXPECT_TRUE(ButtonWithId(screen, 3).unselected->ActiveSelf());

    // Choosing a button that was deselected earlier must work like a first choice.
    ButtonWithId(screen, 3).Select();  // and Dee again
    EXPECT_EQ(screen.pickedId, 3);
    for (const auto& handle : screen.buttons)
        EXPECT_EQ(handle->isSelected, handle->Id() == 3) << handle->Id();

    s.Step(0.5f);
    EXPECT_TRUE(screen.ContinueButtonTransition()->isIn);
}

TEST(ConfusedGuessScreenTest, AChoiceIsAVoteAndTheNoVoteAnswerCountsForNobody) {
    struct Case {
        int id;
        int suspect;  // roster index; -1: nobody
    };
    // Id 2 lies behind the gap left by Ben, so taking it for a position would name Dee; id 0 must
    // not be mistaken for no choice; 4 is the no-vote answer.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{4, -1}}) {
        SCOPED_TRACE(c.id);
        ConfusedSession s;
        const PlayerRef ben = s.session->players[1];
        // An old suspect is planted so that the no-vote case has to clear it, not just leave it
        // unset.
        ben->votedFor = s.session->players[3];  // from an earlier round
        ConfusedGuessScreen& screen = s.OpenVoteFor(1);
        ButtonWithId(screen, c.id).Select();
        screen.Continue();
        EXPECT_TRUE(screen.HasContinued());
        if (c.suspect >= 0) {
            // The vote is recorded inside Continue(), before any time passes.
            ASSERT_EQ(s.session->votes.size(), 1u);
            EXPECT_EQ(s.session->votes[0].from, ben);
            EXPECT_EQ(s.session->votes[0].to,
                      s.session->players[static_cast<std::size_t>(c.suspect)]);
            EXPECT_EQ(ben->votedFor.lock(),
                      s.session->players[static_cast<std::size_t>(c.suspect)]);
        } else {
            // No vote means no entry at all, rather than an entry without a suspect, so counting
            // needs no special case.
            EXPECT_TRUE(s.session->votes.empty());
            EXPECT_EQ(ben->votedFor.lock(), nullptr);
            for (const PlayerRef& p : s.session->players) EXPECT_EQ(s.session->GetVoteCount(p), 0);
        }
        EXPECT_TRUE(ben->hasBeenPicked);
        s.Step(2.0f);
        // Only Ben has been picked, so the picker comes back for the other three instead of the
        // reveal.
        EXPECT_EQ(s.session->ActiveScreen()->GetElement().Name(), "ConfusedVotePicker");
    }
}

TEST(ConfusedGuessScreenTest, GoingBackRecordsNothingAndTheVoterCanPickThemselvesAgain) {
    ConfusedSession s;
    const PlayerRef ben = s.session->players[1];
    ConfusedGuessScreen& screen = s.OpenVoteFor(1);
    // A suspect is chosen first, to show that selecting alone is not yet a vote.
    ButtonWithId(screen, 2).Select();
    ASSERT_TRUE(screen.backButton);
    screen.backButton->onClick.Invoke();
    EXPECT_TRUE(screen.goingBack);
    EXPECT_TRUE(screen.HasContinued());
    EXPECT_TRUE(s.session->votes.empty());
    EXPECT_TRUE(ben->votedFor.expired());
    // If the mark stayed, the picker would leave Ben out and he would lose his vote.
    EXPECT_FALSE(ben->hasBeenPicked);

    s.Step(2.0f);
    ActivePlayerPicker& picker = s.Active<ActivePlayerPicker>();
    // The names are read only after the picker has had a moment to run.
    s.Step(0.1f);
    std::vector<std::string> names;
    for (const auto& handle : picker.picker->buttons) names.push_back(handle->Player()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ben", "Cy", "Dee"}));
}

TEST(ConfusedGuessScreenTest, TheBackButtonAfterAVoteCannotGiveTheVoterASecondVote) {
    ConfusedSession s;
    const PlayerRef ben = s.session->players[1];
    ConfusedGuessScreen& screen = s.OpenVoteFor(1);
    ButtonWithId(screen, 2).Select();
    screen.Continue();
    // No time passes between the two calls, so the screen is still there and its back button can
    // still be pressed.
    screen.backButton->onClick.Invoke();  // during the buttons' cascade out
    EXPECT_FALSE(screen.goingBack);
    // Had the back press counted, Ben would be offered again while his first vote stood, and could
    // vote twice.
    EXPECT_TRUE(ben->hasBeenPicked);
    ASSERT_EQ(s.session->votes.size(), 1u);
}

/// The sounds of one Confused vote with `id` chosen, and the frame at which the picker returns.
std::vector<std::string> PlayOneChoice(int id) {
    ConfusedSession s;
    ConfusedGuessScreen& screen = s.OpenVoteFor(1);
    // Capturing starts once the screen is open, so the trace holds only what sounds from then on.
    LogCapture log;
    std::vector<std::string> trace;
    // Choice and continue come at fixed frames, 60 and 90, so two runs differ only through the id.
    // The limit of 300 ends a run in which the picker never returns; its trace then has no picker
    // line.
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 60) ButtonWithId(screen, id).Select();
        if (frame == 90) screen.Continue();
        s.scene.ctx.StepFrames(1);
        if (frame > 90 && dynamic_cast<ActivePlayerPicker*>(s.session->ActiveScreen())) {
            // The frame number is part of the text, so a choice that takes one frame longer makes
            // the traces differ. This line goes in before the sounds and is therefore the first.
            trace.push_back(std::to_string(frame) + " picker");
            break;
        }
    }
    for (const LogLine& line : log.Lines()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (line.text.rfind("Play Sound", 0) == 0) trace.push_back(line.text);
    }
    return trace;
}

TEST(ConfusedGuessScreenTest, EveryChoiceSoundsAndTakesTheSame) {
    // Ben votes, so 0 and 3 are the first and the last player on offer, and 4 is the no-vote
    // answer.
    const std::vector<std::string> first = PlayOneChoice(0);
    EXPECT_EQ(PlayOneChoice(3), first);
    EXPECT_EQ(PlayOneChoice(4), first);  // the no-vote answer too
    ASSERT_FALSE(first.empty());
    // Equal traces prove little if no run ever got back to the picker, so the first one is checked
    // for that and for the vote sound.
    EXPECT_NE(first.front().find("picker"), std::string::npos);
    EXPECT_NE(
        std::find(first.begin(), first.end(), "Play Sound " + std::string(SoundNames::kVoteCast)),
        first.end());
}

TEST(ConfusedGuessScreenTest, EveryVoterPicksThemselvesAndVotesThenTheRevealOpens) {
    ConfusedSession s;
    s.session->OpenScreen(s.objects->voteStartScreen, true);
    s.Active<VoteIntroScreen>().Continue();
    s.Step(2.0f);
    // Dee, Cy, Ben, Ann each pick the last name left and vote for the first choice (no vote
    // for Ann, who chooses the no-vote answer).
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Throws if the vote before did not lead back to the picker, so each turn also checks the
        // one before it.
        ActivePlayerPicker& picker = s.Active<ActivePlayerPicker>();
        s.Step(0.5f);
        ASSERT_FALSE(picker.picker->buttons.empty());
        // Those who have voted drop out, so the last button is Dee, then Cy, Ben and Ann.
        picker.picker->buttons.back()->Select();
        picker.Continue();
        s.Step(2.0f);
        ConfusedGuessScreen& vote = s.Active<ConfusedGuessScreen>();
        if (round < 3) {
            // Ann heads the list for Dee, Cy and Ben alike, so all three votes fall on her.
            vote.buttons.front()->Select();
        } else {
            vote.buttons.back()->Select();
        }
        vote.Continue();
        s.Step(2.0f);
    }
    // With all four picked there is nobody left to ask, and the last vote leads on to the reveal
    // instead of the picker.
    EXPECT_EQ(s.session->ActiveScreen()->GetElement().Name(), "Reveal");
    // Four voters but three votes, since Ann's answer adds none.
    EXPECT_EQ(s.session->votes.size(), 3u);
    EXPECT_EQ(s.session->GetVoteCount(s.session->players[0]), 3);
    EXPECT_TRUE(s.session->players[0]->votedFor.expired());
}

}  // namespace
}  // namespace tells
