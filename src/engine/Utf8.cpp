/*
 * Converts between UTF-8 bytes and code points, and builds counting, cutting, case mapping and
 * validation on that. Decode is the base: the loops here start at byte 0 and advance by the length
 * it reports, so they stop only at character starts. Case mapping decodes a character, maps the
 * code point and encodes it again. No state is kept between calls.
 */
#include "engine/Utf8.h"

namespace tells::Utf8 {

char32_t Decode(std::string_view text, std::size_t offset, std::size_t* length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t n = text.size();
    // A failure consumes one byte, so decoding resumes at the very next one: E2 82 41 gives U+FFFD
    // twice and then 'A', and the letter after a broken sequence is not swallowed.
    auto fail = [&] {
        if (length) *length = 1;
        return static_cast<char32_t>(0xFFFD);
    };
    // At or past the end the length is 0, so a loop must test the offset itself or it would stop
    // advancing.
    if (offset >= n) {
        if (length) *length = 0;
        return 0;
    }
    unsigned char b0 = byte(offset);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        if (length) *length = 1;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return fail();
    }
    // The last continuation byte sits at offset + extra and must lie inside the text; this check
    // keeps the loop below from reading past the end.
    if (offset + extra >= n) return fail();
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(offset + i);
        if ((b & 0xC0) != 0x80) return fail();
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each number of continuation bytes. Longer spellings than
    // needed are refused: C0 80 decodes to 0, which is below 0x80. Surrogates and values above
    // 0x10FFFF fail too.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();
    if (length) *length = static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Picks the shortest form by range; 0x20AC takes three bytes and becomes E2 82 AC.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
        Decode(text, i, &len);
        ++count;
    }
    return count;
}

// Cuts at the offset reached after the last whole character, so "añb" cut to 2 characters keeps 3
// bytes.
std::string Truncate(std::string_view text, std::size_t maxCharacters) {
    std::size_t i = 0, count = 0, len = 0;
    while (i < text.size() && count < maxCharacters) {
        Decode(text, i, &len);
        i += len;
        ++count;
    }
    return std::string(text.substr(0, i));
}

// Scans from the front and remembers where the latest character began; a broken byte at the end is
// dropped alone.
std::string DropLast(std::string_view text) {
    std::size_t last = 0, len = 0;
    for (std::size_t i = 0; i < text.size(); i += len) {
        Decode(text, i, &len);
        last = i;
    }
    return std::string(text.substr(0, text.empty() ? 0 : last));
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, not a letter; subtracting 0x20 would turn it into the
    // multiplication sign.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Pairs are neighbours here with the capital on the even value; from 0x139 to 0x148 the parity
    // flips, so 0x13A maps to 0x139.
    if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
    // Final sigma (0x3C2) stays as it is, since 0x3A2 is not a letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137 && !(c & 1)) return c + 1;
    if (c >= 0x139 && c <= 0x148 && (c & 1)) return c + 1;
    if (c >= 0x14A && c <= 0x177 && !(c & 1)) return c + 1;
    if (c == 0x179 || c == 0x17B || c == 0x17D) return c + 1;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

namespace {
template <class F>
std::string MapAll(std::string_view text, F f) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t c = Decode(text, i, &len);
        // A length of 1 tells a broken byte from a real U+FFFD, which takes three bytes.
        if (c == 0xFFFD && len == 1 && static_cast<unsigned char>(text[i]) >= 0x80) {
            out += text[i];  // keep bytes we cannot decode as they were
        } else {
            out += Encode(f(c));
        }
    }
    return out;
}
}  // namespace

std::string ToUpper(std::string_view text) {
    // The lambda picks the code point overload; the bare overloaded name could not be deduced as
    // F.
    return MapAll(text, [](char32_t c) { return ToUpper(c); });
}
std::string ToLower(std::string_view text) {
    return MapAll(text, [](char32_t c) { return ToLower(c); });
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
        // A genuine U+FFFD in the text is valid, so only its exact three-byte spelling is let
        // through.
        if (Decode(text, i, &len) == 0xFFFD && !(len == 3 && text.substr(i, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

}  // namespace tells::Utf8
