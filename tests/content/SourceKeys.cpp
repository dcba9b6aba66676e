/*
 * Finds string literals that serve as keys by running regular expressions over C++ source text.
 * FindKeysInFolder gathers and sorts the files, then passes the text of each to FindKeysInCode,
 * which blanks comments and raw strings before it makes one pass for calls and one for
 * assignments. The blanked copy keeps the length and line breaks of the input, so the offset of a
 * match in it also gives the line in the real file.
 */
#include "content/SourceKeys.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace tells::test {
namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The code with its comments and raw string literals blanked out (line breaks kept, so
/// line numbers stay right). Ordinary string and character literals stay as written, so
/// that "//" inside a string is not taken for a comment.
std::string WithoutComments(std::string_view code) {
    std::string out(code);
    std::size_t i = 0;
    auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k) {
            if (out[k] != '\n') out[k] = ' ';
        }
    };
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            // The comment ends before its line break, and a comment on the last line without one
            // runs to the end of the text.
            const std::size_t end = code.find('\n', i);
            blank(i, end == std::string_view::npos ? code.size() : end);
            i = end == std::string_view::npos ? code.size() : end;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            const std::size_t end = code.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? code.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"' &&
                   (i == 0 || !IsIdentifierChar(code[i - 1]) || code[i - 1] == '8' ||
                    code[i - 1] == 'u' || code[i - 1] == 'U' || code[i - 1] == 'L')) {
            // R"delim( ... )delim"
            const std::size_t open = code.find('(', i + 2);
            if (open == std::string_view::npos) break;
            // The delimiter is part of the closing mark: R"x(GetString("Raw"))x" ends only at )x",
            // not at the quotes or the bracket inside.
            const std::string closing = ")" + std::string(code.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = code.find(closing, open + 1);
            const std::size_t stop =
                end == std::string_view::npos ? code.size() : end + closing.size();
            blank(i, stop);
            i = stop;
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsIdentifierChar(code[i - 1])))) {
            // Skip the literal; a quote before an identifier character is a digit separator.
            std::size_t k = i + 1;
            // A backslash skips two characters, so an escaped quote does not end the literal.
            // Stopping at a line break keeps an unpaired quote from swallowing the lines after it.
            while (k < code.size() && code[k] != c && code[k] != '\n') {
                k += code[k] == '\\' ? 2 : 1;
            }
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// "Lock" is tested as a prefix because such names also begin with "Loc" and would otherwise pass
// for key functions.
bool NamesLanguageOrSound(const std::string& name) {
    for (const char* word : {"Language", "language", "Locale", "locale", "Sound", "sound"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return name.starts_with("Lock");
}

bool IsKeyFunction(const std::string& name) {
    // The exclusion comes first because a name can fit both rules: "LocaleKey" starts with "Loc"
    // and ends in "Key", yet is left out.
    if (NamesLanguageOrSound(name)) return false;
    return name == "GetString" || name.starts_with("Loc") || name.ends_with("Key");
}

// Counts the line breaks before the offset, so the first line is 1. The offset must not exceed the
// length of the text.
int LineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<KeyUse> FindKeysInCode(std::string_view code, const std::string& file) {
    // The groups are the function name, the literal and the character after it. Since that must be
    // a comma or a closing bracket, "Language_" + key does not match. Escapes inside the literal
    // are kept as written.
    static const std::regex call(R"re(\b([A-Za-z_]\w*)\s*\(\s*"((?:[^"\\\n]|\\.)*)"\s*([,)]))re");
    static const std::regex literalFlag(R"re(^\s*true\s*\))re");
    // The literal must follow a single = or {, so a comparison with == does not match.
    static const std::regex assignment(
        R"re(\b(\w*Key|key)\s*(?:=|\{)\s*"((?:[^"\\\n]|\\.)*)"\s*[;,})])re");

    // The matches point into this string, so it has to stay alive and unchanged through both
    // passes.
    const std::string text = WithoutComments(code);
    std::vector<KeyUse> keys;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!IsKeyFunction(m[1].str())) continue;
        if (m[3].str() == ",") {
            // The flag is looked for right after the comma and nowhere later: ("Tells", true) is
            // skipped, while ("Tells", false) still gives a key.
            const auto rest = text.begin() + (m.position(0) + m.length(0));
            if (std::regex_search(rest, text.end(), literalFlag,
                                  std::regex_constants::match_continuous)) {
                continue;  // SetKey(text, true)
            }
        }
        // The position is that of the literal, not of the name, so a key written on the line below
        // its name is reported there.
        keys.push_back({m[2].str(), file, LineAt(text, static_cast<std::size_t>(m.position(2)))});
    }
    // Keys from assignments come after those from calls, so the list for one file is not in line
    // order.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), assignment);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (NamesLanguageOrSound(m[1].str())) continue;
        keys.push_back({m[2].str(), file, LineAt(text, static_cast<std::size_t>(m.position(2)))});
    }
    return keys;
}

std::vector<KeyUse> FindKeysInFolder(const std::filesystem::path& folder, int* filesScanned) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator and an error code, so the loop does not
    // run and the count is 0.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<KeyUse> keys;
    for (const auto& path : files) {
        auto found = FindKeysInCode(ReadFile(path),
                                    std::filesystem::relative(path, folder).generic_string());
        keys.insert(keys.end(), found.begin(), found.end());
    }
    if (filesScanned) *filesScanned = static_cast<int>(files.size());
    return keys;
}

}  // namespace tells::test
