#pragma once
// Facts about the device the game runs on that the game logic asks for, and the few things it
// asks the device to do (open a web page, quit).
//
// Implemented by the SDL layer (engine/sdl/SdlPlatform.cpp); tests replace the answers with
// the *ForTest setters, or with a Platform::TestDouble, so that no test depends on the machine
// it runs on (or opens a browser).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tells::Platform {

/// The device's preferred languages, most preferred first, as language codes with an optional
/// region: "de", "pt-BR", "en-US". Empty when the device names none.
std::vector<std::string> PreferredLanguages();

/// Makes PreferredLanguages() answer `languages`; std::nullopt asks the device again.
void SetPreferredLanguagesForTest(std::optional<std::vector<std::string>> languages);

/// Opens `url` in the browser. Only http and https addresses are opened: anything else (a
/// file, a custom scheme, text with spaces or control characters) is refused with a log line.
/// True when the address was handed to the browser.
bool OpenUrl(const std::string& url);
/// Whether OpenUrl would hand `url` to the browser.
bool IsOpenableUrl(const std::string& url);

/// The text on the system's clipboard ("" when it holds none, or no text).
std::string ClipboardText();
/// Puts `text` on the system's clipboard. False when the platform refused it.
bool SetClipboardText(const std::string& text);

/// "Linux", "Windows", "Mac OS X", "Android", "iOS", ...
std::string PlatformName();
bool IsAndroid();
bool IsIos();

/// Asks the frame loop to end after the current frame (the current context's InputSystem
/// reports QuitRequested()).
void Quit();

/// The local date and time as 100-nanosecond ticks since 0001-01-01 00:00 (local time, as if
/// every day had 24 hours): comparable and storable in a record.
std::int64_t LocalTimeTicks();
/// The ticks of a local date and time (proleptic Gregorian calendar). Month 1-12, day 1-31.
std::int64_t TicksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

/// The per-user folder for the game's saved files (created if missing); empty when the
/// platform has none.
std::filesystem::path PrivateDataFolder();

/// Asks for a file the platform brings only when it is needed: the browser build leaves big
/// files (the whole emoji font) out of its first download and fetches them on first need.
/// True when `file` is on its way (the first call starts the fetch) or has arrived; false
/// when it will not come (on the desktop every file is there or not).
bool FetchOnDemand(const std::filesystem::path& file);
/// Counts the files FetchOnDemand has brought: what was drawn without one is drawn again when
/// the count moves.
std::uint64_t OnDemandArrivals();

/// Stands in for the device while it exists (doubles nest; the newest answers): what it holds
/// is answered instead of the device's (members left unset still ask the device), and the
/// addresses OpenUrl accepts are recorded instead of opened.
class TestDouble {
public:
    TestDouble();
    ~TestDouble();
    TestDouble(const TestDouble&) = delete;
    TestDouble& operator=(const TestDouble&) = delete;

    std::optional<std::string> platformName;
    std::optional<std::int64_t> localTimeTicks;
    std::optional<std::filesystem::path> privateDataFolder;
    /// The addresses that would have been opened, in order.
    std::vector<std::string> openedUrls;
    /// The clipboard, when set: read and written instead of the system's.
    std::optional<std::string> clipboard;
    /// The files asked of FetchOnDemand, in order (each is "on its way"), and the arrivals count
    /// it answers.
    std::vector<std::filesystem::path> fetchedOnDemand;
    std::uint64_t onDemandArrivals = 0;

    /// The newest double, or nullptr.
    static TestDouble* Current();

private:
    TestDouble* previous_;
};

}  // namespace tells::Platform
