#pragma once
// The names of every fixed sound the game plays, as the sound table (sounds/sounds.json) knows
// them. Code and interface assembly use these constants rather than spelling names out, and the
// asset tests check that the table holds every one of them with a clip that loads.

#include <array>
#include <string_view>

namespace tells::SoundNames {

// Buttons.
inline constexpr std::string_view kTapButtonDown = "TapButtonDown";
inline constexpr std::string_view kTapButtonUp = "TapButtonUp";
inline constexpr std::string_view kHoldButtonDown = "HoldButtonDown";
/// Runs while a hold button is held (about 1.6 s, rising); stopped with the release sound.
inline constexpr std::string_view kHoldButtonContinuous = "HoldButtonContinuous";
inline constexpr std::string_view kHoldButtonUp = "HoldButtonUp";
/// A control that cannot be used yet (too few players, an empty name), or a character the
/// name field refuses.
inline constexpr std::string_view kInvalid = "Invalid";

// Screens and movement.
inline constexpr std::string_view kOpenScreen = "OpenScreen";
inline constexpr std::string_view kContinue = "Continue";
/// An element sliding in / out (transitions, picker buttons).
inline constexpr std::string_view kTransitionIn = "TransitionIn";
inline constexpr std::string_view kTransitionOut = "TransitionOut";
/// A bigger movement: a panel or a card sweeping across.
inline constexpr std::string_view kWhoosh = "Whoosh";
/// A card turning over (the secret card, the reveal flips).
inline constexpr std::string_view kCardFlip = "CardFlip";

// Registration.
inline constexpr std::string_view kTrash = "Trash";
inline constexpr std::string_view kCharacterInput = "CharacterInput";
/// The registration list's notes: a pentatonic scale from low to high, so any order sounds good.
inline constexpr std::string_view kListNote1 = "ListNote1";
inline constexpr std::string_view kListNote2 = "ListNote2";
inline constexpr std::string_view kListNote3 = "ListNote3";
inline constexpr std::string_view kListNote4 = "ListNote4";
inline constexpr std::string_view kListNote5 = "ListNote5";
inline constexpr std::string_view kListNote6 = "ListNote6";
inline constexpr std::string_view kListNote7 = "ListNote7";
inline constexpr std::string_view kListNote8 = "ListNote8";
inline constexpr std::array<std::string_view, 8> kListNotes = {
    kListNote1, kListNote2, kListNote3, kListNote4, kListNote5, kListNote6, kListNote7, kListNote8};

// Rounds.
/// A line of the discussion list coming in.
inline constexpr std::string_view kListPop = "ListPop";
/// A vote handed in.
inline constexpr std::string_view kVoteCast = "VoteCast";
/// The good outcome of a reveal (the group caught the out player; the guess was right).
inline constexpr std::string_view kRevealRight = "RevealRight";
/// The other outcome (the out player escaped; the guess was wrong).
inline constexpr std::string_view kRevealWrong = "RevealWrong";
inline constexpr std::string_view kScorePop = "ScorePop";
/// Under the reveal's shuffle of names (about 2.4 s); stopped when the reveal is skipped.
inline constexpr std::string_view kDrumroll = "Drumroll";
/// The sound switch turning the sound back on.
inline constexpr std::string_view kSoundOn = "SoundOn";
/// The winners' fanfare (about 2 s).
inline constexpr std::string_view kGameOver = "GameOver";

inline constexpr std::array<std::string_view, 30> kAll = {
    kTapButtonDown, kTapButtonUp,    kHoldButtonDown, kHoldButtonContinuous,
    kHoldButtonUp,  kInvalid,        kOpenScreen,     kContinue,
    kTransitionIn,  kTransitionOut,  kWhoosh,         kCardFlip,
    kTrash,         kCharacterInput, kListNote1,      kListNote2,
    kListNote3,     kListNote4,      kListNote5,      kListNote6,
    kListNote7,     kListNote8,      kListPop,        kVoteCast,
    kRevealRight,   kRevealWrong,    kScorePop,       kDrumroll,
    kSoundOn,       kGameOver};

}  // namespace tells::SoundNames
