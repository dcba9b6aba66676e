#pragma once
// Writes the live interface as JSON, for scripts and for a person debugging a layout: every
// element (inactive ones too) in tree order with its name, path, active flags, the type of
// each component, its rectangle in canvas units (y up) and in window pixels (y down), and the
// text of its label or input field.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tells {

class Interface;

namespace UiDump {

nlohmann::ordered_json Describe(Interface& ui);
/// Writes Describe(ui) to `file`; false with `error` set when it cannot be written.
bool Write(Interface& ui, const std::filesystem::path& file, std::string& error);
/// Writes `dump` (a description, perhaps with more beside it) to `file`.
bool Write(const nlohmann::ordered_json& dump, const std::filesystem::path& file,
           std::string& error);

}  // namespace UiDump
}  // namespace tells
