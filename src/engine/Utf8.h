#pragma once
// UTF-8 helpers: counting and cutting by characters (code points), not bytes, and simple case
// mapping for the Latin, Greek and Cyrillic letters the game's languages and names use.

#include <cstddef>
#include <string>
#include <string_view>

namespace tells::Utf8 {

/// The code point at byte `offset`; `length` receives its byte count. Invalid bytes decode as
/// U+FFFD with a length of 1.
char32_t Decode(std::string_view text, std::size_t offset, std::size_t* length);
std::string Encode(char32_t codePoint);
std::size_t CharacterCount(std::string_view text);
/// The first `maxCharacters` characters of `text` (never a cut code point).
std::string Truncate(std::string_view text, std::size_t maxCharacters);
/// Removes the last character; the empty string stays empty.
std::string DropLast(std::string_view text);
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// True when `text` is valid UTF-8.
bool IsValid(std::string_view text);

}  // namespace tells::Utf8
