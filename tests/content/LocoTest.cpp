/*
 * Checks how the localization picks its start-up language, switches it and falls back when a text
 * or a language is absent. The first Loco::Instance() call within an app context settles the
 * language: a saved one wins, then the first device language the table has, then the default.
 * Tests must therefore set the device languages, creation settings and saved state before that
 * call. The chosen key is written to SavedState, which is what carries it to the next launch.
 */
#include "content/Loco.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "persistence/SavedState.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// Pretends the device prefers `languages` for as long as it lives.
class DeviceLanguages {
public:
    explicit DeviceLanguages(std::vector<std::string> languages) {
        Platform::SetPreferredLanguagesForTest(std::move(languages));
    }
    // An empty optional ends the override, whereas an empty list is itself an override: a device
    // that names no language.
    ~DeviceLanguages() { Platform::SetPreferredLanguagesForTest(std::nullopt); }
    // The destructor of a copy would end the override while the original still relies on it.
    DeviceLanguages(const DeviceLanguages&) = delete;
    DeviceLanguages& operator=(const DeviceLanguages&) = delete;
};

/// Counts the language events and checks the new key is in place when they come.
struct EventCounter {
    // The handlers keep the address of this object and a reference to loco, so the counter must
    // stay where it was built and loco must outlive it.
    explicit EventCounter(Loco& loco) {
        pre = loco.OnPreLanguageChanged.Subscribe([this, &loco] {
            order += "pre ";
            keysSeen.push_back(loco.CurrentLanguageKey());
        });
        post = loco.OnLanguageChanged.Subscribe([this, &loco] {
            order += "post ";
            keysSeen.push_back(loco.CurrentLanguageKey());
        });
    }
    Subscription pre;
    Subscription post;
    // One switch appends "pre post ", so a single comparison checks both the order and the number
    // of events.
    std::string order;
    std::vector<std::string> keysSeen;
};

/// Error lines of the localization itself (other services may log their own while they start).
int LocalizationErrors(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != LogLevel::Error) continue;
        // Matches the wording of the table's "Language not found: ..." and of Loco's "Language
        // '...' not found.", as well as failed key lookups.
        if (line.text.find("Language") != std::string::npos ||
            line.text.find("Couldn't find key") != std::string::npos) {
            ++n;
        }
    }
    return n;
}

// creationSettings is static, so it is reset on both sides of a test: before, to start from the
// defaults, and after, so that no changed sheet id or default language reaches another test.
class LocoTest : public testing::Test {
protected:
    LocoTest() {
        Loco::creationSettings = {};
        ctx.Context().MutableConfig().assetDir = test::FixturePath("content");
    }
    ~LocoTest() override { Loco::creationSettings = {}; }

    test::TestContext ctx;
    LogCapture log;
};

// A device's languages in order of preference and the table key that start-up must choose for
// them.
struct DeviceCase {
    const char* name;
    std::vector<std::string> preferred;
    const char* expected;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class LocoStartupLanguage : public LocoTest, public testing::WithParamInterface<DeviceCase> {};

// Start-up must leave the same key in three places: the current key, the language setting and the
// saved state.
TEST_P(LocoStartupLanguage, FollowsTheDeviceWhenNothingIsSaved) {
    DeviceLanguages device(GetParam().preferred);
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.CurrentLanguageKey(), GetParam().expected);
    EXPECT_EQ(loco.GetLanguageSetting(), GetParam().expected);
    EXPECT_EQ(SavedState::Instance()->data.language, GetParam().expected)
        << "the start-up language is remembered";
    EXPECT_EQ(LocalizationErrors(log), 0);
}

// Matching goes by language when the region has no column of its own: "de-AT" gives DE and "pt_PT"
// gives PT_BR, with "-" or "_" as the separator. The list is walked until a language has a column,
// so {"it", "fr"} gives FR, while "it-IT" alone ends at the default EN_US.
INSTANTIATE_TEST_SUITE_P(
    Devices, LocoStartupLanguage,
    testing::Values(
        DeviceCase{"German", {"de"}, "DE"}, DeviceCase{"GermanInAustria", {"de-AT"}, "DE"},
        DeviceCase{"BrazilianPortuguese", {"pt-BR"}, "PT_BR"},
        DeviceCase{"EuropeanPortuguese", {"pt_PT"}, "PT_BR"}, DeviceCase{"French", {"fr-CA"}, "FR"},
        DeviceCase{"Spanish", {"es-419"}, "ES"}, DeviceCase{"British", {"en-GB"}, "EN_US"},
        DeviceCase{"Italian", {"it-IT"}, "EN_US"}, DeviceCase{"NoLanguage", {}, "EN_US"},
        DeviceCase{"ItalianWhoAlsoReadsFrench", {"it", "fr"}, "FR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocoTest, ASavedLanguageWinsOverTheDevice) {
    DeviceLanguages device({"de"});
    // Has to come before the first Instance() call, which reads the saved language.
    SavedState::Instance()->data.language = "FR";
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.CurrentLanguageKey(), "FR");
    EXPECT_EQ(loco.GetString("hello"), "Bonjour");
}

// The first pass finds nothing saved and takes DE from the device, then chooses ES. The second
// pass must start in ES although the device still prefers German.
TEST_F(LocoTest, TheChosenLanguageSurvivesARestart) {
    DeviceLanguages device({"de"});
    // Lives outside the loop, so both launches share one data folder.
    test::TempDir data;
    for (const char* expected : {"DE", "ES"}) {
        AppConfig config;
        config.dataDir = data.Path();
        config.assetDir = test::FixturePath("content");
        // Scoped to the loop body: each pass gets its own context and with it a newly started
        // Loco, as after a restart.
        AppContext launch(config);
        Loco& loco = *Loco::Instance();
        EXPECT_EQ(loco.CurrentLanguageKey(), expected);
        loco.SetLanguage("ES");
    }
}

TEST_F(LocoTest, ReadsTheTableAndFindsTheDefaultColumn) {
    DeviceLanguages device({});
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.locSheetId, "loco");
    EXPECT_EQ(loco.defaultLanguageKey, "EN_US");
    ASSERT_TRUE(loco.locData.has_value());
    EXPECT_TRUE(loco.locData->IsReady());
    EXPECT_EQ(loco.defaultLanguageIndex, 1) << "value column 0 is the comment column";
    EXPECT_EQ(loco.languageSetting, 1);
    EXPECT_EQ(loco.GetString("hello"), "Hello");
    EXPECT_EQ(loco.GetString("tagged"), "Hi $PLAYER$") << "tags are left to the text components";
}

TEST_F(LocoTest, SetLanguageSwitchesColumnAndAnnouncesTheChange) {
    DeviceLanguages device({});
    Loco& loco = *Loco::Instance();
    // Subscribed after Instance() has returned, so only the switch below is counted.
    EventCounter events(loco);
    loco.SetLanguage("ES");
    EXPECT_EQ(loco.CurrentLanguageKey(), "ES");
    EXPECT_EQ(loco.GetLanguageSetting(), "ES");
    // The index counts value columns, with the comment column first: comment 0, EN_US 1, FR 2, DE
    // 3, ES 4.
    EXPECT_EQ(loco.languageSetting, 4);
    EXPECT_EQ(loco.GetString("hello"), "Hola");
    EXPECT_EQ(events.order, "pre post ");
    // Even the "pre" event comes after the key has changed, so a handler can't read the old
    // language from loco at that point.
    EXPECT_EQ(events.keysSeen, (std::vector<std::string>{"ES", "ES"}));
    EXPECT_EQ(SavedState::Instance()->data.language, "ES");
}

TEST_F(LocoTest, SetLanguageWithTheCurrentKeyDoesNothing) {
    DeviceLanguages device({"de"});
    Loco& loco = *Loco::Instance();
    EventCounter events(loco);
    loco.SetLanguage("DE");
    EXPECT_EQ(events.order, "");
    EXPECT_EQ(loco.CurrentLanguageKey(), "DE");
}

// "comment" is a real header of the table, yet it is refused like a language that has no column.
TEST_F(LocoTest, AnUnknownKeyMakesTheDefaultLanguageCurrentAndStillAnnounces) {
    DeviceLanguages device({"de"});
    Loco& loco = *Loco::Instance();
    EventCounter events(loco);
    for (const char* key : {"IT", "comment", ""}) {
        log.Clear();
        // Every key has to start from a language other than the default, or the fallback to EN_US
        // would not be a visible change.
        loco.SetLanguage("DE");
        // From the second key on, the switch back to DE has itself announced "pre post ", which
        // must not count.
        events.order.clear();
        loco.SetLanguage(key);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Language '") + key + "' not found."))
            << key;
        EXPECT_EQ(loco.CurrentLanguageKey(), "EN_US") << key;
        EXPECT_EQ(loco.languageSetting, loco.defaultLanguageIndex) << key;
        EXPECT_EQ(loco.GetString("hello"), "Hello") << key;
        EXPECT_EQ(events.order, "pre post ") << key;
    }
}

// The German cell of "play" is empty, so the text comes from column 1. The gap is logged as Info,
// not as an Error.
TEST_F(LocoTest, AnEmptyTranslationFallsBackToTheDefaultLanguage) {
    DeviceLanguages device({"de"});
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.GetString("play"), "Play");
    EXPECT_TRUE(log.Contains(
        LogLevel::Info, "String play is empty for language 3. Replacing with default language."));
    EXPECT_EQ(LocalizationErrors(log), 0);
}

TEST_F(LocoTest, AMissingKeyGivesTheEmptyString) {
    DeviceLanguages device({"fr"});
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.GetString("nokey"), "");
    // Counted by exact text, because Contains would not tell one lookup from two.
    int notFound = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Error && line.text == "Couldn't find key nokey") ++notFound;
    }
    EXPECT_EQ(notFound, 2) << "once for the current column, once for the default";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "String nokey is empty for language 2."));
}

// The device's Italian has no column, so the start-up language is the configured default, FR,
// rather than the usual EN_US.
TEST_F(LocoTest, CreationSettingsChooseTheTableAndTheDefault) {
    DeviceLanguages device({"it"});
    Loco::creationSettings.locSheetId = "hashed";  // key,EN_US,FR: here the first column is FR's.
    Loco::creationSettings.defaultLanguageKey = "FR";
    Loco& loco = *Loco::Instance();
    EXPECT_EQ(loco.locSheetId, "hashed");
    EXPECT_EQ(loco.CurrentLanguageKey(), "FR");
    EXPECT_EQ(loco.defaultLanguageIndex, 1);
    EXPECT_EQ(loco.GetString("hello"), "Bonjour");
}

// Without a table the current key still names the default language, but its index is -1 and
// GetLanguageSetting() is empty, so the two can't be used interchangeably here.
TEST_F(LocoTest, AMissingTableLeavesEveryTextEmptyWithoutACrash) {
    DeviceLanguages device({"de"});
    Loco::creationSettings.locSheetId = "absent";
    Loco& loco = *Loco::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unable to load absent-0"));
    EXPECT_EQ(loco.defaultLanguageIndex, -1);
    EXPECT_EQ(loco.CurrentLanguageKey(), "EN_US");
    EXPECT_EQ(loco.GetString("hello"), "");
    EXPECT_EQ(loco.GetLanguageSetting(), "");
}

// The shipped table: every text in every language, and the keys the text tags rely on.
TEST(LocoShippedTableTest, EveryKeyHasAllFiveLanguages) {
    test::TestContext ctx;
    DeviceLanguages device({});
    Loco::creationSettings = {};
    LogCapture log;
    Loco& loco = *Loco::Instance();
    ASSERT_TRUE(loco.locData->IsReady());
    const std::vector<std::string> languages{"EN_US", "FR", "DE", "ES", "PT_BR"};
    // Stops the test on a different column order, because the loop below names languages by
    // position.
    ASSERT_EQ(loco.locData->Headers(),
              (std::vector<std::string>{"comment", "EN_US", "FR", "DE", "ES", "PT_BR"}));
    for (const auto& [key, values] : loco.locData->hashedData) {
        // Starts at 1 because value 0 is the comment, which may be empty. Value 3 is then reported
        // as languages[2], DE.
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_FALSE(values[i].empty()) << key << " in " << languages[i - 1];
        }
    }
    std::set<std::string> required{"what", "who", "WHAT", "WHO"};
    for (const auto& lang : languages) required.insert("Language_" + lang);
    // Four forms times four noun classes make 16 keys, such as "the_F". Case matters: "a_A" and
    // "A_A" are two keys.
    for (const char* form : {"a", "the", "A", "The"}) {
        for (const char* nounClass : {"A", "M", "F", "N"})
            required.insert(std::string(form) + "_" + nounClass);
    }
    // Looks in the map directly, so an absent key is reported by name without GetString adding its
    // own error lines to the count below.
    for (const auto& key : required) EXPECT_TRUE(loco.locData->hashedData.contains(key)) << key;
    EXPECT_EQ(LocalizationErrors(log), 0);
}

}  // namespace
}  // namespace tells
