/*
 * Turns a sprite and the node's rectangle into textured quads or a fan. Draw settles the target
 * rectangle first, then the texture coordinates, and emits geometry between the context's Begin
 * and End. Rectangles have y up while v grows downwards, so each branch pairs the bottom edge with
 * the larger v.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RenderContext.h"

namespace vt {

void Image::SetNativeSize() {
    if (sprite_) GetNode()->SetSize(sprite_->Size());
}

namespace {

struct UvRect {
    float u0, v0, u1, v1;  // top-left, bottom-right
};

// Divides the sprite's pixel rectangle by the texture size, so a sprite packed in a larger texture
// samples only its own part. A sprite 64 wide at x 64 in a 256-wide texture gets u from 0.25 to
// 0.5.
UvRect SpriteUv(const Sprite& s) {
    const auto& t = s.GetTexture();
    const Rect r = s.PixelRect();
    if (!t) return {0, 0, 1, 1};
    const float tw = static_cast<float>(t->Width()), th = static_cast<float>(t->Height());
    return {r.x / tw, r.y / th, (r.x + r.w) / tw, (r.y + r.h) / th};
}

}  // namespace

void Image::Draw(RenderContext& ctx) {
    const Texture* tex = sprite_ ? sprite_->LiveTexture() : nullptr;
    // An image with a sprite whose texture is gone (unloaded package) draws nothing.
    if (sprite_ && !tex) return;
    Rect r = GetNode()->LocalRect();
    if (preserveAspect_ && sprite_) {
        const Vec2 ss = sprite_->Size();
        if (ss.x > 0 && ss.y > 0) {
            // The smaller ratio makes the whole sprite fit, centred in the spare space. A 50x50
            // sprite in a 200x100 rectangle gets k = 2, so it is drawn 100x100 with 50 units free
            // on either side.
            const float k = std::min(r.w / ss.x, r.h / ss.y);
            const float w = ss.x * k, h = ss.y * k;
            r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        }
    }
    const UvRect uv = sprite_ ? SpriteUv(*sprite_) : UvRect{0, 0, 1, 1};
    ctx.Begin(tex, color_);
    if (type_ == Type::Sliced && sprite_ && sprite_->Border().Any()) {
        const SpriteBorder& b = sprite_->Border();
        const float ppu = sprite_->PixelsPerUnit();
        const Rect pr = sprite_->PixelRect();
        // Border sizes in design units, shrunk when the rect is smaller than the borders.
        float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
        // Opposite borders shrink by one factor so that they meet instead of crossing. Two 40-unit
        // borders in a 40-unit width get k = 0.5 and become 20 each; the middle column then has no
        // width and AddQuad drops it.
        if (l + rt > r.w && l + rt > 0) {
            const float k = r.w / (l + rt);
            l *= k, rt *= k;
        }
        if (bt + tp > r.h && bt + tp > 0) {
            const float k = r.h / (bt + tp);
            bt *= k, tp *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
        const float ys[4] = {r.y, r.y + bt, r.y + r.h - tp, r.y + r.h};
        const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
        // Texture cuts use the unshrunk pixel borders, so a squeezed corner still shows its whole
        // border art.
        const float us[4] = {uv.u0, uv.u0 + du * (b.left / pr.w), uv.u1 - du * (b.right / pr.w), uv.u1};
        // v from the bottom edge upwards.
        const float vs[4] = {uv.v1, uv.v1 - dv * (b.bottom / pr.h), uv.v0 + dv * (b.top / pr.h), uv.v0};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                ctx.AddQuad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, {us[xi], vs[yi + 1]},
                            {us[xi + 1], vs[yi]});
    } else if (type_ == Type::Filled && fillAmount_ < 1) {
        // Begin has only filled the context's own state, so leaving without End draws nothing, and
        // the next Begin clears it.
        if (fillAmount_ <= 0) return;
        const float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            const bool fromLeft = fillOrigin_ == 0;
            const float w = r.w * f, du = (uv.u1 - uv.u0) * f;
            if (fromLeft)
                ctx.AddQuad({r.x, r.y}, {r.x + w, r.y + r.h}, {uv.u0, uv.v0}, {uv.u0 + du, uv.v1});
            else
                ctx.AddQuad({r.x + r.w - w, r.y}, {r.x + r.w, r.y + r.h}, {uv.u1 - du, uv.v0},
                            {uv.u1, uv.v1});
        } else if (fillMethod_ == FillMethod::Vertical) {
            const bool fromBottom = fillOrigin_ == 0;
            // Rectangle and v range are cut by the same fraction, so the art is cropped, not
            // squashed. At 0.25 from the bottom, the lowest quarter of the rectangle shows the
            // lowest quarter of the sprite.
            const float h = r.h * f, dv = (uv.v1 - uv.v0) * f;
            if (fromBottom)
                ctx.AddQuad({r.x, r.y}, {r.x + r.w, r.y + h}, {uv.u0, uv.v1 - dv}, {uv.u1, uv.v1});
            else
                ctx.AddQuad({r.x, r.y + r.h - h}, {r.x + r.w, r.y + r.h}, {uv.u0, uv.v0},
                            {uv.u1, uv.v0 + dv});
        } else {
            // Radial: clockwise from the top, as a fan around the centre clipped to the rect.
            const Vec2 c = r.Center();
            std::vector<Vec2> pts{c}, uvs{{(uv.u0 + uv.u1) / 2, (uv.v0 + uv.v1) / 2}};
            // Segments grow with the filled angle: 0.25 gives 16 steps from 90 degrees down to 0.
            // The minimum of 2 keeps a tiny fill a valid fan.
            const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
            for (int i = 0; i <= steps; ++i) {
                const float a = kPi / 2 - 2 * kPi * f * i / steps;
                Vec2 d{std::cos(a), std::sin(a)};
                // Project the direction onto the rect's border.
                const float sx = d.x != 0 ? (r.w / 2) / std::abs(d.x) : 1e9f;
                const float sy = d.y != 0 ? (r.h / 2) / std::abs(d.y) : 1e9f;
                const float k = std::min(sx, sy);
                Vec2 p = c + d * k;
                pts.push_back(p);
                const float tu = (p.x - r.x) / r.w, tv = (p.y - r.y) / r.h;
                uvs.push_back({uv.u0 + (uv.u1 - uv.u0) * tu, uv.v1 - (uv.v1 - uv.v0) * tv});
            }
            ctx.AddFan(pts, uvs);
        }
    } else {
        ctx.AddQuad(r.Min(), r.Max(), {uv.u0, uv.v0}, {uv.u1, uv.v1});
    }
    ctx.End();
}

}  // namespace vt
