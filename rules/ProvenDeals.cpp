#include "rules/ProvenDeals.h"

#include <algorithm>
#include <array>

namespace vantile::rules {
namespace {

// "vantile-cli solve 0 1000000" with the default budget: every deal below the limit was solved or
// proven, but for the few it left unknown, which count as winnable.
constexpr int kLimit = 1000001;
constexpr std::array kImpossible{11982, 146692, 186216, 455889, 495505, 512118, 517776, 781948};

}  // namespace

int ProvenDealsLimit() { return kLimit; }

bool IsProvenImpossibleDeal(int deal) {
    return std::binary_search(kImpossible.begin(), kImpossible.end(), deal);
}

int NextWinnableDeal(int deal, int limit) {
    if (limit <= 0) return deal;
    for (int tries = 0; tries < limit && IsProvenImpossibleDeal(deal); ++tries)
        deal = deal + 1 < limit ? deal + 1 : 0;
    return deal;
}

}  // namespace vantile::rules
