#pragma once
// The player's settings between launches: the registration names, the language, the sound
// switch and the current category's index, kept in "state.dat". Written on Save() (when the
// players leave the registration screen) and when the service ends; a "state.dat" that exists
// but cannot be read is left alone and never written over this run.

#include <string>

#include "persistence/SavedStateData.h"
#include "toolkit/Singleton.h"

namespace tells {

class SavedState : public Singleton<SavedState> {
public:
    std::string filename = "state.dat";
    SavedStateData data;
    bool hasInitialized = false;

    /// Runs once; later calls do nothing. Restores the sound switch.
    void Initialize();
    /// Takes the sound switch from the sound service (when it exists), then writes `data`.
    void Save();

protected:
    void OnDestroy() override;

private:
    /// False when the file could not be read: it must not be replaced by this run's record.
    bool maySave = true;
};

}  // namespace tells
