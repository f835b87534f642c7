#pragma once
// Walks the canvases: sizes root canvases to the screen, draws them bottom to top, and finds the
// topmost raycast target under a screen point.
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Canvas;
class Graphic;
class Node;
class Renderer;

class UiSystem {
public:
    struct CanvasEntry {
        Node* node;  // the canvas node
        Node* root;  // its root canvas node
        Canvas* canvas;
        Affine screenFromCanvas;  // root design units -> game-screen pixels (y down)
        float pixelsPerUnit;
    };

    // Root canvases take the screen's size in design units.
    static void LayoutRootCanvases();
    // Every active canvas in drawing order (bottom first).
    static std::vector<CanvasEntry> Canvases();
    static void Draw(Renderer& renderer);
    // The topmost raycast-target graphic at a game-screen pixel, or null.
    static Graphic* Raycast(Vec2 screenPixel);
    // Whether a press at the node's centre would go to something lying over it (a panel or the
    // dim behind one) rather than to the node, what it is a part of or a part beside it: what
    // only invites a press can rest meanwhile.
    static bool Covered(const Node* node);
    // A game-screen pixel in a node's local space (through its root canvas).
    static Vec2 ScreenToLocal(const Node* node, Vec2 screenPixel);
    static Vec2 LocalToScreen(const Node* node, Vec2 local);
    // Screen pixels per design unit of the node's root canvas.
    static float PixelsPerUnit(const Node* node);
};

}  // namespace vt
