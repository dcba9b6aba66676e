/*
 * Runs an editable list of name entries and turns it into the session's players. playerEntries
 * holds the entries in order, playerScores the score of each, and playerNames mirrors the texts
 * for the saved state. Init builds entries from the session or the saved names; typing and
 * clearing then add or remove entries and run CheckState and UpdateNames again. CheckState decides
 * canContinue, without which Continue refuses; otherwise Continue saves, rebuilds the session's
 * players, slides the entries out and starts a new game.
 */
#include "screens/RegistrationScreen.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerName.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/input/InputField.h"
#include "persistence/SavedState.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/sound/ListMelody.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/transitions/Transition.h"
#include "ui/ConfirmPopup.h"

namespace tells {
namespace {

// Parts of an entry are found by these names, so the entry template has to use the same ones; a
// part that is not found is skipped.
constexpr const char* kScoreName = "Score";
constexpr const char* kCounterName = "Counter";
constexpr const char* kClearButtonName = "ClearButton";

Transition* TransitionOf(const Element& entry) {
    if (Transition* own = entry.GetComponent<Transition>()) return own;
    return entry.GetComponentInChildren<Transition>(true);
}

/// Sends `transition` in or out, at once without a delay. A delayed movement is tied to the
/// transition itself: an element that goes before its turn never moves.
void MoveAfter(Transition& transition, bool in, float delay) {
    if (delay <= 0) {
        in ? transition.In() : transition.Out();
        return;
    }
    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            transition, [&transition, in] { in ? transition.In() : transition.Out(); }, delay);
    }
}

/// The automatic player's pause between typing the names and playing.
constexpr float kAutoPlayFillPause = 0.5f;

// Compares the keys rather than the raw texts, so names that differ only in what the key ignores
// count as taken.
bool NameTaken(const std::vector<std::string>& names, const std::string& name) {
    const std::string key = PlayerName::ComparisonKey(name);
    return std::any_of(names.begin(), names.end(), [&key](const std::string& n) {
        return PlayerName::ComparisonKey(n) == key;
    });
}

// Zero without a session, so callers that compare the entry count with it add no entry.
std::int32_t SessionMaxPlayers() {
    const GameManager* session = GameManager::Instance();
    return session ? session->maxPlayers : 0;
}

}  // namespace

InputField* RegistrationScreen::FieldOf(const Element& entry) {
    if (InputField* own = entry.GetComponent<InputField>()) return own;
    return entry.GetComponentInChildren<InputField>(true);
}

std::string RegistrationScreen::TextOf(const Element& entry) {
    const InputField* field = FieldOf(entry);
    return field ? field->Text() : std::string();
}

void RegistrationScreen::Init() {
    Screen::Init();
    ListMelody* melody = GetElement().GetComponent<ListMelody>();
    listMelody = melody ? melody->GetHandle<ListMelody>() : Handle<ListMelody>();
    if (Transition* play = playButtonTransition.Get()) play->Out();

    GameManager* session = GameManager::Instance();
    SavedState* saved = SavedState::Instance();
    const int maxPlayers = session ? std::max(0, session->maxPlayers) : 0;
    // One slot per possible player; UpdateNames later refills the slots without changing their
    // number. The maximum is clamped to zero above because a negative one would become a huge size
    // in the cast.
    playerNames.assign(static_cast<std::size_t>(maxPlayers), std::string());

    float delay = 0;
    // Players in the session win over saved names, so coming back during a game shows the current
    // names and scores.
    const bool hasPlayers = session && !session->players.empty();
    if (!hasPlayers && saved && saved->data.playerNames) {
        const std::vector<std::string>& savedNames = *saved->data.playerNames;
        const int count = static_cast<int>(savedNames.size());
        // Copies as many names as fit: with 10 saved names and a maximum of 8, the last two are
        // dropped.
        std::copy_n(savedNames.begin(), std::min(savedNames.size(), playerNames.size()),
                    playerNames.begin());
        RemoveAllEntries();
        for (int i = 0; i < std::min(maxPlayers, count); ++i) {
            const std::string& name = savedNames[static_cast<std::size_t>(i)];
            // An empty saved name makes no entry and costs no delay, but the following names keep
            // their index: of three names with the second empty, the entries play melody steps 0
            // and 2.
            if (!name.empty()) CascadeEntry(name, 0, i, count, delay);
        }
    } else if (hasPlayers) {
        RemoveAllEntries();
        const std::vector<PlayerRef> players = session->players;
        const int count = static_cast<int>(players.size());
        for (int i = 0; i < count; ++i) {
            const Player& player = *players[static_cast<std::size_t>(i)];
            CascadeEntry(player.name, player.score, i, count, delay);
        }
        for (std::size_t i = 0; i < players.size() && i < playerNames.size(); ++i)
            playerNames[i] = players[i]->name;
    }

    if (SessionHasScored()) {
        if (Transition* reset = resetButton.Get()) MoveAfter(*reset, true, resetButtonDelay);
    } else if (Transition* howTo = howToButton.Get()) {
        howTo->In();
    }

    if (session) {
        if (Transition* tab = session->menuTabTransition.Get()) tab->In();
    }

    // Updates the saved data in memory; the call to Save waits for Continue.
    if (saved) saved->data.playerNames = playerNames;

    // The empty entry to type the next name into. By now `delay` has grown past the whole cascade,
    // so it slides in last; a full list gets none.
    if (static_cast<int>(playerEntries.size()) < maxPlayers) MakeEntry("", 0, delay);
    CheckState();
}

// Adds an entry at the end of the list, connects its field and clear button, and slides it in
// after `delay`. Without a template or a list it logs an error and returns null; an entry without
// an input field is logged but still kept.
Element* RegistrationScreen::MakeEntry(const std::string& name, std::int32_t score, float delay) {
    Element* list = playerList.Get();
    if (!playerEntry || !list) {
        Log::Error("The registration screen has no {}",
                   !playerEntry ? "entry template" : "player list");
        return nullptr;
    }
    Element& entry = playerEntry->Instantiate(*list);
    playerEntries.push_back(entry.GetHandle());
    // The key is the element's address, so it must be erased when the entry goes, or a later
    // element at the same address would inherit the score. RemoveEntry, RemoveAllEntries and
    // PruneEntries see to that.
    playerScores[&entry] = score;
    entry.SetAsLastSibling();
    RenameEntries();

    // The listeners capture this handle instead of a reference, so an event that arrives after the
    // entry is gone finds an empty handle and the handler returns.
    const Handle<Element> handle = entry.GetHandle();
    if (InputField* field = FieldOf(entry)) {
        // A name has two limits: characters, taken from the session, and bytes, fixed by
        // PlayerName. Without a session the field keeps its own character limit.
        if (GameManager* session = GameManager::Instance())
            field->characterLimit = session->maxPlayerNameLength;
        field->byteLimit = PlayerName::kMaxBytes;
        // Set before the listeners are attached, so filling in a name does not run OnTextChanged,
        // which would play the typing sound and could append an empty entry while Init is still
        // building the list.
        field->SetText(name);
        Listen(field->onValueChanged,
               [this, handle](const std::string& text) { OnTextChanged(handle, text); });
        Listen(field->onEndEdit,
               [this, handle](const std::string& text) { OnEndEdit(handle, text); });
        Listen(field->onSubmit, [this, handle](const std::string&) { OnSubmit(handle); });
        Listen(field->onRefused, [this] { PlaySound(SoundNames::kInvalid); });
    } else {
        Log::Error("The registration entry '{}' has no input field", entry.Name());
    }
    if (Element* clear = TransformExtension::FindDeepChild(entry, kClearButtonName)) {
        if (Button* button = clear->GetComponent<Button>()) {
            button->onClick.AddListener(*this, [this, handle] { OnClearClicked(handle); });
        }
    }
    ShowClearButton(entry, !name.empty());
    if (Element* counter = TransformExtension::FindDeepChild(entry, kCounterName))
        counter->SetActive(false);

    if (Element* scoreElement = TransformExtension::FindDeepChild(entry, kScoreName)) {
        if (TextLabel* label = scoreElement->GetComponentInChildren<TextLabel>(true)) {
            label->text = std::to_string(score);
        }
        ShowScore(entry, !name.empty() && SessionHasScored());
    }

    if (Transition* slide = TransitionOf(entry)) MoveAfter(*slide, true, delay);
    return &entry;
}

// Reads `delay` and then advances it for the next call: with an interval of 0.1 s, three entries
// start at 0, 0.1 and 0.2 s, each together with its own melody step.
void RegistrationScreen::CascadeEntry(const std::string& name, std::int32_t score, int index,
                                      int count, float& delay) {
    MakeEntry(name, score, delay);
    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this,
            [this, index, count] {
                if (ListMelody* m = listMelody.Get()) m->Play(index, count);
            },
            delay);
    }
    delay += playerEntryCascadeInterval;
}

void RegistrationScreen::OnClearClicked(const Handle<Element>& handle) {
    Element* entry = handle.Get();
    if (!entry || HasContinued()) return;
    RemoveEntry(*entry);
    // A full list has no empty entry, so removing a name from it has to add one; otherwise the
    // list already ends in an empty entry and nothing is added.
    AddEmptyEntryIfNeeded();
    CheckState();
    UpdateNames();
    const bool anyScore =
        std::any_of(playerEntries.begin(), playerEntries.end(),
                    [this](const Handle<Element>& e) { return e && RecordedScore(*e.Get()) > 0; });
    // Once no remaining entry has a score above zero, the session's scores are reset as well,
    // which also sends the reset button away.
    if (!anyScore) ResetScores();
    PlaySound(SoundNames::kTrash);
}

void RegistrationScreen::OnTextChanged(const Handle<Element>& handle, const std::string& text) {
    Element* entry = handle.Get();
    if (!entry || HasContinued()) return;
    ShowClearButton(*entry, !text.empty());
    ShowScore(*entry, !text.empty() && SessionHasScored());
    PruneEntries();
    // Typing into the empty last entry adds a new one behind it: with three entries and a maximum
    // of 8, the first letter in the third makes a fourth. An entry emptied here is not removed
    // yet; that waits for OnEndEdit, so its field stays while it is being edited.
    if (!text.empty() && IsLastEntry(*entry) &&
        static_cast<int>(playerEntries.size()) < SessionMaxPlayers()) {
        MakeEntry("", 0, 0);
    }
    CheckState();
    UpdateNames();
    PlaySound(SoundNames::kCharacterInput);
}

void RegistrationScreen::OnEndEdit(const Handle<Element>& handle, const std::string& text) {
    Element* entry = handle.Get();
    if (!entry || HasContinued()) return;
    // Comes before the IsLastEntry test, because an entry being destroyed could still stand at the
    // back of the list and hide the real last one.
    PruneEntries();
    // The last entry may stay empty, since it is the place for the next name; an empty one before
    // it is a removed player.
    if (text.empty() && !IsLastEntry(*entry)) {
        RemoveEntry(*entry);
        // A full list emptied this way would otherwise keep no empty entry to type a name into.
        AddEmptyEntryIfNeeded();
        CheckState();
        UpdateNames();
    } else {
        AddEmptyEntryIfNeeded();
    }
}

void RegistrationScreen::OnSubmit(const Handle<Element>& handle) {
    if (!handle || HasContinued()) return;
    PruneEntries();
    // The entry itself may be on its way out (an emptied name), so the next one is found by
    // the list's order rather than by the entry's position.
    const auto at = std::find_if(playerEntries.begin(), playerEntries.end(),
                                 [&handle](const Handle<Element>& e) { return e == handle; });
    const Element* self = handle.Get();
    Element* list = playerList.Get();
    Element* next = nullptr;
    // While the submitted entry is still listed, the one after it takes the focus; submitting the
    // last entry moves the focus nowhere.
    if (at != playerEntries.end() && at + 1 != playerEntries.end()) {
        next = (at + 1)->Get();
    } else if (at == playerEntries.end() && list && self && self->Parent() == list) {
        // Removed from the list by its end of edit: the entry after it in the tree is next.
        for (std::size_t i = static_cast<std::size_t>(self->SiblingIndex()) + 1;
             i < list->ChildCount() && !next; ++i) {
            Element* candidate = list->Child(i);
            // Elements on their way out can still be in the tree, so they are passed over.
            if (candidate && !candidate->IsDestroying()) next = candidate;
        }
    }
    if (InputField* field = next ? FieldOf(*next) : nullptr) field->ActivateInputField();
}

void RegistrationScreen::Update() {
    UpdateCounters();
}

// Empty until the length comes within `showFrom` of the limit: with a limit of 12 and a showFrom
// of 3, 8 characters give nothing and 9 give "9/12". The signed comparison lets showFrom exceed
// the limit, in which case the counter shows from length zero on.
std::string RegistrationScreen::CounterText(std::size_t length, int limit, int showFrom) {
    if (limit <= 0 || static_cast<long long>(length) < static_cast<long long>(limit) - showFrom)
        return {};
    return std::to_string(length) + "/" + std::to_string(limit);
}

// Runs on every Update, so texts and active states are written only when they differ from what is
// there. A field without focus gets an empty text, which hides its counter.
void RegistrationScreen::UpdateCounters() {
    for (const Handle<Element>& e : playerEntries) {
        Element* entry = e.Get();
        if (!entry || entry->IsDestroying()) continue;
        Element* counter = TransformExtension::FindDeepChild(*entry, kCounterName);
        const InputField* field = FieldOf(*entry);
        if (!counter || !field) continue;
        const std::string text =
            field->IsFocused()
                ? CounterText(field->Length(), field->characterLimit, counterShowFrom)
                : std::string();
        const bool shown = !text.empty();
        if (shown) {
            if (TextLabel* label = counter->GetComponentInChildren<TextLabel>(true);
                label && label->text != text)
                label->text = text;
        }
        if (counter->ActiveSelf() != shown) counter->SetActive(shown);
        // The counter takes the score's place while it shows.
        ShowScore(*entry, !shown && !field->Text().empty() && SessionHasScored());
    }
}

// Fills the first empty field. Answers false for an empty name, once the screen has continued, or
// when no listed field is empty, as in a full list.
bool RegistrationScreen::AddPlayerName(const std::string& name) {
    if (HasContinued() || name.empty()) return false;
    PruneEntries();
    for (const Handle<Element>& e : playerEntries) {
        const Element* entry = e.Get();
        InputField* field = entry ? FieldOf(*entry) : nullptr;
        if (!field || !field->Text().empty()) continue;
        // SetText raises the field's change event, which runs the same path as typing.
        field->SetText(name);
        // The loop must end here: the change event may have appended an entry to playerEntries,
        // which can invalidate the iterator.
        return true;
    }
    return false;
}

void RegistrationScreen::AddEmptyEntryIfNeeded() {
    PruneEntries();
    if (static_cast<int>(playerEntries.size()) >= SessionMaxPlayers()) return;
    // The empty() test has to come first, since back() needs at least one element. Dereferencing
    // the handle relies on the pruning above, which leaves only live entries.
    if (playerEntries.empty() || !TextOf(*playerEntries.back().Get()).empty()) MakeEntry("", 0, 0);
}

void RegistrationScreen::RemoveEntry(Element& entry) {
    // Taken off the list at once instead of waiting for the element to go, because callers count
    // the entries and look for the last one right after this.
    std::erase_if(playerEntries,
                  [&entry](const Handle<Element>& e) { return !e || e.Get() == &entry; });
    playerScores.erase(&entry);
    entry.Destroy();
    RenameEntries();
}

void RegistrationScreen::RemoveAllEntries() {
    for (const Handle<Element>& e : playerEntries) {
        if (Element* entry = e.Get()) entry->Destroy();
    }
    playerEntries.clear();
    playerScores.clear();
}

void RegistrationScreen::PruneEntries() {
    // Drops dead handles and entries that are being destroyed. The scores are filtered afterwards
    // because that step keeps just those whose entry is still listed.
    std::erase_if(playerEntries, [](const Handle<Element>& e) { return !e || e->IsDestroying(); });
    // Scores of entries that went some other way are forgotten with them.
    std::erase_if(playerScores, [this](const auto& pair) {
        return std::none_of(playerEntries.begin(), playerEntries.end(),
                            [&pair](const Handle<Element>& e) { return e.Get() == pair.first; });
    });
}

void RegistrationScreen::RenameEntries() {
    int position = 1;
    for (const Handle<Element>& e : playerEntries) {
        // The number advances only for live entries, so the names run on from 1 without gaps.
        if (Element* entry = e.Get()) entry->SetName("NameEntry" + std::to_string(position++));
    }
}

bool RegistrationScreen::IsLastEntry(const Element& entry) const {
    return !playerEntries.empty() && playerEntries.back().Get() == &entry;
}

// Includes the text of the empty last entry, so a caller that wants names only has to drop empty
// texts, as AutoPlayStep does.
std::vector<std::string> RegistrationScreen::EntryTexts() const {
    std::vector<std::string> out;
    for (const Handle<Element>& e : playerEntries) {
        if (const Element* entry = e.Get()) out.push_back(TextOf(*entry));
    }
    return out;
}

bool RegistrationScreen::NamesAreUnique(const std::vector<std::string>& texts) {
    return PlayerName::AreUnique(texts);
}

// Empty texts pass, because the empty last entry is no mistake; only a text that has characters
// but nothing visible fails.
bool RegistrationScreen::NamesAreVisible(const std::vector<std::string>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.empty() || PlayerName::IsVisible(text);
    });
}

void RegistrationScreen::CheckState() {
    PruneEntries();
    GameManager* session = GameManager::Instance();
    const int minPlayers = session ? session->minPlayers : 0;
    Transition* play = playButtonTransition.Get();
    Transition* error = errorTextTransition.Get();
    // The empty entry at the end counts, so this asks for at least `minPlayers` names.
    const char* errorKey = nullptr;
    // With a minimum of 3, three entries (two names and the empty one) are too few and four are
    // enough. The checks run in a fixed order and the first to fail supplies the message, so one
    // error shows at a time.
    if (static_cast<int>(playerEntries.size()) <= minPlayers) {
        errorKey = kMinPlayersErrorKey;
    } else if (!NamesAreVisible(EntryTexts())) {
        errorKey = kBlankNameErrorKey;
    } else if (!NamesAreUnique(EntryTexts())) {
        errorKey = kUniqueNameErrorKey;
    }
    canContinue = errorKey == nullptr;
    // When all checks pass the text is left alone, so the old message stays readable while it
    // slides out.
    if (errorKey) SetError(errorKey);
    if (play) canContinue ? play->In() : play->Out();
    if (error) canContinue ? error->Out() : error->In();
}

void RegistrationScreen::SetError(const char* key) {
    TextSetter* setter = errorText.Get();
    if (!setter) return;
    if (setter->stringKey != key) setter->SetKey(key);
    // Comparing through string_view matches the characters, not the pointers. A key other than the
    // first two gets the name for duplicate names.
    const std::string_view name = key == std::string_view(kMinPlayersErrorKey) ? "MinPlayersError"
                                  : key == std::string_view(kBlankNameErrorKey)
                                      ? "BlankNameError"
                                      : "UniqueNamesError";
    setter->GetElement().SetName(std::string(name));
}

void RegistrationScreen::UpdateNames() {
    const std::vector<std::string> texts = EntryTexts();
    // Slots follow the order of the entries, and those past the last entry are emptied. When the
    // second of three players is removed, the third moves up to slot 1 and slot 2 becomes empty,
    // so no removed name stays in the saved data.
    for (std::size_t p = 0; p < playerNames.size(); ++p)
        playerNames[p] = p < texts.size() ? PlayerName::Tidy(texts[p]) : std::string();
    if (SavedState* saved = SavedState::Instance()) saved->data.playerNames = playerNames;
}

void RegistrationScreen::Continue() {
    if (HasContinued() || !canContinue) return;
    PruneEntries();
    // Before Save, so that the tidied names of this moment are the ones written.
    UpdateNames();
    if (SavedState* saved = SavedState::Instance()) {
        saved->Save();
    }

    GameManager* session = GameManager::Instance();
    if (session) {
        // The roster is made anew from the entries in list order. Each player gets the score
        // recorded for the entry, so renaming someone during a game keeps the points.
        session->ResetPlayerList();
        for (const Handle<Element>& e : playerEntries) {
            const Element* entry = e.Get();
            if (!entry) continue;
            const std::string name = PlayerName::Tidy(TextOf(*entry));
            if (!name.empty()) session->NewPlayer(name, RecordedScore(*entry));
        }
    }

    // Bottom entry first, top entry last.
    std::vector<Handle<Element>> reversed(playerEntries.rbegin(), playerEntries.rend());
    float delay = 0;
    float topOutTime = 0;
    for (const Handle<Element>& e : reversed) {
        Element* entry = e.Get();
        Transition* slide = entry ? TransitionOf(*entry) : nullptr;
        if (slide) {
            topOutTime = slide->GetOutTime();
            MoveAfter(*slide, false, delay);
        }
        // Advances for entries without a transition too, to agree with the count used in
        // entriesTime.
        delay += playerEntryCascadeInterval;
    }
    // topOutTime ends up as the out time of the last transition met, going from bottom to top.
    // Five entries at 0.1 s with an out time of 0.3 s give 0.8 s; the top one starts at 0.4 s and
    // is out at 0.7 s, so one interval is left over.
    const float entriesTime =
        static_cast<float>(reversed.size()) * playerEntryCascadeInterval + topOutTime;

    float playTime = 0;
    if (Transition* play = playButtonTransition.Get()) playTime = play->Out();
    if (SessionHasScored()) {
        if (Transition* reset = resetButton.Get()) reset->Out();
    }
    if (Transition* howTo = howToButton.Get()) howTo->Out();

    // Waits for whichever takes longer, the entries or the play button.
    Screen::Continue(std::max(entriesTime, playTime));
    // Relies on the players created above, so it has to stay after that loop.
    if (session) session->NewGame();
}

void RegistrationScreen::BackButtonPressed() {
    // Come to edit the players in the middle of a game, the back key returns to the game (when
    // the names allow it) rather than quitting and losing its scores.
    const GameManager* session = GameManager::Instance();
    if (session && session->roundsPlayed > 0) {
        Continue();
        // Returns even if Continue refused because of the names, so during a game the key does not
        // go on to the quit question.
        return;
    }
    // Quitting loses nothing saved, but a stray back key should not close the game: the
    // players are asked first, when there is a question card to ask with.
    ConfirmPopup* question =
        quitOnBackButton && !quitQuestion.title.empty() ? ConfirmPopup::Find() : nullptr;
    if (question) {
        // A second press while the question is showing neither asks again nor quits.
        if (question->IsShowing()) return;
        // The callback holds a handle instead of `this`, so an answer that comes after the screen
        // is gone does nothing.
        question->Ask(quitQuestion.title, quitQuestion.body, quitQuestion.yes, quitQuestion.no,
                      [self = GetHandle<RegistrationScreen>()] {
                          if (RegistrationScreen* screen = self.Get()) screen->Quit();
                      });
        return;
    }
    Quit();
}

void RegistrationScreen::Quit() {
    // Lifts a refusal set by CheckState, so a Continue made on the way out is not held back by
    // unfinished names.
    canContinue = true;
    Screen::BackButtonPressed();
}

void RegistrationScreen::ResetScores() {
    if (!SessionHasScored()) return;
    if (GameManager* session = GameManager::Instance()) session->ResetPlayerScores();
    // RecordedScore answers 0 for an entry without a record, so emptying the map is enough for
    // Continue to hand every player over with no points.
    playerScores.clear();
    for (const Handle<Element>& e : playerEntries) {
        if (Element* entry = e.Get()) ShowScore(*entry, false);
    }
    if (Transition* reset = resetButton.Get()) MoveAfter(*reset, false, resetButtonDelay);
}

void RegistrationScreen::OpenHowTo() {
    if (GameManager* session = GameManager::Instance()) session->OpenHowTo();
}

// Changes the state only when it differs, since UpdateCounters calls this for the entries on every
// Update.
void RegistrationScreen::ShowScore(Element& entry, bool shown) {
    if (Element* score = TransformExtension::FindDeepChild(entry, kScoreName)) {
        if (score->ActiveSelf() != shown) score->SetActive(shown);
    }
}

void RegistrationScreen::ShowClearButton(Element& entry, bool shown) {
    if (Element* clear = TransformExtension::FindDeepChild(entry, kClearButtonName)) {
        if (clear->ActiveSelf() != shown) clear->SetActive(shown);
    }
}

std::int32_t RegistrationScreen::RecordedScore(const Element& entry) const {
    const auto found = playerScores.find(&entry);
    return found == playerScores.end() ? 0 : found->second;
}

bool RegistrationScreen::SessionHasScored() const {
    const GameManager* session = GameManager::Instance();
    return session && session->PlayerHasScored();
}

void RegistrationScreen::PlaySound(std::string_view name) const {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

// Continues at once when there are enough names; otherwise types the names still needed through
// AddPlayerName and continues after a short pause.
void RegistrationScreen::AutoPlayStep() {
    const GameManager* session = GameManager::Instance();
    const std::int32_t minPlayers = session ? session->minPlayers : 0;
    std::vector<std::string> names = EntryTexts();
    std::erase_if(names, [](const std::string& n) { return n.empty(); });
    if (static_cast<std::int32_t>(names.size()) >= minPlayers) {
        Continue();
        return;
    }
    // Names already on the list are skipped, so that the list stays valid (names must differ).
    std::int32_t number = static_cast<std::int32_t>(names.size());
    while (static_cast<std::int32_t>(names.size()) < minPlayers) {
        // Numbering starts after the names present: with two names and a minimum of four it adds
        // Player3 and Player4, or Player4 and Player5 when Player3 is taken.
        std::string name = "Player" + std::to_string(++number);
        if (NameTaken(names, name)) continue;
        // When no field accepts the name, the loop has to stop, because `names` would no longer
        // grow towards the minimum.
        if (!AddPlayerName(name)) break;
        names.push_back(std::move(name));
    }
    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this, [this] { Continue(); }, kAutoPlayFillPause);
    }
}

}  // namespace tells
