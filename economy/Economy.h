#pragma once
// The economy's panels and flights: registered with the other content at start-up.
namespace vantile {

void RegisterEconomyContent();

}  // namespace vantile
