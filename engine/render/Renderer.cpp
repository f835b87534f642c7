/*
 * Draws textured triangles through SDL, either at once or recorded as a frame. Between BeginFrame
 * and EndFrame, DrawTriangles only copies geometry and clip into a list of commands. EndFrame
 * compares that list with the previous frame's, redraws the areas that differ in a kept texture
 * and copies the result to the output, which Present then shows. Textures carry a serial number
 * that the comparison relies on, and a weak reference that tells them whether their renderer still
 * exists. The renderer created last also serves SpriteRegistry as its texture factory.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/SpriteRegistry.h"

namespace vt {
namespace {
// The last renderer created successfully, not owned here. The texture factory looks it up at each
// call, so it must be cleared when that renderer goes.
Renderer* gCurrent = nullptr;
// Raised before use, so the first texture gets 1 and 0 stays free to mean "no texture" in a
// recorded command.
uint64_t gTextureSerial = 0;

// Exact comparison on purpose: any difference at all has to count as a change, or the kept frame
// would go on showing the old picture. A NaN never equals itself, so such a draw is just redrawn.
bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].position == b[i].position && a[i].color == b[i].color && a[i].uv == b[i].uv)) return false;
    return true;
}

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whole pixels that cover r, inside the output.
SDL_Rect Cover(const Rect& r, int width, int height) {
    // Rounds outwards: x = 10.4 with w = 5.2 ends at 15.6 and gives pixels 10 to 16, a width of 6.
    // A rectangle wholly outside the output comes back with zero width or height, which callers
    // test for.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x))),
              y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(r.x + r.w))),
              y1 = std::min(height, static_cast<int>(std::ceil(r.y + r.h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Strict comparisons: rectangles that only share an edge, such as columns 0 to 10 and 10 to 20,
// have no pixel in common and do not overlap.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Both rectangles must be non-empty, since an empty one would still stretch the result to its
// corner. The callers filter empty ones out first.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Transparent pixels take the colour of an opaque neighbour so linear filtering never pulls in
// black fringes at sprite edges. Reads src, writes px (a copy of src).
void BleedEdges(const std::vector<uint8_t>& src, std::vector<uint8_t>& px, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Only fully transparent pixels change, and their alpha stays 0, so the picture looks
            // the same unfiltered.
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    // Neighbours are read from src, not px: reading pixels already filled in would
                    // smear colours onwards in scan order instead of reaching one pixel.
                    // Neighbours with reds 200 and 101 give 301 / 2 = 150; with none visible the
                    // pixel keeps its colour.
                    const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;
                    r += q[0], g += q[1], b += q[2], ++n;
                }
            }
            if (n)
                p[0] = static_cast<uint8_t>(r / n), p[1] = static_cast<uint8_t>(g / n),
                p[2] = static_cast<uint8_t>(b / n);
        }
    }
}
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<char> owner)
    : texture_(texture),
      serial_(++gTextureSerial),
      width_(width),
      height_(height),
      owner_(std::move(owner)) {}

// The weak reference expires when the renderer resets its alive_ token. Destroying the SDL texture
// after that would touch memory SDL has already released with its renderer.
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
    // SDL's software renderer needs vertices on whole pixels; Submit explains why.
    r->snapToPixels_ = true;
    gCurrent = r.get();
    // The factory asks for the current renderer when called rather than capturing this one, so it
    // gives null instead of using a dead renderer.
    SpriteRegistry::SetTextureFactory(
        [](const Bitmap& b) { return gCurrent ? gCurrent->CreateTexture(b) : nullptr; });
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    // SDL reads this hint when a texture is created, so it has to be set before any texture is.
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
    // Asks SDL what it really gave rather than trusting the flags requested, so the software
    // fallback gets snapped vertices too. The window itself stays the caller's; the destructor
    // does not destroy it.
    r->snapToPixels_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    gCurrent = r.get();
    SpriteRegistry::SetTextureFactory(
        [](const Bitmap& b) { return gCurrent ? gCurrent->CreateTexture(b) : nullptr; });
    return r;
}

Renderer::~Renderer() {
    // Must come first: from here on, textures that outlive the renderer see their owner expired
    // and leave the SDL texture alone.
    alive_.reset();
    if (kept_) SDL_DestroyTexture(kept_);
    if (base_) SDL_DestroyTexture(base_);
    // Only the current renderer withdraws the factory. If a newer one has taken over, destroying
    // the older leaves the newer one's factory in place.
    if (gCurrent == this) {
        SpriteRegistry::SetTextureFactory(nullptr);
    }
    // The renderer goes before the surface, because a software renderer draws into that surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (gCurrent == this) gCurrent = nullptr;
}

// For a software renderer this is the part of the square surface in use, not the size of the
// surface, which SDL would report.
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

// Succeeds only for a software renderer and a size within its square. One created at 1280 by 720
// has a side of 1280, so 720 by 1280 fits and a width of 1281 is refused. Textures stay valid; the
// next EndFrame notices the new size, rebuilds its kept textures and draws everything.
bool Renderer::ResizeSoftware(int width, int height) {
    if (!surface_ || width <= 0 || height <= 0 || width > surface_->w || height > surface_->h) return false;
    softWidth_ = width;
    softHeight_ = height;
    return true;
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Bitmap& bitmap) {
    if (bitmap.Empty()) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         bitmap.width, bitmap.height);
    if (!tex) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    // BleedEdges needs an untouched source beside the pixels it writes, hence the copy; the
    // caller's bitmap does not change.
    std::vector<uint8_t> px = bitmap.pixels;
    BleedEdges(bitmap.pixels, px, bitmap.width, bitmap.height);
    SDL_UpdateTexture(tex, nullptr, px.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(tex, bitmap.width, bitmap.height, alive_);
}

// Takes the surface's pixels as they are, without BleedEdges. The surface remains the caller's to
// free.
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
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(Clamp01(c.r) * 255),
                           static_cast<Uint8>(Clamp01(c.g) * 255), static_cast<Uint8>(Clamp01(c.b) * 255),
                           static_cast<Uint8>(Clamp01(c.a) * 255));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // The output no longer holds the kept frame, so copying only changed areas onto it would leave
    // a mix of the two. The next frame that changes is copied whole.
    outputCurrent_ = false;
}

void Renderer::DrawTriangles(const Texture* texture, const Vertex* v, int vertexCount, const int* indices,
                             int indexCount) {
    if (vertexCount <= 0) return;
    // Counted when the draw is requested, so a recorded draw counts once even if EndFrame skips it
    // or draws it again for several areas.
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
    if (!recording_) {
        Submit(texture, v, vertexCount, indices, indexCount);
        outputCurrent_ = false;
        return;
    }
    // Geometry is copied because the caller's arrays need not last until EndFrame. The texture is
    // only pointed to, so it must stay alive until then. The serial identifies it afterwards: a
    // new texture may get the address of a freed one, and comparing pointers would take them for
    // the same.
    Command c{texture,
              texture ? texture->Serial() : 0,
              std::vector<Vertex>(v, v + vertexCount),
              std::vector<int>(indices, indices + indexCount),
              clipped_,
              clip_,
              {}};
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // A pixel either side: edges are sampled at pixel centres and filtered.
    x0 -= 1, y0 -= 1, x1 += 1, y1 += 1;
    // Pixels outside the clip cannot change, so the bounds shrink to it and a change redraws less.
    // The huge limits stand in for the output size, which EndFrame applies later. A draw entirely
    // clipped away ends with an empty box.
    if (clipped_) {
        const SDL_Rect k = Cover(clip_, 1 << 30, 1 << 30);
        x0 = std::max(x0, static_cast<float>(k.x)), y0 = std::max(y0, static_cast<float>(k.y));
        x1 = std::min(x1, static_cast<float>(k.x + k.w)), y1 = std::min(y1, static_cast<float>(k.y + k.h));
    }
    c.bounds = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    commands_.push_back(std::move(c));
}

void Renderer::Submit(const Texture* texture, const Vertex* v, int vertexCount, const int* indices,
                      int indexCount) {
    // The arrays are members so that their memory is reused from one draw to the next. Each draw
    // overwrites them, and SDL gets them only for the duration of the call.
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
        // SDL reads the four colour bytes in memory order, so they are copied as they lie rather
        // than packed by shifts, which would depend on byte order.
        std::memcpy(&colors_[i], &c, sizeof(int));
    }
    SDL_RenderGeometryRaw(renderer_, texture ? texture->Handle() : nullptr, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int), uv_.data(),
                          sizeof(float) * 2, vertexCount, indices, indexCount, sizeof(int));
}

// While recording, the clip is only remembered, and each later draw takes a copy with it. Applying
// it at once would be pointless, as EndFrame sets the clip again for every draw. Null removes the
// clip.
void Renderer::SetClip(const Rect* r) {
    clipped_ = r != nullptr;
    if (r) clip_ = *r;
    if (!recording_) ApplyClip(r);
}

void Renderer::ApplyClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                  static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Makes sure both textures exist at the output size: base_ for the background draws, kept_ for the
// finished frame. False means the frame must be drawn straight to the output; since one of them is
// then null, the next frame tries again.
bool Renderer::EnsureKept(int width, int height) {
    if (kept_ && base_ && keptW_ == width && keptH_ == height) return true;
    // The window's own format, so showing the kept frame is a plain copy.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (window_) {
        const Uint32 own = SDL_GetWindowPixelFormat(window_);
        if (own == SDL_PIXELFORMAT_RGB888 || own == SDL_PIXELFORMAT_ARGB8888) format = own;
    }
    SDL_RendererInfo info{};
    // Decides whether EndFrame may copy just the changed areas to the output.
    persistent_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (SDL_Texture** t : {&kept_, &base_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        // Copies must replace what is there, alpha included; blending would let old pixels show
        // through where the frame is translucent.
        if (*t) SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
    }
    keptW_ = width, keptH_ = height;
    // New textures hold no earlier frame, so there is nothing to compare with. An empty list
    // forces a full redraw.
    previous_.clear();
    if (!kept_ || !base_) {
        Log::Warning(std::string("no kept frame, drawing every frame whole: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Starts recording with no clip, so one left over from earlier drawing does not cut the new frame.
// Nothing reaches SDL until EndFrame.
void Renderer::BeginFrame(Color clear) {
    recording_ = true;
    frameClear_ = clear;
    clipped_ = false;
    commands_.clear();
}

// Replays the recorded frame, redrawing as little as gives the same pixels as drawing it all.
// Gives false when the frame matches the one before and nothing was drawn.
bool Renderer::EndFrame() {
    recording_ = false;
    const int w = OutputWidth(), h = OutputHeight();
    const bool kept = EnsureKept(w, h);
    // Bounds are not compared, since they follow from the vertices and the clip. A clip rectangle
    // counts only when clipping is on; otherwise it is a leftover value.
    auto same = [](const Command& a, const Command& b) {
        return a.serial == b.serial && a.clipped == b.clipped && (!a.clipped || SameRect(a.clip, b.clip)) &&
               a.indices == b.indices && SameVertices(a.vertices, b.vertices);
    };
    auto draw = [this](const Command& c) {
        ApplyClip(c.clipped ? &c.clip : nullptr);
        Submit(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
               static_cast<int>(c.indices.size()));
    };
    // A flat, untextured rectangle (the dim behind a panel) gives each pixel it covers the same
    // colour, so it may be drawn cut to an area: a change beneath a full-screen dim redraws the
    // area of the change, not the whole dim.
    auto flat = [](const Command& c) {
        if (c.texture || c.vertices.size() != 4) return false;
        float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
        for (const Vertex& v : c.vertices) {
            if (!(v.color == c.vertices[0].color)) return false;
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        // Each vertex sets one bit: 1 for the right edge plus 2 for the bottom, so top-left is bit
        // 0 and bottom-right bit 3. A vertex off the edges lands on bit 4 or higher. Only four
        // distinct corners give exactly 0xF; a repeated corner, a slanted shape or a rectangle of
        // no width or height fails.
        int corners = 0;
        for (const Vertex& v : c.vertices)
            corners |= 1 << ((v.position.x == x1   ? 1
                              : v.position.x == x0 ? 0
                                                   : 4) +
                             (v.position.y == y1   ? 2
                              : v.position.y == y0 ? 0
                                                   : 4));
        return corners == 0xF;
    };
    auto drawCut = [this](const Command& c, const SDL_Rect& area) {
        // The area must not widen the draw's own clip, so the two are intersected; with nothing in
        // common there is nothing to draw.
        SDL_Rect clip = area;
        if (c.clipped) {
            const SDL_Rect own{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                               static_cast<int>(std::ceil(c.clip.w)), static_cast<int>(std::ceil(c.clip.h))};
            if (!SDL_IntersectRect(&own, &area, &clip)) return;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        Submit(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
               static_cast<int>(c.indices.size()));
    };
    // The base: the leading draws that cover much of the screen (the table's background), kept
    // composed in a texture of their own. Every other draw but a flat rectangle is only ever
    // drawn whole, over the base's pixels or over a full frame, so a partly redrawn frame has the
    // full frame's pixels.
    const long long large = static_cast<long long>(w) * h / 16;
    std::vector<SDL_Rect> covers(commands_.size());
    std::vector<char> cuttable(commands_.size());
    for (size_t i = 0; i < commands_.size(); ++i) {
        covers[i] = Cover(commands_[i].bounds, w, h);
        cuttable[i] = flat(commands_[i]);
    }
    // Only the unbroken run at the start qualifies. A large draw after a small one lies on top of
    // it, and moving it into the base would change the order.
    size_t base = 0;
    while (base < commands_.size() && static_cast<long long>(covers[base].w) * covers[base].h > large) ++base;
    // Cases where the kept pixels cannot be built upon. The base texture is composed only in a
    // whole redraw, so any change to its draws or to the clear colour forces one.
    bool full = !kept || previous_.empty() || !(previousClear_ == frameClear_) || base != previousBase_ ||
                previous_.size() < base;
    for (size_t i = 0; i < base && !full; ++i) full = !same(commands_[i], previous_[i]);

    // The areas that differ: each changed draw at its old and its new place. Lists of the same
    // length are compared draw by draw; otherwise the run between their common start and end.
    std::vector<SDL_Rect> damage;
    auto add = [&](const Command& c) {
        const SDL_Rect r = Cover(c.bounds, w, h);
        if (r.w > 0 && r.h > 0) damage.push_back(r);
    };
    if (!full) {
        const size_t n = commands_.size(), m = previous_.size();
        if (n == m) {
            // Both places are needed: the old one to erase what stood there, the new one to show
            // it.
            for (size_t i = base; i < n; ++i)
                if (!same(commands_[i], previous_[i])) add(commands_[i]), add(previous_[i]);
        } else {
            // With a base of 0, going from A B C D to A B X C D gives a head of 2 and a tail of 2,
            // so only X is damaged. Comparing by position would have marked X, C and D as well.
            size_t head = base, tail = 0;
            while (head < n && head < m && same(commands_[head], previous_[head])) ++head;
            // The limits keep the tail from running into the head, so no draw is counted at both
            // ends when the lists repeat themselves.
            while (tail < n - head && tail < m - head &&
                   same(commands_[n - 1 - tail], previous_[m - 1 - tail]))
                ++tail;
            for (size_t i = head; i < n - tail; ++i) add(commands_[i]);
            for (size_t i = head; i < m - tail; ++i) add(previous_[i]);
        }
    }
    // An area grows to hold every draw it touches, so none is cut; overlapping areas become one.
    auto inside = [](const SDL_Rect& in, const SDL_Rect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    };
    // Repeats until a pass changes nothing, because a grown area may touch further draws or
    // another area. It ends: areas never leave the output, and each merge leaves one fewer.
    // Afterwards the areas are disjoint, so a draw that may not be cut lies whole in a single area
    // and is blended there once.
    for (bool grown = !damage.empty(); grown;) {
        grown = false;
        for (SDL_Rect& r : damage)
            for (size_t i = base; i < covers.size(); ++i)
                if (!cuttable[i] && covers[i].w > 0 && covers[i].h > 0 && Overlap(covers[i], r) &&
                    !inside(covers[i], r)) {
                    r = Union(r, covers[i]);
                    grown = true;
                }
        for (size_t i = 0; i < damage.size(); ++i)
            for (size_t j = i + 1; j < damage.size(); ++j)
                if (Overlap(damage[i], damage[j])) {
                    damage[i] = Union(damage[i], damage[j]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                    grown = true;
                    // The loop's own step makes this i + 1, so the enlarged area is checked again
                    // against all the later ones, including those already passed.
                    j = i;
                }
    }
    long long area = 0;
    for (const SDL_Rect& r : damage) area += static_cast<long long>(r.w) * r.h;
    // Once the areas exceed half the output, redrawing everything is preferred. At 1280 by 720
    // that is more than 460,800 pixels.
    const bool whole = full || area * 2 > static_cast<long long>(w) * h;

    bool changed = true;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(Clamp01(frameClear_.r) * 255),
                           static_cast<Uint8>(Clamp01(frameClear_.g) * 255),
                           static_cast<Uint8>(Clamp01(frameClear_.b) * 255),
                           static_cast<Uint8>(Clamp01(frameClear_.a) * 255));
    if (!kept) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (const Command& c : commands_) draw(c);
    } else if (whole) {
        // The base is composed first and copied into the kept frame, then the remaining draws go
        // on top in their recorded order. Later partial redraws take their starting pixels from
        // this base.
        SDL_SetRenderTarget(renderer_, base_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < base; ++i) draw(commands_[i]);
        SDL_SetRenderTarget(renderer_, kept_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, base_, nullptr, nullptr);
        for (size_t i = base; i < commands_.size(); ++i) draw(commands_[i]);
    } else if (damage.empty()) {
        changed = false;
    } else {
        SDL_SetRenderTarget(renderer_, kept_);
        for (const SDL_Rect& r : damage) {
            // The area starts again from the base, then every draw it holds goes on whole.
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, base_, &r, &r);
            // Recorded order matters, as draws blend over one another. Unchanged draws in the area
            // are repeated too, because copying the base has just wiped them.
            for (size_t i = base; i < commands_.size(); ++i)
                if (covers[i].w > 0 && covers[i].h > 0 && Overlap(covers[i], r)) {
                    // A flat rectangle reaching past the area is cut to it; drawn whole, a
                    // translucent dim would darken the pixels outside a second time.
                    if (cuttable[i] && !inside(covers[i], r))
                        drawCut(commands_[i], r);
                    else
                        draw(commands_[i]);
                }
            ++stats_.redrawnRects;
            stats_.redrawnPixels += static_cast<long long>(r.w) * r.h;
        }
    }
    // Also true without a kept frame, since that counts as a full redraw.
    if (whole) {
        stats_.fullRedraw = true;
        stats_.redrawnRects = 1;
        stats_.redrawnPixels = static_cast<long long>(w) * h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (kept) {
        // Drawing so far went to the kept texture; the null target is the real output, which
        // Present and ReadPixels work on.
        SDL_SetRenderTarget(renderer_, nullptr);
        // A software output keeps its pixels between frames: only the redrawn areas go to it.
        // Other outputs may lose theirs when presented, so they get the whole frame.
        if (changed && (whole || !persistent_ || !outputCurrent_)) {
            // Into the part of the output in use: a headless surface is larger than a turned screen.
            const SDL_Rect all{0, 0, w, h};
            SDL_RenderCopy(renderer_, kept_, &all, &all);
        } else if (changed) {
            for (const SDL_Rect& r : damage) SDL_RenderCopy(renderer_, kept_, &r, &r);
        }
        outputCurrent_ = true;
    }
    // This frame becomes the one to compare with. Its texture pointers may dangle by then, which
    // does no harm as only the serials are compared.
    previous_ = std::move(commands_);
    commands_.clear();
    previousClear_ = frameClear_;
    previousBase_ = base;
    // Without a kept frame every frame is drawn whole straight to the output.
    if (!kept) previous_.clear();
    return changed;
}

void Renderer::Present() { SDL_RenderPresent(renderer_); }

// Reads the output, not the kept frame, so it belongs after EndFrame and before Present, which may
// discard the pixels. On failure `out` has already been replaced by a new bitmap of the output's
// size.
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
    // Written whole or reported: a full disk or a device that takes nothing is a failed picture.
    return ImageCodec::SavePng(frame, path);
}

}  // namespace vt
