/*
 * Moves one tween along its timeline and decides when its callbacks run and when it dies. Advance,
 * Complete and Kill act only on a top-level tween; the first two lead into Goto, which starts the
 * tween on first use, walks it loop by loop and hands each state to the virtual Render. A callback
 * may kill the tree, so Goto checks RootActive again after steps that can run outside code. While
 * busy_ is above zero Kill leaves the callbacks in place, and Settle does the postponed work
 * afterwards: a deferred completion, the kill, the release.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace vt::detail {

void TweenCore::SetTarget(const Object* t) {
    target = t;
    // Remembered apart from the token, because an empty token also reads as expired. TargetAlive
    // can then tell a tween that never had a target from one whose target is gone.
    hasTarget_ = t != nullptr;
    targetToken_ = t ? t->LifeToken() : std::weak_ptr<char>();
    node = nullptr;
    if (auto* n = dynamic_cast<const Node*>(t)) {
        node = const_cast<Node*>(n);
    } else if (auto* c = dynamic_cast<const Component*>(t)) {
        node = c->GetNode();
    }
}

float TweenCore::FullDuration() const {
    // Tested before the endless case, so a zero-length tween with loops of -1 gives 0, not
    // infinity.
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

TweenCore* TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool TweenCore::UsesNode(const Node* n) const { return node == n || target == n; }

void TweenCore::Fire(std::function<void()>& fn) {
    if (!fn) return;
    // A copy, so a callback may replace itself while it runs.
    auto call = fn;
    call();
}

void TweenCore::Advance(float dt) {
    if (!active || complete || !playing || parent) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time left over from the delay goes into the timeline: with delay 0.5, delayElapsed 0.4
        // and dt 0.2, the tween moves 0.1 in this same frame.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    // Goto calls onUpdate in place, not through a copy, so a Kill made inside it must not clear
    // the function that is running.
    ++busy_;
    Goto(position + dt, true);
    --busy_;
    Settle();
}

void TweenCore::Complete(bool callbacks) {
    if (parent || !active || complete) return;
    if (busy_ > 0) {
        // Asked from one of its own callbacks: finish once the current step is done.
        pendingComplete_ = true;
        pendingCompleteCallbacks_ = callbacks;
        return;
    }
    if (!TargetAlive()) {
        Kill();
        return;
    }
    delayElapsed = delay;
    // Makes an endless tween finite, since Goto would never reach an infinite end. With three
    // loops done, loops becomes 4 and the current loop is the last.
    if (loops < 0) loops = completedLoops + 1;
    ++busy_;
    Goto(FullDuration(), callbacks);
    --busy_;
    Settle();
}

void TweenCore::Kill(bool completeFirst) {
    if (parent || !active) return;
    if (completeFirst) {
        Complete(true);
        // Completing kills; from inside its own callback the completion is deferred and kills then.
        if (pendingComplete_ || !active) return;
    }
    KillTree();
    if (busy_ == 0) Release();
}

void TweenCore::KillTree() {
    if (!active) return;
    // Cleared before onKill runs, so a Kill from inside that callback returns at once.
    active = false;
    KillChildren();
    auto fn = std::move(onKill);
    onKill = nullptr;
    if (fn) fn();
}

void TweenCore::Discard() {
    Release();
    active = false;
}

void TweenCore::Settle() {
    if (busy_ > 0) return;
    if (active && pendingComplete_ && !complete) {
        pendingComplete_ = false;
        Complete(pendingCompleteCallbacks_);
        return;
    }
    pendingComplete_ = false;
    if (active && complete) KillTree();
    if (!active) Release();
}

void TweenCore::Release() {
    // Callbacks often hold handles to their own tween; dropping them breaks the cycle.
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    ReleaseChildren();
}

void TweenCore::RenderAt(float loopTime, int loop) {
    if (!TargetAlive()) {
        // Kill ignores a tween that has a parent, so a dead target inside a sequence ends the
        // whole sequence.
        Root()->Kill();
        return;
    }
    float t = duration > 0 ? std::clamp(loopTime / duration, 0.f, 1.f) : 1.f;
    // Loops count from zero: a quarter of the way into loop 1 gives t = 0.75.
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    Render(t, loop);
}

void TweenCore::Goto(float pos, bool callbacks) {
    if (!RootActive()) return;
    if (started && pos < position) {
        GotoBackward(pos, callbacks);
        return;
    }
    emit_ = callbacks;
    if (!started) {
        if (!TargetAlive()) {
            Root()->Kill();
            return;
        }
        started = true;
        // Zero loops still plays once. An endless tween of no length also becomes one pass, or the
        // zero-length branch below would store -1 as completedLoops.
        if (loops == 0 || (loops < 0 && duration <= 0)) loops = 1;
        Startup();
        if (callbacks) Fire(onStart);
        if (!RootActive()) return;
    }
    if (complete) return;
    if (duration <= 0) {
        RenderAt(0, 0);
        if (!RootActive()) return;
        // All loops of a zero-length tween end together, so onStepComplete fires once even with
        // loops at 3.
        completedLoops = loops;
        complete = true;
        if (!callbacks) return;
        if (onUpdate) onUpdate();
        if (!RootActive()) return;
        Fire(onStepComplete);
        if (!RootActive()) return;
        Fire(onComplete);
        return;
    }
    const float full = FullDuration();
    if (pos > full) pos = full;
    // One long step may cross several loop ends. With duration 1, loops 3 and a move from 0.5 to
    // 2.25, loops 0 and 1 each render their end and fire onStepComplete, then loop 2 renders at
    // 0.25 with a single onUpdate.
    for (;;) {
        const bool last = loops >= 0 && completedLoops + 1 >= loops;
        const float loopStart = static_cast<float>(completedLoops) * duration;
        // The last loop ends exactly at the full duration, whatever the rounding of the sum.
        const float loopEnd = last ? full : loopStart + duration;
        if (pos < loopEnd) {
            RenderAt(pos - loopStart, completedLoops);
            if (!RootActive()) return;
            position = pos;
            if (callbacks && onUpdate) onUpdate();
            return;
        }
        RenderAt(duration, completedLoops);
        if (!RootActive()) return;
        position = loopEnd;
        ++completedLoops;
        if (last) {
            complete = true;
            if (!callbacks) return;
            if (onUpdate) onUpdate();
            if (!RootActive()) return;
            Fire(onStepComplete);
            if (!RootActive()) return;
            Fire(onComplete);
            return;
        }
        if (callbacks) {
            Fire(onStepComplete);
            if (!RootActive()) return;
        }
        BeginLoop(completedLoops);
        if (!RootActive()) return;
    }
}

void TweenCore::GotoBackward(float pos, bool callbacks) {
    if (!started || !RootActive()) return;
    emit_ = callbacks;
    complete = false;
    if (duration <= 0) {
        completedLoops = 0;
        position = 0;
        if (!TargetAlive()) {
            Root()->Kill();
            return;
        }
        Render(0, 0);
        return;
    }
    const float full = FullDuration();
    pos = std::clamp(pos, 0.f, full);
    int loop = static_cast<int>(pos / duration);
    // At the very end the division gives one loop too many: duration 1, loops 2 and pos 2 give
    // index 2, which is pulled back to 1 and rendered at its end.
    if (loops >= 0 && loop >= loops) loop = loops - 1;
    completedLoops = loop;
    position = pos;
    RenderAt(pos - static_cast<float>(loop) * duration, loop);
}

// started stays set, so playing again neither repeats Startup nor fires onStart a second time.
void TweenCore::Rewind() {
    if (!started) return;
    GotoBackward(0, false);
    completedLoops = 0;
    position = 0;
    complete = false;
}

}  // namespace vt::detail
