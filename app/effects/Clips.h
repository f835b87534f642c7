#pragma once
// The clip sets of the animated buttons and icons, for a vt::ClipPlayer on the animated node:
//
//     icon->AddComponent<vt::ClipPlayer>(Clips::VideoButton())->Play("idle");
//
// Every clip drives the node the player sits on (no child paths), relative to its own layout,
// so a set fits whatever template carries it. Each "still" clip puts the node at rest.
#include <vector>

#include "engine/anim/Clip.h"

namespace vantile::Clips {

// The new-game panel's video button icon: "play" (loop) a wiggle with a pulse every 1.6 s,
// asking for a press while a coin video is offered; "idle" still.
std::vector<vt::AnimationClip> VideoButton();
// The shop's free-coin entry icon: "play" (loop) a hop with a squash every 1.2 s; "idle" still.
std::vector<vt::AnimationClip> FreeCoinEntry();
// The lucky-spin entry icon: "animation" (loop) a full turn of the wheel with a pop every 2 s,
// while a spin waits; "idle" still.
std::vector<vt::AnimationClip> SpinEntry();
// The mission chest: "idle_purple" (loop) a slow breath and bob every 2 s while it can be
// opened; "active_purple" (once, 0.9 s) a rattle, then a burst that swells and fades out.
std::vector<vt::AnimationClip> MissionChest();

}  // namespace vantile::Clips
