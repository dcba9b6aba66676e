/*
 * Answers questions about Unicode text with the tables of utf8proc: where user-perceived
 * characters begin and end, how text is normalised or folded for comparison, and what class a code
 * point belongs to. Graphemes decodes the text and asks a GraphemeBreaker about each neighbouring
 * pair; counting and trimming build on its clusters. IsVisible decides for single code points, and
 * HasVisibleCharacter applies it to whole strings. The views returned point into the caller's
 * text, which must outlive them.
 */
#include "engine/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "engine/Utf8.h"

namespace tells::Unicode {
namespace {

// utf8proc returns a malloc'd buffer; an error gives the text back as it came.
std::string Map(std::string_view text, int options) {
    utf8proc_uint8_t* out = nullptr;
    // The length is passed explicitly, so the view needs no terminating zero. Invalid UTF-8 is
    // among the errors that come back as a negative length.
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
        static_cast<utf8proc_ssize_t>(text.size()), &out, static_cast<utf8proc_option_t>(options));
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (length < 0 || !out) return std::string(text);
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

bool Valid(char32_t c) {
    return c <= 0x10FFFF;
}

bool ClusterIsVisible(std::string_view cluster) {
    return HasVisibleCharacter(cluster);
}

}  // namespace

// The state carries what a pair alone cannot show: of four regional indicators in a row, only the
// second and third are split, giving two flags. Use one breaker per text and feed it the pairs in
// order.
bool GraphemeBreaker::BreaksBetween(char32_t previous, char32_t next) {
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                            static_cast<utf8proc_int32_t>(next), &state_);
}

std::vector<std::string_view> Graphemes(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char32_t previous = 0;
    GraphemeBreaker breaker;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        // A zero length would loop forever; the undecoded rest still goes into the last cluster
        // below.
        if (length == 0) break;
        if (at > 0 && breaker.BreaksBetween(previous, c)) {
            out.push_back(text.substr(start, at - start));
            start = at;
        }
        previous = c;
        at += length;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

std::size_t GraphemeCount(std::string_view text) {
    return Graphemes(text).size();
}

// Composes where it can: "e" followed by U+0301 becomes the single U+00E9.
std::string Nfc(std::string_view text) {
    return Map(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
}

// Meant for comparing, not showing: "Straße" and "STRASSE" both give "strasse", and ignorable
// characters such as U+200D are dropped.
std::string FoldedKey(std::string_view text) {
    return Map(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);
}

bool IsVisible(char32_t c) {
    // The ignorable test comes first because the category alone would let some through: the Hangul
    // filler U+3164 is a letter (LO) yet shows nothing. Categories not listed below, among them
    // marks, spaces, controls and unassigned code points, count as invisible.
    if (!Valid(c) || IsDefaultIgnorable(c)) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
        case UTF8PROC_CATEGORY_PC:
        case UTF8PROC_CATEGORY_PD:
        case UTF8PROC_CATEGORY_PS:
        case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI:
        case UTF8PROC_CATEGORY_PF:
        case UTF8PROC_CATEGORY_PO:
        case UTF8PROC_CATEGORY_SM:
        case UTF8PROC_CATEGORY_SC:
        case UTF8PROC_CATEGORY_SK:
        case UTF8PROC_CATEGORY_SO:
            return true;
        default:
            return false;
    }
}

// Marks are not included, so a combining accent on its own answers false; numbers go beyond
// digits, such as U+00B2 (superscript two).
bool IsLetterOrNumber(char32_t c) {
    if (!Valid(c)) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
            return true;
        default:
            return false;
    }
}

// No-break spaces (U+00A0, U+202F) count; the zero-width space U+200B does not, as the range stops
// at U+200A.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsDefaultIgnorable(char32_t c) {
    return Valid(c) && utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->ignorable;
}

bool IsMark(char32_t c) {
    if (!Valid(c)) return false;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
           category == UTF8PROC_CATEGORY_ME;
}

bool IsEmojiModifier(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// The 26 code points stand for A to Z; a flag is a pair of them.
bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool IsExtendedPictographic(char32_t c) {
    return Valid(c) && utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
                           UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

bool HasVisibleCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        if (length == 0) break;
        if (IsVisible(c)) return true;
        at += length;
    }
    return false;
}

// Drops whole clusters from both ends, so a joiner or variation selector inside a visible cluster
// stays, as do spaces between visible ones.
std::string_view TrimInvisible(std::string_view text) {
    const std::vector<std::string_view> clusters = Graphemes(text);
    std::size_t first = 0, last = clusters.size();
    while (first < last && !ClusterIsVisible(clusters[first])) ++first;
    while (last > first && !ClusterIsVisible(clusters[last - 1])) --last;
    if (first == last) return text.substr(0, 0);
    // The clusters are views into `text`, so subtracting pointers gives byte offsets. For "  ab "
    // first is 2 and last is 4, so begin is 2, end is 4 and "ab" remains.
    const std::size_t begin = static_cast<std::size_t>(clusters[first].data() - text.data());
    const std::size_t end = static_cast<std::size_t>(clusters[last - 1].data() - text.data()) +
                            clusters[last - 1].size();
    return text.substr(begin, end - begin);
}

}  // namespace tells::Unicode
