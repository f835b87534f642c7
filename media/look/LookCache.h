#pragma once
// Finished pictures kept in the data folder, one file a picture, so a later launch loads them
// instead of drawing them again. Every file carries the look's key: the version below, the
// catalogue's sizes and settings, and the fonts the pictures' text is drawn with; a file of
// another key is stale and drawn again. A file that does not check out is logged, removed and
// drawn again, never shown.
#include <cstdint>
#include <string>

#include "engine/resources/Bitmap.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile::look {

// Bump when a drawing function changes what it draws.
inline constexpr int kLookVersion = 3;

class LookCache {
public:
    LookCache(std::string dir, uint64_t key);

    // The key of this build's look drawn with the fonts in fontsDir.
    static uint64_t LookKey(int version, const std::string& fontsDir);

    // True and the picture when e's file holds it for this key; false when there is none, or
    // it is stale or damaged (damage is logged and the file removed).
    bool Load(const SpriteEntry& e, vt::Bitmap& out) const;
    // False, logged, when the file cannot be written; the game goes on without it.
    bool Save(const SpriteEntry& e, const vt::Bitmap& picture) const;

    std::string PathOf(const SpriteEntry& e) const;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    uint64_t key_;
};

}  // namespace vantile::look
