/*
 * Keeps sound clips registered by name and plays them once on a fixed pool of mixer channels. A
 * clip's samples stay in the registry, while a chunk converted to the device's format exists only
 * as long as the device is open. Opening therefore converts what was registered earlier, and
 * closing frees the chunks but leaves the clips. A play looks up the name, takes a channel if
 * there is a chunk to sound, and is then recorded, so the record also fills without a device.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vt {
namespace {
// SDL_mixer has one device for the whole process.
bool gDeviceHeld = false;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

Audio::~Audio() { Close(); }

// Close runs first, so Clear only has entries without chunks to drop. The volume and mute fields
// can be set directly because no channel is open; the next Open applies them to each channel.
void Audio::ResetInstance() {
    Audio& a = Instance();
    a.Close();
    a.Clear();
    a.ClearRecord();
    a.masterVolume_ = 1.f;
    a.muted_ = false;
}

namespace {
const ResetWith kReset(&Audio::ResetInstance);
}  // namespace

// An Audio that is already open returns true and keeps its current settings, whatever arguments
// are passed. A failure after the subsystem has started undoes that start, so Open can be tried
// again.
bool Audio::Open(int frequency, int chunkSize) {
    if (open_) return true;
    if (gDeviceHeld) {
        Log::Warning("audio: the sound device is already in use; playing silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    sdlAudioStarted_ = true;
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, chunkSize) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                     "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // MakeChunk converts to these reported values, not to the ones requested.
    deviceFrequency_ = freq;
    deviceChannels_ = channels;
    deviceFormat_ = format;
    Mix_AllocateChannels(kChannels);
    // Must be set before the loops below: ApplyChannelVolume and MakeChunk both return early while
    // it is false.
    open_ = true;
    gDeviceHeld = true;
    for (int i = 0; i < kChannels; ++i) {
        channelVolume_[i] = 1.f;
        channelStarted_[i] = 0;
        ApplyChannelVolume(i);
    }
    for (auto& [name, entry] : clips_) MakeChunk(entry);
    Log::Info("audio: device open at " + std::to_string(freq) + " Hz, " + std::to_string(channels) +
              " channels");
    return true;
}

// Does nothing on a second call. An Audio that never got the device leaves gDeviceHeld alone, so
// it cannot release another instance's claim.
void Audio::Close() {
    if (open_) {
        // Halting waits for the mixer callback, so no channel still reads a chunk we free.
        Mix_HaltChannel(-1);
        for (auto& [name, entry] : clips_) FreeChunk(entry);
        Mix_CloseAudio();
        open_ = false;
        gDeviceHeld = false;
        deviceFrequency_ = deviceChannels_ = 0;
        deviceFormat_ = 0;
    }
    if (sdlAudioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
    }
}

// Needs entry.clip to be set. An existing chunk is kept, so callers replacing a clip free the old
// one first. On an early return or failure the chunk stays null, and the clip still plays,
// silently.
void Audio::MakeChunk(Entry& entry) {
    if (!open_ || entry.chunk || entry.clip->samples.empty()) return;
    const AudioClip& clip = *entry.clip;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        Log::Warning("audio: cannot convert clip " + Quoted(clip.name) + " (" + SDL_GetError() + ")");
        return;
    }
    const size_t bytes = clip.samples.size() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer is sized for the largest intermediate step, not just
    // for the source.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(cvt.len_mult)));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!cvt.buf || !chunk) {
        SDL_free(cvt.buf);
        SDL_free(chunk);
        Log::Warning("audio: out of memory for clip " + Quoted(clip.name));
        return;
    }
    std::memcpy(cvt.buf, clip.samples.data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        SDL_free(chunk);
        Log::Warning("audio: cannot convert clip " + Quoted(clip.name) + " (" + SDL_GetError() + ")");
        return;
    }
    // allocated = 1 hands the buffer to Mix_FreeChunk, which releases it with SDL_free.
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    // The length must be the converted one. For example, 100 mono samples are 200 bytes, but
    // become 400 for a stereo device of the same rate and format.
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    entry.chunk = chunk;
}

void Audio::FreeChunk(Entry& entry) {
    if (!entry.chunk) return;
    if (open_) {
        // Channels on this chunk are halted before its memory goes; other effects keep sounding.
        for (int i = 0; i < kChannels; ++i)
            if (Mix_GetChunk(i) == entry.chunk) Mix_HaltChannel(i);
    }
    Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
}

AudioClipPtr Audio::Add(AudioClip clip) {
    if (clip.name.empty() || clip.sampleRate <= 0) {
        Log::Error("audio: a clip needs a name and a positive sample rate (" + Quoted(clip.name) + ")");
        return nullptr;
    }
    auto it = clips_.find(clip.name);
    if (it != clips_.end()) FreeChunk(it->second);
    auto ptr = std::make_shared<const AudioClip>(std::move(clip));
    // The key comes from ptr because clip has been moved from. For a replaced name this is the old
    // entry, whose chunk FreeChunk has set to null, so MakeChunk builds a new one.
    Entry& entry = clips_[ptr->name];
    entry.clip = ptr;
    MakeChunk(entry);
    return ptr;
}

AudioClipPtr Audio::Add(const std::string& name, std::vector<int16_t> samples, int sampleRate) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    clip.samples = std::move(samples);
    return Add(std::move(clip));
}

AudioClipPtr Audio::Get(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.clip;
}

void Audio::Remove(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return;
    FreeChunk(it->second);
    clips_.erase(it);
}

std::vector<std::string> Audio::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, entry] : clips_) names.push_back(name);
    return names;
}

void Audio::Clear() {
    for (auto& [name, entry] : clips_) FreeChunk(entry);
    clips_.clear();
}

// The name is checked before muting, so an unknown name is logged even when muted. A muted play is
// not recorded.
bool Audio::PlayOneShot(const std::string& name, float volume) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Warning("audio: no clip named " + Quoted(name));
        return false;
    }
    if (muted_) return false;
    Entry& entry = it->second;
    if (open_ && entry.chunk) {
        const int channel = PickChannel();
        // The volume is set before playback starts, so the effect doesn't begin at the level left
        // by the channel's previous one.
        channelVolume_[channel] = std::clamp(volume, 0.f, 1.f);
        channelStarted_[channel] = ++playSerial_;
        ApplyChannelVolume(channel);
        if (Mix_PlayChannel(channel, entry.chunk, 0) < 0)
            Log::Warning("audio: cannot play " + Quoted(name) + " (" + Mix_GetError() + ")");
    }
    Record(name);
    return true;
}

bool Audio::PlayOneShot(const AudioClip& clip, float volume) {
    auto it = clips_.find(clip.name);
    // Compares addresses, not just names: a clip since replaced under the same name is refused, as
    // is a copy of a registered one.
    if (it == clips_.end() || it->second.clip.get() != &clip) {
        Log::Warning("audio: clip " + Quoted(clip.name) + " is not registered");
        return false;
    }
    return PlayOneShot(clip.name, volume);
}

// Returns the first idle channel, or frees the one with the lowest start serial. On a newly opened
// device with 32 effects still sounding, the first extra play takes channel 0 and the next takes
// channel 1.
int Audio::PickChannel() {
    int oldest = 0;
    for (int i = 0; i < kChannels; ++i) {
        if (!Mix_Playing(i)) return i;
        if (channelStarted_[i] < channelStarted_[oldest]) oldest = i;
    }
    // Every channel busy: the effect that started first has mostly faded by now.
    Mix_HaltChannel(oldest);
    return oldest;
}

void Audio::ApplyChannelVolume(int channel) {
    if (!open_) return;
    const float v = muted_ ? 0.f : channelVolume_[channel] * masterVolume_;
    // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6, which gives 90 instead of 89.
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void Audio::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

int Audio::PlayingCount() const { return open_ ? Mix_Playing(-1) : 0; }

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    for (int i = 0; i < kChannels; ++i) ApplyChannelVolume(i);
}

// Effects already sounding run on at zero volume, so unmuting brings back whatever remains of
// them.
void Audio::SetMuted(bool muted) {
    muted_ = muted;
    for (int i = 0; i < kChannels; ++i) ApplyChannelVolume(i);
}

// The 257th play drops the oldest name from the list, but its count stays, so PlayCount can exceed
// what Played still shows.
void Audio::Record(const std::string& name) {
    if (played_.size() >= kRecordLength) played_.erase(played_.begin());
    played_.push_back(name);
    ++playCounts_[name];
}

int Audio::PlayCount(const std::string& name) const {
    auto it = playCounts_.find(name);
    return it == playCounts_.end() ? 0 : it->second;
}

// The static empty string gives the reference something lasting to point to. Otherwise it refers
// into played_, so copy it before the next play or ClearRecord.
const std::string& Audio::LastPlayed() const {
    static const std::string none;
    return played_.empty() ? none : played_.back();
}

void Audio::ClearRecord() {
    played_.clear();
    playCounts_.clear();
}

}  // namespace vt
