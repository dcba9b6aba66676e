#pragma once
// Interface texts with values of the moment put in: a localized text whose placeholders in
// braces ("{count} words", "Delete “{name}”?") are replaced by the given values. For values
// that are not the round's (those are the $TAGS$ of TextTags): counts, names being typed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tells::LocalizedText {

using Values = std::vector<std::pair<std::string, std::string>>;

/// `text` with every "{name}" of `values` replaced by its value; other braces stay.
std::string Fill(std::string text, const Values& values);
/// The localized text of `key` in the current language, filled in.
std::string Get(const std::string& key, const Values& values = {});

}  // namespace tells::LocalizedText
