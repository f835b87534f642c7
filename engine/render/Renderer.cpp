#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/SpriteRegistry.h"

namespace vt {
namespace {
Renderer* gCurrent = nullptr;

// Transparent pixels take the colour of an opaque neighbour so linear filtering never pulls in
// black fringes at sprite edges.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
    std::vector<uint8_t> src = px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;
                    r += q[0], g += q[1], b += q[2], ++n;
                }
            }
            if (n) p[0] = static_cast<uint8_t>(r / n), p[1] = static_cast<uint8_t>(g / n), p[2] = static_cast<uint8_t>(b / n);
        }
    }
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<char> owner)
    : texture_(texture), width_(width), height_(height), owner_(std::move(owner)) {}

Texture::~Texture() {
    // A texture may outlive its renderer (sprites cached past shutdown); SDL freed it then.
    if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
}

Renderer* Renderer::Current() { return gCurrent; }

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    // Square, so that the screen turned either way fits: textures belong to the renderer, which
    // stays for the whole run, and only the part of the surface in use changes.
    const int side = std::max(width, height);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    r->softWidth_ = width;
    r->softHeight_ = height;
    if (!r->surface_) {
        Log::Error(std::string("cannot create the frame surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(r->surface_);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->snapToPixels_ = true;
    gCurrent = r.get();
    SpriteRegistry::SetTextureFactory([](const Bitmap& b) { return gCurrent ? gCurrent->CreateTexture(b) : nullptr; });
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) {
        Log::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    r->snapToPixels_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    gCurrent = r.get();
    SpriteRegistry::SetTextureFactory([](const Bitmap& b) { return gCurrent ? gCurrent->CreateTexture(b) : nullptr; });
    return r;
}

Renderer::~Renderer() {
    alive_.reset();
    if (gCurrent == this) {
        SpriteRegistry::SetTextureFactory(nullptr);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (gCurrent == this) gCurrent = nullptr;
}

int Renderer::OutputWidth() const {
    if (surface_) return softWidth_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::OutputHeight() const {
    if (surface_) return softHeight_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool Renderer::ResizeSoftware(int width, int height) {
    if (!surface_ || width <= 0 || height <= 0 || width > surface_->w || height > surface_->h) return false;
    softWidth_ = width;
    softHeight_ = height;
    return true;
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Bitmap& bitmap) {
    if (bitmap.Empty()) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                         bitmap.height);
    if (!tex) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px = bitmap.pixels;
    BleedEdges(px, bitmap.width, bitmap.height);
    SDL_UpdateTexture(tex, nullptr, px.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(tex, bitmap.width, bitmap.height, alive_);
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!tex) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(tex, surface->w, surface->h, alive_);
}

void Renderer::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(Clamp01(c.r) * 255), static_cast<Uint8>(Clamp01(c.g) * 255),
                           static_cast<Uint8>(Clamp01(c.b) * 255), static_cast<Uint8>(Clamp01(c.a) * 255));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
}

void Renderer::DrawTriangles(const Texture* texture, const Vertex* v, int vertexCount, const int* indices,
                             int indexCount) {
    if (vertexCount <= 0) return;
    xy_.resize(static_cast<size_t>(vertexCount) * 2);
    uv_.resize(static_cast<size_t>(vertexCount) * 2);
    colors_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        // SDL's software renderer draws each rectangle of a nine-slice as its own blit with its
        // own rounding, which leaves pixel gaps between slices at a scale other than 1: whole
        // pixels keep shared edges shared.
        xy_[i * 2] = snapToPixels_ ? std::round(v[i].position.x) : v[i].position.x;
        xy_[i * 2 + 1] = snapToPixels_ ? std::round(v[i].position.y) : v[i].position.y;
        uv_[i * 2] = v[i].uv.x;
        uv_[i * 2 + 1] = v[i].uv.y;
        SDL_Color c{static_cast<Uint8>(Clamp01(v[i].color.r) * 255.f + 0.5f),
                    static_cast<Uint8>(Clamp01(v[i].color.g) * 255.f + 0.5f),
                    static_cast<Uint8>(Clamp01(v[i].color.b) * 255.f + 0.5f),
                    static_cast<Uint8>(Clamp01(v[i].color.a) * 255.f + 0.5f)};
        std::memcpy(&colors_[i], &c, sizeof(int));
    }
    SDL_RenderGeometryRaw(renderer_, texture ? texture->Handle() : nullptr, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int), uv_.data(),
                          sizeof(float) * 2, vertexCount, indices, indexCount, sizeof(int));
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
}

void Renderer::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                  static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Renderer::Present() { SDL_RenderPresent(renderer_); }

bool Renderer::ReadPixels(Bitmap& out) {
    const int w = OutputWidth(), h = OutputHeight();
    out = Bitmap(w, h);
    const SDL_Rect area{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Bitmap frame;
    if (!ReadPixels(frame)) return false;
    // Screenshots are opaque whatever the alpha left by blending.
    for (size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace vt
