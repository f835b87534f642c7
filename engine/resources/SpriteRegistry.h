#pragma once
// Sprites by directory and name ("GameScreen" + "card_heart12"). Pictures are uploaded through
// the texture factory the renderer installs; without one (pure tests) sprites keep their size but
// have no texture.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Bitmap.h"
#include "engine/resources/Sprite.h"

namespace vt {

class SpriteRegistry {
public:
    using TextureFactory = std::function<std::shared_ptr<Texture>(const Bitmap&)>;

    static SpriteRegistry& Instance();

    static void SetTextureFactory(TextureFactory factory);
    // Uploads a bitmap; null texture without a factory.
    static std::shared_ptr<Texture> Upload(const Bitmap& bitmap);
    // Makes a sprite of the whole bitmap. pixelsPerUnit > 1 draws it sharper than its design size.
    static SpritePtr MakeSprite(const Bitmap& bitmap, float pixelsPerUnit = 1, SpriteBorder border = {},
                                std::string name = {});

    void Add(const std::string& directory, const std::string& name, SpritePtr sprite);
    // Makes and adds in one step; returns the sprite.
    SpritePtr Add(const std::string& directory, const std::string& name, const Bitmap& bitmap,
                  float pixelsPerUnit = 1, SpriteBorder border = {});
    SpritePtr Get(const std::string& directory, const std::string& name) const;
    bool Has(const std::string& directory, const std::string& name) const;
    void Remove(const std::string& directory, const std::string& name);
    // Every sprite as "directory/name", sorted.
    std::vector<std::pair<std::string, SpritePtr>> All() const;
    void Clear();

private:
    std::map<std::string, SpritePtr> sprites_;
};

}  // namespace vt
