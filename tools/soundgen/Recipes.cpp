/*
 * Builds the game's sound effects as small functions that lay notes, pitch glides and noise sweeps
 * into a Clip, with times in seconds from its start. AllRecipes ties each function to a file name
 * and its numbers. All share one signature, which is why many take a Noise they leave unnamed.
 * Pitches mostly come from the shared scale, so sounds that overlap stay in tune; Drumroll and the
 * sweeps use plain hertz. A few functions read the clip's length and stretch with it, while the
 * rest have fixed times.
 */
#include "Recipes.h"

#include <array>

namespace soundgen {
namespace {

// The shared tuning: C major pentatonic (C D E G A), A4 = 440 Hz.
constexpr int C3 = 48, A3 = 57, C4 = 60, E4 = 64, G4 = 67, A4 = 69;
// Numbers count semitones, twelve to the octave: C5 is C4 + 12.
constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81;
constexpr int C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, C7 = 96, E7 = 100;

// Rising order, one entry per list_note file; a ninth note needs an entry here and a row in
// AllRecipes.
constexpr std::array<int, 8> kListScale = {C5, D5, E5, G5, A5, C6, D6, E6};

// A template, so that each index becomes a plain function the table can hold. Index must be 0 to
// 7; ListNote<0> plays C5 with a faint bell one octave above.
template <int Index>
void ListNote(Clip& c, Noise&) {
    const double hz = NoteHz(kListScale[Index]);
    Marimba(c, 0, hz, 1.0, 0.16);
    Bell(c, 0, hz * 2, 0.08, 0.08);
}

void TapDown(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(C6), 1.0, 0.03);
    Glide(c, 0, 0.05, 230, 170, 0.04, 0.25, 0.003, 0.02);
}

void TapUp(Clip& c, Noise&) {
    // Seven semitones above TapDown's note and a little quieter, so press and release sound like a
    // pair.
    Marimba(c, 0, NoteHz(G6), 0.8, 0.025);
}

void HoldDown(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(C5), 1.0, 0.07);
    Marimba(c, 0.005, NoteHz(G5), 0.5, 0.06);
}

// A rising pentatonic shimmer over a slow swell: the button fills while it plays.
void HoldContinuous(Clip& c, Noise&) {
    // Eleven notes climbing two octaves, from C5 to C7.
    constexpr std::array<int, 11> kRise = {C5, D5, E5, G5, A5, C6, D6, E6, G6, A6, C7};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        // Grows evenly from 0.4 on the first note through 0.6 on the sixth to 0.8 on the last.
        const double amp = 0.4 + 0.4 * static_cast<double>(i) / (kRise.size() - 1);
        // The last bell starts at 0.02 + 0.14 * 10 = 1.42 s, so a clip shorter than that would
        // lose the top of the rise.
        Bell(c, 0.02 + 0.14 * static_cast<double>(i), NoteHz(kRise[i]), amp, 0.12);
    }
    Glide(c, 0, c.Seconds(), NoteHz(C4), NoteHz(C5), 1.5, 0.18, 0.3, 10.0);
}

void HoldUp(Clip& c, Noise&) {
    Pluck(c, 0, NoteHz(G5), 0.8, 0.1);
    Pluck(c, 0.05, NoteHz(C6), 1.0, 0.12);
}

void Invalid(Clip& c, Noise&) {
    // Falls from A4 to E4, where Continue rises from G5 to C6.
    Marimba(c, 0, NoteHz(A4), 1.0, 0.09);
    Marimba(c, 0.1, NoteHz(E4), 1.0, 0.12);
}

void OpenScreen(Clip& c, Noise& n) {
    Swish(c, n, 0, 0.3, 600, 2400, 1.2, 0.6, 0.45);
    Bell(c, 0.08, NoteHz(C6), 0.35, 0.12);
    Bell(c, 0.12, NoteHz(G6), 0.2, 0.1);
}

void Continue(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(G5), 0.8, 0.08);
    Marimba(c, 0.06, NoteHz(C6), 1.0, 0.1);
}

void TransitionIn(Clip& c, Noise& n) {
    Swish(c, n, 0, c.Seconds(), 500, 3000, 1.5, 1.0, 0.6);
}

void TransitionOut(Clip& c, Noise& n) {
    // TransitionIn's sweep turned round, 3000 down to 500, also over the whole clip.
    Swish(c, n, 0, c.Seconds(), 3000, 500, 1.5, 1.0, 0.35);
}

void Whoosh(Clip& c, Noise& n) {
    Swish(c, n, 0, 0.4, 300, 1800, 0.9, 1.0, 0.55);
    // A higher, quieter layer that starts later and ends at 0.38 s, within the first one's 0.4 s.
    Swish(c, n, 0.05, 0.33, 900, 3500, 2.0, 0.4, 0.5);
}

// Two paper flaps and a soft landing.
void CardFlip(Clip& c, Noise& n) {
    Swish(c, n, 0, 0.05, 2500, 1200, 1.2, 1.0, 0.3);
    // Starts 0.02 s after the first flap has ended, so the two are heard apart.
    Swish(c, n, 0.07, 0.06, 2000, 900, 1.2, 0.8, 0.3);
    Glide(c, 0.06, 0.08, 200, 140, 0.06, 0.5, 0.004, 0.03);
}

void Trash(Clip& c, Noise& n) {
    Glide(c, 0, 0.28, 700, 160, 0.22, 1.0, 0.005, 0.12);
    Swish(c, n, 0, 0.18, 1500, 400, 0.8, 0.35, 0.2);
}

void CharacterInput(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(E7), 1.0, 0.012);
}

void ListPop(Clip& c, Noise&) {
    Glide(c, 0, 0.12, 520, 880, 0.04, 1.0, 0.004, 0.045);
    Marimba(c, 0.01, NoteHz(A6), 0.25, 0.02);
}

void VoteCast(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(C4), 1.0, 0.08);
    Bell(c, 0.02, NoteHz(G5), 0.45, 0.07);
}

void RevealRight(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(C5), 0.7, 0.12);
    Marimba(c, 0.07, NoteHz(E5), 0.7, 0.12);
    Marimba(c, 0.14, NoteHz(G5), 0.7, 0.12);
    // The top note comes on the same 0.07 s beat as the steps before it, and bell and marimba
    // strike it together to make it the goal of the run.
    Bell(c, 0.21, NoteHz(C6), 1.0, 0.25);
    Marimba(c, 0.21, NoteHz(C6), 0.6, 0.2);
}

// A gentle fall through A minor's notes of the same scale: a shrug, not a buzzer.
void RevealWrong(Clip& c, Noise&) {
    Marimba(c, 0, NoteHz(E5), 0.8, 0.12);
    Marimba(c, 0.12, NoteHz(C5), 0.8, 0.12);
    Pluck(c, 0.24, NoteHz(A4), 1.0, 0.22);
    // The same note an octave lower at half the level, struck together with the A4 to give the
    // ending weight.
    Pluck(c, 0.24, NoteHz(A3), 0.5, 0.25);
}

// A snare roll that swells and quickens under the reveal's shuffle of names, over a soft
// timpani rumble; it stops short, and the outcome's own sound lands in the silence.
void Drumroll(Clip& c, Noise& n) {
    // Keeps the last 0.06 s free of new strokes; this is the silence the roll stops into.
    const double end = c.Seconds() - 0.06;
    double t = 0.01;
    int hand = 0;
    while (t < end) {
        const double x = t / end;
        // Squaring x holds the growth back until late: 0.22 at the start, about 0.42 halfway, 1.0
        // at the end.
        const double swell = 0.22 + 0.78 * x * x;
        // The two hands never hit quite alike.
        const double accent = hand % 2 == 0 ? 1.0 : 0.82;
        const double jitter = 1.0 + 0.12 * n.Next();
        Stroke(c, n, t, swell * accent * jitter, 0.045, 2600 + 900 * x, 190);
        // The rate climbs from 15 strokes a second to nearly 26, so the gap shrinks from about
        // 0.067 s to 0.038 s. It is always positive, which is what ends the loop.
        t += 1.0 / (15.0 + 11.0 * x);
        ++hand;
    }
    Glide(c, 0, end, 82, 98, end, 0.16, 0.4, 10.0);
    // Starts and ends at 1.5 times the other rumble's pitch (123 to 82, 147 to 98), so the two
    // stay a fifth apart as they rise.
    Glide(c, 0, end, 123, 147, end, 0.08, 0.5, 10.0);
}

// The sound switch turning on: a bright rising pair, the first thing heard again.
void SoundOn(Clip& c, Noise&) {
    Bell(c, 0, NoteHz(C6), 0.7, 0.1);
    Marimba(c, 0, NoteHz(C6), 0.5, 0.06);
    Bell(c, 0.09, NoteHz(G6), 1.0, 0.14);
    Marimba(c, 0.09, NoteHz(G6), 0.5, 0.08);
}

void ScorePop(Clip& c, Noise&) {
    // A quick upward sweep, with the G6 knock entering 0.015 s in, while the sweep is still
    // climbing.
    Glide(c, 0, 0.1, 600, 1300, 0.03, 0.8, 0.003, 0.035);
    Marimba(c, 0.015, NoteHz(G6), 0.5, 0.03);
}

// The winners' fanfare: a rising arpeggio, a ringing chord with a sparkle on top, a soft pad.
void GameOver(Clip& c, Noise&) {
    constexpr std::array<int, 4> kRise = {G4, C5, E5, G5};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        // Steps at 0, 0.11, 0.22 and 0.33 s lead into the chord at 0.48 s; a change of this
        // spacing means moving the chord and the pad too.
        const double t = 0.11 * static_cast<double>(i);
        Marimba(c, t, NoteHz(kRise[i]), 0.7, 0.15);
        Bell(c, t, NoteHz(kRise[i]), 0.3, 0.2);
    }
    constexpr std::array<int, 4> kChord = {C5, E5, G5, C6};
    for (int note : kChord) {
        Bell(c, 0.48, NoteHz(note), 0.5, 0.7);
        Marimba(c, 0.48, NoteHz(note), 0.5, 0.35);
    }
    constexpr std::array<int, 4> kSparkle = {E6, G6, A6, C7};
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        // Enters over the ringing chord at 0.7, 0.8, 0.9 and 1.0 s; the last C7 follows at 1.15 s.
        Bell(c, 0.7 + 0.1 * static_cast<double>(i), NoteHz(kSparkle[i]), 0.3, 0.25);
    }
    Bell(c, 1.15, NoteHz(C7), 0.25, 0.5);
    // Equal start and end pitches make the glide a held note. Both pad notes last until 0.48 + 1.7
    // = 2.18 s.
    Glide(c, 0.48, 1.7, NoteHz(C3), NoteHz(C3), 0, 0.25, 0.1, 0.9);
    // Half of G4's frequency is the G an octave below, for which there is no constant.
    Glide(c, 0.48, 1.7, NoteHz(G4) / 2, NoteHz(G4) / 2, 0, 0.12, 0.1, 0.9);
}

}  // namespace

const std::vector<Recipe>& AllRecipes() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. File numbers start at 1 but template indices at 0: list_note_1.wav uses
    // ListNote<0>.
    static const std::vector<Recipe> kRecipes = {
        {"tap_down.wav", 0.09, -4, 0.02, TapDown},
        {"tap_up.wav", 0.08, -5, 0.02, TapUp},
        {"hold_down.wav", 0.14, -4, 0.03, HoldDown},
        {"hold_continuous.wav", 1.6, -5, 0.08, HoldContinuous},
        {"hold_up.wav", 0.3, -4, 0.04, HoldUp},
        {"invalid.wav", 0.32, -5, 0.04, Invalid},
        {"open_screen.wav", 0.35, -6, 0.05, OpenScreen},
        {"continue.wav", 0.26, -4, 0.04, Continue},
        {"transition_in.wav", 0.24, -9, 0.03, TransitionIn},
        {"transition_out.wav", 0.22, -9, 0.03, TransitionOut},
        {"whoosh.wav", 0.4, -6, 0.05, Whoosh},
        {"card_flip.wav", 0.2, -6, 0.03, CardFlip},
        {"trash.wav", 0.3, -5, 0.04, Trash},
        {"character_input.wav", 0.06, -8, 0.015, CharacterInput},
        {"list_note_1.wav", 0.38, -4, 0.05, ListNote<0>},
        {"list_note_2.wav", 0.38, -4, 0.05, ListNote<1>},
        {"list_note_3.wav", 0.38, -4, 0.05, ListNote<2>},
        {"list_note_4.wav", 0.38, -4, 0.05, ListNote<3>},
        {"list_note_5.wav", 0.38, -4, 0.05, ListNote<4>},
        {"list_note_6.wav", 0.38, -4, 0.05, ListNote<5>},
        {"list_note_7.wav", 0.38, -4, 0.05, ListNote<6>},
        {"list_note_8.wav", 0.38, -4, 0.05, ListNote<7>},
        {"list_pop.wav", 0.14, -6, 0.03, ListPop},
        {"vote_cast.wav", 0.24, -4, 0.04, VoteCast},
        {"reveal_right.wav", 0.62, -3, 0.08, RevealRight},
        {"reveal_wrong.wav", 0.62, -3, 0.08, RevealWrong},
        {"score_pop.wav", 0.15, -5, 0.03, ScorePop},
        {"drumroll.wav", 2.4, -4, 0.06, Drumroll},
        {"sound_on.wav", 0.36, -5, 0.05, SoundOn},
        {"game_over.wav", 2.2, -3, 0.25, GameOver},
    };
    return kRecipes;
}

}  // namespace soundgen
