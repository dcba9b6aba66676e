#pragma once
// Facts about the device the game runs on that the game logic asks for.
//
// Implemented by the SDL layer (engine/sdl/SdlPlatform.cpp); tests replace the answers with
// the *ForTest setters so that no test depends on the machine it runs on.

#include <optional>
#include <string>
#include <vector>

namespace tells::Platform {

/// The device's preferred languages, most preferred first, as language codes with an optional
/// region: "de", "pt-BR", "en-US". Empty when the device names none.
std::vector<std::string> PreferredLanguages();

/// Makes PreferredLanguages() answer `languages`; std::nullopt asks the device again.
void SetPreferredLanguagesForTest(std::optional<std::vector<std::string>> languages);

}  // namespace tells::Platform
