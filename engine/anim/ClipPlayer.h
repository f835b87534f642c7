#pragma once
// Plays named keyframe clips (engine/anim/Clip.h) on its node and the node's children, on the
// frame time handed in (unscaled unless told: interface animation ignores the game's time scale).
//
//     auto* player = icon->AddComponent<vt::ClipPlayer>(Clips::VideoButton());
//     player->Play(canPlay ? "play" : "idle");
//
// Switching to another clip starts it at its first key, and every property the old clip drove
// but the new one does not goes back to its rest value. Playing the clip already playing goes
// on where it is. A once-clip holds its last key at the end and then runs the end callback once.
// A name with no clip is logged and ignored; a track whose node is gone is skipped (logged once)
// and looked up again on the next Play.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vt {

class CanvasGroup;
class Graphic;

class ClipPlayer : public Component {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(std::vector<AnimationClip> clips);

    // A clip of the same name replaces the one before.
    void AddClip(AnimationClip clip);
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddClips(std::vector<AnimationClip> clips);
    bool HasClip(std::string_view name) const;

    // False (logged) when there is no clip of that name; what was playing goes on.
    bool Play(std::string_view name, std::function<void()> onEnd = {});
    // The clip playing from its first key again.
    void Restart();
    // Stops and puts every driven property back to its rest value.
    void Stop();

    bool IsPlaying() const { return playing_; }
    // The clip playing, or the once-clip that ended and holds its last key; empty when none.
    const std::string& CurrentClip() const;
    float ClipTime() const { return time_; }

    bool useScaledTime = false;
    float speed = 1.f;

protected:
    void Update(float dt, float unscaledDt) override;

private:
    // One driven property of one node, shared by every clip that drives it.
    struct Binding {
        std::string path;
        TrackProperty property;
        Weak<Node> node;
        Weak<Graphic> graphic;
        Weak<CanvasGroup> group;
        bool bound = false;  // rest taken from a live node
        bool missingLogged = false;
        float rest[4] = {0, 0, 0, 0};
        // Position and rotation: the offset last added and what the node read back after it,
        // so that a value set from outside since then becomes the new base.
        float applied[2] = {0, 0};
        float written[2] = {0, 0};
        bool hasApplied = false;
    };
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<size_t> bindings;  // per track
    };

    int FindEntry(std::string_view name) const;
    size_t BindingFor(const Track& track);
    bool Resolve(Binding& b);
    void Apply(Binding& b, const float value[4]);
    void Restore(Binding& b);
    void SampleAll();
    void Begin(int entry);

    std::vector<Entry> entries_;
    std::vector<Binding> bindings_;
    int current_ = -1;
    std::vector<char> driven_;  // per binding: driven by the current clip
    float time_ = 0;
    bool playing_ = false;
    std::function<void()> onEnd_;
};

}  // namespace vt
