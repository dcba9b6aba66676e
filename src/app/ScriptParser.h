#pragma once
// Reads a driver script (tells --script FILE): one command a line, `#` comments and blank
// lines ignored.
//
//     tap NAME                 NAME is an element's name or a path of names: Menu/Settings/Sound
//     type TEXT                typed into the focused input field
//     key back|enter|space|tab|backspace
//     wait SECONDS             game time
//     wait-for-screen TYPE [SECONDS]
//                              until the active screen is TYPE (as expect-screen names it) and
//                              is not leaving; fails after SECONDS of game time (default 20)
//     wait-until-tappable NAME [SECONDS]
//                              until a tap on NAME would land on it and be taken: active, in
//                              (not sent out), at rest, on the screen, uncovered, its button
//                              interactable
//     expect-screen TYPE       the active screen's type (or, for a screen without a class of
//                              its own, its template's name), "none" for none
//     expect-text NAME TEXT    the text of the element's label (or input field, or the label
//                              of its button)
//     screenshot FILE.png
//     dump-ui FILE.json
//     play-sound NAME          plays a named sound as the game would
//     set-mode normal|confused|oneIn
//                              the mode of the rounds set up from now on (no random variants)
//     set-limits ROUNDS SCORE  the game ends after ROUNDS rounds or at SCORE points; 0 turns a
//                              limit off, and a score limit above 0 wins over the round limit
//     start-pace               counts the taps and the game time from here
//     expect-pace TAPS SECONDS at most TAPS taps and SECONDS of game time since start-pace;
//                              prints "pace: N taps, S s of game time" either way
//
// A name or text with spaces at its ends, or a NAME with spaces before a TEXT, is written in
// double quotes ("Main Camera"); inside quotes \" is a quote and \\ a backslash. Otherwise a
// last argument runs to the end of the line. The whole script is read before anything runs,
// so a mistake on line 40 is reported before line 1 plays.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace tells {

struct ScriptCommand {
    enum class Kind {
        Tap,
        Type,
        Key,
        Wait,
        WaitForScreen,
        WaitUntilTappable,
        ExpectScreen,
        ExpectText,
        Screenshot,
        DumpUi,
        PlaySound,
        SetMode,
        SetLimits,
        StartPace,
        ExpectPace
    };

    Kind kind = Kind::Wait;
    /// 1-based line number in the script.
    int line = 0;
    /// The command word as written ("expect-text").
    std::string word;
    /// Tap, ExpectText, WaitUntilTappable: the element's name or path. Screenshot, DumpUi: the
    /// file. PlaySound: the sound's name.
    std::string target;
    /// Type: the text typed. ExpectText: the text expected. ExpectScreen, WaitForScreen: the
    /// type name. SetMode: the mode's name.
    std::string text;
    Key key = Key::Enter;
    /// Wait: the seconds to wait. WaitForScreen, WaitUntilTappable: the most seconds to wait.
    /// ExpectPace: the most seconds of game time.
    float seconds = 0;
    /// ExpectPace: the most taps.
    int taps = 0;
    /// SetLimits: the session's round and score limits.
    int roundLimit = 0;
    int scoreLimit = 0;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    /// Empty when the script was read; otherwise what is wrong, at `errorLine`.
    std::string error;
    int errorLine = 0;

    bool Ok() const { return error.empty(); }
};

namespace ScriptParser {

ParsedScript Parse(std::string_view script);

/// The longest wait a script may ask for, in seconds.
inline constexpr float kMaxWaitSeconds = 3600;
/// How long a wait for a state waits when the script names no time, in seconds.
inline constexpr float kDefaultStateTimeout = 20;
/// The highest round or score limit a script may set.
inline constexpr int kMaxLimit = 10000;

}  // namespace ScriptParser
}  // namespace tells
