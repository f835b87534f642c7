/*
 * Plays child tweens and callbacks along one timeline. Items are collected with start and end
 * times while the sequence is unlocked; Startup then turns those times into sorted boundaries.
 * Render maps progress to a time, MoveTo walks the boundaries between the playhead and that time,
 * and StepTo brings each item to the point reached. Children can run user code that ends the whole
 * tree, so the walk checks RootActive after each item and each boundary.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace vt::detail {

SequenceCore::~SequenceCore() {
    // Members may outlive their sequence through handles; they must not point back at it.
    for (auto& item : items_) {
        if (!item.tween) continue;
        item.tween->active = false;
        item.tween->parent = nullptr;
    }
}

// Startup copies the item times and a parent sequence stores this one's end when it joins, so
// later edits would leave both out of date.
bool SequenceCore::Locked() const { return started || parent != nullptr || !active; }

bool SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    if (Locked()) {
        Log::Warning("tween: a sequence that started or is nested takes no new items");
        return false;
    }
    if (!tween || !tween->active || tween->started || tween->Nested()) {
        Log::Warning("tween: only a fresh, unnested tween can join a sequence");
        return false;
    }
    for (TweenCore* t = this; t; t = t->parent) {
        if (t == tween.get()) {
            Log::Warning("tween: a sequence cannot contain itself");
            return false;
        }
    }
    // The tween's own delay becomes a later start on the timeline.
    at = std::max(0.f, at) + std::max(0.f, tween->delay);
    tween->delay = 0;
    tween->delayElapsed = 0;
    // An endless tween has no finite end to place on the timeline, so the loop count is settled
    // before FullDuration is asked.
    if (tween->loops < 0) {
        Log::Warning("tween: an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    if (tween->loops == 0) tween->loops = 1;
    tween->parent = this;
    // A tween inserted at 1 with a delay of 0.5 starts at 1.5, and its end is counted from there.
    const float end = at + tween->FullDuration();
    items_.push_back({std::move(tween), {}, at, end});
    lastInsert_ = at;
    duration = std::max(duration, end);
    return true;
}

bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (Locked()) {
        Log::Warning("tween: a sequence that started or is nested takes no new items");
        return false;
    }
    at = std::max(0.f, at);
    // A callback is an item without a tween whose start and end are equal.
    items_.push_back({nullptr, std::move(callback), at, at});
    duration = std::max(duration, at);
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (Locked()) return false;
    // No item is stored for a gap; only the length grows.
    duration += std::max(0.f, seconds);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (Locked()) return false;
    seconds = std::max(0.f, seconds);
    for (auto& item : items_) {
        item.start += seconds;
        item.end += seconds;
    }
    lastInsert_ += seconds;
    duration += seconds;
    return true;
}

bool SequenceCore::UsesNode(const Node* n) const {
    if (TweenCore::UsesNode(n)) return true;
    for (auto& item : items_)
        if (item.tween && item.tween->UsesNode(n)) return true;
    return false;
}

void SequenceCore::Startup() {
    boundaries_.clear();
    boundaries_.reserve(items_.size() * 2);
    for (auto& item : items_) {
        boundaries_.push_back(item.start);
        if (item.end != item.start) boundaries_.push_back(item.end);
    }
    std::sort(boundaries_.begin(), boundaries_.end());
    boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
    // Before time 0, so that a first move to 0 crosses the boundary there and fires items that
    // start at 0.
    playhead_ = -1;
}

void SequenceCore::Render(float t, int loop) {
    (void)loop;
    // The ease bends time, not the children's values: InQuad at t = 0.5 puts a 4 second sequence
    // at 1 second.
    const float e = ease == Ease::Linear ? t : EaseValue(ease, t, overshoot);
    MoveTo(duration * e);
}

void SequenceCore::BeginLoop(int loop) {
    (void)loop;
    // A yoyo keeps its items where they are, because the next loop plays them backwards from
    // there.
    if (loopType != LoopType::Yoyo) RewindItems();
}

void SequenceCore::RewindItems() {
    // Latest first, so the earliest item's start values are the ones left showing.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->Rewind();
    playhead_ = -1;
}

void SequenceCore::Rewind() {
    if (!started) return;
    RewindItems();
    completedLoops = 0;
    position = 0;
    complete = false;
}

void SequenceCore::MoveTo(float t) {
    // Each boundary crossed is visited in time order, so items fire as if the frames had been
    // short. Boundaries never change once started, so the iterators stay valid.
    if (t > playhead_) {
        // upper_bound skips a boundary the playhead already rests on. With boundaries 0, 1, 3,
        // moving from 0.5 to 2 steps to 1, then to 2; moving back steps to 1, then to 0.5.
        auto it = std::upper_bound(boundaries_.begin(), boundaries_.end(), playhead_);
        for (; it != boundaries_.end() && *it <= t; ++it) {
            StepTo(*it, true);
            // ReleaseChildren empties the boundaries, so after an item has ended the tree the
            // iterator must not be used again.
            if (!RootActive()) return;
        }
        if (playhead_ < t) StepTo(t, true);
    } else if (t < playhead_) {
        auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), playhead_);
        while (it != boundaries_.begin()) {
            --it;
            if (*it < t) break;
            StepTo(*it, false);
            if (!RootActive()) return;
        }
        if (playhead_ > t) StepTo(t, false);
    }
}

void SequenceCore::StepTo(float b, bool forward) {
    const float prev = playhead_;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            // The interval is open at the old playhead and closed at the new one, so a callback at
            // 1 fires on the step from 0.5 to 1 but not again on the step from 1 to 2.
            const bool crossed =
                forward ? (item.start > prev && item.start <= b) : (item.start >= b && item.start < prev);
            if (crossed && emit_ && item.callback) {
                // Called through a copy, since the callback may cause items_ to be cleared and
                // would otherwise destroy itself while running.
                auto call = item.callback;
                call();
            }
        } else {
            TweenCore& child = *item.tween;
            const bool instant = item.end == item.start;
            if (forward) {
                if (b < item.start || child.complete) continue;
                // Time within the child, capped at its length: for an item from 1 to 3, b = 2.5
                // gives 1.5 and b = 5 gives 2.
                const float local = std::min(b - item.start, item.end - item.start);
                // A child already at or past this point is left alone. An instant one has local
                // time 0, which would never exceed its position, so it is exempt.
                if (child.started && !instant && local <= child.position) continue;
                child.Goto(local, emit_);
            } else {
                if (!child.started) continue;
                if (instant) {
                    // An instant tween has no span to run back through; it is undone once, on the
                    // step that crosses its time.
                    if (child.complete && item.start >= b && item.start < prev) child.GotoBackward(0, emit_);
                    continue;
                }
                // Stepping to before the child's start takes it back to 0, its own beginning.
                const float local = std::max(b - item.start, 0.f);
                if (local >= child.position) continue;
                child.GotoBackward(local, emit_);
            }
        }
        if (!RootActive()) return;
    }
    // Set last, so the crossing tests above compare with the old time and an aborted step leaves
    // the playhead where it was.
    playhead_ = b;
}

void SequenceCore::KillChildren() {
    for (auto& item : items_)
        if (item.tween) item.tween->KillTree();
}

// Children are detached as in the destructor, because handles may keep them alive after the items
// are gone.
void SequenceCore::ReleaseChildren() {
    for (auto& item : items_) {
        if (!item.tween) continue;
        item.tween->Release();
        item.tween->active = false;
        item.tween->parent = nullptr;
    }
    items_.clear();
    boundaries_.clear();
}

}  // namespace vt::detail
