// The registration screen as the players use it: the real template on a phone-sized canvas,
// taps on its fields and buttons, names typed through the InputSystem, frames stepped.
#include "screens/RegistrationScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/RegistrationTemplate.h"
#include "assembly/SessionSettings.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "core/PlayerName.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputField.h"
#include "engine/input/InputScene.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Layout.h"
#include "persistence/SavedState.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/FileIO.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

/// The registration screen opened on a canvas of 1080 x 1920, with a session of 3 to 8 players.
class Registration {
public:
    explicit Registration(const std::filesystem::path* dataDir = nullptr) {
        // Set before SavedState is first asked for below, so that names saved by an earlier
        // session in the same directory are found.
        if (dataDir) scene.ctx.Context().MutableConfig().dataDir = *dataDir;
        std::vector<test::Row> rows;
        for (std::string_view name : SoundNames::kAll) rows.push_back({std::string(name), 0.05f});
        // Gives every sound name a short sound and turns on logging, so that tests can look for a
        // sound's line in the log.
        test::MakeSoundService(scene.ctx, rows, 8).logSounds = true;
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        SavedState::Instance();
        session = GameManager::Instance();
        ApplySessionSettings(*session);
        // These limits come after ApplySessionSettings, so they win over the values it sets. The
        // name length is left as applied, and one test checks that it is 16.
        session->minPlayers = 3;
        session->maxPlayers = 8;
        session->screenParent = scene.canvas->GetHandle();
        next = test::ScreenTemplate("Next");
    }

    // Limits and players that the screen should start from must be set before this call. A second
    // call opens a new copy and moves the screen pointer to it.
    RegistrationScreen& Open() {
        session->OpenScreen(MakeRegistrationTemplate(next), true);
        screen = dynamic_cast<RegistrationScreen*>(session->ActiveScreen());
        EXPECT_NE(screen, nullptr);
        Settle();
        return *screen;
    }
    /// Long enough for every cascade, delay and movement to end.
    void Settle() { scene.ctx.StepSeconds(1.5f); }

    // Positions count from 1 and follow the display order. Entries are renamed when one above them
    // goes, so the same number can mean another player's entry afterwards.
    Element& Entry(int position) {
        Element* e = FindDeepChild(scene.ctx.Ui().Root(), "NameEntry" + std::to_string(position));
        EXPECT_NE(e, nullptr) << "NameEntry" << position;
        return *e;
    }
    // Searches inside one entry only, because each entry has children of the same names.
    Element& Part(int position, const char* name) { return *FindDeepChild(Entry(position), name); }
    InputField& Field(int position) {
        return *Part(position, "NameField").GetComponent<InputField>();
    }
    Element* Named(const char* name) { return FindDeepChild(scene.ctx.Ui().Root(), name); }

    // Taps where the element is laid out at this moment, so anything still moving should be left
    // to settle first.
    void TapElement(const Element& e) { scene.Tap(Layout::WorldRect(e).Center()); }
    /// Taps the entry's field and types `text`, one character a frame, then lets it slide.
    void Type(int position, const std::string& text) {
        TapElement(Part(position, "NameField"));
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. They are sent together with
            // their first byte, so the two bytes of ë arrive as one input. A combining accent is a
            // character of its own and arrives a frame after its letter.
            while (i + length < text.size() &&
                   (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            scene.Input().TextInput(text.substr(i, length));
            scene.ctx.StepFrames(1);
            i += length;
        }
        scene.ctx.StepSeconds(0.5f);
    }
    // The type is written tells::Key because inside this class the plain name means this method.
    // Press and release both come before the frame, so the key is not held into the next one.
    void Key(tells::Key key) {
        scene.Input().KeyDown(key);
        scene.Input().KeyUp(key);
        scene.ctx.StepFrames(1);
    }
    void TypeNames(const std::vector<std::string>& names) {
        // Each name typed brings the empty entry for the next, so the names have to be typed from
        // the top.
        for (std::size_t i = 0; i < names.size(); ++i) Type(static_cast<int>(i) + 1, names[i]);
        // Enter ends the edit of the last name. If the list has room, the focus goes on to the
        // empty entry below it.
        Key(Key::Enter);
        Settle();
    }

    std::vector<std::string> Texts() const { return screen->EntryTexts(); }
    bool PlayShown() { return Named("PlayButton")->ActiveSelf(); }
    /// The error line's element if it is showing, else nullptr.
    Element* ErrorShown() {
        // The handle may be empty, so it is tested before the element behind it is asked for.
        Element* e = screen->errorText ? &screen->errorText->GetElement() : nullptr;
        return e && e->ActiveSelf() ? e : nullptr;
    }
    std::string ErrorKey() { return screen->errorText->stringKey; }

    test::InputScene scene;
    GameManager* session = nullptr;
    RegistrationScreen* screen = nullptr;
    TemplateRef next;
};

TEST(RegistrationScreenTest, TwoNamesAskForAThirdAndTheFirstLetterOfItMakesTheListValid) {
    Registration r;
    r.Open();
    EXPECT_EQ(r.Texts(), std::vector<std::string>{""}) << "one empty entry to start with";
    ASSERT_NE(r.ErrorShown(), nullptr);
    EXPECT_EQ(r.ErrorShown()->Name(), "MinPlayersError");
    EXPECT_EQ(r.ErrorKey(), "RegisterMinPlayersError");
    EXPECT_EQ(FindDeepChild(*r.ErrorShown(), "Text")->GetComponent<TextLabel>()->text,
              "Add at least 3 players");

    r.TypeNames({"Ann", "Ben"});
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Ben", ""}));
    EXPECT_NE(r.ErrorShown(), nullptr);
    EXPECT_FALSE(r.PlayShown());
    EXPECT_FALSE(r.screen->canContinue);

    r.TapElement(r.Part(3, "NameField"));
    // One letter is typed without Enter. The new entry and canContinue must follow within a frame,
    // while the play button and the error line are given time to move.
    r.scene.Input().TextInput("C");
    r.scene.ctx.StepFrames(1);
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Ben", "C", ""}))
        << "a new empty entry at once";
    EXPECT_TRUE(r.screen->canContinue);
    r.Settle();
    EXPECT_TRUE(r.PlayShown());
    EXPECT_EQ(r.ErrorShown(), nullptr);
}

// Names that read the same are one player: case, spaces at the ends, invisible characters and
// the two ways of writing an accent make no difference; a name that shows nothing is refused.
TEST(RegistrationScreenTest, NamesThatReadTheSameAreOnePlayerAndBlankNamesAreRefused) {
    struct Case {
        std::vector<std::string> names;
        const char* error;  // nullptr: the list is valid
    };
    // Equality goes beyond lower case: ß counts as ss, so Straße and STRASSE are one name, and e
    // followed by U+0308 equals the single letter ë. Names that differ by one visible letter, such
    // as Ann and Anne, stay two players.
    const Case cases[] = {
        {{"Ann", "ann", "Cy"}, "UniqueNamesError"},
        {{"Zoë", "ZOË", "Cy"}, "UniqueNamesError"},
        {{"Ann", "Ann ", "Cy"}, "UniqueNamesError"},
        {{"Ann", " Ann", "Cy"}, "UniqueNamesError"},
        {{"Ann", "Ann\u200B", "Cy"}, "UniqueNamesError"},
        {{"Zoe\u0308", "Zoë", "Cy"}, "UniqueNamesError"},
        {{"Straße", "STRASSE", "Cy"}, "UniqueNamesError"},
        {{"Ann", "Anne", "Cy"}, nullptr},
        {{"Ann Lee", "Ann Le", "Cy"}, nullptr},
        {{"Ann", "\u200B", "Cy"}, "BlankNameError"},
        {{"Ann", "\u3000", "Cy"}, "BlankNameError"},
        {{"Ann", "\u00A0", "Cy"}, "BlankNameError"},
        {{"Ann", "   ", "Cy"}, "BlankNameError"},
        {{"Ann", "\U0001F984", "Cy"}, nullptr},  // an emoji is a name
    };
    for (const Case& c : cases) {
        // A new session for each case, so that no name typed in one case is there in the next.
        Registration r;
        r.Open();
        r.TypeNames(c.names);
        const bool valid = c.error == nullptr;
        EXPECT_EQ(r.screen->canContinue, valid) << c.names[0] << " / " << c.names[1];
        EXPECT_EQ(r.PlayShown(), valid) << c.names[1];
        if (!valid) {
            ASSERT_NE(r.ErrorShown(), nullptr) << c.names[1];
            // The error is told by its element's name, which differs from the key of its text:
            // UniqueNamesError shows RegisterUniqueNameError.
            EXPECT_EQ(r.ErrorShown()->Name(), c.error) << c.names[1];
            EXPECT_EQ(r.ErrorKey(), std::string(c.error) == "BlankNameError"
                                        ? "RegisterBlankNameError"
                                        : "RegisterUniqueNameError");
        }
    }
}

// What a player typed is kept, tidied: the spaces and invisible characters at its ends go and
// the accents are composed, in the roster and in the saved names alike.
TEST(RegistrationScreenTest, NamesAreRegisteredAndSavedTidied) {
    // Declared before the registration, so the directory is still there while the session is torn
    // down.
    test::TempDir data;
    Registration r(&data.Path());
    r.Open();
    // Only the ends are trimmed; the space inside Cy Lee stays.
    r.TypeNames({"  Ann ", "Zoe\u0308\u200B", "\u00A0Cy Lee"});
    ASSERT_TRUE(r.screen->canContinue);
    r.TapElement(*r.Named("PlayButton"));
    r.scene.ctx.StepSeconds(1);
    std::vector<std::string> roster;
    for (const PlayerRef& p : r.session->players) roster.push_back(p->name);
    const std::vector<std::string> tidied{"Ann", "Zoë", "Cy Lee"};
    EXPECT_EQ(roster, tidied);
    const auto saved = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(saved && saved->playerNames);
    // Only the first three names are compared, because the saved list is filled up with empty
    // strings to the largest number of players.
    EXPECT_EQ(
        std::vector<std::string>(saved->playerNames->begin(), saved->playerNames->begin() + 3),
        tidied);
}

TEST(RegistrationScreenTest, EightNamesFillTheListAndClearingOneBringsAnEmptyEntryBack) {
    Registration r;
    r.Open();
    const std::vector<std::string> names = {"Ann", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
    r.TypeNames(names);
    EXPECT_EQ(r.Texts(), names) << "no empty entry in a full list";
    EXPECT_EQ(r.session->players.size(), 0u) << "the roster changes only when the players continue";

    // Starts after the typing, so the log holds only what clearing the entry causes.
    LogCapture log;
    r.TapElement(r.Part(4, "ClearButton"));
    r.Settle();
    // Dee's entry goes and the four below move up. Seven names are fewer than the maximum of
    // eight, so an empty entry comes back at the end.
    EXPECT_EQ(r.Texts(),
              (std::vector<std::string>{"Ann", "Ben", "Cy", "Eve", "Fay", "Gus", "Hal", ""}));
    EXPECT_TRUE(log.Contains("Play Sound Trash"));
    EXPECT_EQ(r.Entry(4).GetComponentInChildren<InputField>()->Text(), "Eve")
        << "entries are named by position";
    EXPECT_FALSE(r.Part(8, "ClearButton").ActiveSelf()) << "an empty entry has nothing to clear";
    // The saved names follow each change of the list and do not wait until the players continue.
    ASSERT_TRUE(SavedState::Instance()->data.playerNames);
    EXPECT_EQ(*SavedState::Instance()->data.playerNames,
              (std::vector<std::string>{"Ann", "Ben", "Cy", "Eve", "Fay", "Gus", "Hal", ""}));
}

TEST(RegistrationScreenTest, ANameEmptiedByDeletingItsLettersGoesWhenTheEditEnds) {
    Registration r;
    r.Open();
    r.TypeNames({"Ann", "Bo", "Cy", "Dee"});
    LogCapture log;
    r.TapElement(r.Part(2, "NameField"));
    // Two presses empty Bo. The entry stays while it is edited, so that the player can type
    // another name, and the list remains valid because Ann, Cy and Dee are still three names.
    r.Key(Key::Backspace);
    r.Key(Key::Backspace);
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "", "Cy", "Dee", ""}))
        << "kept while editing";
    EXPECT_TRUE(log.Contains("Play Sound CharacterInput"));
    EXPECT_FALSE(r.Part(2, "ClearButton").ActiveSelf());
    EXPECT_TRUE(r.screen->canContinue);

    r.Key(Key::Enter);
    r.Settle();
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Cy", "Dee", ""}));
    EXPECT_TRUE(r.screen->canContinue);

    // Position 2 is now Cy, another name of two letters. Without it two names are left, one below
    // the minimum.
    r.TapElement(r.Part(2, "NameField"));
    r.Key(Key::Backspace);
    r.Key(Key::Backspace);
    r.Key(Key::Enter);
    r.Settle();
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Dee", ""}));
    EXPECT_FALSE(r.screen->canContinue) << "validated again: too few names";
    EXPECT_EQ(r.ErrorKey(), "RegisterMinPlayersError");
}

TEST(RegistrationScreenTest, AFullListEmptiedByEditingStillOffersAnEmptyEntry) {
    Registration r;
    r.Open();
    r.TypeNames({"Ann", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"});
    // A full list has no empty entry. The one that leaves when this edit ends must therefore be
    // replaced, just as it is after the clear button.
    r.TapElement(r.Part(3, "NameField"));
    r.Key(Key::Backspace);
    r.Key(Key::Backspace);
    r.Key(Key::Enter);
    r.Settle();
    EXPECT_EQ(r.Texts(),
              (std::vector<std::string>{"Ann", "Ben", "Dee", "Eve", "Fay", "Gus", "Hal", ""}));
}

TEST(RegistrationScreenTest,
     ComingBackAfterAGameShowsTheScoresAndClearingTheLastScoredEntryResetsThem) {
    Registration r;
    // The players are put in the session before the screen opens, as after a game, and the entries
    // are built from them.
    r.session->NewPlayer("Ann", 2);
    r.session->NewPlayer("Ben", 0);
    r.session->NewPlayer("Cy", 1);
    r.session->roundsPlayed = 3;
    r.Open();
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Ben", "Cy", ""}));
    EXPECT_TRUE(r.Part(1, "Score").ActiveSelf());
    EXPECT_EQ(FindDeepChild(r.Part(1, "Score"), "Value")->GetComponent<TextLabel>()->text, "2");
    EXPECT_EQ(FindDeepChild(r.Part(2, "Score"), "Value")->GetComponent<TextLabel>()->text, "0");
    EXPECT_FALSE(r.Part(4, "Score").ActiveSelf()) << "the empty entry shows no score";
    EXPECT_TRUE(r.Named("ResetScoresButton")->ActiveSelf());
    EXPECT_FALSE(r.Named("HowToButton")->ActiveSelf());

    r.TapElement(r.Part(1, "ClearButton"));
    r.Settle();
    // Index 2 is still Cy although Ann's entry has gone: clearing changes the entries, and the
    // roster keeps its three players until the players continue.
    EXPECT_EQ(r.session->players[2]->score, 1) << "Cy still has a score";
    EXPECT_TRUE(r.Part(2, "Score").ActiveSelf());

    r.TapElement(r.Part(2, "ClearButton"));  // Cy, the last entry with a score
    r.Settle();
    // Ben's 0 is the only score left among the entries, so all scores are reset, including the 2
    // of Ann, who is still in the roster.
    for (const PlayerRef& p : r.session->players) EXPECT_EQ(p->score, 0) << p->name;
    EXPECT_EQ(r.session->roundsPlayed, 0);
    EXPECT_FALSE(r.Part(1, "Score").ActiveSelf());
    EXPECT_FALSE(r.Named("ResetScoresButton")->ActiveSelf()) << "it leaves after the reset";
    EXPECT_FALSE(r.Named("HowToButton")->ActiveSelf()) << "and the how-to button stays away";
}

TEST(RegistrationScreenTest, TheResetButtonComesInAfterItsDelayAndClearsEveryScore) {
    Registration r;
    r.session->NewPlayer("Ann", 2);
    r.session->NewPlayer("Ben", 1);
    r.session->NewPlayer("Cy", 0);
    // Does not use Open, because that steps 1.5 s and would run past the moment when the button
    // must still be hidden.
    r.session->OpenScreen(MakeRegistrationTemplate(r.next), true);
    r.screen = dynamic_cast<RegistrationScreen*>(r.session->ActiveScreen());
    ASSERT_NE(r.screen, nullptr);
    r.scene.ctx.StepSeconds(r.screen->resetButtonDelay * 0.5f);
    EXPECT_FALSE(r.Named("ResetScoresButton")->ActiveSelf()) << "not before its delay";
    r.Settle();
    ASSERT_TRUE(r.Named("ResetScoresButton")->ActiveSelf());

    r.TapElement(*r.Named("ResetScoresButton"));
    r.Settle();
    EXPECT_FALSE(r.session->PlayerHasScored());
    EXPECT_FALSE(r.Part(1, "Score").ActiveSelf());
    r.Type(4, "Dee");
    EXPECT_FALSE(r.Part(4, "Score").ActiveSelf()) << "no scores once reset";

    r.TapElement(*r.Named("PlayButton"));
    // No time is stepped after the tap: the roster is made when the players continue, not when the
    // next screen opens.
    ASSERT_EQ(r.session->players.size(), 4u);
    for (const PlayerRef& p : r.session->players) EXPECT_EQ(p->score, 0) << p->name;
}

TEST(RegistrationScreenTest,
     ContinuingOnceMakesThePlayersInDisplayOrderSavesTheNamesAndStartsOneGame) {
    Registration r;
    r.Open();
    r.TypeNames({"Ann", "Ben", "Cy"});
    int newGames = 0;
    Subscription counting = r.session->OnNewGame.Subscribe([&] { ++newGames; });
    ASSERT_TRUE(r.PlayShown());

    const Element& play = *r.Named("PlayButton");
    r.TapElement(play);
    // The screen has already continued and ignores this call. If it acted again, the new-game
    // event would be raised twice.
    r.screen->Continue();  // a second tap, or a tap during the out-movement
    ASSERT_EQ(r.session->players.size(), 3u);
    EXPECT_EQ(r.session->players[0]->name, "Ann");
    EXPECT_EQ(r.session->players[1]->name, "Ben");
    EXPECT_EQ(r.session->players[2]->name, "Cy");
    EXPECT_EQ(newGames, 1);
    EXPECT_TRUE(r.screen->HasContinued());

    const auto saved = FileIO::LoadFile<SavedStateData>("state.dat");
    ASSERT_TRUE(saved && saved->playerNames);
    // The saved list has one place for each possible player: three names and five empty strings
    // make eight.
    EXPECT_EQ(*saved->playerNames,
              (std::vector<std::string>{"Ann", "Ben", "Cy", "", "", "", "", ""}));

    r.scene.ctx.StepSeconds(2);
    Screen* opened = r.session->ActiveScreen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(r.session->lastScreenOpened, r.next) << "the next screen opened";
    EXPECT_EQ(dynamic_cast<test::ProbeScreen*>(opened)->inits, 1) << "exactly once";
}

TEST(RegistrationScreenTest, TheBackKeyQuitsBeforeAGameButReturnsToAGameUnderWay) {
    {
        // The inner block ends the first session before the second one is made, so that nothing of
        // it is left for the other half of the test.
        Registration r;
        r.Open();
        r.TypeNames({"Ann", "Ben", "Cy"});
        r.screen->BackButtonPressed();
        EXPECT_TRUE(InputSystem::Of(r.scene.ctx.Ui()).QuitRequested());
    }
    Registration r;
    for (const char* name : {"Ann", "Ben", "Cy"}) r.session->NewPlayer(name, 2);
    r.session->roundsPlayed = 2;
    r.Open();
    r.Type(4, "Dee");
    // With rounds already played the back key acts like continuing: the edited list becomes the
    // roster. Ann keeps her 2 points and the new player starts at 0.
    r.screen->BackButtonPressed();
    EXPECT_FALSE(InputSystem::Of(r.scene.ctx.Ui()).QuitRequested()) << "the game is kept";
    EXPECT_TRUE(r.screen->HasContinued());
    ASSERT_EQ(r.session->players.size(), 4u);
    EXPECT_EQ(r.session->players[0]->score, 2);
    EXPECT_EQ(r.session->players[3]->name, "Dee");
    EXPECT_EQ(r.session->players[3]->score, 0);
}

TEST(RegistrationScreenTest, TheBackKeyLeavesAGameUnderWayOnlyWithNamesThatWork) {
    Registration r;
    for (const char* name : {"Ann", "Ben", "Cy"}) r.session->NewPlayer(name, 2);
    r.session->roundsPlayed = 1;
    r.Open();
    // Reads the same as Ann, so the list is not valid. The back key may then neither go on with
    // the game nor quit and lose it.
    r.Type(4, "ann");
    ASSERT_FALSE(r.PlayShown());
    r.screen->BackButtonPressed();
    EXPECT_FALSE(r.screen->HasContinued()) << "two players called Ann cannot play";
    EXPECT_FALSE(InputSystem::Of(r.scene.ctx.Ui()).QuitRequested());
}

TEST(RegistrationScreenTest, TheNextLaunchBringsTheNamesBackInTheirOrderWithoutScores) {
    test::TempDir data;
    {
        // The first session ends with this block. What the second one shows can then come only
        // from the files in the shared directory.
        Registration first(&data.Path());
        first.Open();
        first.TypeNames({"Ann", "Zoë", "Cy", "Dee"});
        first.TapElement(first.Part(2, "ClearButton"));
        first.Settle();
        first.TapElement(*first.Named("PlayButton"));
        first.scene.ctx.StepSeconds(1);
    }
    Registration second(&data.Path());
    LogCapture log;
    second.Open();
    EXPECT_EQ(second.Texts(), (std::vector<std::string>{"Ann", "Cy", "Dee", ""}));
    EXPECT_FALSE(second.Part(1, "Score").ActiveSelf());
    EXPECT_TRUE(second.Named("HowToButton")->ActiveSelf());
    EXPECT_TRUE(second.screen->canContinue);
    // Three saved names come back, and each sounds its own note as its entry appears, from
    // ListNote1 to ListNote3.
    EXPECT_TRUE(log.Contains("Play Sound ListNote1"));
    EXPECT_TRUE(log.Contains("Play Sound ListNote3")) << "a note for each entry as it shows";
}

TEST(RegistrationScreenTest, SavedNamesWithGapsComeBackWithoutTheGaps) {
    test::TempDir data;
    {
        // A bare context is enough to write the file. Its data directory must be set before
        // SaveFile, and it is gone before the registration opens.
        test::TestContext writer;
        writer.Context().MutableConfig().dataDir = data.Path();
        SavedStateData record;
        record.playerNames = std::vector<std::string>{"Ann", "", "Cy", "", "Dee"};
        ASSERT_TRUE(FileIO::SaveFile("state.dat", record).ok);
    }
    Registration r(&data.Path());
    r.Open();
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Cy", "Dee", ""}));
    EXPECT_EQ(r.Entry(2).GetComponentInChildren<InputField>()->Text(), "Cy");
}

TEST(RegistrationScreenTest, NamesLongerThanTheLimitCannotBeTyped) {
    Registration r;
    r.session->maxPlayerNameLength = 5;
    r.Open();
    r.Type(1, "Maximilian");
    EXPECT_EQ(r.Texts().front(), "Maxim");
    // The limit counts what a player sees as one character, and a name's bytes are capped.
    r.Type(2, "\U0001F468\u200D\U0001F469\u200D\U0001F467abcdef");
    // The family emoji is three emoji held together by two joiners, five code points in 18 bytes,
    // yet it counts as one character. Four letters then fill the limit of 5, and e and f are
    // refused.
    EXPECT_EQ(r.Texts()[1], "\U0001F468\u200D\U0001F469\u200D\U0001F467abcd");
    // With a limit of 1000 characters the 400 letters would all fit, so what stops them is the cap
    // on bytes.
    r.session->maxPlayerNameLength = 1000;
    r.Open();
    r.Type(1, std::string(400, 'x'));
    EXPECT_EQ(r.Texts().front().size(), static_cast<std::size_t>(PlayerName::kMaxBytes));
}

TEST(RegistrationScreenTest, ACharacterPastTheLimitPlaysTheInvalidSound) {
    Registration r;
    r.session->maxPlayerNameLength = 5;
    r.Open();
    LogCapture log;
    // Exactly five letters fill the limit without a sound; only the sixth, typed below, is refused
    // and heard.
    r.Type(1, "Maxim");
    EXPECT_FALSE(log.Contains("Play Sound Invalid"));
    r.Type(1, "i");
    EXPECT_EQ(r.Texts().front(), "Maxim");
    EXPECT_TRUE(log.Contains("Play Sound Invalid"));
}

TEST(RegistrationScreenTest, TheNameLimitIsSixteenCharacters) {
    Registration r;
    EXPECT_EQ(r.session->maxPlayerNameLength, 16);
    r.Open();
    // Twenty characters are typed. The first sixteen stay: ten letters, the hyphen and Alexa.
    r.Type(1, "Maximilian-Alexandre");
    EXPECT_EQ(r.Texts().front(), "Maximilian-Alexa");
}

TEST(RegistrationScreenTest, EnterMovesDownTheNamesAndEndsTheEditOnTheLastEntry) {
    Registration r;
    r.Open();
    r.Type(1, "Ann");
    r.Key(Key::Enter);
    EXPECT_TRUE(r.Field(2).IsFocused()) << "on to the empty entry the name brought";
    // The letters are sent without a tap, so they reach entry 2 only if Enter really moved the
    // focus there.
    for (const char* c : {"B", "e", "n"}) {
        r.scene.Input().TextInput(c);
        r.scene.ctx.StepFrames(1);
    }
    r.Key(Key::Enter);
    EXPECT_TRUE(r.Field(3).IsFocused());
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Ben", ""}));

    // Entry 3 is empty and the last one, so there is nowhere to move on to and no field may keep
    // the focus.
    r.Key(Key::Enter);
    r.Settle();
    EXPECT_FALSE(r.Field(3).IsFocused()) << "Enter on the last entry ends the edit";
    EXPECT_FALSE(r.Field(1).IsFocused());
    EXPECT_FALSE(r.Field(2).IsFocused());
}

TEST(RegistrationScreenTest, EnterOnANameEmptiedInTheMiddleMovesToTheEntryAfterIt) {
    Registration r;
    r.Open();
    r.TypeNames({"Ann", "Ben", "Cy"});
    r.TapElement(r.Part(2, "NameField"));
    for (int i = 0; i < 3; ++i) r.Key(Key::Backspace);
    r.Key(Key::Enter);
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"Ann", "Cy", ""}));
    r.scene.ctx.StepFrames(1);
    // The emptied entry is removed and Cy moves up from 3 to 2, so the focus must follow the entry
    // and not the number. Position 3 is now the empty entry.
    EXPECT_TRUE(r.Field(2).IsFocused()) << "Cy's entry, now the second";
}

TEST(RegistrationScreenTest, ACounterShowsNearTheLimitWhileTheNameIsEdited) {
    struct Case {
        std::size_t length;
        const char* text;
    };
    // With a limit of 16 and a margin of 4 the counter starts at 16 - 4 = 12 characters: 11 still
    // gives an empty text, 12 gives 12/16.
    for (const Case& c : std::vector<Case>{{0, ""}, {11, ""}, {12, "12/16"}, {16, "16/16"}}) {
        EXPECT_EQ(RegistrationScreen::CounterText(c.length, 16, 4), c.text) << c.length;
    }
    EXPECT_EQ(RegistrationScreen::CounterText(3, 0, 4), "") << "no limit, no counter";

    Registration r;
    r.Open();
    Element& counter = r.Part(1, "Counter");
    // Eleven letters, one short of the margin. The single letter typed next is added to the end
    // and makes twelve.
    r.Type(1, "Bartholomew");
    EXPECT_FALSE(counter.ActiveSelf()) << "11 of 16: not near yet";
    r.Type(1, "o");
    EXPECT_TRUE(counter.ActiveSelf());
    EXPECT_EQ(counter.GetComponentInChildren<TextLabel>()->text, "12/16");
    // The name is still near the limit, so the counter goes only because the edit has ended.
    r.Key(Key::Enter);
    EXPECT_FALSE(counter.ActiveSelf()) << "only while the name is edited";
}

}  // namespace
}  // namespace tells
