/*
 * Builds the sprite list once from the face-set rule and the fixed table, then answers lookups
 * from an index of pointers into that list. The list must therefore stay unchanged once built.
 */
#include "media/look/SpriteCatalogue.h"

#include <map>

namespace vantile::look {

std::string CardSpriteName(int faceSet, int suit, int number) {
    if (faceSet < 0 || faceSet >= kFaceSetCount || suit < 0 || suit > 3) return {};
    return std::string(kFaceSets[faceSet].head) + "_" + kSuitNames[suit] + std::to_string(number);
}

const std::vector<SpriteEntry>& AllSprites() {
    static const std::vector<SpriteEntry> all = [] {
        std::vector<SpriteEntry> v;
        for (int set = 0; set < kFaceSetCount; ++set) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int n = 1; n <= 13; ++n) {
                    // The variant packs the three loop values: set 4, suit 3, number 13 gives 208
                    // + 39 + 12 = 259.
                    v.push_back({kFaceSets[set].directory, CardSpriteName(set, suit, n), kCardWidth,
                                 kCardHeight, kCardPixelsPerUnit, DrawCardFace,
                                 set * 52 + suit * 13 + (n - 1), 0, 1, 0});
                }
            }
        }
        for (const FixedSprite& f : kFixedSprites) {
            // A negative borderY copies border, while an explicit 0 stays 0.
            v.push_back({f.directory, f.name, f.width, f.height, f.pixelsPerUnit, f.drawer, f.variant,
                         f.border, f.bands, f.borderY < 0 ? f.border : f.borderY});
        }
        return v;
    }();
    return all;
}

const SpriteEntry* FindSprite(const std::string& directory, const std::string& name) {
    static const std::map<std::string, const SpriteEntry*> index = [] {
        std::map<std::string, const SpriteEntry*> m;
        // The pointers hold because the static vector is const once built; a repeated key would
        // keep the later entry.
        for (const SpriteEntry& e : AllSprites()) m[e.Key()] = &e;
        return m;
    }();
    auto it = index.find(directory + "/" + name);
    return it == index.end() ? nullptr : it->second;
}

std::pair<std::string, std::string> SplitResourcePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A bare name gets an empty directory.
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace vantile::look
