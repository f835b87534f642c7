#pragma once
// The SDL2 renderer behind every frame: a window renderer on desktop, or a software renderer on
// a surface in headless runs (same pixels on every machine). Draws textured triangles in screen
// pixels; the UI pass maps design units to pixels before calling it.
// Frames between BeginFrame and EndFrame are recorded, not drawn: EndFrame compares them with
// the frame before and redraws only the areas where something differs into a kept copy of the
// frame, then shows the copy. A clock ticking on a resting table redraws the clock's rectangle.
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
    // What EndFrame redrew: whole frames, rectangles and their pixels.
    bool fullRedraw = false;
    int redrawnRects = 0;
    long long redrawnPixels = 0;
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

    // Records the frame's draws (see the top of this file). EndFrame answers whether the output
    // changed and needs presenting.
    void BeginFrame(Color clear);
    bool EndFrame();
    // The next frame is redrawn whole (output lost or resized, or a test comparing both ways).
    void Invalidate() {
        previous_.clear();
        outputCurrent_ = false;
    }

    // Reads the current frame back and writes it as PNG.
    bool SaveScreenshot(const std::string& path);
    bool ReadPixels(Bitmap& out);

    RenderStats& Stats() { return stats_; }

private:
    struct Command {
        const Texture* texture;
        uint64_t serial;  // the texture's, 0 for none
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool clipped;
        Rect clip;
        Rect bounds;  // pixels it may touch, clip included
    };
    Renderer() = default;
    void Submit(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                int indexCount);
    void ApplyClip(const Rect* r);
    bool EnsureKept(int width, int height);
    bool recording_ = false;
    Color frameClear_{};
    bool clipped_ = false;
    Rect clip_{};
    std::vector<Command> commands_, previous_;
    Color previousClear_{};
    SDL_Texture* kept_ = nullptr;
    SDL_Texture* base_ = nullptr;
    size_t previousBase_ = 0;
    bool persistent_ = false;     // the output keeps its pixels between frames
    bool outputCurrent_ = false;  // the output holds the kept frame
    int keptW_ = 0, keptH_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // headless target
    int softWidth_ = 0, softHeight_ = 0;  // the part of it in use
    bool snapToPixels_ = false;           // software rendering: vertices on whole pixels
    SDL_Window* window_ = nullptr;
    RenderStats stats_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::vector<float> xy_, uv_;
    std::vector<int> colors_;
};

}  // namespace vt
