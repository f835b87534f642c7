#pragma once
// The end of a deal: the win shows, the win and game-over panels and the statistics, registered
// with the other content at start-up.
namespace vantile {

void RegisterResultsContent();

}  // namespace vantile
