#pragma once
// The lock that keeps the game thread and the audio thread apart.
//
// An audio device that pulls samples on its own thread hands the mixer an AudioLock; every
// change the game thread makes to a source (and every read of a state the audio thread moves
// on) happens between Lock() and Unlock(). Without a device there is one thread and no lock.

namespace tells {

class AudioLock {
public:
    virtual ~AudioLock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

}  // namespace tells
