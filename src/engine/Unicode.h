#pragma once
// Unicode text rules that need the character database (utf8proc): user-perceived characters
// (extended grapheme clusters), normalisation, case folding and the properties that decide
// whether a character shows anything at all.
//
// Every function takes UTF-8 and never fails: a malformed byte counts as one character of its
// own, and a text utf8proc cannot map comes back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tells::Unicode {

/// Finds the boundaries of user-perceived characters in a sequence of code points fed to it
/// in order, pair by pair.
class GraphemeBreaker {
public:
    /// Whether a character ends between `previous` and `next`.
    bool BreaksBetween(char32_t previous, char32_t next);

private:
    std::int32_t state_ = 0;
};

/// The text cut into user-perceived characters, in order (views into `text`).
std::vector<std::string_view> Graphemes(std::string_view text);
std::size_t GraphemeCount(std::string_view text);

/// Canonical composition (NFC): "Zoe" + U+0308 becomes "Zoë".
std::string Nfc(std::string_view text);
/// NFC, full case folding and default-ignorable characters removed: two texts that read the
/// same to a player give the same key ("Straße" and "STRASSE", "Ann" and "Ann" + U+200B).
std::string FoldedKey(std::string_view text);

/// A letter, number, punctuation or symbol that is not default-ignorable: something that
/// leaves ink. Spaces, joiners, format and control characters, marks on their own and
/// unassigned or private code points are not.
bool IsVisible(char32_t c);
/// A letter or a number (general categories L and N): what words are made of, with the marks
/// on them.
bool IsLetterOrNumber(char32_t c);
/// A character of the White_Space property (spaces of every width, no-break spaces, tabs).
bool IsWhiteSpace(char32_t c);
bool IsDefaultIgnorable(char32_t c);
/// A combining mark (general categories Mn, Mc, Me).
bool IsMark(char32_t c);
/// One of the five skin-tone modifiers.
bool IsEmojiModifier(char32_t c);
bool IsRegionalIndicator(char32_t c);
/// Extended_Pictographic: emoji and the pictographs that may become emoji.
bool IsExtendedPictographic(char32_t c);

/// Whether any character of `text` leaves ink.
bool HasVisibleCharacter(std::string_view text);
/// `text` without the user-perceived characters at its start and end that leave no ink
/// (spaces of every kind, zero-width characters). A character is kept or dropped whole, so an
/// emoji keeps its presentation selector.
std::string_view TrimInvisible(std::string_view text);

}  // namespace tells::Unicode
