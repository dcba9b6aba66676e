#pragma once
// Text resources shipped with the game, by name: the resource "loco-0" is the file
// "loco-0.txt" in the "resources" folder of the asset folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tells::Resources {

/// The shipped file of the resource `name` (whether it exists or not).
std::filesystem::path PathFor(std::string_view name);

/// The bytes of the resource `name`; none (with the information line "Unable to load " and
/// the name) when it is missing or cannot be read.
std::optional<std::string> Load(std::string_view name);

}  // namespace tells::Resources
