// The registration script through the real binary, once per language: five names typed, the
// two errors shown and cleared, a screenshot of each state for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

/// Whether the element named `name` is active in the dump `file`; fails when it is missing.
bool ActiveIn(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    for (const nlohmann::json& e : dump["elements"]) {
        if (e["name"] == name) return e["activeInHierarchy"].get<bool>();
    }
    return false;
}

class RegistrationScriptTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RegistrationScriptTest, FiveNamesWithBothErrorsComingAndGoing) {
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/registration.tells";
    const std::string lang = GetParam();
    {
        const std::filesystem::path out = test::OutputPath("screens/registration/" + lang);
        std::filesystem::create_directories(out);
        const test::BinaryRun run =
            test::RunBinary({"--headless", "--lang", lang, "--script", script.string()}, out);
        const std::string output = run.Output();
        ASSERT_EQ(run.exitCode, 0) << output;
        EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
        EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

        EXPECT_TRUE(ActiveIn(out / "empty.json", "MinPlayersError"));
        EXPECT_TRUE(ActiveIn(out / "two-names.json", "MinPlayersError"));
        EXPECT_FALSE(ActiveIn(out / "two-names.json", "PlayButton"));
        EXPECT_TRUE(ActiveIn(out / "same-name.json", "UniqueNamesError"));
        EXPECT_FALSE(ActiveIn(out / "same-name.json", "PlayButton"));
        EXPECT_FALSE(ActiveIn(out / "three-names.json", "UniqueNamesError"));
        EXPECT_TRUE(ActiveIn(out / "three-names.json", "PlayButton"));
        EXPECT_TRUE(ActiveIn(out / "five-names.json", "PlayButton"));
        EXPECT_TRUE(std::filesystem::exists(out / "registration.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RegistrationScriptTest,
                         ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
