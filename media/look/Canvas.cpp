#include "media/look/Canvas.h"

#include <algorithm>
#include <cmath>

#include "media/look/Text.h"

namespace vantile::look {

Canvas::Canvas(vt::Bitmap& target, float unitsToPixels, TextRenderer* text)
    : target_(target),
      unit_(unitsToPixels),
      text_(text),
      m_(Affine::Scale({unitsToPixels, unitsToPixels})),
      clip_(Full()) {}

float Canvas::Width() const { return static_cast<float>(target_.width) / unit_; }
float Canvas::Height() const { return static_cast<float>(target_.height) / unit_; }

float Canvas::PixelScale() const { return std::sqrt(std::abs(m_.a * m_.d - m_.b * m_.c)); }

void Canvas::Save() { stack_.push_back(m_); }

void Canvas::Restore() {
    if (stack_.empty()) return;
    m_ = stack_.back();
    stack_.pop_back();
}

void Canvas::Translate(float x, float y) { m_ = m_ * Affine::Translate({x, y}); }
void Canvas::Scale(float sx, float sy) { m_ = m_ * Affine::Scale({sx, sy}); }
void Canvas::Rotate(float degrees) { m_ = m_ * Affine::RotateDeg(degrees); }

void Canvas::RotateHalfAround(float x, float y) {
    Translate(x, y);
    Scale(-1, -1);
    Translate(-x, -y);
}

Paint Canvas::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) const {
    return Paint::Linear(m_.Apply(from), m_.Apply(to), std::move(stops));
}

Paint Canvas::Radial(Vec2 centre, float r, std::vector<GradientStop> stops) const {
    return Radial(centre, r, r, std::move(stops));
}

Paint Canvas::Radial(Vec2 centre, float rx, float ry, std::vector<GradientStop> stops) const {
    const float s = PixelScale();
    return Paint::Radial(m_.Apply(centre), rx * s, ry * s, std::move(stops));
}

Paint Canvas::VerticalGradient(float y0, float y1, Color top, Color bottom) const {
    return Linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
}

Mask Canvas::Coverage(const Path& path) const { return Rasterize(path, m_, clip_); }

void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    Composite(target_, Coverage(path), paint, opacity, Blend::Normal, &clip_);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, bool roundCaps, float opacity) {
    const auto outline = StrokeOutline(Flatten(path, m_), width * PixelScale(), roundCaps);
    Composite(target_, Rasterize(outline, clip_), paint, opacity, Blend::Normal, &clip_);
}

void Canvas::Shadow(const Path& path, Color color, float blur, float dx, float dy) {
    const float s = PixelScale();
    const float sigma = blur * s;
    // Wide blurs are computed at a fraction of the resolution and scaled back up: the result is
    // smooth anyway and costs a fraction of the work.
    const int f = std::clamp(static_cast<int>(sigma / 2.5f), 1, 4);
    const int reach =
        static_cast<int>(std::ceil(sigma * 3 + std::abs(dx * s) + std::abs(dy * s))) + 2 * f + 2;
    // Rasterise beyond the clip so a band's shadow matches its neighbours' at the seam.
    const IRect wide =
        IRect{clip_.x - reach, clip_.y - reach, clip_.w + 2 * reach, clip_.h + 2 * reach}.Intersect(
            {-reach, -reach, target_.width + 2 * reach, target_.height + 2 * reach});
    const float inv = 1.f / static_cast<float>(f);
    const Affine toLow = Affine::Scale({inv, inv}) * Affine::Translate({dx * s, dy * s}) * m_;
    const IRect lowClip{
        static_cast<int>(std::floor(wide.x * inv)), static_cast<int>(std::floor(wide.y * inv)),
        static_cast<int>(std::ceil(wide.w * inv)) + 2, static_cast<int>(std::ceil(wide.h * inv)) + 2};
    Mask m = Blur(Rasterize(path, toLow, lowClip), sigma * inv, lowClip);
    if (f > 1 && !m.Empty()) {
        const int x = m.x * f, y = m.y * f;
        m = Resample(m, m.w * f, m.h * f);
        m.x = x;
        m.y = y;
    }
    Composite(target_, m, color, 1, Blend::Normal, &clip_);
}

void Canvas::Erase(const Path& path, float amount) {
    Composite(target_, Coverage(path), Color::White(), amount, Blend::Erase, &clip_);
}

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity) {
    Composite(target_, mask, paint, opacity, Blend::Normal, &clip_);
}

Mask Canvas::TextMask(const std::string& utf8, float x, float baseline, const TextStyle& style) const {
    if (!text_ || !text_->Available() || utf8.empty()) return {};
    const float s = PixelScale();
    const int size =
        std::max(4, static_cast<int>(std::lround(style.capHeight * s / text_->CapRatio(style.bold))));
    const TextRenderer::Line& line = text_->Render(utf8, style.bold, size);
    if (line.mask.Empty()) return {};
    Mask m = line.mask;
    IRect ink = InkBox(m);
    if (ink.Empty()) return {};
    const float maxPx = style.maxWidth * s;
    if (maxPx > 0 && static_cast<float>(ink.w) > maxPx) {
        const float k = maxPx / static_cast<float>(ink.w);
        m = Resample(m, std::max(1, static_cast<int>(std::lround(static_cast<float>(m.w) * k))), m.h);
        ink = InkBox(m);
    }
    int ascent = line.ascent;
    const float maxH = style.maxHeight * s;
    if (maxH > 0 && static_cast<float>(ink.h) > maxH) {
        // Flattened towards the ink's top, which stays where it was.
        const float k = maxH / static_cast<float>(ink.h);
        const int top = ink.y;
        m = Resample(m, m.w, std::max(1, static_cast<int>(std::lround(static_cast<float>(m.h) * k))));
        const IRect flat = InkBox(m);
        ascent = line.ascent - top + flat.y;
        ink = flat;
    }
    const Vec2 anchor = m_.Apply({x, baseline});
    float left = anchor.x;
    if (style.align == Align::Center) left -= static_cast<float>(ink.w) / 2;
    if (style.align == Align::End) left -= static_cast<float>(ink.w);
    m.x = static_cast<int>(std::lround(left)) - ink.x;
    m.y = static_cast<int>(std::lround(anchor.y)) - ascent;
    if (m_.a < 0 && m_.d < 0) {
        m = Rotate180(m, static_cast<int>(std::lround(anchor.x * 2)),
                      static_cast<int>(std::lround(anchor.y * 2)));
    }
    return m;
}

float Canvas::DrawText(const std::string& utf8, float x, float baseline, const TextStyle& style,
                       const Paint& paint) {
    const Mask m = TextMask(utf8, x, baseline, style);
    if (m.Empty()) return 0;
    FillMask(m, paint);
    return static_cast<float>(InkBox(m).w) / PixelScale();
}

void Canvas::DrawImage(const vt::Bitmap& image, float x, float y, float w, float h, float opacity,
                       bool rotate180) {
    const Vec2 a = m_.Apply({x, y}), b = m_.Apply({x + w, y + h});
    const bool turned = (a.x > b.x) != rotate180;
    DrawBitmap(target_, image, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
               std::abs(b.y - a.y), opacity, turned);
}

}  // namespace vantile::look
