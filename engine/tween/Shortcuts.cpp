/*
 * Builds tweens for node, graphic and plain values: a public function wraps what is to change in a
 * core object, ties it to its target and adds it to the manager. A core works in two steps:
 * Startup reads the present value and fixes the end, then Render writes the value for a given
 * progress and loop, so Startup has to come first. Single properties share one template fed by
 * small accessors, while paths, jumps, shakes and punches have classes of their own. Nodes are
 * held by bare pointer, which is why the target is set on the core before it is added.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace vt {
namespace {

using detail::TweenCore;

// These overloads give ValueTween the same arithmetic for numbers, vectors and colours. Colour
// channels are not clamped here, since a difference of two colours may well be negative.
float Plus(float a, float b) { return a + b; }
Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Minus(float a, float b) { return a - b; }
Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Times(float a, float k) { return a * k; }
Vec2 Times(Vec2 a, float k) { return a * k; }
Color Times(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// From a start value to an end value through an accessor (a small struct with Get and Set),
// so the per-frame work is one ease and one inlined setter.
template <class T, class Access>
class ValueTween final : public TweenCore {
public:
    // Whether `to` is an end, an offset or a start is not known yet; Startup or ApplyFrom decides.
    ValueTween(Access access, T to, float seconds) : access_(std::move(access)), to_(to) {
        duration = seconds;
    }

    // Swaps the roles: the given value becomes the start and the present one the end. At 10 with
    // `to` 4 the tween jumps to 4 and runs back to 10; with relativeFrom it jumps to 14 first.
    bool ApplyFrom(bool relativeFrom) override {
        // The accessor may hold a bare pointer to the target, so it must not be touched once the
        // target is gone.
        if (!TargetAlive()) return false;
        const T now = access_.Get();
        start_ = relativeFrom ? Plus(now, to_) : to_;
        end_ = now;
        change_ = Minus(end_, start_);
        fromSet_ = true;
        access_.Set(start_);
        return true;
    }

    // Set by DoRotate before the tween starts; it has an effect only on float values that are not
    // relative.
    bool shortestAngle = false;

protected:
    void Startup() override {
        // ApplyFrom has already moved the target to the start value. Reading it again here would
        // lose the end that was saved from before the jump.
        if (fromSet_) return;
        start_ = access_.Get();
        end_ = relative ? Plus(start_, to_) : to_;
        if constexpr (std::is_same_v<T, float>) {
            // std::remainder brings the turn into -180 to 180. From 350 to 10 the difference of
            // -340 becomes 20, so the tween ends at 370, which faces the same way as 10.
            if (shortestAngle && !relative) end_ = start_ + std::remainder(end_ - start_, 360.f);
        }
        change_ = Minus(end_, start_);
    }

    void Render(float t, int loop) override {
        const float e = EaseValue(ease, t, overshoot);
        // Incremental loops each begin where the previous one ended, so the whole change is added
        // once per finished loop. Other loop types start from the same value again.
        const float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
        // Exact ends, so a finished move lands precisely on its target. Judged on the raw
        // progress: back eases pass 0 and 1 on the way.
        if (k == 0 && t >= 1) {
            access_.Set(end_);
        } else if (k == 0 && t <= 0) {
            access_.Set(start_);
        } else {
            // From 0 to 10 in loop 2 at eased progress 0.5 this gives 0 + 10 * 2.5 = 25. Eased
            // progress outside 0 to 1 goes past the ends, as an overshoot needs.
            access_.Set(Plus(start_, Times(change_, k + e)));
        }
    }

private:
    Access access_;
    T to_{};
    T start_{};
    T end_{};
    T change_{};
    bool fromSet_ = false;
};

// The accessors for nodes and graphics keep only a bare pointer and cache no value, so they are
// valid just as long as the object they point to.
struct LocalPos {
    Node* n;
    Vec2 Get() const { return n->LocalPosition(); }
    void Set(Vec2 v) const { n->SetLocalPosition(v); }
};
struct WorldPos {
    Node* n;
    Vec2 Get() const { return n->WorldPosition(); }
    void Set(Vec2 v) const { n->SetWorldPosition(v); }
};
struct AnchoredPos {
    Node* n;
    Vec2 Get() const { return n->AnchoredPosition(); }
    void Set(Vec2 v) const { n->SetAnchoredPosition(v); }
};
struct Scale {
    Node* n;
    Vec2 Get() const { return n->LocalScale(); }
    void Set(Vec2 v) const { n->SetLocalScale(v); }
};
// One axis of a Vec2 property; the other axis is read fresh every frame, so another tween may
// move it meanwhile.
template <class Whole, int Axis>
struct AxisOf {
    // The accessor for the whole property, held by value. The double braces in calls such as
    // AxisOf<LocalPos, 0>{{n}} fill this member and then its pointer.
    Whole whole;
    float Get() const {
        const Vec2 v = whole.Get();
        return Axis == 0 ? v.x : v.y;
    }
    void Set(float value) const {
        Vec2 v = whole.Get();
        (Axis == 0 ? v.x : v.y) = value;
        whole.Set(v);
    }
};
struct Rotation {
    Node* n;
    float Get() const { return n->Rotation(); }
    void Set(float v) const { n->SetRotation(v); }
};
struct GraphicColor {
    Graphic* g;
    Color Get() const { return g->GetColor(); }
    void Set(Color c) const { g->SetColor(c); }
};
struct GraphicAlpha {
    Graphic* g;
    float Get() const { return g->Alpha(); }
    void Set(float a) const { g->SetAlpha(a); }
};
struct GroupAlpha {
    CanvasGroup* g;
    float Get() const { return g->Alpha(); }
    void Set(float a) const { g->SetAlpha(a); }
};
struct Fill {
    Image* i;
    float Get() const { return i->FillAmount(); }
    void Set(float f) const { i->SetFillAmount(f); }
};
// Accessor over caller-supplied functions. A missing getter reads as T{} and a missing setter
// drops the value, where calling an empty std::function would throw.
template <class T>
struct Functions {
    std::function<T()> get;
    std::function<void(T)> set;
    T Get() const { return get ? get() : T{}; }
    void Set(T v) const {
        if (set) set(v);
    }
};
// Accessor for a value that cannot be read back: Get gives the fixed start whatever has been
// passed to the setter.
struct FixedStart {
    float from;
    std::function<void(float)> set;
    float Get() const { return from; }
    void Set(float v) const {
        if (set) set(v);
    }
};

Tween Register(std::shared_ptr<TweenCore> core, const Object* target) {
    if (target) core->SetTarget(target);
    // The manager is given the core before the next line moves it into the handle; in the other
    // order it would receive an empty pointer.
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

template <class T, class Access>
Tween MakeValue(const Object* target, Access access, T to, float duration) {
    // A null target ends here with an empty handle. The accessor has already been made from the
    // same null pointer, but it has only stored it.
    if (!target) return {};
    return Register(std::make_shared<ValueTween<T, Access>>(std::move(access), to, duration), target);
}

// Position of a node in local or world space.
Vec2 GetPos(Node* n, bool world) { return world ? n->WorldPosition() : n->LocalPosition(); }
void SetPos(Node* n, bool world, Vec2 p) {
    if (world) {
        n->SetWorldPosition(p);
    } else {
        n->SetLocalPosition(p);
    }
}

// Moves a node along a spline whose first control point is the node's position at the start. That
// position is known only in Startup, so the spline is built there and not in the constructor.
class PathTween final : public TweenCore {
public:
    PathTween(Node* n, bool world, std::vector<Vec2> points, PathOptions options, float seconds)
        : node_(n), world_(world), points_(std::move(points)), options_(options) {
        duration = seconds;
        // Keeps the speed along the path constant; SetEase on the returned handle replaces it.
        ease = Ease::Linear;
    }

protected:
    void Startup() override {
        const Vec2 from = GetPos(node_, world_);
        std::vector<Vec2> all;
        all.reserve(points_.size() + 1);
        all.push_back(from);
        // Relative points are all offsets from the start, not from one another: from (100, 0) the
        // offsets (10, 0) and (10, 5) give (110, 0) and (110, 5). The limit below is a squared
        // length, so leading points within 0.001 units of the start are dropped. Later repeats are
        // kept.
        for (Vec2 p : points_) {
            if (relative) p += from;
            // A first point on the start would only add a segment of no length.
            if (all.size() == 1 && (p - from).SqrLength() < 1e-6f) continue;
            all.push_back(p);
        }
        spline_.Set(std::move(all), options_.type, options_.closed);
        // How far an incremental loop carries the path on. A closed path ends where it began, so
        // its loops do not drift.
        shift_ = options_.closed ? Vec2{} : spline_.Points().back() - spline_.Points().front();
        // The spline has its own list now. Startup relies on points_, so it can do its work only
        // once.
        points_.clear();
    }

    void Render(float t, int loop) override {
        // The spline limits the fraction to 0 to 1, so an ease that overshoots waits at an end of
        // the path.
        Vec2 p = spline_.Point(EaseValue(ease, t, overshoot));
        if (loopType == LoopType::Incremental) p += shift_ * static_cast<float>(loop);
        SetPos(node_, world_, p);
    }

private:
    Node* node_;
    bool world_;
    std::vector<Vec2> points_;
    PathOptions options_;
    Spline spline_;
    Vec2 shift_;
};

// Moves a node in a straight line and adds a row of equal vertical arcs on top. One eased progress
// drives both, so the ease changes the timing of the arcs as well.
class JumpTween final : public TweenCore {
public:
    // At least one jump is kept, as zero would leave a flat move without an arc.
    JumpTween(Node* n, bool world, Vec2 to, float power, int jumps, float seconds)
        : node_(n), world_(world), to_(to), power_(power), jumps_(std::max(1, jumps)) {
        duration = seconds;
    }

protected:
    void Startup() override {
        start_ = GetPos(node_, world_);
        end_ = relative ? start_ + to_ : to_;
    }

    void Render(float t, int loop) override {
        const float e = EaseValue(ease, t, overshoot);
        Vec2 p = t >= 1 ? end_ : Vec2::Lerp(start_, end_, e);
        // Each jump is the parabola 4u(1 - u): zero at both feet, `power` at the top.
        float u = e * static_cast<float>(jumps_);
        // Keeps the position within the present arc. With 2 jumps and progress 0.375, u is 0.75
        // and the height is 4 * 0.75 * 0.25 = 0.75 of `power`. Subtracting the floor also brings a
        // negative u, from an ease that dips below 0, back into range.
        u -= std::floor(u);
        // No height is added at the end, so the landing is exactly on end_.
        if (t < 1) p.y += power_ * 4 * u * (1 - u);
        if (loopType == LoopType::Incremental) p += (end_ - start_) * static_cast<float>(loop);
        SetPos(node_, world_, p);
    }

private:
    Node* node_;
    bool world_;
    Vec2 to_;
    float power_;
    int jumps_;
    Vec2 start_;
    Vec2 end_;
};

// Swings a node's rotation through a table of offsets drawn in the constructor. Render only blends
// between neighbours and draws nothing, so the same progress gives the same angle at every frame
// rate. The draws come in a fixed order, one for the first direction and then one per swing;
// changing that order changes the shake a seeded generator gives.
class ShakeRotationTween final : public TweenCore {
public:
    ShakeRotationTween(Node* n, float seconds, float strength, int vibrato, float randomness, bool fadeOut,
                       std::mt19937& random)
        : node_(n) {
        duration = seconds;
        ease = Ease::Linear;
        // 10 swings per second for 0.5 seconds give 5; very short shakes still get 2, one to each
        // side.
        const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
        randomness = std::clamp(randomness, 0.f, 180.f);
        float sign = Random::Value(random) < 0.5f ? -1.f : 1.f;
        offsets_.reserve(static_cast<size_t>(swings) + 2);
        // A zero at each end makes the shake leave from rest and return to it. With at least two
        // swings between them the table has four or more entries, which Render relies on when it
        // subtracts from the size.
        offsets_.push_back(0);
        for (int k = 0; k < swings; ++k) {
            // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2.
            const float fade = fadeOut ? static_cast<float>(swings - k) / static_cast<float>(swings) : 1.f;
            // Randomness only shrinks a swing: at 90 a draw of 0.4 gives 1 - 36 / 360 = 0.9.
            const float vary = 1 - Random::Value(random) * randomness / 360.f;
            offsets_.push_back(sign * strength * fade * vary);
            sign = -sign;
        }
        offsets_.push_back(0);
    }

protected:
    // Offsets are added to this angle, read when the tween starts and not when it is made.
    void Startup() override { start_ = node_->Rotation(); }

    void Render(float t, int loop) override {
        (void)loop;
        const float e = EaseValue(ease, t, overshoot);
        if (t >= 1) {
            // Writes back the exact start angle, so repeated shakes add up no rounding error.
            node_->SetRotation(start_);
            return;
        }
        const float x = e * static_cast<float>(offsets_.size() - 1);
        // A negative x is raised to 0 before the cast, because converting a negative float to an
        // unsigned type is undefined. The upper limit keeps i + 1 inside the table. With 7
        // offsets, progress 0.5 gives x = 3 and lands on entry 3.
        const size_t i = std::min(static_cast<size_t>(std::max(x, 0.f)), offsets_.size() - 2);
        const float f = std::clamp(x - static_cast<float>(i), 0.f, 1.f);
        // A half cosine instead of a straight blend: the motion slows at each extreme and has no
        // sharp corner there. It gives 0 at f = 0, 0.5 at 0.5 and 1 at 1.
        const float smooth = (1 - std::cos(kPi * f)) / 2;
        node_->SetRotation(start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * smooth);
    }

private:
    Node* node_;
    std::vector<float> offsets_;
    float start_ = 0;
};

// Adds to the scale a sine wave that shrinks linearly to nothing. Each loop ends at the starting
// scale, so the loop number is not needed.
class PunchScaleTween final : public TweenCore {
public:
    PunchScaleTween(Node* n, Vec2 punch, float seconds, int vibrato, float elasticity)
        : node_(n), punch_(punch), elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
        duration = seconds;
        ease = Ease::Linear;
        // Counts half waves, so a swing out and the swing back past the start are two. 10 per
        // second for 0.3 seconds give 3, and there is at least one.
        halfWaves_ = static_cast<float>(std::max(1L, std::lround(static_cast<float>(vibrato) * seconds)));
    }

protected:
    void Startup() override { start_ = node_->LocalScale(); }

    void Render(float t, int loop) override {
        (void)loop;
        const float e = EaseValue(ease, t, overshoot);
        if (t >= 1) {
            node_->SetLocalScale(start_);
            return;
        }
        float s = std::sin(kPi * halfWaves_ * e);
        // Only the half waves on the far side of the start are weakened; elasticity 0 removes
        // them. With 3 half waves, elasticity 0.5 and progress 0.5, the sine is -1, s becomes -0.5
        // and the scale changes by -0.25 of `punch`.
        if (s < 0) s *= elasticity_;
        node_->SetLocalScale(start_ + punch_ * ((1 - e) * s));
    }

private:
    Node* node_;
    Vec2 punch_;
    float elasticity_;
    float halfWaves_ = 1;
    Vec2 start_;
};

}  // namespace

Tween DoLocalMove(Node* n, Vec2 to, float d) { return MakeValue(n, LocalPos{n}, to, d); }
Tween DoLocalMoveX(Node* n, float to, float d) { return MakeValue(n, AxisOf<LocalPos, 0>{{n}}, to, d); }
Tween DoLocalMoveY(Node* n, float to, float d) { return MakeValue(n, AxisOf<LocalPos, 1>{{n}}, to, d); }
Tween DoWorldMove(Node* n, Vec2 to, float d) { return MakeValue(n, WorldPos{n}, to, d); }
Tween DoWorldMoveX(Node* n, float to, float d) { return MakeValue(n, AxisOf<WorldPos, 0>{{n}}, to, d); }
Tween DoWorldMoveY(Node* n, float to, float d) { return MakeValue(n, AxisOf<WorldPos, 1>{{n}}, to, d); }
Tween DoAnchorPos(Node* n, Vec2 to, float d) { return MakeValue(n, AnchoredPos{n}, to, d); }
Tween DoAnchorPosX(Node* n, float to, float d) { return MakeValue(n, AxisOf<AnchoredPos, 0>{{n}}, to, d); }
Tween DoAnchorPosY(Node* n, float to, float d) { return MakeValue(n, AxisOf<AnchoredPos, 1>{{n}}, to, d); }
Tween DoScale(Node* n, Vec2 to, float d) { return MakeValue(n, Scale{n}, to, d); }
Tween DoScale(Node* n, float to, float d) { return MakeValue(n, Scale{n}, Vec2{to, to}, d); }
Tween DoScaleX(Node* n, float to, float d) { return MakeValue(n, AxisOf<Scale, 0>{{n}}, to, d); }
Tween DoScaleY(Node* n, float to, float d) { return MakeValue(n, AxisOf<Scale, 1>{{n}}, to, d); }

Tween DoRotate(Node* n, float degrees, float d, RotateMode mode) {
    if (!n) return {};
    auto core = std::make_shared<ValueTween<float, Rotation>>(Rotation{n}, degrees, d);
    // Needs the concrete type, as the base class handed to Register does not show this field. That
    // is why MakeValue is not used here.
    core->shortestAngle = mode == RotateMode::Fast;
    return Register(std::move(core), n);
}

Tween DoFade(Graphic* g, float alpha, float d) { return MakeValue(g, GraphicAlpha{g}, alpha, d); }
Tween DoFade(CanvasGroup* g, float alpha, float d) { return MakeValue(g, GroupAlpha{g}, alpha, d); }
Tween DoColor(Graphic* g, Color to, float d) { return MakeValue(g, GraphicColor{g}, to, d); }
Tween DoFillAmount(Image* i, float to, float d) { return MakeValue(i, Fill{i}, to, d); }

Tween DoLocalPath(Node* n, std::vector<Vec2> points, float d, PathOptions options) {
    // Tested before the tween is made, so a null node gives an empty handle and nothing reaches
    // the manager.
    if (!n) return {};
    return Register(std::make_shared<PathTween>(n, false, std::move(points), options, d), n);
}
Tween DoWorldPath(Node* n, std::vector<Vec2> points, float d, PathOptions options) {
    if (!n) return {};
    return Register(std::make_shared<PathTween>(n, true, std::move(points), options, d), n);
}

Tween DoLocalJump(Node* n, Vec2 to, float power, int jumps, float d) {
    if (!n) return {};
    return Register(std::make_shared<JumpTween>(n, false, to, power, jumps, d), n);
}
Tween DoWorldJump(Node* n, Vec2 to, float power, int jumps, float d) {
    if (!n) return {};
    return Register(std::make_shared<JumpTween>(n, true, to, power, jumps, d), n);
}

Tween DoShakeRotation(Node* n, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!n) return {};
    return DoShakeRotation(n, d, strength, vibrato, randomness, fadeOut, Random::Engine());
}
Tween DoShakeRotation(Node* n, float d, float strength, int vibrato, float randomness, bool fadeOut,
                      std::mt19937& random) {
    // The constructor draws the whole shake, so returning first means a null node uses up no
    // random numbers.
    if (!n) return {};
    return Register(
        std::make_shared<ShakeRotationTween>(n, d, strength, vibrato, randomness, fadeOut, random), n);
}
Tween DoPunchScale(Node* n, Vec2 punch, float d, int vibrato, float elasticity) {
    if (!n) return {};
    return Register(std::make_shared<PunchScaleTween>(n, punch, d, vibrato, elasticity), n);
}

// No target is set, so whatever the two functions refer to must outlive the tween unless the
// caller ties it to an object with SetTarget.
Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    return Register(std::make_shared<ValueTween<float, Functions<float>>>(
                        Functions<float>{std::move(getter), std::move(setter)}, to, d),
                    nullptr);
}
Tween TweenTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float d) {
    return Register(std::make_shared<ValueTween<Vec2, Functions<Vec2>>>(
                        Functions<Vec2>{std::move(getter), std::move(setter)}, to, d),
                    nullptr);
}
Tween TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d) {
    return Register(std::make_shared<ValueTween<Color, Functions<Color>>>(
                        Functions<Color>{std::move(getter), std::move(setter)}, to, d),
                    nullptr);
}
// The fixed start takes the place of a getter. With SetRelative, `to` counts from it: from 3 with
// `to` 5 ends at 8.
Tween TweenValue(float from, float to, float d, std::function<void(float)> setter) {
    return Register(
        std::make_shared<ValueTween<float, FixedStart>>(FixedStart{from, std::move(setter)}, to, d), nullptr);
}

}  // namespace vt
