/*
 * Gathers the canvases of the active and the persistent scene into a list sorted bottom to top,
 * which drawing and hit testing share. Draw walks it forwards, each node before its children;
 * Raycast walks it and the nodes backwards, so what was drawn last is hit first. A nested canvas
 * with its own sorting is left out of its parent's walk and visited as an entry of its own, so its
 * inherited alpha and blocking are worked out from its ancestors. The list is built afresh on each
 * call, and positions pass from node to canvas to game-screen pixels, with the viewport added only
 * for drawing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RenderContext.h"

namespace vt {
namespace {

const Node* RootOf(const Node* n) {
    while (n && n->Parent()) n = n->Parent();
    return n;
}

// Without a scaler on the root, one design unit is one screen pixel.
float RootScale(const Node* root) {
    const Screen& s = Screen::Instance();
    if (auto* scaler = root->GetComponent<CanvasScaler>()) return scaler->ScaleFactor(s.Size().x, s.Size().y);
    return 1;
}

// Canvas space has its origin at the screen's centre with y up, screen space at the top left with
// y down, hence the negative y scale. On a 1920x1080 screen at scale 2, canvas point (100, 50)
// lands on (960 + 200, 540 - 100) = (1160, 440).
Affine ScreenFromCanvas(float scale) {
    const Screen& s = Screen::Instance();
    return Affine{scale, 0, 0, -scale, s.Width() / 2.f, s.Height() / 2.f};
}

template <class F>
void ForEachRoot(F&& f) {
    World& w = World::Get();
    // There may be no active scene. Persistent roots come second, so at equal sorting order they
    // end up above the scene's.
    if (Scene* a = w.Scenes().Active())
        for (auto& r : a->Roots()) f(r.get());
    for (auto& r : w.Scenes().Persistent().Roots()) f(r.get());
}

// Appends a canvas before those nested in it. The search goes on below nodes that are no entry
// themselves, but an inactive node hides its whole subtree.
void CollectNested(Node* n, Node* root, std::vector<UiSystem::CanvasEntry>& out, const Affine& sfc,
                   float ppu) {
    for (auto& c : n->Children()) {
        if (!c->ActiveSelf()) continue;
        if (auto* cv = c->GetComponent<Canvas>(); cv && cv->overrideSorting && cv->Enabled())
            out.push_back({c.get(), root, cv, sfc, ppu});
        CollectNested(c.get(), root, out, sfc, ppu);
    }
}

// Must test the same conditions as CollectNested: if the two differ, a nested canvas is drawn
// twice or not at all. The entry is exempt because its own walk starts there.
bool IsOwnCanvas(const Node* n, const Node* entry) {
    if (n == entry) return false;
    auto* cv = n->GetComponent<Canvas>();
    return cv && cv->overrideSorting && cv->Enabled();
}

float InheritedAlpha(const Node* n) {
    float a = 1;
    for (const Node* p = n->Parent(); p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->Alpha();
    return a;
}

struct Drawer {
    Renderer& renderer;
    RenderContext ctx;
    std::vector<Rect> clips;

    void Visit(Node* n, const Node* entry, const Affine& parentToCanvas, float alpha) {
        if (!n->ActiveSelf() || IsOwnCanvas(n, entry)) return;
        const Affine m = parentToCanvas * n->LocalMatrix();
        for (auto& comp : n->Components()) {
            if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->Enabled()) alpha *= g->Alpha();
        }
        // Alpha only shrinks on the way down if groups stay within 0 to 1, so the whole subtree
        // can be dropped: three nested groups at 0.1 give 0.001 and end here.
        if (alpha <= 0.002f) return;
        bool pushed = false;
        if (auto* mask = n->GetComponent<RectMask>(); mask && mask->Enabled()) {
            Rect r = n->LocalRect();
            const Affine full = ctx.toPixels * m;
            // The y flip can turn the lower corner into the upper one, so the rect is rebuilt with
            // min and abs to keep its size positive.
            Vec2 a = full.Apply(r.Min()), b = full.Apply(r.Max());
            Rect px{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            if (!clips.empty()) {
                const Rect& o = clips.back();
                const float x0 = std::max(px.x, o.x), y0 = std::max(px.y, o.y);
                const float x1 = std::min(px.x + px.w, o.x + o.w), y1 = std::min(px.y + px.h, o.y + o.h);
                // Rects that don't meet give an empty clip, not a negative one: x ranges 0 to 100
                // and 150 to 200 give x1 - x0 = -50, clamped to 0.
                px = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
            }
            clips.push_back(px);
            // The pointer leads into the vector, which a deeper push may reallocate, so the clip
            // is set again after every push and pop.
            renderer.SetClip(&clips.back());
            pushed = true;
        }
        for (auto& comp : n->Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->Enabled()) continue;
            // The context is shared by the whole walk and overwritten by other nodes, so these
            // fields are filled before each Draw.
            ctx.nodeToCanvas = m;
            ctx.alpha = alpha;
            ctx.node = n;
            g->Draw(ctx);
        }
        for (size_t i = 0; i < n->ChildCount(); ++i) Visit(n->Child(i), entry, m, alpha);
        if (pushed) {
            clips.pop_back();
            renderer.SetClip(clips.empty() ? nullptr : &clips.back());
        }
    }
};

// Looks in the reverse of Visit's order: children from last to first, then the node's own graphics
// from last to first.
Graphic* RaycastNode(Node* n, const Node* entry, const Affine& parentToScreen, Vec2 p) {
    if (!n->ActiveSelf() || IsOwnCanvas(n, entry)) return nullptr;
    const Affine m = parentToScreen * n->LocalMatrix();
    // A group that doesn't block takes its whole subtree out of the search; its alpha isn't looked
    // at here.
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts()) return nullptr;
    const Vec2 local = m.Inverse().Apply(p);
    if (auto* mask = n->GetComponent<RectMask>(); mask && mask->Enabled() && !n->LocalRect().Contains(local))
        return nullptr;
    for (size_t i = n->ChildCount(); i-- > 0;)
        if (Graphic* hit = RaycastNode(n->Child(i), entry, m, p)) return hit;
    const auto& comps = n->Components();
    for (size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (g && g->Enabled() && g->RaycastTarget() && g->HitTest(local)) return g;
    }
    return nullptr;
}

// Masks and blocking groups above a nested canvas still apply to it.
bool AncestorsAllowHit(const Node* entry, Vec2 screenPixel) {
    // Starts above the entry, since RaycastNode checks the entry's own group and mask.
    for (const Node* p = entry->Parent(); p; p = p->Parent()) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts()) return false;
        if (auto* mask = p->GetComponent<RectMask>(); mask && mask->Enabled()) {
            if (!p->LocalRect().Contains(UiSystem::ScreenToLocal(p, screenPixel))) return false;
        }
    }
    return true;
}

}  // namespace

void UiSystem::LayoutRootCanvases() {
    const Screen& s = Screen::Instance();
    ForEachRoot([&](Node* r) {
        if (!r->GetComponent<Canvas>()) return;
        const float scale = RootScale(r);
        const Vec2 size{s.Width() / scale, s.Height() / scale};
        if (r->SizeDelta() != size) r->SetSizeDelta(size);
    });
}

std::vector<UiSystem::CanvasEntry> UiSystem::Canvases() {
    std::vector<CanvasEntry> out;
    ForEachRoot([&](Node* r) {
        // An inactive root, or one whose canvas is disabled, takes its nested canvases out of the
        // list as well.
        if (!r->ActiveSelf()) return;
        auto* cv = r->GetComponent<Canvas>();
        if (!cv || !cv->Enabled()) return;
        const float scale = RootScale(r);
        const Affine sfc = ScreenFromCanvas(scale);
        out.push_back({r, r, cv, sfc, scale});
        CollectNested(r, r, out, sfc, scale);
    });
    // The sort must be stable: at equal order a nested canvas has to stay after, and so above, the
    // one that contains it.
    std::stable_sort(out.begin(), out.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return out;
}

void UiSystem::Draw(Renderer& renderer) {
    const Screen& s = Screen::Instance();
    const Rect vp = s.Viewport();
    const float vs = s.ViewportScale();
    const Affine outputFromScreen{vs, 0, 0, vs, vp.x, vp.y};
    Drawer d{renderer, {}, {}};
    d.ctx.renderer = &renderer;
    for (auto& e : Canvases()) {
        d.ctx.toPixels = outputFromScreen * e.screenFromCanvas;
        // Includes the viewport's scale, so it counts output pixels, unlike PixelsPerUnit, which
        // counts game-screen pixels.
        d.ctx.pixelsPerUnit = e.pixelsPerUnit * vs;
        // The parent's matrix, not the node's, because Visit multiplies in the local matrix
        // itself.
        const Affine parent = e.node->Parent() ? e.node->Parent()->WorldMatrix() : Affine{};
        d.Visit(e.node, e.node, parent, InheritedAlpha(e.node));
    }
    renderer.SetClip(nullptr);
}

Graphic* UiSystem::Raycast(Vec2 p) {
    auto entries = Canvases();
    for (size_t i = entries.size(); i-- > 0;) {
        auto& e = entries[i];
        // A refused or missed canvas lets the point through to the next one below.
        if (!AncestorsAllowHit(e.node, p)) continue;
        const Affine parent =
            e.screenFromCanvas * (e.node->Parent() ? e.node->Parent()->WorldMatrix() : Affine{});
        if (Graphic* g = RaycastNode(e.node, e.node, parent, p)) return g;
    }
    return nullptr;
}

bool UiSystem::Covered(const Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    const Rect r = node->LocalRect();
    const Graphic* hit = Raycast(LocalToScreen(node, {r.x + r.w / 2, r.y + r.h / 2}));
    if (!hit) return false;
    // What the node is a part of, and the other parts of that (a button's picture and its label
    // beside the node), are no cover.
    const Node* whole = node->Parent() ? node->Parent() : node;
    for (const Node* n = hit->GetNode(); n; n = n->Parent())
        if (n == whole) return false;
    // A hit on an ancestor's graphic, such as the panel holding the button, means that no raycast
    // target above it was hit.
    for (const Node* n = whole->Parent(); n; n = n->Parent())
        if (n == hit->GetNode()) return false;
    return true;
}

Vec2 UiSystem::ScreenToLocal(const Node* node, Vec2 p) {
    // The world matrix already includes the nested canvases' transforms, so only the root's scale
    // is needed.
    const Affine m = ScreenFromCanvas(RootScale(RootOf(node))) * node->WorldMatrix();
    return m.Inverse().Apply(p);
}

Vec2 UiSystem::LocalToScreen(const Node* node, Vec2 local) {
    return (ScreenFromCanvas(RootScale(RootOf(node))) * node->WorldMatrix()).Apply(local);
}

float UiSystem::PixelsPerUnit(const Node* node) { return RootScale(RootOf(node)); }

}  // namespace vt
