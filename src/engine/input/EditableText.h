#pragma once
// The text model of an input field: UTF-8 text with a limit counted in characters and a cap on
// its bytes, typed text appended at the end and a backspace that removes one whole character.
//
// A "character" is what a player sees as one letter: an extended grapheme cluster. So "Zoë" is
// three characters whether the ë arrives precomposed or as e + U+0308, a family emoji joined
// with zero-width joiners is one, and a backspace never leaves half a letter behind.
//
// A character cannot grow without end: it keeps at most `kMaxMarksPerCharacter` combining
// marks (and skin-tone modifiers) and `kMaxCodePointsPerCharacter` code points, enough for
// every language's accents and the longest emoji sequence, so "A" followed by thousands of
// accents stays one letter with a few. Typed control characters (new lines, tabs, escapes) are
// dropped and malformed UTF-8 never gets in.

#include <cstddef>
#include <string>
#include <string_view>

namespace tells {

class EditableText {
public:
    static constexpr int kMaxMarksPerCharacter = 4;
    static constexpr int kMaxCodePointsPerCharacter = 12;

    /// 0 (or less) means no limit.
    explicit EditableText(int characterLimit = 0) { SetLimit(characterLimit); }

    const std::string& Text() const { return text_; }
    std::size_t Length() const { return CountCharacters(text_); }
    int Limit() const { return limit_; }
    /// Changes the limit; the text already there stays as it is until it is next set.
    void SetLimit(int characterLimit) { limit_ = characterLimit > 0 ? characterLimit : 0; }
    int ByteLimit() const { return byteLimit_; }
    /// The most bytes the text may hold (0 or less: no cap); cut between characters.
    void SetByteLimit(int bytes) { byteLimit_ = bytes > 0 ? bytes : 0; }

    /// Replaces the text, cut to the limits. True when the text changed.
    bool Set(std::string_view text);
    /// Appends typed text until a limit is reached. True when the text changed; `refused`, when
    /// given, tells whether any of the typed text could not be kept (a limit, a mark too many).
    bool Insert(std::string_view typed, bool* refused = nullptr);
    /// Removes the last character. True when there was one.
    bool Backspace();

    /// Characters as defined above.
    static std::size_t CountCharacters(std::string_view text);
    /// `text` with malformed bytes and control characters removed.
    static std::string Clean(std::string_view text);
    /// `text` (already clean) with every character cut to the marks and code points it may hold.
    static std::string CutOverlongCharacters(std::string_view text);

private:
    std::string text_;
    int limit_ = 0;
    int byteLimit_ = 0;
};

}  // namespace tells
