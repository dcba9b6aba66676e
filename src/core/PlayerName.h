#pragma once
// The rules for players' names: those of every name a player types (toolkit/NameRules.h), with
// a cap on the bytes of a player's name.
//
// A name is kept as the player typed it, only tidied (trimmed of the characters that leave no
// ink at its ends, composed to NFC). Two names are the same player when their tidied forms
// match after case folding, with default-ignorable characters dropped and every run of spaces
// read as one space: "Ann", " ann ", "ANN" and "Ann" + U+200B are one player.

#include "toolkit/NameRules.h"

namespace tells::PlayerName {

/// The most bytes a name may hold, whatever its character limit: a name is a few letters or
/// emoji, and a record of names stays small.
inline constexpr int kMaxBytes = 256;

using NameRules::AreUnique;
using NameRules::ComparisonKey;
using NameRules::IsVisible;
using NameRules::Tidy;

}  // namespace tells::PlayerName
