/*
 * Checks where Platform::PreferredLanguages gets its list: from the locale variables of the
 * environment, or from a list set by a test. Both sources are process-wide state, so ScopedEnv
 * puts variables back and the override is cleared with nullopt.
 */
#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tells {
namespace {

/// Sets an environment variable for the life of the object (restoring the old value).
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied because setenv may invalidate the
    // pointer from getenv; the name is kept as a bare pointer, so it must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformTest, PreferredLanguagesComeFromTheSystemLocale) {
    ScopedEnv language("LANGUAGE", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    // LANG names a different locale, so the expected answer can come only from LC_ALL. The
    // encoding is dropped and the underscore becomes a hyphen.
    ScopedEnv lang("LANG", "C.UTF-8");
    ScopedEnv all("LC_ALL", "pt_BR.UTF-8");
    const auto languages = Platform::PreferredLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "pt-BR");
}

TEST(PlatformTest, TestsCanReplaceTheDeviceLanguages) {
    Platform::SetPreferredLanguagesForTest(std::vector<std::string>{"de", "fr-CA"});
    EXPECT_EQ(Platform::PreferredLanguages(), (std::vector<std::string>{"de", "fr-CA"}));
    // An empty list is still an override and stands for a device without languages; nullopt
    // removes the override.
    Platform::SetPreferredLanguagesForTest(std::vector<std::string>{});
    EXPECT_TRUE(Platform::PreferredLanguages().empty());
    Platform::SetPreferredLanguagesForTest(std::nullopt);
    ScopedEnv language("LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(Platform::PreferredLanguages().front(), "fr-FR");
}

}  // namespace
}  // namespace tells
