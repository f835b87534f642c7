#pragma once
// Ready-made tweens on nodes, graphics and plain values. Each takes its start value when it
// starts (after its delay) and is killed with its target. Positions are in design units
// (local: the parent's space; world: the root's), rotations in degrees about the axis facing
// the player. A null target gives an empty handle.
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Spline.h"
#include "engine/tween/Tween.h"

namespace vt {

class CanvasGroup;
class Graphic;
class Image;
class Node;

// Fast turns the short way (within half a turn); FastBeyond360 goes the whole way to the
// angle given, several turns if need be. Relative rotations always go the whole way.
enum class RotateMode { Fast, FastBeyond360 };

Tween DoLocalMove(Node* node, Vec2 to, float duration);
Tween DoLocalMoveX(Node* node, float to, float duration);
Tween DoLocalMoveY(Node* node, float to, float duration);
Tween DoWorldMove(Node* node, Vec2 to, float duration);
Tween DoWorldMoveX(Node* node, float to, float duration);
Tween DoWorldMoveY(Node* node, float to, float duration);
Tween DoAnchorPos(Node* node, Vec2 to, float duration);
Tween DoAnchorPosX(Node* node, float to, float duration);
Tween DoAnchorPosY(Node* node, float to, float duration);
Tween DoRotate(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DoScale(Node* node, Vec2 to, float duration);
Tween DoScale(Node* node, float to, float duration);
Tween DoScaleX(Node* node, float to, float duration);
Tween DoScaleY(Node* node, float to, float duration);

Tween DoFade(Graphic* graphic, float alpha, float duration);
Tween DoFade(CanvasGroup* group, float alpha, float duration);
Tween DoColor(Graphic* graphic, Color to, float duration);
Tween DoFillAmount(Image* image, float to, float duration);

// Through the points from the present position, at constant speed along the path (Linear ease
// unless set); `closed` runs back to the start. Relative tweens take the points as offsets from
// the start.
struct PathOptions {
    SplineType type = SplineType::Linear;
    bool closed = false;
};
Tween DoLocalPath(Node* node, std::vector<Vec2> points, float duration, PathOptions options = {});
Tween DoWorldPath(Node* node, std::vector<Vec2> points, float duration, PathOptions options = {});

// `jumps` arcs of height `power` on the way to `to`; the horizontal and vertical progress both
// follow the ease.
Tween DoLocalJump(Node* node, Vec2 to, float power, int jumps, float duration);
Tween DoWorldJump(Node* node, Vec2 to, float power, int jumps, float duration);

// Wiggles the rotation around its start and returns to it: about `vibrato` swings per second of
// up to `strength` degrees, each swing's size varied by `randomness` (0-180), shrinking to the
// end when `fadeOut`. Draws from the shared random generator when made, so a seeded generator
// gives the same shake. Linear ease unless set.
Tween DoShakeRotation(Node* node, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
// The same drawing from `random`, so a shake of its own leaves the shared generator untouched.
Tween DoShakeRotation(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                      std::mt19937& random);
// Springs the scale out by `punch` and back, about `vibrato` swings per second; `elasticity`
// (0-1) is how far it swings back past the start. Linear ease unless set.
Tween DoPunchScale(Node* node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

// Any value through a getter and a setter; pass SetTarget to tie it to an object's life.
Tween TweenTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween TweenTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
Tween TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
// A number from `from` to `to` handed to `setter`.
Tween TweenValue(float from, float to, float duration, std::function<void(float)> setter);

}  // namespace vt
