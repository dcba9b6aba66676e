#include "persistence/SavedState.h"

#include "toolkit/FileIO.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {

void SavedState::Initialize() {
    if (hasInitialized) return;
    hasInitialized = true;
    FileIO::LoadedRecord<SavedStateData> record = FileIO::LoadOrFresh<SavedStateData>(filename);
    data = std::move(record.record);
    maySave = record.MaySave();
    if (SoundManager* sound = SoundManager::Instance()) sound->mute = data.muteSound;
}

void SavedState::Save() {
    // Asking would create the service during shut-down; only read it while it still exists.
    if (!SoundManager::ApplicationIsQuitting()) {
        if (SoundManager* sound = SoundManager::Instance()) data.muteSound = sound->mute;
    }
    // FileIO reports a failed save.
    if (maySave) FileIO::SaveFile(filename, data);
}

void SavedState::OnDestroy() {
    Singleton<SavedState>::OnDestroy();
    if (hasInitialized) Save();
}

}  // namespace tells
