/*
 * Builds keyframed clip sets in code, each returned as a fresh vector of one lively clip and one
 * resting or closing clip. Times are in seconds from the start of the clip, and a key's ease
 * shapes the way to the next key. The clips of a set drive the same properties, because a property
 * that the new clip leaves out would keep whatever value the old one gave it. A loop whose length
 * exceeds its last key stands at rest for the remainder.
 */
#include "app/effects/Clips.h"

namespace vantile::Clips {

namespace {

using vt::AnimationClip;
using vt::Ease;
using vt::WrapMode;

// Rest for every property the set's lively clip drives, so switching to it stills the node.
AnimationClip Still(const char* name) {
    // One key per track is enough to hold a constant. There is no alpha track, so a set whose
    // lively clip fades needs its own resting alpha, as the chest's does.
    AnimationClip c(name, WrapMode::Loop);
    c.Position("", {{0, vt::Vec2(0, 0)}});
    c.Rotation("", {{0, 0.f}});
    c.Scale("", {{0, vt::Vec2(1, 1)}});
    return c;
}

}  // namespace

std::vector<AnimationClip> VideoButton() {
    AnimationClip play("play", WrapMode::Loop);
    play.Rotation("", {{0, 0.f},
                       {0.1f, -14.f, Ease::InOutSine},
                       {0.25f, 12.f, Ease::InOutSine},
                       {0.4f, -8.f, Ease::InOutSine},
                       {0.55f, 4.f, Ease::InOutSine},
                       {0.7f, 0.f}});
    play.Scale("", {{0, vt::Vec2(1, 1), Ease::OutQuad},
                    {0.2f, vt::Vec2(1.15f, 1.15f), Ease::InOutSine},
                    {0.7f, vt::Vec2(1, 1)}});
    // The last key is at 0.7 s, so the icon rests for 0.9 s before the next wiggle.
    play.SetLength(1.6f);
    return {play, Still("idle")};
}

std::vector<AnimationClip> FreeCoinEntry() {
    AnimationClip play("play", WrapMode::Loop);
    play.Position(
        "",
        {{0, vt::Vec2(0, 0), Ease::OutQuad}, {0.2f, vt::Vec2(0, 14), Ease::InQuad}, {0.4f, vt::Vec2(0, 0)}});
    // Width and height change in opposite senses, so the icon seems to keep its bulk: 1.1 x 0.9 is
    // 0.99 and 0.95 x 1.06 is about 1.01. The squash at 0.4 s falls on the landing key of the hop.
    play.Scale("", {{0, vt::Vec2(1, 1)},
                    {0.05f, vt::Vec2(1.1f, 0.9f), Ease::OutQuad},
                    {0.2f, vt::Vec2(0.95f, 1.06f), Ease::InQuad},
                    {0.4f, vt::Vec2(1.1f, 0.9f), Ease::OutQuad},
                    {0.5f, vt::Vec2(1, 1)}});
    play.SetLength(1.2f);
    return {play, Still("idle")};
}

std::vector<AnimationClip> SpinEntry() {
    AnimationClip spin("animation", WrapMode::Loop);
    // A whole turn ends where it began, so the loop has no seam.
    spin.Rotation("", {{0, 0.f, Ease::InOutCubic}, {0.9f, -360.f}});
    spin.Scale("", {{0, vt::Vec2(1, 1), Ease::OutQuad},
                    {0.45f, vt::Vec2(1.12f, 1.12f), Ease::InOutSine},
                    {0.9f, vt::Vec2(1, 1)}});
    spin.SetLength(2.f);
    return {spin, Still("idle")};
}

std::vector<AnimationClip> MissionChest() {
    AnimationClip idle("idle_purple", WrapMode::Loop);
    idle.Scale("", {{0, vt::Vec2(1, 1), Ease::InOutSine},
                    {1.f, vt::Vec2(1.05f, 1.05f), Ease::InOutSine},
                    {2.f, vt::Vec2(1, 1)}});
    idle.Position("", {{0, vt::Vec2(0, 0), Ease::InOutSine},
                       {1.f, vt::Vec2(0, 6), Ease::InOutSine},
                       {2.f, vt::Vec2(0, 0)}});
    // Constant, but needed: "active_purple" turns the chest and ends at alpha 0, so these two keys
    // make it upright and visible again.
    idle.Rotation("", {{0, 0.f}});
    idle.Alpha("", {{0, 1.f}});

    AnimationClip open("active_purple", WrapMode::Once);
    open.Rotation(
        "", {{0, 0.f}, {0.06f, -8.f}, {0.14f, 8.f}, {0.22f, -8.f}, {0.3f, 8.f}, {0.38f, -4.f}, {0.45f, 0.f}});
    open.Scale("", {{0, vt::Vec2(1, 1)},
                    {0.45f, vt::Vec2(0.92f, 0.92f), Ease::OutBack},
                    {0.7f, vt::Vec2(1.3f, 1.3f), Ease::OutQuad},
                    {0.9f, vt::Vec2(1.4f, 1.4f)}});
    open.Position("", {{0, vt::Vec2(0, 0)}});
    // Opaque until 0.6 s, then gone by 0.9 s, while the scale is still swelling.
    open.Alpha("", {{0, 1.f}, {0.6f, 1.f, Ease::InQuad}, {0.9f, 0.f}});
    return {idle, open};
}

}  // namespace vantile::Clips
