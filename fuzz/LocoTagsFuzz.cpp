// Fuzzes the localization service and the text tags together. The first half of the input is
// the localization table (the CSV text of "loco-0"), the second half is lines of display text.
// A session of four players with a round set up in the shipped categories is built once; each
// input swaps in its own table, picks a language, and runs every line (and the localized text
// of every line as a key, and of a few keys of the table) through TextTags::ReplaceTags.
//
// Besides the sanitizers, it checks what must hold for any table and text:
//   - SetLanguage makes the key current when it heads a language column, else the default;
//   - GetString answers the table's cell in the current language, else in the default one;
//   - tags are replaced piece by piece, so cutting a text at a "$" and replacing both sides
//     gives the same result;
//   - when no value can hold a "$" (the table has none), no "$" is left.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assembly/Services.h"
#include "content/HashedGDocData.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "support/FuzzSupport.h"
#include "text/TextTags.h"

namespace tells {
namespace {

using fuzz::Check;
using fuzz::Fail;

constexpr std::array<std::string_view, 5> kLanguages = {"EN_US", "FR", "DE", "ES", "PT_BR"};
// Bounds that keep one input fast; the fuzzer finds its way to the interesting sizes anyway.
constexpr std::size_t kMaxLines = 32;
constexpr std::size_t kMaxTableKeys = 16;

AppContext* context = nullptr;

void SetUpSession() {
    // Nothing here needs a display or a sound device, but keep SDL away from real ones.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Platform::SetPreferredLanguagesForTest(std::vector<std::string>{"en"});
    context =
        new AppContext(AppConfig{.dataDir = fuzz::ScratchFolder(), .seed = 7, .seeded = true});
    StartServices(*context);
    context->Ui().Step(1.0f / 60);  // the registry builds its categories when it starts
    QuestionMaster* registry = QuestionMaster::Instance();
    GameManager* session = GameManager::Instance();
    if (!registry || registry->categories.empty() || !registry->currentCategory || !session) {
        Fail("the shipped content did not load: no categories or no session");
    }
    for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session->NewPlayer(name, 0);
    session->NewGame();
    session->SetupRound();
    session->InitializeQuestions();
    session->targetPlayer = session->players[1];
}

/// The cell of `key` in value column `column`, "" when there is none (what GetString reads).
std::string Cell(const HashedGDocData& table, const std::string& key, std::int32_t column) {
    const auto it = table.hashedData.find(key);
    if (it == table.hashedData.end() || column < 0 ||
        static_cast<std::size_t>(column) >= it->second.size())
        return "";
    return it->second[static_cast<std::size_t>(column)];
}

std::int32_t FirstColumn(const HashedGDocData& table, std::string_view key) {
    const auto& headers = table.Headers();
    const auto it = std::find(headers.begin(), headers.end(), key);
    return it == headers.end() ? -1 : static_cast<std::int32_t>(it - headers.begin());
}

void CheckLanguage(Loco& loco, std::string_view key) {
    // Leave the last input's language first, so that choosing `key` is always a change. The
    // key to leave by is longer than every header, so it names no column of this table.
    std::string unknown = "\x01";
    for (const std::string& header : loco.locData->Headers()) {
        if (header.size() >= unknown.size()) unknown = "\x01" + header;
    }
    loco.SetLanguage(unknown);
    loco.SetLanguage(key);
    const std::int32_t column = FirstColumn(*loco.locData, key);
    if (column > 0) {
        Check(loco.CurrentLanguageKey() == key && loco.languageSetting == column &&
                  loco.GetLanguageSetting() == key,
              "a language column is chosen");
    } else {
        Check(loco.CurrentLanguageKey() == loco.defaultLanguageKey &&
                  loco.languageSetting == loco.defaultLanguageIndex,
              "an unknown language, or the comment column, gives the default language");
    }
}

void CheckString(const Loco& loco, const std::string& key, std::string& out) {
    out = loco.GetString(key);
    std::string expected = Cell(*loco.locData, key, loco.languageSetting);
    if (expected.empty()) expected = Cell(*loco.locData, key, loco.defaultLanguageIndex);
    if (out != expected) Fail("GetString gave {:?}, the table holds {:?}", out, expected);
}

void CheckTags(std::string_view text, bool valuesHoldNoDollar) {
    const std::string replaced = TextTags::ReplaceTags(text);
    if (valuesHoldNoDollar && replaced.find('$') != std::string::npos) {
        Fail("a \"$\" is left in {:?} from {:?}", replaced, text);
    }
    if (const std::size_t cut = text.find('$'); cut != std::string_view::npos) {
        const std::string joined = TextTags::ReplaceTags(text.substr(0, cut)) +
                                   TextTags::ReplaceTags(text.substr(cut + 1));
        if (joined != replaced) Fail("tags are not replaced piece by piece in {:?}", text);
    }
}

}  // namespace
}  // namespace tells

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tells::fuzz::SilenceLog();
    tells::SetUpSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tells;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view tableText = input.substr(0, size / 2);
    const std::string_view lines = input.substr(size / 2);
    LogCapture log;  // keeps the lines of this input only, and frees them after it

    Loco& loco = *Loco::Instance();
    loco.locData = HashedGDocData::FromText(loco.locSheetId, "", tableText);
    loco.defaultLanguageIndex = FirstColumn(*loco.locData, loco.defaultLanguageKey);
    // Mostly the game's languages; one time in six the table's own first language header.
    const std::size_t pick = size % (kLanguages.size() + 1);
    const std::string ownKey = loco.locData->Headers().size() > 1 ? loco.locData->Headers()[1] : "";
    CheckLanguage(loco, pick < kLanguages.size() ? kLanguages[pick] : std::string_view(ownKey));

    QuestionMaster& registry = *QuestionMaster::Instance();
    if (!lines.empty()) {
        registry.ChooseCategory(static_cast<std::int32_t>(
            static_cast<unsigned char>(lines.front()) % registry.categories.size()));
    }

    const bool valuesHoldNoDollar = tableText.find('$') == std::string_view::npos;
    std::string localized;
    std::size_t begin = 0;
    for (std::size_t n = 0; n < kMaxLines && begin <= lines.size(); ++n) {
        const std::size_t end = std::min(lines.find('\n', begin), lines.size());
        const std::string_view line = lines.substr(begin, end - begin);
        CheckTags(line, valuesHoldNoDollar);
        CheckString(loco, std::string(line), localized);
        CheckTags(localized, valuesHoldNoDollar);
        begin = end + 1;
    }
    std::size_t keys = 0;
    for (const auto& entry : loco.locData->hashedData) {
        if (keys++ == kMaxTableKeys) break;
        CheckString(loco, entry.first, localized);
        CheckTags(localized, valuesHoldNoDollar);
    }
    return 0;
}
