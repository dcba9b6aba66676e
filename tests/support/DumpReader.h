#pragma once
// Reads the interface dumps that driver scripts write (`dump-ui FILE.json`, see UiDump): the
// elements by the end of their path, their texts and whether they are active, for tests that
// replay what a script saw.
//
//   const test::Json card = test::ReadDump(out / "secret-1.json");
//   EXPECT_EQ(test::TextOf(card, "/Card/CardBody/Front/Word", "secret-1"), "Cake");

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tells::test {

using Json = nlohmann::json;

/// The dump in `file`; a failure and an empty dump when it cannot be read.
Json ReadDump(const std::filesystem::path& file);
bool IsActive(const Json& element);
/// The active element whose path ends in `suffix`, or nullptr.
const Json* ActiveElement(const Json& dump, const std::string& suffix);
/// The text of the active element whose path ends in `suffix`; a failure (naming `what`) and ""
/// when there is none.
std::string TextOf(const Json& dump, const std::string& suffix, const std::string& what);

}  // namespace tells::test
