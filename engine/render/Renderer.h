#pragma once
// The SDL2 renderer behind every frame: a window renderer on desktop, or a software renderer on
// a surface in headless runs (same pixels on every machine). Draws textured triangles in screen
// pixels; the UI pass maps design units to pixels before calling it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace vt {

struct Vertex {
    Vec2 position;  // screen pixels, y down
    Color color;
    Vec2 uv;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int textRasters = 0;
    void Reset() { *this = {}; }
};

class Renderer {
public:
    // Software renderer on an RGBA surface of the given size (no window needed).
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
    // Accelerated renderer of a window, vsync on; falls back to software rendering.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    ~Renderer();

    static Renderer* Current();

    SDL_Renderer* Handle() const { return renderer_; }
    // Output size in pixels (high-DPI aware).
    int OutputWidth() const;
    int OutputHeight() const;
    // The headless output takes a new size within its surface (a turned screen); false when it
    // does not fit. The window renderer follows its window.
    bool ResizeSoftware(int width, int height);

    std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap);
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);

    void Clear(Color color);
    // One draw call: triangles (indices into vertices) with an optional texture.
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    void SetClip(const Rect* pixelRect);  // null: no clip
    void Present();

    // Reads the current frame back and writes it as PNG.
    bool SaveScreenshot(const std::string& path);
    bool ReadPixels(Bitmap& out);

    RenderStats& Stats() { return stats_; }

private:
    Renderer() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    int softWidth_ = 0, softHeight_ = 0;  // the part of it in use
    bool snapToPixels_ = false;  // software rendering: vertices on whole pixels
    SDL_Window* window_ = nullptr;
    RenderStats stats_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::vector<float> xy_, uv_;
    std::vector<int> colors_;
};

}  // namespace vt
