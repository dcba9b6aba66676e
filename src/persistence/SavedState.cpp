#include "persistence/SavedState.h"

#include "persistence/RecordBackup.h"
#include "toolkit/FileIO.h"

#include "toolkit/sound/SoundManager.h"

namespace tells {

void SavedState::Initialize() {
    if (hasInitialized) return;
    hasInitialized = true;
    if (auto record = FileIO::LoadFile<SavedStateData>(filename)) {
        data = *record;
    } else {
        KeepUnreadableRecord(filename);
        data = SavedStateData{};
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->mute = data.muteSound;
}

void SavedState::Save() {
    // Asking would create the service during shut-down; only read it while it still exists.
    if (!SoundManager::ApplicationIsQuitting()) {
        if (SoundManager* sound = SoundManager::Instance()) data.muteSound = sound->mute;
    }
    if (SaveResult r = FileIO::SaveFile(filename, data); !r)
        Log::Warning("Could not save {}: {}", filename, r.error);
}

void SavedState::OnDestroy() {
    Singleton<SavedState>::OnDestroy();
    if (hasInitialized) Save();
}

}  // namespace tells
