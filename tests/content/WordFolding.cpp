/*
 * Reduces text to plain lower-case words so that cells can be compared. FoldedWords lowers the
 * whole text, then takes one code point at a time, which ends the current word, is replaced by
 * unaccented letters or is kept. Lowering has to come first, because both helpers know only
 * lower-case letters. Folded joins the words, while ContainsWords compares lists as they are and
 * so needs both folded beforehand.
 */
#include "content/WordFolding.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace tells::test {
namespace {

/// The letters without their accents, for the Latin letters of the five languages.
std::string_view WithoutAccent(char32_t c) {
    switch (c) {
        case U'à':
        case U'á':
        case U'â':
        case U'ã':
        case U'ä':
        case U'å':
            return "a";
        case U'ç':
            return "c";
        case U'è':
        case U'é':
        case U'ê':
        case U'ë':
            return "e";
        case U'ì':
        case U'í':
        case U'î':
        case U'ï':
            return "i";
        case U'ñ':
            return "n";
        case U'ò':
        case U'ó':
        case U'ô':
        case U'õ':
        case U'ö':
        case U'ø':
            return "o";
        case U'ù':
        case U'ú':
        case U'û':
        case U'ü':
            return "u";
        case U'ý':
        case U'ÿ':
            return "y";
        // One letter can become two, which is why the result is a string: "œuf" becomes "oeuf".
        case U'œ':
            return "oe";
        case U'æ':
            return "ae";
        case U'ß':
            return "ss";
        // Empty means there is no replacement, and the caller then keeps the letter itself.
        default:
            return {};
    }
}

/// Marks and spaces that separate words, beyond ASCII punctuation.
bool IsSeparator(char32_t c) {
    // In ASCII everything but a-z and 0-9 separates, so "d'or" gives "d" and "or". An upper-case
    // letter would split a word too.
    if (c < 0x80) return !((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'));
    // Beyond ASCII only the listed marks separate; any other character becomes part of the word.
    switch (c) {
        case 0x00A0:
        case 0x202F:
        case 0x2009:  // no-break and thin spaces
        case 0x2018:
        case 0x2019:
        case 0x201C:
        case 0x201D:
        case 0x00AB:
        case 0x00BB:
        case 0x2013:
        case 0x2014:
        case 0x2026:
        case 0x00BF:
        case 0x00A1:
        case 0x00B7:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::string> FoldedWords(std::string_view text) {
    const std::string lower = Utf8::ToLower(text);
    std::vector<std::string> words;
    std::string word;
    for (std::size_t at = 0; at < lower.size();) {
        std::size_t length = 0;
        const char32_t c = Utf8::Decode(lower, at, &length);
        at += length;
        if (IsSeparator(c)) {
            // The check keeps leading or repeated separators from adding empty words.
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
        } else if (const std::string_view plain = WithoutAccent(c); !plain.empty()) {
            word += plain;
        } else {
            word += Utf8::Encode(c);
        }
    }
    // The last word may have no separator after it to push it.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Folded(std::string_view text) {
    std::string joined;
    for (const std::string& word : FoldedWords(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

bool ContainsWords(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    // An empty part counts as not contained, whereas std::search would report it found at the
    // start.
    if (part.empty() || part.size() > whole.size()) return false;
    return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

}  // namespace tells::test
