// The promotion catalogue as the web host sends it: the list (XML with its text reversed) and,
// after a line "%%", one language's texts from the data package (a JSON object). Whatever the
// bytes, the list reads or is refused and a list that reads writes back the same; the texts read
// or are refused, and every game's texts are found (its name when missing); the weighted pick's
// arithmetic holds for any weights.
#include "app/MoreGameConfig.h"
#include "app/MoreGameManager.h"
#include "app/Security.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const auto parts = fuzz::Parts(data, size, 2);
    std::optional<MoreGameConfig> config = MoreGameConfig::FromXml(ReverseText(parts[0]));
    if (config) {
        const std::string xml = config->ToXml();
        if (!xml.empty()) {  // empty: holds what XML cannot carry; refused, and logged
            auto back = MoreGameConfig::FromXml(xml);
            fuzz::Require(back && back->ToXml() == xml, "a promotion list reads back as written");
        }
    }
    if (config) {
        // The weighted pick over the list's weights, at the ends and the middle of its draw.
        std::vector<int> weights;
        for (const MoreGameItem& game : config->MoreGameList) weights.push_back(game.Probability);
        const int total = MoreGameManager::SumWeights(weights);
        if (total > 0)
            for (int r : {0, total / 2, total - 1}) {
                const auto at = MoreGameManager::WalkWeights(weights, r);
                fuzz::Require(!at || *at < weights.size(), "the walk stops on a game of the list");
            }
    }
    if (parts.size() < 2) return 0;
    const std::optional<MoreGameManager::TextDictionary> texts = MoreGameManager::ReadTexts(parts[1]);
    if (!texts) return 0;
    std::vector<MoreGameItem> games = MoreGameManager::MoreGameAds();
    if (config) games.insert(games.end(), config->MoreGameList.begin(), config->MoreGameList.end());
    // And a game for each text's key, so the lookups meet what the texts hold.
    for (const auto& [key, text] : *texts) {
        MoreGameItem named;
        named.Name = key;
        games.push_back(named);
        fuzz::Require(Security::IsValidUtf8(text), "a text read is UTF-8");
    }
    for (const MoreGameItem& game : games)
        for (const char* suffix : {"", "Short", "ShortDesc", "Desc"}) {
            const std::string shown = MoreGameManager::TextOf(*texts, game, suffix);
            fuzz::Require(shown == game.Name || texts->count(game.Name + suffix),
                          "a text shown is the game's own or its name");
        }
    return 0;
}
