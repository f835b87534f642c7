#pragma once
// A mono sound held in memory as signed 16-bit samples. The device copy (converted to whatever
// format the audio device opened with) belongs to Audio, not to the clip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    float Duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace vt
