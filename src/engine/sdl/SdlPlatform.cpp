// The device facts of engine/Platform.h, from SDL.

#include "engine/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace tells::Platform {
namespace {

std::optional<std::vector<std::string>>& TestLanguages() {
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

/// "de_DE.UTF-8@euro" -> "de-DE"; "" for "C", "POSIX" and unset values.
std::string FromPosixLocale(const char* value) {
    if (!value) return "";
    std::string_view v = value;
    v = v.substr(0, v.find_first_of(".@"));
    if (v.empty() || v == "C" || v == "POSIX") return "";
    std::string code(v);
    for (char& c : code) {
        if (c == '_') c = '-';
    }
    return code;
}

std::vector<std::string> FromSdl() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("-") + l->country;
        out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

}  // namespace

std::vector<std::string> PreferredLanguages() {
    if (TestLanguages()) return *TestLanguages();
    std::vector<std::string> languages = FromSdl();
    if (!languages.empty()) return languages;
    // SDL knows no locale on some systems; the POSIX variables in their order of precedence.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string code = FromPosixLocale(std::getenv(name)); !code.empty()) return {code};
    }
    return {};
}

void SetPreferredLanguagesForTest(std::optional<std::vector<std::string>> languages) {
    TestLanguages() = std::move(languages);
}

}  // namespace tells::Platform
