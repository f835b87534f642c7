#pragma once
// The numbered deals the solver has proven to have no winning line, so that a random deal can
// skip them without a search while the player waits. Made with "vantile-cli solve" over the
// deals random games are drawn from (see ProvenDeals.cpp for the range it covers).
namespace vantile::rules {

// The deals from 0 up to this one (excluded) were all solved or proven; above it none is known.
int ProvenDealsLimit();
bool IsProvenImpossibleDeal(int deal);
// The deal itself, or the next number (from 0 again past limit - 1) not proven impossible.
int NextWinnableDeal(int deal, int limit);

}  // namespace vantile::rules
