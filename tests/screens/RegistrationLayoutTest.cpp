// The registration screen drawn in every language with the longest names and both errors:
// every text fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "assembly/RegistrationTemplate.h"
#include "core/GameManager.h"
#include "engine/input/InputField.h"
#include "screens/RegistrationScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"
#include "text/TextSetter.h"

namespace tells {
namespace {

class RegistrationLayoutTest : public test::LayoutTest {
protected:
    // Opens the screen once for each language and draws it in several states. The cast gives null
    // if another screen is active, which the test checks before it uses the pointer.
    RegistrationLayoutTest() : LayoutTest("screens/layout", 1.5f) {
        session = &StartSession();
        session->OpenScreen(MakeRegistrationTemplate(test::ScreenTemplate("Next")), true);
        screen = dynamic_cast<RegistrationScreen*>(session->ActiveScreen());
    }

    void Name(std::size_t position, const std::string& text) {
        screen->playerEntries.at(position)->GetComponentInChildren<InputField>()->SetText(text);
    }

    GameManager* session = nullptr;
    RegistrationScreen* screen = nullptr;
};

TEST_P(RegistrationLayoutTest, EveryTextFitsWithTheLongestNamesAndBothErrors) {
    ASSERT_NE(screen, nullptr);
    Draw("empty.png");
    ASSERT_EQ(screen->errorText->stringKey, RegistrationScreen::kMinPlayersErrorKey);

    // A full-length name of a wide letter asks the most of the box. Giving it to two entries also
    // brings up the error for equal names.
    const std::string wide(static_cast<std::size_t>(session->maxPlayerNameLength), 'W');
    Name(0, wide);
    Name(1, wide);
    Draw("same-names.png");
    ASSERT_FALSE(screen->canContinue);

    // Entry 0 keeps its row of W. Each other entry gets one W fewer and a letter of its own, B for
    // entry 1 and C for entry 2, so the names differ at full length. The order matters: naming the
    // last entry brings the next one, and at() throws if it is not there.
    for (int i = 1; i < session->maxPlayers; ++i) {
        Name(static_cast<std::size_t>(i),
             std::string(static_cast<std::size_t>(session->maxPlayerNameLength - 1), 'W') +
                 static_cast<char>('A' + i));
    }
    ASSERT_EQ(static_cast<int>(screen->playerEntries.size()), session->maxPlayers);
    Draw("full.png");
    EXPECT_TRUE(screen->canContinue);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RegistrationLayoutTest,
                         ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
