#pragma once
// Textures and sprites. A sprite is a rectangle of a texture with a natural size in design units
// and optional nine-slice borders.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Texture;

namespace vt {

class Texture {
public:
    // owner: the liveness token of the renderer that made it (its textures die with it).
    Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<char> owner = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Null once the renderer that made it is gone: a stale texture is never drawn.
    SDL_Texture* Handle() const { return owner_.expired() ? nullptr : texture_; }
    bool Alive() const { return texture_ && !owner_.expired(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Unique for the run: a new texture may reuse a freed one's address, never its serial.
    uint64_t Serial() const { return serial_; }

private:
    SDL_Texture* texture_;
    uint64_t serial_;
    int width_;
    int height_;
    std::weak_ptr<char> owner_;
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // texture pixels
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, float pixelsPerUnit = 1,
           SpriteBorder border = {})
        : texture_(std::move(texture)), rect_(pixelRect), pixelsPerUnit_(pixelsPerUnit), border_(border) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // The texture when it can be drawn now (made by the current renderer), else null.
    const Texture* LiveTexture() const { return texture_ && texture_->Alive() ? texture_.get() : nullptr; }
    Rect PixelRect() const { return rect_; }
    // Natural size in design units.
    Vec2 Size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    // Drops the texture and the size, so every holder of this sprite now has an empty one (an
    // unloaded package does this to the sprites it made).
    void Release() {
        texture_.reset();
        rect_ = {};
        border_ = {};
    }
    std::string name;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_{};
    float pixelsPerUnit_ = 1;
    SpriteBorder border_{};
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace vt
