#pragma once
// The rules for a name a player types (a player's name, a category of their own, one of its
// words), in one place: what is kept of the typed text, when two names are the same, and when a
// name shows nothing at all.
//
// A name is kept as the player typed it, only tidied: the characters at its ends that leave no
// ink (spaces of every width, zero-width characters) go, and it is stored composed (NFC), so
// "Zoe" + U+0308 and "Zoë" are the same bytes. Two names are the same when their tidied forms
// match after case folding, with default-ignorable characters dropped and every run of spaces
// read as one space: "Ann", " ann ", "ANN" and "Ann" + U+200B are one name.

#include <string>
#include <string_view>
#include <vector>

namespace tells::NameRules {

/// The typed name as it is saved and shown.
std::string Tidy(std::string_view typed);
/// The form in which two names are compared; "" for a name that shows nothing.
std::string ComparisonKey(std::string_view name);
/// Whether the name has at least one character that leaves ink.
bool IsVisible(std::string_view name);
/// Whether no two of the names that show something are the same. Empty and invisible names are
/// left out (they are refused for what they are).
bool AreUnique(const std::vector<std::string>& names);

}  // namespace tells::NameRules
