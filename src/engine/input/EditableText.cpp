#include "engine/input/EditableText.h"

#include <vector>

#include "engine/Utf8.h"

namespace tells {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Code points that belong to the character before them.
bool IsJoining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F)       // combining diacritical marks
           || (c >= 0x1AB0 && c <= 0x1AFF)    // combining marks, extended
           || (c >= 0x1DC0 && c <= 0x1DFF)    // combining marks, supplement
           || (c >= 0x20D0 && c <= 0x20FF)    // combining marks for symbols
           || (c >= 0xFE20 && c <= 0xFE2F)    // combining half marks
           || (c >= 0xFE00 && c <= 0xFE0F)    // variation selectors (emoji or text style)
           || (c >= 0xE0100 && c <= 0xE01EF)  // variation selectors, supplement
           || (c >= 0x1F3FB && c <= 0x1F3FF)  // skin tone modifiers
           || c == kZeroWidthJoiner;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

struct CodePoint {
    char32_t value;
    std::size_t offset;
    std::size_t length;
};

std::vector<CodePoint> Split(std::string_view text) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t c = Utf8::Decode(text, i, &length);
        if (length == 0) break;
        out.push_back({c, i, length});
        i += length;
    }
    return out;
}

// The longest prefix of `text` (already clean) that holds at most `limit` characters.
std::string_view CutToLimit(std::string_view text, int limit) {
    if (limit <= 0) return text;
    std::size_t count = 0;
    for (const CodePoint& cp : Split(text)) {
        const bool counts = !IsJoining(cp.value) || count == 0;
        if (counts && count == static_cast<std::size_t>(limit)) return text.substr(0, cp.offset);
        if (counts) ++count;
    }
    return text;
}

}  // namespace

std::string EditableText::Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const CodePoint& cp : Split(text)) {
        // A malformed byte decodes as U+FFFD one byte long; a real U+FFFD takes three.
        if (cp.value == 0xFFFD && cp.length != 3) continue;
        if (IsControl(cp.value)) continue;
        out.append(text.substr(cp.offset, cp.length));
    }
    return out;
}

std::size_t EditableText::CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const CodePoint& cp : Split(text)) {
        if (!IsJoining(cp.value) || count == 0) ++count;
    }
    return count;
}

bool EditableText::Set(std::string_view text) {
    const std::string clean = Clean(text);
    std::string next(CutToLimit(clean, limit_));
    if (next == text_) return false;
    text_ = std::move(next);
    return true;
}

bool EditableText::Insert(std::string_view typed) {
    const std::string clean = Clean(typed);
    if (clean.empty()) return false;
    return Set(text_ + clean);
}

bool EditableText::Backspace() {
    std::vector<CodePoint> points = Split(text_);
    if (points.empty()) return false;
    while (!points.empty() && IsJoining(points.back().value)) points.pop_back();
    if (!points.empty()) points.pop_back();
    // A joiner left at the end joined the removed character to the one before it.
    while (!points.empty() && points.back().value == kZeroWidthJoiner) points.pop_back();
    text_.resize(points.empty() ? 0 : points.back().offset + points.back().length);
    return true;
}

}  // namespace tells
