#pragma once
// Finds the localization keys the code names, so that a test can check that the table has
// every one of them. A key is a string literal that is the whole argument of
//   - GetString("Key"), or any function whose name starts with "Loc" (LocKey, Localize) or
//     ends in "Key" (SetKey, SetTextKey); SetKey("text", true) shows its text literally and is
//     no key;
//   - or the value given to a name that is "key" or ends in "Key": stringKey = "Key",
//     .continueKey = "Key", {.key = "Key"}, std::string onKey{"Key"},
//     constexpr auto kTieKey = "Key".
// Names about languages or sounds (languageKey, defaultLanguageKey, soundKey) hold language
// codes and sound names, not text keys, and are left out. Comments are ignored. Keys built at
// run time ("Language_" + key) cannot be found this way; the tests name those.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tells::test {

struct KeyUse {
    std::string key;
    /// The file, relative to the folder scanned.
    std::string file;
    int line = 0;
};

/// The keys named in one file's code.
std::vector<KeyUse> FindKeysInCode(std::string_view code, const std::string& file);

/// The keys named in every .h and .cpp file under `folder`; `filesScanned` receives how many
/// files were read.
std::vector<KeyUse> FindKeysInFolder(const std::filesystem::path& folder, int* filesScanned);

}  // namespace tells::test
