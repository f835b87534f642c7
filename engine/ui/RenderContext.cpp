/*
 * Collects one graphic's triangles in screen pixels and submits them in a single draw call. The
 * matrices and alpha must be set before Begin, which captures them and empties the buffers; the
 * Add calls append, and End submits. The buffers are members, so one context handles one graphic
 * at a time.
 */
#include "engine/ui/RenderContext.h"

namespace vt {

void RenderContext::Begin(const Texture* texture, Color color) {
    texture_ = texture;
    color_ = color;
    color_.a *= alpha;
    vertices_.clear();
    indices_.clear();
    // Joined once here, so each vertex needs a single transform from local space to pixels.
    combined_ = toPixels * nodeToCanvas;
}

Vec2 RenderContext::ToPixel(Vec2 local) const { return combined_.Apply(local); }

void RenderContext::AddQuad(Vec2 mn, Vec2 mx, Vec2 uvTL, Vec2 uvBR) {
    // Empty or inverted rectangles add nothing, which lets callers pass collapsed slices.
    if (mx.x <= mn.x || mx.y <= mn.y) return;
    const int base = static_cast<int>(vertices_.size());
    // Local y is up; texture v grows downwards.
    vertices_.push_back({ToPixel({mn.x, mx.y}), color_, {uvTL.x, uvTL.y}});
    vertices_.push_back({ToPixel({mx.x, mx.y}), color_, {uvBR.x, uvTL.y}});
    vertices_.push_back({ToPixel({mx.x, mn.y}), color_, {uvBR.x, uvBR.y}});
    vertices_.push_back({ToPixel({mn.x, mn.y}), color_, {uvTL.x, uvBR.y}});
    // Corners run top-left, top-right, bottom-right, bottom-left, and both triangles share the
    // first diagonal. The base offset lets many quads share the buffers.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void RenderContext::AddQuad(Vec2 c, Vec2 size, float rotationDeg, Color color) {
    // This colour bypasses the one from Begin, so the inherited alpha is applied again here.
    color.a *= alpha;
    const int base = static_cast<int>(vertices_.size());
    const Affine m = Affine::Trs(c, rotationDeg, {1, 1});
    const Vec2 h = size * 0.5f;
    vertices_.push_back({ToPixel(m.Apply({-h.x, h.y})), color, {0, 0}});
    vertices_.push_back({ToPixel(m.Apply({h.x, h.y})), color, {1, 0}});
    vertices_.push_back({ToPixel(m.Apply({h.x, -h.y})), color, {1, 1}});
    vertices_.push_back({ToPixel(m.Apply({-h.x, -h.y})), color, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void RenderContext::AddFan(const std::vector<Vec2>& local, const std::vector<Vec2>& uv) {
    if (local.size() < 3) return;
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < local.size(); ++i) vertices_.push_back({ToPixel(local[i]), color_, uv[i]});
    // Every triangle shares point 0, so n points give n - 2 triangles: a centre and 17 border
    // points make 16. uv needs an entry for each point.
    for (size_t i = 1; i + 1 < local.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i));
        indices_.push_back(base + static_cast<int>(i) + 1);
    }
}

void RenderContext::End() {
    // The alpha tested is the one from Begin, so a nearly transparent graphic skips even quads
    // that have their own colour.
    if (!renderer || vertices_.empty() || color_.a <= 0.002f) return;
    renderer->DrawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                            static_cast<int>(indices_.size()));
}

}  // namespace vt
