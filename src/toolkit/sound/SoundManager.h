#pragma once
// The sound service: every sound of the game is a short clip known by a name, played through a
// fixed pool of audio sources so that sounds overlap without sources being made during play.
//
// The pool and the name lookup are built once, when the service comes alive: the source on the
// service's own element is the template (one is added when there is none), copied until the
// pool holds `poolSize` sources. When nobody filled `soundClips` before that, the table file
// `tableFile` under the asset folder gives the rows, `poolSize` and `logSounds`. A set `mute`
// flag keeps every new sound from starting (sounds already playing go on).
//
// Without an audio device the service moves its mixer on by each frame's real delta, so
// playing states and timing behave the same with or without sound hardware.
//
// The service keeps a short record of the sounds it played (`played`), so that driver scripts
// and tests can tell what the room heard and when.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "toolkit/Singleton.h"

namespace tells {

class SoundManager : public Singleton<SoundManager> {
public:
    /// One row of the sound table.
    struct SoundClip {
        std::string name;
        /// The clip; a row without one counts as missing. Read it through Sound().
        AudioClipRef sound;
        /// A WAV file decoded into `sound` the first time the row is played, so that sounds
        /// never heard (a headless run, a short visit) cost nothing; empty when `sound` is set.
        std::filesystem::path file;
        /// Volume scale of a one-shot; 0 or less becomes 1 when the service starts.
        float volume = 1;
        /// PlaySound(name) draws its pitch from 1 - pitchVariance to 1 + pitchVariance.
        float pitchVariance = 0;

        /// The clip, decoding `file` the first time; a file that cannot be read gives one
        /// warning and no clip.
        const AudioClipRef& Sound();
        /// Takes the clip from `wav` when first played. A file that is not there is reported
        /// now (one warning), so a missing sound shows at start-up, not only when heard.
        void SetFile(std::filesystem::path wav);

    private:
        bool decoded = false;
    };
    using SoundClipRef = std::shared_ptr<SoundClip>;

    /// One sound the service started: its name (a clip's own name for a clip played directly)
    /// and the game time it started at.
    struct PlayedSound {
        std::string name;
        double time = 0;
    };
    /// How many of the latest sounds `played` keeps.
    static constexpr std::size_t kPlayedKept = 512;

    SoundManager();

    bool mute = false;
    /// Each named play writes a line, and PlaySound(name) warns of unknown names.
    bool logSounds = false;
    /// The sound table, set before the service comes alive (or read from `tableFile`).
    std::vector<SoundClipRef> soundClips;
    /// Lookup built from `soundClips` at start-up; the rows are shared with it.
    std::map<std::string, SoundClipRef, std::less<>> sounds;
    /// The pool, front first; every source stays in it for the life of the service.
    std::deque<AudioSource*> sourcePool;
    /// The latest sounds started, oldest first.
    std::deque<PlayedSound> played;
    int poolSize = 8;
    /// The table read at start-up when `soundClips` is empty (relative to the asset folder;
    /// empty: none).
    std::string tableFile = "sounds/sounds.json";

    /// One-shot of the named clip at a random pitch within the row's band.
    void PlaySound(std::string_view name);
    /// One-shot of the named clip at `pitch`.
    void PlaySoundPitched(std::string_view name, float pitch);
    /// One-shot of any clip at `volume`; the source's pitch is left as it was.
    void PlaySound(const AudioClipRef& clip, float volume);
    /// PlaySound(name) now (delay 0 or less) or after `delay` seconds; muting meanwhile silences
    /// it.
    void PlaySoundDelayed(std::string_view name, float delay);
    /// Plays the named clip as a source's current clip, so that StopSound can stop it.
    void PlaySoundContinuous(std::string_view name, bool repeat);
    /// Stops the first source from the front of the pool whose current clip is the named clip.
    void StopSound(std::string_view name);

    /// The clip of a row, or null (for components that hold clips, such as ListMelody).
    AudioClipRef FindClip(std::string_view name) const;
    /// The mixer an audio device pulls from.
    const std::shared_ptr<Mixer>& GetMixer() const { return mixer_; }

protected:
    void Awake() override;
    void Update() override;

private:
    AudioSource* GetFreeSource();
    /// The row of `name` when it has a clip.
    const SoundClip* FindRow(std::string_view name) const;
    void RecordPlayed(std::string_view name);
    void PlayOneShotOn(AudioSource& source, const AudioClipRef& clip, float volume);

    std::shared_ptr<Mixer> mixer_;
    bool started_ = false;
    /// The unscaled time the mixer has been moved on to; negative before the first update.
    double mixedUntil_ = -1;
};

}  // namespace tells
