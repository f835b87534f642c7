#pragma once
// Sound effects: the audio device (through SDL_mixer), the clips by name, and one-shot playback
// on a pool of channels so overlapping effects never cut each other off.
//
// Without a device (none present, a driver that fails, or Open never called) everything still
// works and is recorded, only silently: the game never depends on hearing anything.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace vt {

class Audio {
public:
    // Enough for a fast run of foundation arrivals, a firework and the coin flight at once.
    static constexpr int kChannels = 32;
    // How many recent plays the record keeps.
    static constexpr size_t kRecordLength = 256;

    static Audio& Instance();
    // Closes the device and forgets the clips, the record and the volume (a new run's state).
    static void ResetInstance();

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default output device. On failure logs a warning and stays silent; returns
    // whether a device is open. Only one Audio may hold the device at a time.
    bool Open(int frequency = 44100, int chunkSize = 1024);
    // Stops every channel, frees the device copies of the clips and closes the device. The clips
    // stay registered, so a later Open can play them again.
    void Close();
    bool IsOpen() const { return open_; }
    // The device's actual rate and channel count (0 when closed).
    int DeviceFrequency() const { return deviceFrequency_; }
    int DeviceChannels() const { return deviceChannels_; }

    // The registry. Adding under a name already taken replaces that clip (stopping it first).
    AudioClipPtr Add(AudioClip clip);
    AudioClipPtr Add(const std::string& name, std::vector<int16_t> samples, int sampleRate);
    AudioClipPtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) > 0; }
    void Remove(const std::string& name);
    std::vector<std::string> Names() const;
    void Clear();

    // Plays a registered clip once at volume 0..1 (times the master volume). An unknown name or
    // an unregistered clip logs a warning and plays nothing. Returns whether it was played
    // (muted plays are not).
    bool PlayOneShot(const std::string& name, float volume = 1.f);
    bool PlayOneShot(const AudioClip& clip, float volume = 1.f);
    // Stops every channel at once.
    void StopAll();
    // Channels sounding right now (0 without a device).
    int PlayingCount() const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    // What was played, oldest first, up to kRecordLength names, and counts per name since the
    // last ClearRecord. Tests read these to check which effect a flow triggered.
    const std::vector<std::string>& Played() const { return played_; }
    int PlayCount(const std::string& name) const;
    const std::string& LastPlayed() const;
    void ClearRecord();

private:
    struct Entry {
        AudioClipPtr clip;
        Mix_Chunk* chunk = nullptr;  // device copy; null while no device is open
    };

    void MakeChunk(Entry& entry);
    void FreeChunk(Entry& entry);
    int PickChannel();
    void ApplyChannelVolume(int channel);
    void Record(const std::string& name);

    std::map<std::string, Entry> clips_;
    bool open_ = false;
    bool sdlAudioStarted_ = false;
    int deviceFrequency_ = 0;
    int deviceChannels_ = 0;
    uint16_t deviceFormat_ = 0;
    float masterVolume_ = 1.f;
    bool muted_ = false;
    float channelVolume_[kChannels] = {};
    uint64_t channelStarted_[kChannels] = {};
    uint64_t playSerial_ = 0;
    std::vector<std::string> played_;
    std::map<std::string, int> playCounts_;
};

}  // namespace vt
