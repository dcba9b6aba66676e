/*
 * Holds typed text as whole characters, meaning grapheme clusters, within a character limit and a
 * byte limit. Input goes through Clean, which drops malformed bytes and control characters, then
 * CutOverlongCharacters, and Set appends clusters until a limit is reached. Insert sends the old
 * and new text through Set together, and Backspace removes one whole cluster.
 */
#include "engine/input/EditableText.h"

#include <vector>

#include "engine/Unicode.h"
#include "engine/Utf8.h"

namespace tells {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Newlines, tabs and the Unicode line and paragraph separators count as well, so cleaned text
// stays on one line.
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
        // A zero length would leave the index where it is and loop forever.
        if (length == 0) break;
        out.push_back({c, i, length});
        i += length;
    }
    return out;
}

// One character cut to what it may hold; a joiner left dangling by the cut goes too (one
// that was typed last stays: the next emoji may follow).
std::string CutCharacter(std::string_view cluster) {
    std::string out;
    int marks = 0, points = 0;
    bool cut = false;
    for (const CodePoint& cp : Split(cluster)) {
        // The first code point is not counted as a mark, so a mark standing alone is kept as a
        // character.
        const bool mark =
            points > 0 && (Unicode::IsMark(cp.value) || Unicode::IsEmojiModifier(cp.value));
        if (cp.value == kZeroWidthJoiner) marks = 0;  // each joined emoji has its own marks
        if ((mark && marks >= EditableText::kMaxMarksPerCharacter) ||
            points >= EditableText::kMaxCodePointsPerCharacter) {
            cut = true;
            // Goes on instead of stopping: after surplus marks, a joiner and the emoji behind it
            // can still be kept.
            continue;
        }
        if (mark) ++marks;
        ++points;
        out.append(cluster.substr(cp.offset, cp.length));
    }
    // The joiner takes three bytes in UTF-8, hence the steps of 3.
    while (cut && out.size() >= 3 && out.compare(out.size() - 3, 3, "\u200D") == 0)
        out.resize(out.size() - 3);
    return out;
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

std::string EditableText::CutOverlongCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view cluster : Unicode::Graphemes(text)) out += CutCharacter(cluster);
    return out;
}

std::size_t EditableText::CountCharacters(std::string_view text) {
    return Unicode::GraphemeCount(text);
}

bool EditableText::Set(std::string_view text) {
    const std::string clean = CutOverlongCharacters(Clean(text));
    std::string next;
    std::size_t count = 0;
    for (std::string_view cluster : Unicode::Graphemes(clean)) {
        if (limit_ > 0 && count == static_cast<std::size_t>(limit_)) break;
        // A cluster goes in whole or not at all: with a limit of 10 and 8 bytes used, a 4-byte
        // emoji ends the text at 8. A limit of 0 or less means none.
        if (byteLimit_ > 0 && next.size() + cluster.size() > static_cast<std::size_t>(byteLimit_))
            break;
        next.append(cluster);
        ++count;
    }
    if (next == text_) return false;
    text_ = std::move(next);
    return true;
}

bool EditableText::Insert(std::string_view typed, bool* refused) {
    const std::string clean = Clean(typed);
    if (refused) *refused = false;
    if (clean.empty()) return false;
    // Joined before counting because typed code points may extend the last character: an accent
    // typed after "e" adds no character.
    const std::string wanted = text_ + clean;
    const bool changed = Set(wanted);
    // Also true when only part of the input went in. What Clean dropped does not count as refused,
    // since `wanted` is built after cleaning.
    if (refused) *refused = text_ != wanted;
    return changed;
}

bool EditableText::Backspace() {
    const std::vector<std::string_view> clusters = Unicode::Graphemes(text_);
    if (clusters.empty()) return false;
    // The clusters are views into `text_`, so the distance between the pointers is the byte offset
    // where the last one starts.
    text_.resize(static_cast<std::size_t>(clusters.back().data() - text_.data()));
    return true;
}

}  // namespace tells
