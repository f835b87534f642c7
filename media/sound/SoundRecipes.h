#pragma once
// How each of the game's sound effects is made. Names are the ones the game plays.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile::sound {

struct Recipe {
    std::string name;
    std::function<std::vector<int16_t>()> make;  // mono samples at kSampleRate
};

// Every clip, cheapest first so a sliced build gets the table's own sounds in early.
const std::vector<Recipe>& Recipes();
// One clip's samples; empty for a name that has no recipe.
std::vector<int16_t> Synthesize(std::string_view name);

// Frequency of the foundation-arrival note n (1-10): a major pentatonic climbing from C5.
float ScoreFrequency(int n);

}  // namespace vantile::sound
