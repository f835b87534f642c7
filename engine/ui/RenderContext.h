#pragma once
// What a graphic needs to draw itself: the node's matrix into screen pixels, the inherited alpha,
// and quad helpers that issue one draw call per graphic.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace vt {

class Node;

class RenderContext {
public:
    Renderer* renderer = nullptr;
    Affine toPixels;          // canvas design units -> screen pixels (y down)
    Affine nodeToCanvas;      // the drawn node's local space -> canvas design units
    float alpha = 1;          // product of the canvas groups above
    float pixelsPerUnit = 1;  // screen pixels per design unit of this canvas
    Node* node = nullptr;

    // Quads in the node's local space; uv normalised, (0, 0) the texture's top-left.
    void Begin(const Texture* texture, Color color);
    void AddQuad(Vec2 localMin, Vec2 localMax, Vec2 uvTopLeft, Vec2 uvBottomRight);
    // A quad of its own colour (times the inherited alpha), optionally rotated about its centre.
    void AddQuad(Vec2 centre, Vec2 size, float rotationDeg, Color color);
    // A triangle fan from local points with matching uvs.
    void AddFan(const std::vector<Vec2>& local, const std::vector<Vec2>& uv);
    void End();

private:
    Vec2 ToPixel(Vec2 local) const;
    const Texture* texture_ = nullptr;
    Color color_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Affine combined_;
};

}  // namespace vt
