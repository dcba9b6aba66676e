/*
 * Turns an entry's place in a list into a clip and hands it to the sound service. Awake fills in
 * the default notes, ChooseNote picks one without changing the component, and Play sends it on at
 * once or through TimeTools.
 */
#include "toolkit/sound/ListMelody.h"

#include "engine/Log.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

#include <algorithm>

namespace tells {

// Clips set beforehand win over the defaults. The sound service must have built its lookup first,
// or FindClip finds nothing and all eight places stay null.
void ListMelody::Awake() {
    if (!sounds.empty()) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Missing notes stay as empty places, so the others keep their positions in the scale.
    for (std::string_view name : SoundNames::kListNotes) sounds.push_back(sound->FindClip(name));
}

AudioClipRef ListMelody::ChooseNote(int index, int count) const {
    if (sounds.empty()) return nullptr;
    const int noteCount = static_cast<int>(sounds.size());
    // The first melody of matching length wins: with the sequence {0, 2, 4}, entry 1 of 3 gives
    // note 2.
    auto melody = std::find_if(melodies.begin(), melodies.end(), [count](const Melody& m) {
        return static_cast<int>(m.sequence.size()) == count;
    });
    if (melody != melodies.end() && index >= 0 && index < count) {
        const int note = melody->sequence[static_cast<std::size_t>(index)];
        if (note < 0 || note >= noteCount) {
            Log::Warning("List melody note {} is not one of the {} notes", note, noteCount);
            return nullptr;
        }
        return sounds[static_cast<std::size_t>(note)];
    }
    // Reached without a matching melody or with an index outside the list. With eight notes, 9
    // gives note 7 and -1 gives note 0.
    return sounds[static_cast<std::size_t>(std::clamp(index, 0, noteCount - 1))];
}

void ListMelody::Play(int index, int count) {
    AudioClipRef note = ChooseNote(index, count);
    if (!note) return;
    if (delay <= 0) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(note, volume);
        return;
    }
    if (TimeTools* tools = TimeTools::Instance()) {
        // The note is fixed now, while `volume` and the sound service are read when the delay
        // ends.
        tools->DoAfter(
            *this,
            [this, note] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(note, volume);
            },
            delay);
    }
}

}  // namespace tells
