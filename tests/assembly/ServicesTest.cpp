/*
 * Starts the application's services on a temporary data folder and checks what a launch takes from
 * the saved state and what it writes back. The language is restored from the file, while the
 * category is recorded at each change but the next launch begins with the list's first one again.
 * Settings and files must be in place before StartServices, and one frame has to run after it
 * before the categories can be read. The last test does the same with the shipped content and
 * accepts no logged error.
 */
#include "assembly/Services.h"

#include <gtest/gtest.h>

#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "persistence/SavedState.h"
#include "persistence/SavedStateData.h"
#include "persistence/Stats.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

// The fixture list loads Ten, Five, Odd and Who, and names Five as the first category.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { ctx.Context().MutableConfig().assetDir = test::FixturePath("content-d2"); }

    // Must run before Start(), which reads the saved language while the services come up.
    void SaveState(std::int32_t category, const std::string& language) {
        SavedStateData data;
        data.category = category;
        data.language = language;
        ASSERT_TRUE(FileIO::SaveFile("state.dat", data));
    }

    /// Starts the services and runs the first frame, in which the registry starts.
    QuestionMaster& Start() {
        StartServices(ctx.Context());
        ctx.StepFrames(1);
        return *QuestionMaster::Instance();
    }

    // The fixture's category list holds broken entries and tables without every language on
    // purpose (the loader's own tests read those errors); here they are expected background.
    // Made before the context, so that it still listens while the services end.
    LogCapture fixtureErrors;
    test::TestContext ctx;
};

TEST_F(ServicesTest, FirstLaunchStartsWithTheListsFirstCategory) {
    QuestionMaster& qm = Start();
    ASSERT_EQ(qm.categories.size(), 4u);
    EXPECT_EQ(qm.currentCategory->Name(), "Five");
    // Categories are recorded by their place in the loaded list: Ten 0, Five 1, Odd 2, Who 3.
    EXPECT_EQ(SavedState::Instance()->data.category, 1);
    EXPECT_TRUE(std::filesystem::exists(ctx.DataDir() / "stats.dat")) << "the statistics are up";
    EXPECT_EQ(Loco::Instance()->locSheetId, "loco");
    EXPECT_EQ(Loco::Instance()->defaultLanguageKey, "EN_US");
}

TEST_F(ServicesTest, TheSavedCategoryIsRecordedButDoesNotDecideTheNextLaunch) {
    // The last index, the first, one past the end and a negative one: all must end at "Five",
    // whose index 1 is not among them.
    for (std::int32_t saved : {3, 0, 4, -1}) {
        test::TempDir dir;
        AppConfig config;
        config.dataDir = dir.Path();
        config.assetDir = test::FixturePath("content-d2");
        AppContext launch(config);
        SavedStateData data;
        data.category = saved;
        // Written after the context is made and before its services start, so this launch finds
        // the file in its own folder.
        ASSERT_TRUE(FileIO::SaveFile("state.dat", data));
        StartServices(launch);
        launch.Ui().Step(1.0f / 60);
        ASSERT_NE(QuestionMaster::Instance()->currentCategory, nullptr);
        EXPECT_EQ(QuestionMaster::Instance()->currentCategory->Name(), "Five") << "saved " << saved;
        QuestionMaster::Instance()->ChooseCategory("Who");
        EXPECT_EQ(SavedState::Instance()->data.category, 3) << "every change is recorded";
    }
}

TEST_F(ServicesTest, TheCategoriesStartInTheSavedLanguage) {
    SaveState(0, "ES");
    QuestionMaster& qm = Start();
    EXPECT_EQ(Loco::Instance()->CurrentLanguageKey(), "ES");
    // A Spanish word and a Spanish name show that the language was chosen before the category
    // texts were read.
    EXPECT_EQ(qm.GetCategory("Ten")->GetWord(0), "manzana");
    EXPECT_EQ(qm.GetCategory("Who")->GetCategoryName(), "Quién");
}

TEST_F(ServicesTest, TheSessionHasItsSettingsAndTheStatisticsCountRounds) {
    Start();
    GameManager& session = *GameManager::Instance();
    EXPECT_EQ(session.MinPlayers(), 3);
    EXPECT_EQ(session.MaxPlayers(), 10);
    // Three players are the minimum checked above, enough for the round started below.
    for (const char* name : {"Ann", "Bob", "Cy"}) session.NewPlayer(name, 0);
    EXPECT_EQ(session.GuessOptionCount(), 4);
    EXPECT_TRUE(session.DefaultDoubleRound());
    session.StartRound();
    EXPECT_EQ(Stats::Instance()->sessionData.gamesStarted, 1);
}

TEST_F(ServicesTest, TheChosenCategoryReachesTheFileWhenTheApplicationEnds) {
    test::TempDir dir;
    AppConfig config;
    config.dataDir = dir.Path();
    config.assetDir = test::FixturePath("content-d2");
    {
        AppContext launch(config);
        StartServices(launch);
        launch.Ui().Step(1.0f / 60);
        QuestionMaster::Instance()->ChooseCategory("Who");
    }
    AppContext next(config);
    // Read before the services start, because starting them selects the first category again.
    EXPECT_EQ(SavedState::Instance()->data.category, 3);
    StartServices(next);
    next.Ui().Step(1.0f / 60);
    EXPECT_EQ(QuestionMaster::Instance()->currentCategory->Name(), "Five")
        << "the next launch starts with the first";
}

TEST(ShippedServicesTest, TheShippedContentStartsWithoutAnError) {
    test::TestContext shipped;
    LogCapture log;
    StartServices(shipped.Context());
    shipped.StepFrames(1);
    QuestionMaster& qm = *QuestionMaster::Instance();
    ASSERT_EQ(qm.categories.size(), 23u);
    EXPECT_EQ(qm.currentCategory->Name(), "Food");
    for (const CategoryRef& c : qm.categories) {
        EXPECT_TRUE(c->IsReady()) << c->Name();
        EXPECT_FALSE(c->GetCategoryName().empty()) << c->Name();
        // Checks both directions: a "who" category has no words, and any other category has at
        // least one.
        EXPECT_EQ(c->WordCount() == 0, c->IsWhoCategory()) << c->Name();
    }
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    }
}

}  // namespace
}  // namespace tells
