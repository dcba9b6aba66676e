#pragma once
// The screen on which the players enter their names before a game. It shows a vertical list of
// name entries that grows by itself: there is always one empty entry at the end until the list
// is full, and an entry goes when its name is cleared. The play button shows only while there
// are enough names, every name shows something and no two are the same player (PlayerName);
// otherwise an error line says why. Names are saved and registered tidied (PlayerName::Tidy).
//
// Coming back after a game, the list holds the previous players with their scores, and a reset
// button clears the scores. On the first opening after a launch the saved names come back.
// The names reach the saved settings as they are typed; continuing writes them to the file,
// makes the named entries the session's players and starts a new game.
//
// Typing moves down the list: Enter on a name goes on to the next entry's field (the empty one
// at the end once the name is in), and Enter on the last entry ends the edit. A character the
// field cannot take (the name is at its limit) plays the invalid sound, and while a name is
// edited within `counterShowFrom` characters of the limit its entry shows a counter ("13/16")
// in place of its score.
//
// Each entry is a copy of `playerEntry`: an InputField somewhere below it, a Button named
// "ClearButton", optional label elements "Score" and "Counter", and a TweenTransition that
// slides it in and out. Entries are renamed "NameEntry1", "NameEntry2", ... by position whenever
// the list changes, and the error line is named after the error it shows ("MinPlayersError",
// "BlankNameError", "UniqueNamesError"), so that tests and driver scripts can find them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class InputField;
class ListMelody;
class TextSetter;
class Transition;

class RegistrationScreen : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    /// The play button, shown while the list is valid.
    Handle<Transition> playButtonTransition;
    /// One name entry (see above).
    TemplateRef playerEntry;
    /// Parent of the entries; its children are the entries in display order.
    Handle<Element> playerList;
    /// The error line; its key is set to the error's localization key.
    Handle<TextSetter> errorText;
    Handle<Transition> errorTextTransition;
    Handle<Transition> resetButton;
    Handle<Transition> howToButton;
    /// Seconds between the slide-ins (and slide-outs) of successive entries.
    float playerEntryCascadeInterval = 0;
    /// Delay before the reset button comes in, and before it goes out after a reset.
    float resetButtonDelay = 0;
    /// The counter of a name being edited shows from this many characters before the limit.
    int counterShowFrom = 4;
    /// The question asked before the back key quits; without a title it quits at once.
    struct Question {
        std::string title;
        std::string body;
        std::string yes;
        std::string no;
    } quitQuestion;

    // --- state ---
    /// The entries in display order; new entries are always added at the end.
    std::vector<Handle<Element>> playerEntries;
    /// The score shown in each entry, recorded when the entry is made. Keys are only compared,
    /// never followed, and an entry's key goes when the entry does.
    std::map<const Element*, std::int32_t> playerScores;
    /// The names by entry position, `maxPlayers` long; mirrored into the saved settings.
    std::vector<std::string> playerNames;
    /// The list is valid.
    bool canContinue = false;
    Handle<ListMelody> listMelody;

    static constexpr const char* kMinPlayersErrorKey = "RegisterMinPlayersError";
    static constexpr const char* kUniqueNameErrorKey = "RegisterUniqueNameError";
    static constexpr const char* kBlankNameErrorKey = "RegisterBlankNameError";

    void Init() override;
    /// Registers the named entries as the session's players, saves the names and leaves.
    void Continue() override;
    /// The automatic player: made-up names until the list holds enough, then play.
    void AutoPlayStep() override;
    /// In the middle of a game, Continue() (back to the game); otherwise asks `quitQuestion`
    /// and quits when set to, or goes back to the previous screen through Continue().
    void BackButtonPressed() override;
    /// What the back key does once the players have agreed: quit, or go back.
    void Quit();
    /// Bound to the reset button: sets every score back to 0.
    void ResetScores();
    /// Bound to the how-to button.
    void OpenHowTo();
    /// Puts `name` into the first empty entry, as if it had been typed there (a new empty entry
    /// follows while the list has room). False when no entry is empty or the screen has left.
    bool AddPlayerName(const std::string& name);

    /// The text of each entry, in display order (empty names included).
    std::vector<std::string> EntryTexts() const;
    /// Whether the named entries' texts are all different players (see PlayerName).
    static bool NamesAreUnique(const std::vector<std::string>& texts);
    /// Whether every named entry shows at least one visible character.
    static bool NamesAreVisible(const std::vector<std::string>& texts);
    /// The counter's text for `length` of `limit` characters, or "" while it stays hidden.
    static std::string CounterText(std::size_t length, int limit, int showFrom);

protected:
    void Update() override;

private:
    /// A new entry at the end of the list (none, with an error, without a template or list).
    Element* MakeEntry(const std::string& name, std::int32_t score, float delay);
    /// One entry of the opening cascade: made `delay` seconds in with its note of the list's
    /// melody (`index` of `count`); moves `delay` on to the next entry's turn.
    void CascadeEntry(const std::string& name, std::int32_t score, int index, int count,
                      float& delay);
    void OnClearClicked(const Handle<Element>& entry);
    void OnTextChanged(const Handle<Element>& entry, const std::string& text);
    void OnEndEdit(const Handle<Element>& entry, const std::string& text);
    /// Enter on `entry`: the next entry's field takes the focus, if there is one.
    void OnSubmit(const Handle<Element>& entry);
    /// Shows each entry's counter while its name is edited near the limit.
    void UpdateCounters();
    void RemoveEntry(Element& entry);
    /// Adds an empty entry at the end when the list has room and its last entry has a name.
    void AddEmptyEntryIfNeeded();
    void CheckState();
    void UpdateNames();
    void RenameEntries();
    void RemoveAllEntries();
    /// Drops entries whose elements are gone.
    void PruneEntries();
    void ShowScore(Element& entry, bool shown);
    void ShowClearButton(Element& entry, bool shown);
    std::int32_t RecordedScore(const Element& entry) const;
    bool SessionHasScored() const;
    bool IsLastEntry(const Element& entry) const;
    void SetError(const char* key);
    void PlaySound(std::string_view name) const;

    static InputField* FieldOf(const Element& entry);
    static std::string TextOf(const Element& entry);
};

}  // namespace tells
