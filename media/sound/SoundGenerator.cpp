/*
 * Turns the list of sound recipes into clips held by the audio object, either a slice at a time
 * within a time budget or all at once, and can write the clips out as WAV files. One index records
 * the progress, so both ways can be mixed and continue where the other stopped.
 */
#include "media/sound/SoundGenerator.h"

#include <chrono>
#include <filesystem>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "media/sound/SoundRecipes.h"
#include "media/sound/Synth.h"

namespace vantile::sound {

bool SoundGenerator::Step(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    // The clock is read after a clip, so even a budget of 0 builds one, and a long clip can
    // overrun.
    do {
        if (Done()) break;
        BuildNext();
    } while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
             budgetMs);
    return Done();
}

void SoundGenerator::BuildAll() {
    while (!Done()) BuildNext();
}

bool SoundGenerator::Done() const { return next_ >= Total(); }

size_t SoundGenerator::Total() const { return Recipes().size(); }

void SoundGenerator::BuildNext() {
    // Has no bounds check of its own; callers ask Done() first.
    const Recipe& recipe = Recipes()[next_++];
    audio_.Add(recipe.name, recipe.make(), kSampleRate);
}

int WriteClipsToFolder(const vt::Audio& audio, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    for (const std::string& name : audio.Names()) {
        const auto path = (std::filesystem::path(folder) / (name + ".wav")).string();
        // A clip that can't be written is left out of the count and the rest go on.
        if (vt::WriteWav(*audio.Get(name), path)) ++written;
    }
    vt::Log::Info("sound: wrote " + std::to_string(written) + " clips to " + folder);
    return written;
}

}  // namespace vantile::sound
