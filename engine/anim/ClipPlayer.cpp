/*
 * Turns clip time into property values on nodes and takes them off again when a clip lets go.
 * AddClip maps every track to an index in one shared binding list, so clips driving the same path
 * and property share one rest value. Begin restores what the new clip leaves alone and resolves
 * what it drives; Update advances the time, and SampleAll passes each bound track's value to
 * Apply. driven_ runs parallel to bindings_ and has to grow with it.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace vt {

namespace {
const char* PropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position:
            return "position";
        case TrackProperty::Rotation:
            return "rotation";
        case TrackProperty::Scale:
            return "scale";
        case TrackProperty::Color:
            return "colour";
        case TrackProperty::Alpha:
            return "alpha";
    }
    return "?";
}
}  // namespace

ClipPlayer::ClipPlayer(std::vector<AnimationClip> clips) { AddClips(std::move(clips)); }

void ClipPlayer::AddClips(std::vector<AnimationClip> clips) {
    for (AnimationClip& c : clips) AddClip(std::move(c));
}

void ClipPlayer::AddClip(AnimationClip clip) {
    AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    Entry entry{clip, {}};
    // One index per track in track order; SampleAll pairs the two lists by position.
    for (const Track& t : clip->Tracks()) entry.bindings.push_back(BindingFor(t));
    // Keeps the flags already set; new bindings start as not driven.
    driven_.resize(bindings_.size(), 0);
    const int at = FindEntry(clip->Name());
    if (at < 0) {
        entries_.push_back(std::move(entry));
        return;
    }
    // Replaced in its slot, so current_ and the other entries' indices stay right.
    entries_[static_cast<size_t>(at)] = std::move(entry);
    // The clip playing was replaced: start the new one cleanly.
    if (at == current_) Begin(at);
}

bool ClipPlayer::HasClip(std::string_view name) const { return FindEntry(name) >= 0; }

int ClipPlayer::FindEntry(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].clip->Name() == name) return static_cast<int>(i);
    return -1;
}

// Bindings are only appended, never removed or reordered, so the indices stored in entries stay
// valid.
size_t ClipPlayer::BindingFor(const Track& track) {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == track.path && bindings_[i].property == track.property) return i;
    Binding b;
    b.path = track.path;
    b.property = track.property;
    bindings_.push_back(std::move(b));
    return bindings_.size() - 1;
}

const std::string& ClipPlayer::CurrentClip() const {
    static const std::string none;
    return current_ < 0 ? none : entries_[static_cast<size_t>(current_)].clip->Name();
}

bool ClipPlayer::Play(std::string_view name, std::function<void()> onEnd) {
    const int at = FindEntry(name);
    if (at < 0) {
        Log::Warning("## ClipPlayer on " + GetNode()->Path() + ": no clip named \"" + std::string(name) +
                     "\"");
        return false;
    }
    // Only while it still runs: a once-clip that has ended starts over instead. An empty onEnd
    // leaves the earlier callback in place.
    if (at == current_ && playing_) {
        if (onEnd) onEnd_ = std::move(onEnd);
        return true;
    }
    // The callback of the clip being replaced is dropped without being called.
    onEnd_ = std::move(onEnd);
    Begin(at);
    return true;
}

void ClipPlayer::Restart() {
    // Also replays a once-clip that has ended, as current_ still names it; its end callback was
    // used up by then.
    if (current_ >= 0) Begin(current_);
}

void ClipPlayer::Stop() {
    playing_ = false;
    current_ = -1;
    onEnd_ = nullptr;
    // Goes over all bindings, not just the driven ones; Restore skips those that are not bound.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Restore(bindings_[i]);
        driven_[i] = 0;
    }
}

void ClipPlayer::Begin(int entry) {
    current_ = entry;
    time_ = 0;
    playing_ = true;
    const Entry& e = entries_[static_cast<size_t>(entry)];
    std::vector<char> next(bindings_.size(), 0);
    for (size_t b : e.bindings) next[b] = 1;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        // If the old clip drove rotation and scale and the new one only scale, rotation goes back
        // to rest here, while scale moves straight to the new clip's value.
        if (driven_[i] && !next[i]) Restore(bindings_[i]);
        // A node that went away may have come back under the same path.
        if (next[i]) Resolve(bindings_[i]);
    }
    driven_ = std::move(next);
    // Shows the value at time zero at once instead of waiting for the next Update.
    SampleAll();
}

bool ClipPlayer::Resolve(Binding& b) {
    // A live binding keeps the rest value it took first. Reading it again in the middle of a clip
    // would turn an animated value into the new base.
    if (b.bound && b.node) return true;
    b.bound = false;
    Node* n = GetNode()->Find(b.path);
    Graphic* g = n ? n->GetComponent<Graphic>() : nullptr;
    CanvasGroup* group = n ? n->GetComponent<CanvasGroup>() : nullptr;
    // Alpha can fall back on a canvas group, so it needs a graphic only when there is no group.
    const bool needsGraphic =
        b.property == TrackProperty::Color || (b.property == TrackProperty::Alpha && !group);
    if (!n || (needsGraphic && !g)) {
        if (!b.missingLogged)
            Log::Warning("## ClipPlayer on " + GetNode()->Path() + ": no " + (n ? "graphic" : "node") +
                         " at \"" + b.path + "\" for its " + PropertyName(b.property) + " track; skipped");
        b.missingLogged = true;
        return false;
    }
    b.node = n;
    b.graphic = g;
    b.group = group;
    b.bound = true;
    b.missingLogged = false;
    // The node found now carries no offset of ours, so Apply must take its present value as the
    // base.
    b.hasApplied = false;
    switch (b.property) {
        case TrackProperty::Position:
        // No rest value is stored for offsets; Apply works out the base from the node each time.
        case TrackProperty::Rotation:
            break;
        case TrackProperty::Scale: {
            const Vec2 s = n->LocalScale();
            b.rest[0] = s.x;
            b.rest[1] = s.y;
            break;
        }
        case TrackProperty::Color: {
            const Color c = g->GetColor();
            b.rest[0] = c.r;
            b.rest[1] = c.g;
            b.rest[2] = c.b;
            b.rest[3] = c.a;
            break;
        }
        case TrackProperty::Alpha:
            // The graphic wins when the node has both. Without one the group is known to exist, or
            // the check above would have returned.
            b.rest[0] = g ? g->Alpha() : group->Alpha();
            break;
    }
    return true;
}

void ClipPlayer::Apply(Binding& b, const float v[4]) {
    Node* n = b.node.Get();
    if (!n || !b.bound) {
        if (b.bound && !b.missingLogged) {
            Log::Warning("## ClipPlayer on " + GetNode()->Path() + ": the node at \"" + b.path +
                         "\" is gone; its " + PropertyName(b.property) + " track is skipped");
            b.missingLogged = true;
        }
        // SampleAll skips the track from here on, until a later Begin resolves it again.
        b.bound = false;
        return;
    }
    switch (b.property) {
        case TrackProperty::Position: {
            // Offsets ride on the layout: the base is what the node had before the last offset,
            // or its present place when something else moved it since.
            const Vec2 cur = n->LocalPosition();
            // With the layout at x 100 and an offset of 5 the node reads 105. At the next offset
            // of 8 it still reads 105, so the base is 100 and the target 108. Had something moved
            // it to 200 meanwhile, the base would be 200 and the target 208.
            const bool ours = b.hasApplied && cur == Vec2(b.written[0], b.written[1]);
            const Vec2 base = ours ? cur - Vec2(b.applied[0], b.applied[1]) : cur;
            const Vec2 target = base + Vec2(v[0], v[1]);
            // Unchanged values are not written: a still clip leaves the frame clean to skip.
            if (target != cur) n->SetLocalPosition(target);
            // Read back rather than copied from the target, so a value the node adjusts on setting
            // is not mistaken for a move from outside.
            const Vec2 now = n->LocalPosition();
            b.applied[0] = v[0];
            b.applied[1] = v[1];
            b.written[0] = now.x;
            b.written[1] = now.y;
            b.hasApplied = true;
            break;
        }
        case TrackProperty::Rotation: {
            const float cur = n->Rotation();
            const float base = b.hasApplied && cur == b.written[0] ? cur - b.applied[0] : cur;
            if (base + v[0] != cur) n->SetRotation(base + v[0]);
            b.applied[0] = v[0];
            b.written[0] = n->Rotation();
            b.hasApplied = true;
            break;
        }
        case TrackProperty::Scale: {
            // A factor on the fixed rest value, not on the present one, so frames do not compound:
            // rest 2 with a key of 1.1 gives 2.2 every time. A scale set from outside is
            // overwritten.
            const Vec2 s{b.rest[0] * v[0], b.rest[1] * v[1]};
            if (s != n->LocalScale()) n->SetLocalScale(s);
            break;
        }
        case TrackProperty::Color:
            // The graphic is held weakly and can go before its node does; then nothing is written.
            if (Graphic* g = b.graphic.Get()) {
                const Color c{b.rest[0] * v[0], b.rest[1] * v[1], b.rest[2] * v[2], b.rest[3] * v[3]};
                if (c != g->GetColor()) g->SetColor(c);
            }
            break;
        case TrackProperty::Alpha:
            if (Graphic* g = b.graphic.Get()) {
                if (g->Alpha() != b.rest[0] * v[0]) g->SetAlpha(b.rest[0] * v[0]);
            } else if (CanvasGroup* group = b.group.Get()) {
                if (group->Alpha() != b.rest[0] * v[0]) group->SetAlpha(b.rest[0] * v[0]);
            }
            break;
    }
}

void ClipPlayer::Restore(Binding& b) {
    if (!b.bound) return;
    Node* n = b.node.Get();
    if (!n) return;
    switch (b.property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation: {
            // A zero offset takes off only what Apply added last: a node at 108 with 8 applied
            // returns to 100, and one moved from outside since stays where it is.
            const float zero[4] = {0, 0, 0, 0};
            Apply(b, zero);
            b.hasApplied = false;
            break;
        }
        case TrackProperty::Scale:
        case TrackProperty::Color:
        case TrackProperty::Alpha: {
            // A factor of one writes the rest value itself.
            const float one[4] = {1, 1, 1, 1};
            Apply(b, one);
            break;
        }
    }
}

void ClipPlayer::SampleAll() {
    if (current_ < 0) return;
    const Entry& e = entries_[static_cast<size_t>(current_)];
    const std::vector<Track>& tracks = e.clip->Tracks();
    float v[4];
    for (size_t i = 0; i < tracks.size(); ++i) {
        Binding& b = bindings_[e.bindings[i]];
        if (!b.bound) continue;
        AnimationClip::Sample(tracks[i], time_, v);
        Apply(b, v);
    }
}

void ClipPlayer::Update(float dt, float unscaledDt) {
    if (!playing_ || current_ < 0) return;
    const AnimationClip& clip = *entries_[static_cast<size_t>(current_)].clip;
    const float length = clip.Length();
    time_ += (useScaledTime ? dt : unscaledDt) * speed;
    if (clip.Loops()) {
        // The overshoot carries into the next round: with a length of 0.5 a time of 1.2 becomes
        // 0.2. A zero length has to be kept away from fmod, which would return NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0.f;
        // fmod keeps the sign, so a negative speed can give -0.1, which wraps to 0.4 for a length
        // of 0.5.
        if (time_ < 0) time_ += length;
        SampleAll();
        return;
    }
    if (time_ < length) {
        SampleAll();
        return;
    }
    // Clamped so that a long frame still lands on the exact end and ClipTime does not run past it.
    time_ = length;
    SampleAll();
    // Cleared before the callback, so that playing the same clip from there starts it anew instead
    // of counting as already playing.
    playing_ = false;
    // Taken first: the callback may play another clip, with an end callback of its own.
    auto done = std::move(onEnd_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onEnd_ = nullptr;
    if (done) done();
}

}  // namespace vt
