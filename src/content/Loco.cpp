#include "content/Loco.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "persistence/SavedState.h"

namespace tells {

Loco::Settings Loco::creationSettings{};

Loco::Loco()
    : locSheetId(creationSettings.locSheetId),
      defaultLanguageKey(creationSettings.defaultLanguageKey) {}

void Loco::Awake() {
    // A Loco placed in the interface (rather than made by Instance()) starts here.
    Initialize();
}

void Loco::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    locData.emplace(locSheetId, "");
    // The table reports its fault at information level; without (all of) it the interface
    // shows empty texts, which deserves a warning that names the table.
    if (!locData->IsReady()) {
        Log::Warning("Localization table {} is missing or broken; the texts it lacks are empty",
                     locData->filePath);
    }
    defaultLanguageIndex = FindLanguageColumn(defaultLanguageKey);
    const std::string startup = StartupLanguage();
    Listen(OnLanguageChanged, [this] {
        if (SavedState* saved = SavedState::Instance()) saved->data.language = currentLanguageKey_;
    });
    SetLanguage(startup);
}

std::string Loco::StartupLanguage() const {
    if (SavedState* saved = SavedState::Instance(); saved && !saved->data.language.empty()) {
        return saved->data.language;
    }
    for (const std::string& locale : Platform::PreferredLanguages()) {
        if (std::string key = LanguageKeyForLocale(locale); !key.empty()) return key;
    }
    return defaultLanguageKey;
}

std::string Loco::LanguageKeyForLocale(std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of("-_.@")));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language == "en") return "EN_US";
    if (language == "fr") return "FR";
    if (language == "de") return "DE";
    if (language == "es") return "ES";
    if (language == "pt") return "PT_BR";
    return "";
}

std::int32_t Loco::FindLanguageColumn(std::string_view languageKey) const {
    if (!locData) return -1;
    const auto& headers = locData->Headers();
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == languageKey) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void Loco::SetLanguage(std::string_view languageKey) {
    if (hasLanguage_ && languageKey == currentLanguageKey_) return;
    const std::int32_t column = FindLanguageColumn(languageKey);
    std::string key(languageKey);
    // Value column 0 is the comment column, never a language.
    if (column > 0) {
        languageSetting = column;
    } else {
        Log::Error("Language '{}' not found.", languageKey);
        key = defaultLanguageKey;
        languageSetting = defaultLanguageIndex;
    }
    currentLanguageKey_ = std::move(key);
    hasLanguage_ = true;
    OnPreLanguageChanged.Raise();
    OnLanguageChanged.Raise();
}

std::string Loco::GetString(const std::string& key) const {
    // A table that never loaded has no keys at all: its warning said so once, so no key is
    // reported missing on its own.
    if (!locData || (!locData->IsReady() && locData->Headers().empty())) return "";
    std::string s = locData->GetData(key, languageSetting);
    if (s.empty()) {
        s = locData->GetData(key, defaultLanguageIndex);
        Log::Info("String {} is empty for language {}. Replacing with default language.", key,
                  languageSetting);
    }
    return s;
}

std::string Loco::GetLanguageSetting() const {
    if (!locData || languageSetting < 0) return "";
    const auto& headers = locData->Headers();
    const auto i = static_cast<std::size_t>(languageSetting);
    return i < headers.size() ? headers[i] : "";
}

DownloadResult Loco::UpdateLocData() const {
    return GDocData::UpdateCachedData(locSheetId, "");
}

}  // namespace tells
