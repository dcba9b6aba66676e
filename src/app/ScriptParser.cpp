/*
 * Turns script text into a list of commands, or into the first mistake with its line number. Parse
 * cuts the text into lines, KindNamed maps the first word to a kind, and ReadArguments fills the
 * command from what follows, taking arguments off the front with Token and the last one with Rest.
 * Limit, Seconds and KeyNamed check single values and answer with an empty optional, leaving the
 * message to ReadArguments. Nothing is kept between calls, and nothing is executed here.
 */
#include "app/ScriptParser.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tells::ScriptParser {
namespace {

// The carriage return counts as space because Parse splits at '\n' only: in a script with Windows
// line ends, Trim then drops the '\r' left at the end of each line.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// One argument from the front of `rest`: a quoted string or a bare word. `rest` moves past it.
std::optional<std::string> Token(std::string_view& rest, std::string& error) {
    rest = TrimLeft(rest);
    if (rest.empty()) {
        error = "an argument is missing";
        return std::nullopt;
    }
    std::string out;
    // A quote counts only as the first character: the bare word a"b stays as written, quote
    // included.
    if (rest.front() != '"') {
        std::size_t end = 0;
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
        out = rest.substr(0, end);
        rest.remove_prefix(end);
        return out;
    }
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        // A backslash escapes only a quote or another backslash; before anything else it is kept,
        // so "a\b" stays a\b. The size check keeps the look-ahead inside the line.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            out += rest[++i];
        } else if (c == '"') {
            // An empty pair of quotes ends here with an empty string, which is a valid argument
            // and differs from the nullopt of a missing one. No space is needed after the closing
            // quote.
            rest.remove_prefix(i + 1);
            return out;
        } else {
            out += c;
        }
    }
    error = "a quote is not closed";
    return std::nullopt;
}

// The last argument: a quoted string, or everything up to the end of the line.
std::optional<std::string> Rest(std::string_view rest, std::string& error) {
    // The view is taken by value, so the caller's own view does not move, unlike with Token.
    rest = Trim(rest);
    if (rest.empty()) {
        error = "an argument is missing";
        return std::nullopt;
    }
    // Unquoted text keeps its inner spaces: "tap Main Camera" gives the single name Main Camera.
    if (rest.front() != '"') return std::string(rest);
    auto token = Token(rest, error);
    // Token has moved `rest` past the closing quote, so whatever is left besides spaces is a
    // second argument that no command expects here.
    if (token && !Trim(rest).empty()) {
        error = fmt::format("unexpected text after the quoted argument: {}", Trim(rest));
        return std::nullopt;
    }
    return token;
}

std::optional<Key> KeyNamed(std::string_view name) {
    if (name == "back") return Key::Back;
    if (name == "enter") return Key::Enter;
    if (name == "space") return Key::Space;
    if (name == "tab") return Key::Tab;
    if (name == "backspace") return Key::Backspace;
    return std::nullopt;
}

// Seconds as a script writes them: digits with an optional fraction ("2", "0.35", "1e1" too).
// std::from_chars for floats is missing from some standard libraries (the web build's), and
// strtof alone would also take hexadecimal numbers and leading spaces.
std::optional<float> DecimalSeconds(std::string_view text) {
    // The first character is checked because strtof would skip leading spaces. A minus gets
    // through here, and Seconds then refuses negative values by range.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                          text.front() == '.' || text.front() == '-')) {
        return std::nullopt;
    }
    for (const char c : text) {
        // Without 'x' in this set, "0x10" is refused, and so are the words "inf" and "nan" that
        // strtof accepts.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' &&
            c != '-' && c != '+')
            return std::nullopt;
    }
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // strtof stops at the first character it cannot use: for "1.2.3" it reads 1.2 and stops before
    // ".3", so the text is refused instead of being cut short.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// A whole number from 0 to kMaxLimit, written in digits only.
std::optional<int> Limit(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for int sets `ec`, and "12a" leaves `ptr` before the a; both are refused,
    // as is an empty text.
    if (ec != std::errc() || ptr != end || value < 0 || value > kMaxLimit) return std::nullopt;
    return value;
}

// A number of seconds from 0 to kMaxWaitSeconds.
std::optional<float> Seconds(const std::string& text) {
    const std::optional<float> seconds = DecimalSeconds(text);
    // A value too large for a float, such as "1e99", comes back from strtof as infinity and is
    // refused. Both ends of the range are allowed.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > kMaxWaitSeconds) {
        return std::nullopt;
    }
    return seconds;
}

// Fills `command` from the arguments after its word; false with `error` set when they are wrong.
bool ReadArguments(ScriptCommand& command, std::string_view args, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::optional<std::string> value;
    switch (command.kind) {
        case Kind::Tap:
        case Kind::Screenshot:
        case Kind::DumpUi:
        case Kind::PlaySound:
            if (!(value = Rest(args, error))) return false;
            command.target = *value;
            return true;
        case Kind::Type:
        case Kind::ExpectScreen:
            if (!(value = Rest(args, error))) return false;
            command.text = *value;
            return true;
        case Kind::SetMode:
            if (!(value = Rest(args, error))) return false;
            // The comparison is exact, so "Normal" is refused.
            if (*value != "normal" && *value != "confused" && *value != "oneIn") {
                error = fmt::format("unknown mode '{}' (normal, confused or oneIn)", *value);
                return false;
            }
            command.text = *value;
            return true;
        case Kind::SetLimits: {
            std::optional<std::string> score;
            // Token must run first, since it moves `args` on to the second number. With "5 100 7"
            // the score becomes "100 7", which Limit then refuses.
            if (!(value = Token(args, error)) || !(score = Rest(args, error))) {
                error = "set-limits needs a number of rounds and a score (0 for no limit)";
                return false;
            }
            const auto rounds = Limit(*value);
            const auto points = Limit(*score);
            if (!rounds || !points) {
                error = fmt::format("set-limits needs whole numbers from 0 to {}, not '{} {}'",
                                    kMaxLimit, *value, *score);
                return false;
            }
            command.roundLimit = *rounds;
            command.scoreLimit = *points;
            return true;
        }
        case Kind::StartPace:
            if (Trim(args).empty()) return true;
            error = "start-pace takes no argument";
            return false;
        case Kind::ExpectPace: {
            std::optional<std::string> most;
            if (!(value = Token(args, error)) || !(most = Rest(args, error))) {
                error = "expect-pace needs the most taps and the most seconds";
                return false;
            }
            const auto taps = Limit(*value);
            const auto seconds = Seconds(*most);
            if (!taps || !seconds) {
                error = fmt::format(
                    "expect-pace needs a whole number of taps and seconds, not "
                    "'{} {}'",
                    *value, *most);
                return false;
            }
            command.taps = *taps;
            command.seconds = *seconds;
            return true;
        }
        case Kind::Key: {
            if (!(value = Rest(args, error))) return false;
            const auto key = KeyNamed(*value);
            if (!key) {
                error =
                    fmt::format("unknown key '{}' (back, enter, space, tab or backspace)", *value);
                return false;
            }
            command.key = *key;
            return true;
        }
        case Kind::Wait: {
            if (!(value = Rest(args, error))) return false;
            const auto seconds = Seconds(*value);
            if (!seconds) {
                error = fmt::format("wait needs a number of seconds from 0 to {}, not '{}'",
                                    kMaxWaitSeconds, *value);
                return false;
            }
            command.seconds = *seconds;
            return true;
        }
        case Kind::WaitForScreen:
        case Kind::WaitUntilTappable: {
            // The name is read as one token because a number may follow, so a name with spaces
            // needs quotes here, unlike for tap.
            if (!(value = Token(args, error))) return false;
            (command.kind == Kind::WaitForScreen ? command.text : command.target) = *value;
            // Set before the optional limit is looked for, so that a line ending after the name
            // keeps the default.
            command.seconds = kDefaultStateTimeout;
            if (Trim(args).empty()) return true;
            const std::optional<std::string> limit = Rest(args, error);
            const auto seconds = limit ? Seconds(*limit) : std::nullopt;
            // Zero is refused here, though a plain wait accepts it. A limit that Rest could not
            // read lands here too and is shown as ''.
            if (!seconds || *seconds <= 0) {
                error = fmt::format(
                    "the most seconds to wait must be above 0 and up to {}, "
                    "not '{}'",
                    kMaxWaitSeconds, limit.value_or(""));
                return false;
            }
            command.seconds = *seconds;
            return true;
        }
        case Kind::ExpectText: {
            if (!(value = Token(args, error))) return false;
            command.target = *value;
            // Rest fails on nothing at all but accepts "", so an empty text can be expected only
            // by writing the quotes.
            if (!(value = Rest(args, error))) {
                error = "expect-text needs a name and a text (\"\" for an empty text)";
                return false;
            }
            command.text = *value;
            return true;
        }
    }
    // Every kind returns from its own case, so this is reached only by a value outside the enum.
    return false;
}

// Words match exactly, case included. A new command needs its word here, its enumerator, and a
// case in ReadArguments.
std::optional<ScriptCommand::Kind> KindNamed(std::string_view word) {
    using Kind = ScriptCommand::Kind;
    if (word == "tap") return Kind::Tap;
    if (word == "type") return Kind::Type;
    if (word == "key") return Kind::Key;
    if (word == "wait") return Kind::Wait;
    if (word == "wait-for-screen") return Kind::WaitForScreen;
    if (word == "wait-until-tappable") return Kind::WaitUntilTappable;
    if (word == "expect-screen") return Kind::ExpectScreen;
    if (word == "expect-text") return Kind::ExpectText;
    if (word == "screenshot") return Kind::Screenshot;
    if (word == "dump-ui") return Kind::DumpUi;
    if (word == "play-sound") return Kind::PlaySound;
    if (word == "set-mode") return Kind::SetMode;
    if (word == "set-limits") return Kind::SetLimits;
    if (word == "start-pace") return Kind::StartPace;
    if (word == "expect-pace") return Kind::ExpectPace;
    return std::nullopt;
}

}  // namespace

ParsedScript Parse(std::string_view script) {
    ParsedScript out;
    // Left in place, the mark would become part of the first word and make it an unknown command.
    if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);  // a byte-order mark
    int lineNumber = 0;
    // An empty script still passes once, as one blank line, and comes back without commands or
    // error. A newline at the very end opens no further line.
    while (!script.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t newline = script.find('\n');
        const std::string_view raw = script.substr(0, newline);
        script =
            newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);

        const std::string_view line = Trim(raw);
        // A '#' starts a comment only at the front of a line: "tap A # b" looks for an element
        // named "A # b".
        if (line.empty() || line.front() == '#') continue;
        std::size_t wordEnd = 0;
        while (wordEnd < line.size() && !IsSpace(line[wordEnd])) ++wordEnd;
        const std::string_view word = line.substr(0, wordEnd);

        const auto kind = KindNamed(word);
        if (!kind) {
            out.error = fmt::format("unknown command '{}'", word);
            out.errorLine = lineNumber;
            // The commands read before the mistake stay in `out`, so a caller must check Ok()
            // before using them.
            return out;
        }
        ScriptCommand command;
        command.kind = *kind;
        command.line = lineNumber;
        command.word = std::string(word);
        std::string error;
        if (!ReadArguments(command, line.substr(wordEnd), error)) {
            out.error = fmt::format("{}: {}", word, error);
            out.errorLine = lineNumber;
            return out;
        }
        out.commands.push_back(std::move(command));
    }
    return out;
}

}  // namespace tells::ScriptParser
