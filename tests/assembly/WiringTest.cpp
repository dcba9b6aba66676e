// The assembled game's wiring: every template the screens reach through ScreenObjects (and the
// screens those lead to) is made once, and every handle its screen needs is set. A handle left
// empty makes a screen skip a step in silence, so each one is named with its element.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/CategoryOverviewScreen.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/DiscussionScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/GuessRevealScreen.h"
#include "screens/GuessScreen.h"
#include "screens/QuestionScreen.h"
#include "screens/RegistrationScreen.h"
#include "screens/RevealScreen.h"
#include "screens/ScoreScreen.h"
#include "screens/SecretScreen.h"
#include "screens/ShopScreen.h"
#include "screens/VoteBreakdownScreen.h"
#include "screens/VoteIntroScreen.h"
#include "screens/VoteScreen.h"
#include "support/TestContext.h"
#include "toolkit/TransformExtension.h"

namespace tells {
namespace {

// The IsSet overloads let one macro test single handles, templates and lists of handles alike; the
// type of the field picks the overload.
template <class T>
bool IsSet(const Handle<T>& handle) {
    return handle.Get() != nullptr;
}
bool IsSet(const TemplateRef& made) {
    return made != nullptr;
}
template <class T>
bool IsSet(const std::vector<Handle<T>>& handles) {
    // An empty list counts as unset. The size is tested first because all_of is true for an empty
    // range and would let a forgotten list pass.
    return !handles.empty() &&
           std::all_of(handles.begin(), handles.end(), [](const Handle<T>& h) { return IsSet(h); });
}

/// One handle a screen needs: its name and whether it is set on a screen of that type.
struct Wire {
    // The field's name as written in the code, printed when the check fails.
    std::string name;
    // Takes the base type so that the wires of different screens fit in one table.
    std::function<bool(const Screen&)> isSet;
};

// Makes a Wire from a field: WIRE(ShopScreen, categoryEntry) gives the name "categoryEntry" and a
// check of that field. The static_cast is unchecked, so a wire may only be run on a screen of the
// type it was written for; the lookup by exact type in the test ensures that.
#define WIRE(Type, field)                                                                \
    Wire {                                                                               \
#field, [](const Screen& s) { return IsSet(static_cast<const Type&>(s).field); } \
    }

/// What each screen of the game needs set when its template is made. A handle that a screen
/// fills in itself at Init (the shared continue button, the rows it makes) is not listed.
const std::map<std::type_index, std::vector<Wire>>& Needs() {
    // The key is a screen's exact type, so a derived screen does not inherit the list of its base;
    // this is why nextScreen is repeated in the lists. A new screen class needs an entry here, or
    // the test fails as soon as it meets one.
    static const std::map<std::type_index, std::vector<Wire>> needs = {
        // A screen without a class of its own (the question intro) only needs its successor.
        {typeid(Screen), {WIRE(Screen, nextScreen)}},
        {typeid(RegistrationScreen),
         {WIRE(RegistrationScreen, playButtonTransition), WIRE(RegistrationScreen, playerEntry),
          WIRE(RegistrationScreen, playerList), WIRE(RegistrationScreen, errorText),
          WIRE(RegistrationScreen, errorTextTransition), WIRE(RegistrationScreen, resetButton),
          WIRE(RegistrationScreen, howToButton), WIRE(RegistrationScreen, nextScreen)}},
        {typeid(ShopScreen),
         {WIRE(ShopScreen, categoryEntry), WIRE(ShopScreen, categoryHolder),
          WIRE(ShopScreen, nextScreen)}},
        {typeid(CategoryOverviewScreen),
         {WIRE(CategoryOverviewScreen, mainButton), WIRE(CategoryOverviewScreen, mainButtonText),
          WIRE(CategoryOverviewScreen, doubleRoundCheckbox),
          WIRE(CategoryOverviewScreen, doubleRoundIndicator),
          WIRE(CategoryOverviewScreen, titleText), WIRE(CategoryOverviewScreen, descriptionText),
          WIRE(CategoryOverviewScreen, nextScreen)}},
        {typeid(SecretScreen),
         {WIRE(SecretScreen, guardScreen), WIRE(SecretScreen, secretScreen),
          WIRE(SecretScreen, both), WIRE(SecretScreen, continuePrompt),
          WIRE(SecretScreen, tipTransition), WIRE(SecretScreen, descriptionTransition),
          WIRE(SecretScreen, descriptionGroup), WIRE(SecretScreen, wordSetterDescription),
          WIRE(SecretScreen, descriptionSetter), WIRE(SecretScreen, wordSetter),
          WIRE(SecretScreen, tapInstructions), WIRE(SecretScreen, tipSetter),
          WIRE(SecretScreen, descriptionTipSetter), WIRE(SecretScreen, revealAnimator),
          WIRE(SecretScreen, nextScreen)}},
        {typeid(QuestionScreen),
         {WIRE(QuestionScreen, backButton), WIRE(QuestionScreen, roundIndicator),
          WIRE(QuestionScreen, nextScreen)}},
        {typeid(ActivePlayerPicker),
         {WIRE(ActivePlayerPicker, picker), WIRE(ActivePlayerPicker, nextScreen)}},
        {typeid(DiscussionScreen),
         {WIRE(DiscussionScreen, reminderTemplate), WIRE(DiscussionScreen, reminderList),
          WIRE(DiscussionScreen, instructionText), WIRE(DiscussionScreen, nextScreen)}},
        {typeid(VoteIntroScreen),
         {WIRE(VoteIntroScreen, confusedScreen), WIRE(VoteIntroScreen, nextScreen)}},
        {typeid(VoteScreen),
         {WIRE(VoteScreen, guardScreen), WIRE(VoteScreen, voteScreen), WIRE(VoteScreen, both),
          WIRE(VoteScreen, picker), WIRE(VoteScreen, instructions),
          WIRE(VoteScreen, continuePrompt), WIRE(VoteScreen, nextScreen)}},
        {typeid(ConfusedGuessScreen),
         {WIRE(ConfusedGuessScreen, pickerParent), WIRE(ConfusedGuessScreen, pickerButton),
          WIRE(ConfusedGuessScreen, backButton), WIRE(ConfusedGuessScreen, nextScreen)}},
        {typeid(RevealScreen),
         {WIRE(RevealScreen, preReveal), WIRE(RevealScreen, firstReveal),
          WIRE(RevealScreen, secondReveal), WIRE(RevealScreen, postReveal),
          WIRE(RevealScreen, flipAnimator), WIRE(RevealScreen, continuePrompt),
          WIRE(RevealScreen, caughtReveal), WIRE(RevealScreen, escapedReveal),
          WIRE(RevealScreen, skipButton), WIRE(RevealScreen, nextScreen)}},
        {typeid(GuessScreen),
         {WIRE(GuessScreen, guessButton), WIRE(GuessScreen, guessList),
          WIRE(GuessScreen, nextScreen)}},
        {typeid(GuessRevealScreen),
         {WIRE(GuessRevealScreen, voteResultSetter), WIRE(GuessRevealScreen, nextScreen)}},
        {typeid(ScoreScreen),
         {WIRE(ScoreScreen, header), WIRE(ScoreScreen, roundIndicator),
          WIRE(ScoreScreen, playerList), WIRE(ScoreScreen, playerEntry),
          WIRE(ScoreScreen, lerpList), WIRE(ScoreScreen, winnerRevealAnimator),
          WIRE(ScoreScreen, winnerText), WIRE(ScoreScreen, gameOverParticles),
          WIRE(ScoreScreen, gameOverScreen), WIRE(ScoreScreen, feedbackButton),
          WIRE(ScoreScreen, continuePrompt), WIRE(ScoreScreen, nextScreen)}},
        {typeid(GameOverScreen),
         {WIRE(GameOverScreen, winnerTitle), WIRE(GameOverScreen, winnerNames),
          WIRE(GameOverScreen, standingsList), WIRE(GameOverScreen, standingRow),
          WIRE(GameOverScreen, confetti), WIRE(GameOverScreen, playAgainTransition),
          WIRE(GameOverScreen, nextScreen)}},
        {typeid(VoteBreakdownScreen),
         {WIRE(VoteBreakdownScreen, voteRow), WIRE(VoteBreakdownScreen, rowList),
          WIRE(VoteBreakdownScreen, continuePrompt), WIRE(VoteBreakdownScreen, nextScreen)}},
    };
    return needs;
}

/// The templates a made screen leads to, beyond its next screen.
std::vector<TemplateRef> LeadsTo(const Screen& screen) {
    // Either of these may be empty, for instance when a screen has no way back; the walk skips
    // empty templates.
    std::vector<TemplateRef> out = {screen.nextScreen, screen.previousScreen};
    // These two screens hold a second way onward in a field of their own. A screen that gains
    // another such field must be added here, or the template behind it is reached only if
    // something else leads to it.
    if (const auto* intro = dynamic_cast<const VoteIntroScreen*>(&screen))
        out.push_back(intro->confusedScreen);
    if (const auto* score = dynamic_cast<const ScoreScreen*>(&screen))
        out.push_back(score->gameOverScreen);
    return out;
}

// Builds the whole interface once per test, as the application does, and keeps the element under
// which the copies are made.
class WiringTest : public ::testing::Test {
protected:
    // The services come first and the interface is built on them; the frames let both start before
    // the tree is searched.
    WiringTest() {
        StartServices(ctx.Context());
        BuildInterface(ctx.Context());
        ctx.StepFrames(2);
        // May be null if the interface has no such element, so the test asserts it before use.
        parent = TransformExtension::FindDeepChild(ctx.Ui().Root(), "SafeArea");
    }

    test::TestContext ctx;
    Element* parent = nullptr;
};

// Walks the screens as a graph: it starts from the templates in ScreenObjects, makes a copy of
// each, checks the handles of the screens in it and queues the templates those lead to. The walk
// ends when no unseen template is left.
TEST_F(WiringTest, EveryScreenTheGameReachesHasEveryHandleItNeeds) {
    ASSERT_NE(parent, nullptr);
    const ScreenObjects& objects = *ScreenObjects::Instance();
    // The names are paired with the templates by hand, so that a failure can say which field is
    // empty.
    const std::vector<std::pair<const char*, TemplateRef>> registry = {
        {"continueButton", objects.continueButton},
        {"secretScreen", objects.secretScreen},
        {"questionIntroScreen", objects.questionIntroScreen},
        {"questionScreen", objects.questionScreen},
        {"voteStartScreen", objects.voteStartScreen},
        {"voteScreen", objects.voteScreen},
        {"guessScreen", objects.guessScreen},
        {"confusedVote", objects.confusedVote},
        {"roundEndScreen", objects.roundEndScreen},
        {"shopScreen", objects.shopScreen},
        {"revealScreen", objects.revealScreen},
        {"nextRoundScreen", objects.nextRoundScreen},
        {"registrationScreen", objects.registrationScreen},
    };
    std::vector<TemplateRef> toMake;
    for (const auto& [name, made] : registry) {
        EXPECT_NE(made, nullptr) << "ScreenObjects." << name << " is not set";
        // An empty entry is reported but not queued, and the loop goes on, so a single run names
        // all the empty ones.
        if (made) toMake.push_back(made);
    }

    // Each template once, following where its screen leads.
    std::set<const Template*> seen;
    // Collects the types met on the way, for the comparison with the table at the end.
    std::set<std::type_index> screenTypes;
    while (!toMake.empty()) {
        // Copied out before pop_back, which destroys the stored element.
        const TemplateRef made = toMake.back();
        toMake.pop_back();
        // insert() reports false in its second value for a template already made. Without this the
        // walk would never end where screens lead back to each other, as a screen and its previous
        // one can.
        if (!made || !seen.insert(made.get()).second) continue;
        Element& copy = made->Instantiate(*parent);
        // A copy may hold several screens or none; with none, it is made and removed without a
        // check.
        for (const Screen* screen : copy.GetComponentsInChildren<Screen>(true)) {
            // Dereferencing the pointer makes typeid give the type of the actual object, not
            // Screen; the table is searched by the same value.
            screenTypes.insert(typeid(*screen));
            const auto needs = Needs().find(typeid(*screen));
            if (needs == Needs().end()) {
                ADD_FAILURE() << screen->GetElement().Path() << ": the screen type "
                              << typeid(*screen).name() << " has no list of what it needs";
                // Also skips LeadsTo, so whatever can be reached only through this screen stays
                // unvisited until its list is added. Expect further "never reached" failures along
                // with this one.
                continue;
            }
            for (const Wire& wire : needs->second) {
                // An expectation rather than an assertion: the loop continues and names each empty
                // handle with the path of its screen.
                EXPECT_TRUE(wire.isSet(*screen))
                    << screen->GetElement().Path() << ": " << wire.name << " is empty";
            }
            // The queue keeps its own references to the templates, so they can be used after the
            // copy they were read from is destroyed.
            for (const TemplateRef& next : LeadsTo(*screen)) toMake.push_back(next);
        }
        // The copy is removed and a frame is run before the next one is made, so that copies do
        // not pile up under the parent.
        copy.Destroy();
        ctx.StepFrames(1);
    }
    // Every kind of screen with a list was reached: a list nobody reaches is out of date.
    for (const auto& [type, wires] : Needs())
        EXPECT_TRUE(screenTypes.count(type)) << type.name() << " is never reached";
}

}  // namespace
}  // namespace tells
