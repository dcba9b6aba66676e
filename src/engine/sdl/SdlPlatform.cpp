// The device facts of engine/Platform.h, from SDL.

#include "engine/Platform.h"

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/SdlSystem.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace tells::Platform {
namespace {

// The override sits in a function-local static, built on first use. An empty optional means no
// override, while one that holds an empty list is a real answer: no preferred languages.
std::optional<std::vector<std::string>>& TestLanguages() {
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

/// "de_DE.UTF-8@euro" -> "de-DE"; "" for "C", "POSIX" and unset values.
std::string FromPosixLocale(const char* value) {
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    if (!value) return "";
    std::string_view v = value;
    // Cuts the encoding and the modifier, whichever comes first: "sr_RS@latin" becomes "sr_RS".
    // With neither present find_first_of gives npos and substr keeps the whole value.
    v = v.substr(0, v.find_first_of(".@"));
    if (v.empty() || v == "C" || v == "POSIX") return "";
    std::string code(v);
    for (char& c : code) {
        if (c == '_') c = '-';
    }
    return code;
}

// SDL hands over an array that ends at an entry with a null language. The strings are copied
// before the single SDL_free, which releases the whole array. A locale may have no country, so
// "en" stays "en" while "de" with "DE" becomes "de-DE".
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
    // The override wins even when its list is empty, so a test can also play a system without
    // languages.
    if (TestLanguages()) return *TestLanguages();
    std::vector<std::string> languages = FromSdl();
    if (!languages.empty()) return languages;
    // SDL knows no locale on some systems; the POSIX variables in their order of precedence.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is unset, empty, "C" or "POSIX" comes back as "" and the next one is
        // tried, so this path answers one language at most.
        if (std::string code = FromPosixLocale(std::getenv(name)); !code.empty()) return {code};
    }
    return {};
}

void SetPreferredLanguagesForTest(std::optional<std::vector<std::string>> languages) {
    TestLanguages() = std::move(languages);
}

}  // namespace tells::Platform

// --- web pages, platform, quitting, local time, data folder ---

namespace tells::Platform {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case. The folding covers A to Z alone
// and does not depend on the C locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear in a log line: no control characters, not too long.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as control
        // characters; the cast keeps UTF-8 text readable.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = '?';
    }
    if (url.size() > out.size()) out += "...";
    return out;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (const char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) return false;  // spaces and control characters
    }
    std::string_view rest = url;
    if (StartsWithNoCase(rest, "https://")) {
        rest.remove_prefix(8);
    } else if (StartsWithNoCase(rest, "http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refusing to open \"{}\": only http and https addresses are opened",
                   Printable(url));
        return false;
    }
    // The test double comes after the address check, so a test sees the same refusals as a real
    // run and records only addresses that passed.
    if (TestDouble* fake = TestDouble::Current()) {
        fake->openedUrls.push_back(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Unable to open {}: {}", Printable(url), SDL_GetError());
        return false;
    }
    return true;
}

std::string ClipboardText() {
    // A test double without a clipboard of its own falls through to the system's clipboard;
    // SetClipboardText follows the same rule, so reads and writes go to the same place.
    if (TestDouble* fake = TestDouble::Current(); fake && fake->clipboard) return *fake->clipboard;
    // SDL answers an empty string, never null, when there is no text; it must be freed.
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

bool SetClipboardText(const std::string& text) {
    if (TestDouble* fake = TestDouble::Current(); fake && fake->clipboard) {
        fake->clipboard = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Unable to put text on the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string PlatformName() {
    if (TestDouble* fake = TestDouble::Current(); fake && fake->platformName)
        return *fake->platformName;
    return SDL_GetPlatform();
}

bool IsAndroid() {
    return PlatformName() == "Android";
}

bool IsIos() {
    return PlatformName() == "iOS";
}

void Quit() {
#ifdef __EMSCRIPTEN__
    // A page ends when its tab closes: the game has nothing to quit to.
    Log::Info("Quit has no meaning in the browser; the game goes on");
    return;
#endif
    // The input system is asked for only while an application context exists. Quitting is a
    // request passed to it: this function returns and the caller carries on.
    if (!AppContext::CurrentOrNull()) {
        Log::Warning("Quit asked for with no application running");
        return;
    }
    InputSystem::Current().RequestQuit();
}

// Counts ticks of 100 nanoseconds from midnight on 1 January of year 1. One second past midnight
// on 2 January of that year is 1 day, so 86401 seconds, or 864,010,000,000 ticks. The sums are
// done in 64 bits because 32 would overflow.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    const sys_days date = sys_days{std::chrono::year{year} / month / day};
    const sys_days origin = sys_days{std::chrono::year{1} / January / 1};
    const std::int64_t days = (date - origin).count();
    const std::int64_t seconds =
        days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return seconds * kTicksPerSecond;
}

std::int64_t LocalTimeTicks() {
    if (TestDouble* fake = TestDouble::Current(); fake && fake->localTimeTicks)
        return *fake->localTimeTicks;
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &whole);
#else
    localtime_r(&whole, &local);
#endif
    auto fraction = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        now - system_clock::from_time_t(whole));
    // to_time_t may round up instead of cutting off, which puts `whole` after `now`; the fraction
    // is then held at zero.
    if (fraction.count() < 0) fraction = fraction.zero();
    // tm counts years from 1900 and months from 0, so 126 and 0 stand for January 2026.
    return TicksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec) +
           fraction.count();
}

std::filesystem::path PrivateDataFolder() {
    if (TestDouble* fake = TestDouble::Current(); fake && fake->privateDataFolder)
        return *fake->privateDataFolder;
    return SdlSystem::PrefPath("Tells", "Tells");
}

}  // namespace tells::Platform
