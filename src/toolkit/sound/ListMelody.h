#pragma once
// The notes of the registration list: as each entry of a list of `count` comes in, Play(index,
// count) sounds one note. A melody whose sequence is exactly `count` long gives the notes of
// such a list; without one, entry i plays note i (the last note for the entries beyond).
//
// The notes default to the eight list notes of the sound table, a pentatonic scale, so rising
// entries climb the scale and any melody over them stays in tune.

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace tells {

class ListMelody : public Component {
public:
    struct Melody {
        /// Indices into `sounds`, one per entry of the list.
        std::vector<int> sequence;
    };

    float volume = 1;
    /// Seconds from Play() to the note.
    float delay = 0;
    std::vector<AudioClipRef> sounds;
    std::vector<Melody> melodies;

    /// The note of entry `index` in a list of `count` (null when there is none to play).
    AudioClipRef ChooseNote(int index, int count) const;
    /// Plays the chosen note at `volume`, `delay` seconds from now.
    void Play(int index, int count);

protected:
    void Awake() override;
};

}  // namespace tells
