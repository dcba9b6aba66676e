#pragma once
// The localization service: every interface text by key in the current language, with the
// default language where a translation is missing.
//
// The texts live in a keyed sheet table ("{locSheetId}-0"): the key column, a comment column
// (value column 0, never a language), then one column per language headed by its key
// ("EN_US", "FR", "DE", "ES", "PT_BR"). On creation the service reads the table and picks the
// start-up language: the saved choice, else the first of the device's preferred languages the
// game speaks, else the default. Every change is announced (OnPreLanguageChanged, then
// OnLanguageChanged) and copied into the saved state.
//
// Creation settings: the service reads Loco::creationSettings when it is created, so the
// interface assembly fills that struct before the first Loco::Instance() call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/Downloader.h"
#include "content/HashedGDocData.h"
#include "engine/Event.h"
#include "toolkit/Singleton.h"

namespace tells {

class Loco : public Singleton<Loco> {
public:
    struct Settings {
        std::string locSheetId = "loco";
        std::string defaultLanguageKey = "EN_US";
    };
    /// Copied into `locSheetId` and `defaultLanguageKey` when a Loco is constructed.
    static Settings creationSettings;

    Loco();

    std::string locSheetId;
    std::optional<HashedGDocData> locData;
    std::string defaultLanguageKey;
    /// Value column of the default language; -1 when the table has none.
    std::int32_t defaultLanguageIndex = -1;
    /// Value column of the current language; 0 before the first SetLanguage.
    std::int32_t languageSetting = 0;
    Event<> OnPreLanguageChanged;
    Event<> OnLanguageChanged;

    /// Loads the table and chooses the start-up language; runs once (later calls do nothing).
    void Initialize();

    /// The text of `key` in the current language, or in the default language when that is
    /// empty; "" for a key the table lacks. Tags stay as written.
    std::string GetString(const std::string& key) const;
    /// Makes `languageKey` current. The current key again does nothing; a key that is not a
    /// language column of the table logs an error and makes the default language current.
    void SetLanguage(std::string_view languageKey);
    /// The header of the current language column ("" when there is none).
    std::string GetLanguageSetting() const;
    /// The current language key; "" before the first SetLanguage.
    const std::string& CurrentLanguageKey() const { return currentLanguageKey_; }
    /// Developer refresh of the table's resource file.
    [[nodiscard]] DownloadResult UpdateLocData() const;

    /// The language key the game uses for a device language code ("de", "pt-BR", "en_US"),
    /// or "" when the game does not speak it.
    static std::string LanguageKeyForLocale(std::string_view locale);

protected:
    void Awake() override;

private:
    /// The first value column headed `languageKey`, or -1.
    std::int32_t FindLanguageColumn(std::string_view languageKey) const;
    std::string StartupLanguage() const;

    std::string currentLanguageKey_;
    bool hasLanguage_ = false;
    bool initialized_ = false;
};

}  // namespace tells
