/*
 * Builds a pool of sources and a name lookup at start-up, then serves play requests in one
 * pattern: find the row, take a source, stop it if busy, start the clip and record the name.
 * Looking a row up also decodes its file, so FindRow stands before every named play. One-shots
 * leave their source without a current clip while continuous sounds set one, and StopSound relies
 * on that difference. Update moves the shared mixer on.
 */
#include "toolkit/sound/SoundManager.h"

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundTable.h"

namespace tells {
namespace {

// Prefers the context of the component's own interface and falls back to the current one. The
// result may be null, so callers check it.
AppContext* ContextOf(const Component& c) {
    Interface* ui = c.GetInterface();
    return ui && ui->Context() ? ui->Context() : AppContext::CurrentOrNull();
}

}  // namespace

SoundManager::SoundManager() : mixer_(std::make_shared<Mixer>()) {}

void SoundManager::Awake() {
    if (started_) return;
    started_ = true;
    AppContext* ctx = ContextOf(*this);

    // The table has to be read before the pool is made, since it also sets `poolSize`.
    if (soundClips.empty() && !tableFile.empty() && ctx) {
        SoundTable table = LoadSoundTable(ctx->AssetDir() / tableFile);
        soundClips = std::move(table.soundClips);
        poolSize = table.poolSize;
        logSounds = table.logSounds;
    }

    // The source on the service's own element is the pool's template.
    AudioSource* source = GetElement().GetComponent<AudioSource>();
    if (!source) source = &GetElement().AddComponent<AudioSource>();
    source->AttachTo(mixer_);
    AudioSource& templateSource = *source;
    sourcePool.push_back(&templateSource);
    // The template counts towards the size: a `poolSize` of 8 adds seven copies, and 0 still
    // leaves the template.
    while (static_cast<int>(sourcePool.size()) < poolSize) {
        AudioSource& added = GetElement().AddComponent<AudioSource>(mixer_);
        added.CopySettingsFrom(templateSource);
        sourcePool.push_back(&added);
    }

    for (const SoundClipRef& row : soundClips) {
        if (!row) continue;
        if (row->volume <= 0) row->volume = 1;
        // Names are meant to be unique; a second row of a name would never be heard.
        if (!sounds.emplace(row->name, row).second)
            Log::Warning("Duplicate sound name {}", row->name);
    }
}

void SoundManager::Update() {
    if (Interface* ui = GetInterface()) {
        // Real time since the last update, counting the time a resting screen skipped frames.
        const double now = ui->GetClock().UnscaledTime();
        // The first update has no earlier mark, so it goes back one frame delta: at 10.0 with a
        // delta of 0.02 the mixer moves on by 0.02.
        if (mixedUntil_ < 0) mixedUntil_ = now - ui->GetClock().UnscaledDeltaTime();
        mixer_->Advance(now - mixedUntil_);
        mixedUntil_ = now;
    }
    mixer_->Collect();
}

AudioSource* SoundManager::GetFreeSource() {
    if (sourcePool.empty()) return nullptr;
    auto take = [this] {
        AudioSource* s = sourcePool.front();
        sourcePool.pop_front();
        sourcePool.push_back(s);
        return s;
    };
    AudioSource* source = take();
    // Taken sources go to the back, so the next call starts with the one taken longest ago. The
    // step limit ends the search when all are playing; the caller then gets a busy source and
    // stops it.
    for (int further = 0; source->IsPlaying() && further < poolSize + 1; ++further) source = take();
    return source;
}

// Null covers an unknown name, an empty row and a row whose clip cannot be loaded, so callers may
// read `sound` from the result directly.
const SoundManager::SoundClip* SoundManager::FindRow(std::string_view name) const {
    auto it = sounds.find(name);
    if (it == sounds.end() || !it->second || !it->second->Sound()) return nullptr;
    return it->second.get();
}

const AudioClipRef& SoundManager::SoundClip::Sound() {
    if (!sound && !decoded && !file.empty()) {
        std::string error;
        sound = AudioClip::LoadWav(file, error);
        if (!sound) Log::Warning("Unable to load sound {}: {}", file.string(), error);
    }
    // Set after a failure too, so a broken file is tried and reported once.
    decoded = true;
    return sound;
}

void SoundManager::SoundClip::SetFile(std::filesystem::path wav) {
    file = std::move(wav);
    sound.reset();
    std::error_code error;
    // A missing file counts as already decoded, which keeps Sound() from trying it and warning
    // again.
    decoded = !std::filesystem::is_regular_file(file, error);
    if (decoded) Log::Warning("Unable to load sound {}: no such file", file.string());
}

AudioClipRef SoundManager::FindClip(std::string_view name) const {
    const SoundClip* row = FindRow(name);
    return row ? row->sound : nullptr;
}

// Clearing the clip keeps StopSound from matching this source by a continuous sound it played
// earlier.
void SoundManager::PlayOneShotOn(AudioSource& source, const AudioClipRef& clip, float volume) {
    source.SetRepeat(false);
    source.SetClip(nullptr);
    source.PlayOneShot(clip, volume);
}

void SoundManager::RecordPlayed(std::string_view name) {
    AppContext* ctx = ContextOf(*this);
    played.push_back({std::string(name), ctx ? ctx->GetClock().Time() : 0.0});
    if (played.size() > kPlayedKept) played.pop_front();
}

void SoundManager::PlaySound(std::string_view name) {
    if (mute) return;
    const SoundClip* row = FindRow(name);
    if (!row) {
        if (logSounds) Log::Warning("Invalid sound key {}", name);
        return;
    }
    if (logSounds) Log::Info("Play Sound {}", name);
    AudioSource* source = GetFreeSource();
    AppContext* ctx = ContextOf(*this);
    // The pitch draw below needs the context, so without one the sound is dropped.
    if (!source || !ctx) return;
    if (source->IsPlaying()) source->Stop();
    const float r = ctx->GetCosmeticRandom().Value();
    // With a variance of 0.05, r = 0 gives 0.95, 0.5 gives 1 and 1 gives 1.05.
    source->SetPitch(r * row->pitchVariance * 2 - row->pitchVariance + 1);
    PlayOneShotOn(*source, row->sound, row->volume);
    RecordPlayed(name);
}

void SoundManager::PlaySoundPitched(std::string_view name, float pitch) {
    if (mute) return;
    const SoundClip* row = FindRow(name);
    if (!row) {
        Log::Warning("Invalid sound key {}", name);
        return;
    }
    AudioSource* source = GetFreeSource();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->SetPitch(pitch);
    PlayOneShotOn(*source, row->sound, row->volume);
    RecordPlayed(name);
}

void SoundManager::PlaySound(const AudioClipRef& clip, float volume) {
    if (mute || !clip) return;
    Log::Info("Play Sound {}", clip->Name());
    AudioSource* source = GetFreeSource();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    PlayOneShotOn(*source, clip, volume);
    RecordPlayed(clip->Name());
}

void SoundManager::PlaySoundDelayed(std::string_view name, float delay) {
    if (delay <= 0) {
        PlaySound(name);
        return;
    }
    if (TimeTools* tools = TimeTools::Instance()) {
        // The name is copied, since the caller's view may be gone when the delay ends.
        tools->DoAfter(
            *this, [this, key = std::string(name)] { PlaySound(key); }, delay);
    }
}

void SoundManager::PlaySoundContinuous(std::string_view name, bool repeat) {
    if (mute) return;
    const SoundClip* row = FindRow(name);
    if (!row) {
        if (logSounds) Log::Warning("Invalid sound key {}", name);
        return;
    }
    if (logSounds) Log::Info("Play Sound {}", name);
    AudioSource* source = GetFreeSource();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->SetClip(row->sound);
    source->SetVolume(row->volume);
    source->SetRepeat(repeat);
    source->Play();
    RecordPlayed(name);
}

void SoundManager::StopSound(std::string_view name) {
    const SoundClip* row = FindRow(name);
    if (!row) return;
    for (AudioSource* source : sourcePool) {
        // One-shots have no current clip and are passed over. Each call clears at most one source.
        if (source->Clip() == row->sound) {
            source->Stop();
            source->SetClip(nullptr);
            return;
        }
    }
}

}  // namespace tells
