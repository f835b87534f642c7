/*
 * Colour packing, and the building, chaining and inverting of affine maps.
 */
#include "engine/core/Math.h"

namespace vt {

uint32_t Color::ToRgba8() const {
    auto c = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.f)); };
    // Red takes the top byte and alpha the lowest, so opaque red is 0xFF0000FF.
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

Affine Affine::RotateDeg(float deg) {
    const float r = deg * kPi / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

// Scales first, then rotates, then translates.
Affine Affine::Trs(Vec2 t, float deg, Vec2 s) {
    if (deg == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    const float r = deg * kPi / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
}

// The right operand applies first: (A * B).Apply(p) is A.Apply(B.Apply(p)), up to rounding.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the identity stands in.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

}  // namespace vt
