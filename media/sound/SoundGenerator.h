#pragma once
// Builds the game's sound effects at start-up and registers them with the audio engine. The work
// is a list of jobs, one per clip, so the loading screen can spread it over frames (Step) or a
// tool can do it all at once (BuildAll).
#include <cstddef>
#include <string>

#include "engine/audio/Audio.h"

namespace vantile::sound {

class SoundGenerator {
public:
    explicit SoundGenerator(vt::Audio& audio = vt::Audio::Instance()) : audio_(audio) {}

    // Builds clips until about budgetMs milliseconds have gone (always at least one clip).
    // Returns true once every clip is registered.
    bool Step(double budgetMs);
    void BuildAll();

    bool Done() const;
    size_t Built() const { return next_; }
    size_t Total() const;

private:
    void BuildNext();

    vt::Audio& audio_;
    size_t next_ = 0;
};

// Debug aid: writes every registered clip as "<folder>/<name>.wav". Returns how many were written.
int WriteClipsToFolder(const vt::Audio& audio, const std::string& folder);

}  // namespace vantile::sound
