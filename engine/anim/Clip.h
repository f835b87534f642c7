#pragma once
// Keyframe clips for interface animation: a clip has a name, plays once or loops, and holds
// tracks; a track drives one property of the node carrying the player or of a child addressed by
// a relative path ("" the node itself, "Icon/Glow" a grandchild).
//
// Values are relative to the node's own, so one clip serves every node it is put on: a position
// or rotation key is an offset added to what the layout set, a scale or colour key a factor on
// the value the node had when the player first touched it. Between two keys the value follows
// the ease of the earlier key (linear unless told).
//
//     vt::AnimationClip play("play", vt::WrapMode::Loop);
//     play.Rotation("", {{0, 0.f}, {0.1f, -12.f, vt::Ease::InOutSine}, {0.3f, 0.f}});
//     play.Scale("", {{0, {1, 1}}, {0.15f, {1.1f, 1.1f}}, {0.3f, {1, 1}}});
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace vt {

enum class WrapMode { Once, Loop };

// Position: x, y offset. Rotation: degrees added. Scale: x, y factor. Color: r, g, b, a factor on
// the node's graphic. Alpha: a factor on the node's graphic, or its canvas group without one.
enum class TrackProperty { Position, Rotation, Scale, Color, Alpha };

struct Key {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;  // from this key to the next

    Key() = default;
    Key(float t, float v, Ease e = Ease::Linear) : time(t), value{v, 0, 0, 0}, ease(e) {}
    Key(float t, Vec2 v, Ease e = Ease::Linear) : time(t), value{v.x, v.y, 0, 0}, ease(e) {}
    Key(float t, Color c, Ease e = Ease::Linear) : time(t), value{c.r, c.g, c.b, c.a}, ease(e) {}
};

struct Track {
    std::string path;  // relative to the player's node; empty: the node itself
    TrackProperty property = TrackProperty::Position;
    std::vector<Key> keys;  // sorted by time when added to a clip
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap) {}

    const std::string& Name() const { return name_; }
    WrapMode Wrap() const { return wrap_; }
    bool Loops() const { return wrap_ == WrapMode::Loop; }
    // The last key's time, or longer when SetLength asked for a pause before a loop repeats.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    const std::vector<Track>& Tracks() const { return tracks_; }

    AnimationClip& Add(Track track);
    AnimationClip& Position(std::string path, std::vector<Key> keys) {
        return Add({std::move(path), TrackProperty::Position, std::move(keys)});
    }
    AnimationClip& Rotation(std::string path, std::vector<Key> keys) {
        return Add({std::move(path), TrackProperty::Rotation, std::move(keys)});
    }
    AnimationClip& Scale(std::string path, std::vector<Key> keys) {
        return Add({std::move(path), TrackProperty::Scale, std::move(keys)});
    }
    AnimationClip& Tint(std::string path, std::vector<Key> keys) {
        return Add({std::move(path), TrackProperty::Color, std::move(keys)});
    }
    AnimationClip& Alpha(std::string path, std::vector<Key> keys) {
        return Add({std::move(path), TrackProperty::Alpha, std::move(keys)});
    }

    // The track's value at a time within the clip (held before the first key and after the last).
    static void Sample(const Track& track, float time, float out[4]);

private:
    std::string name_;
    WrapMode wrap_ = WrapMode::Once;
    float length_ = 0;
    float lastKey_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace vt
