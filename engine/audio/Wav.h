#pragma once
// Clips as RIFF WAVE files (16-bit PCM, mono): for inspecting synthesized sounds by ear or with
// outside tools, not used by the game itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vt {

std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Writes the file whole or not at all (through a temporary beside it); false and an error logged
// on failure.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace vt
