/*
 * Keeps shared sprites in a map keyed by directory and name, and turns bitmaps into textures
 * through one replaceable factory. Adding a bitmap uploads it, wraps the texture in a sprite and
 * stores that under its key. The factory is static state apart from the map, so clearing the
 * sprites leaves it installed. Set it before making sprites: one made without it has no texture,
 * and a later factory does not fill it in.
 */
#include "engine/resources/SpriteRegistry.h"

#include "engine/core/Singletons.h"

namespace vt {
namespace {
// Built on first call, so other static initialisers may use it in whatever order they run.
SpriteRegistry::TextureFactory& Factory() {
    static SpriteRegistry::TextureFactory f;
    return f;
}
std::string Key(const std::string& dir, const std::string& name) { return dir + "/" + name; }
}  // namespace

namespace {
// The texture factory stays: it belongs to the renderer, which sets and clears it.
const ResetWith kReset([] { SpriteRegistry::Instance().Clear(); });
}  // namespace

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry r;
    return r;
}

void SpriteRegistry::SetTextureFactory(TextureFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<Texture> SpriteRegistry::Upload(const Bitmap& bitmap) {
    // Calling an empty std::function would throw, so a missing factory is tested first.
    if (!Factory() || bitmap.Empty()) return nullptr;
    return Factory()(bitmap);
}

SpritePtr SpriteRegistry::MakeSprite(const Bitmap& bitmap, float pixelsPerUnit, SpriteBorder border,
                                     std::string name) {
    // The size comes from the bitmap, so it survives a null texture: 200 pixels at pixelsPerUnit 2
    // give 100 units.
    auto sprite = std::make_shared<Sprite>(
        Upload(bitmap), Rect{0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)},
        pixelsPerUnit, border);
    sprite->name = std::move(name);
    return sprite;
}

void SpriteRegistry::Add(const std::string& directory, const std::string& name, SpritePtr sprite) {
    // An existing entry is replaced; whoever holds the old sprite keeps it.
    sprites_[Key(directory, name)] = std::move(sprite);
}

SpritePtr SpriteRegistry::Add(const std::string& directory, const std::string& name, const Bitmap& bitmap,
                              float pixelsPerUnit, SpriteBorder border) {
    auto sprite = MakeSprite(bitmap, pixelsPerUnit, border, name);
    Add(directory, name, sprite);
    return sprite;
}

SpritePtr SpriteRegistry::Get(const std::string& directory, const std::string& name) const {
    auto it = sprites_.find(Key(directory, name));
    if (it == sprites_.end()) return nullptr;
    // A picture uploaded by a renderer that is gone (an earlier engine in the same process)
    // counts as missing, so its owner makes it again.
    const auto& t = it->second->GetTexture();
    // Only a dead texture counts as missing; a sprite without any texture is returned. The entry
    // stays in the map, so Has still reports it.
    if (t && !t->Alive()) return nullptr;
    return it->second;
}

bool SpriteRegistry::Has(const std::string& directory, const std::string& name) const {
    return sprites_.count(Key(directory, name)) > 0;
}

void SpriteRegistry::Remove(const std::string& directory, const std::string& name) {
    sprites_.erase(Key(directory, name));
}

std::vector<std::pair<std::string, SpritePtr>> SpriteRegistry::All() const {
    return {sprites_.begin(), sprites_.end()};
}

void SpriteRegistry::Clear() { sprites_.clear(); }

}  // namespace vt
