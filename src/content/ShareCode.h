#pragma once
// The share code of a category of the players' own words: the whole category as text that can
// be copied, sent and pasted on another device, or read from a QR code, with no server in
// between. It never expires. The format is versioned and written down in docs/CONTENT.md, so
// that a web page or another build can read it:
//
//     code    = "TELLS-" base32(bytes)          RFC 4648 alphabet A-Z 2-7, no padding
//     bytes   = version (1 byte) zlib(payload) CRC-32 of everything before it (4 bytes, big end)
//     payload = name LF emoji LF palette LF language LF (word [TAB hint] LF)*
//
// The alphabet is safe in a web address and in a QR code's compact alphanumeric mode. Reading
// is strict and bounded: at most kMaxCodeCharacters, a payload of at most kMaxPayloadBytes, the
// rules of a category (OurWordsRules) checked; whitespace, line breaks and lower case (a code
// retyped, or wrapped by a chat app) are accepted. A code that fails says why, and nothing is
// changed by reading it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/OurWordsRecord.h"
#include "content/OurWordsRules.h"

namespace tells::ShareCode {

inline constexpr int kVersion = 1;
inline constexpr std::string_view kPrefix = "TELLS-";
inline constexpr std::size_t kMaxCodeCharacters = 64 * 1024;
inline constexpr std::size_t kMaxPayloadBytes = 512 * 1024;

enum class Error {
    None,
    /// Not a code of ours at all (no prefix, characters outside the alphabet).
    NotACode,
    /// Cut short: part of the code is missing.
    Truncated,
    /// The checksum does not match: a character was changed or mistyped.
    Damaged,
    /// Made by a newer version of the game, in a format this one cannot read.
    NewerVersion,
    /// Longer than any category can be.
    TooLarge,
    /// Read whole, but the category it holds breaks the rules (`finding` says how).
    BreaksRules,
};

struct Decoded {
    /// The category, tidied (OurWordsRules::Tidy); none when the code was refused.
    std::optional<OurWordsRecord> record;
    Error error = Error::None;
    /// For BreaksRules: the first problem of the category.
    OurWordsRules::Finding finding;
};

/// The code of `record` (as tidied; the rules are the caller's).
std::string Encode(const OurWordsRecord& record);
/// Reads a code as pasted.
Decoded Decode(std::string_view text);

/// The localization key of the message that explains `error` to a player.
const char* MessageKey(Error error);

}  // namespace tells::ShareCode
