#pragma once
// Handles to tweens and sequences. A handle is cheap to copy and safe to keep: once its tween is
// killed or finished every call on it does nothing and IsActive() is false. Settings chain:
//
//     DoLocalMove(card, target, 0.15f).SetEase(Ease::OutQuad).SetDelay(d).SetUnscaled()
//         .OnComplete([this] { Land(); });
//
// Tweens start moving in the manager's next update. Delay, loops, relative and From are taken
// when the tween starts (delay and loops also when it joins a sequence); setting them later has
// no effect. The default ease is OutQuad
// (sequences: Linear); the default time is scaled.
//
// Tweens inside a sequence are driven by it: Pause, Play, Kill and Complete act on the sequence
// and do nothing on its members.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace vt {

class Object;

template <class Self>
class TweenOptions {
public:
    explicit operator bool() const { return core_ != nullptr; }
    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        if (core_) {
            core_->ease = ease;
            core_->overshoot = overshoot;
        }
        return Me();
    }
    Self& SetDelay(float seconds) {
        if (Unplaced()) core_->delay = seconds > 0 ? seconds : 0;
        return Me();
    }
    // -1 loops forever (not inside a sequence, where it plays once).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Unplaced()) {
            core_->loops = loops;
            core_->loopType = type;
        }
        return Me();
    }
    // Unscaled tweens ignore the game's time scale.
    Self& SetUnscaled(bool unscaled = true) {
        if (core_) core_->unscaled = unscaled;
        return Me();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (Fresh()) core_->relative = relative;
        return Me();
    }
    // Sets the target to the given value at once and tweens back to its present value; with
    // `relative` the given value is an offset from the present one. Value tweens only.
    Self& From(bool relative = false) {
        if (Fresh()) core_->ApplyFrom(relative);
        return Me();
    }
    Self& SetId(int id) {
        if (core_) core_->id = id;
        return Me();
    }
    // What Kill/Complete by target match; the tween dies with it.
    Self& SetTarget(const Object* target) {
        if (core_) core_->SetTarget(target);
        return Me();
    }
    Self& OnStart(std::function<void()> fn) { return Set(&detail::TweenCore::onStart, std::move(fn)); }
    // After every change of value.
    Self& OnUpdate(std::function<void()> fn) { return Set(&detail::TweenCore::onUpdate, std::move(fn)); }
    // At the end of every loop, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        return Set(&detail::TweenCore::onStepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) { return Set(&detail::TweenCore::onComplete, std::move(fn)); }
    // When the tween dies: killed, completed, or its target destroyed. Once.
    Self& OnKill(std::function<void()> fn) { return Set(&detail::TweenCore::onKill, std::move(fn)); }

    Self& Pause() {
        if (Controllable()) core_->playing = false;
        return Me();
    }
    Self& Play() {
        if (Controllable()) core_->playing = true;
        return Me();
    }
    // Stops it where it is (or completes it first); OnKill fires.
    void Kill(bool complete = false) {
        if (Controllable()) core_->Kill(complete);
    }
    // Jumps to the end at once and runs the completion once; an endless tween ends with its
    // current loop. Nothing happens on a finished or killed tween.
    void Complete(bool withCallbacks = true) {
        if (Controllable()) core_->Complete(withCallbacks);
    }

    bool IsActive() const { return core_ && core_->active && core_->RootActive(); }
    bool IsPlaying() const { return IsActive() && core_->Root()->playing && !core_->Root()->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    // One loop, or all loops (infinite when endless). Delay excluded.
    float Duration(bool includeLoops = false) const {
        if (!core_) return 0;
        return includeLoops ? core_->FullDuration() : core_->duration;
    }
    // Seconds played after the delay, across loops.
    float Elapsed() const { return core_ ? core_->position : 0; }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

protected:
    TweenOptions() = default;
    explicit TweenOptions(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> core_;

private:
    Self& Me() { return static_cast<Self&>(*this); }
    bool Fresh() const { return core_ && core_->active && !core_->started; }
    // A sequence fixes its members' slots when they join it.
    bool Unplaced() const { return Fresh() && !core_->Nested(); }
    bool Controllable() const { return core_ && core_->active && !core_->Nested(); }
    Self& Set(std::function<void()> detail::TweenCore::*field, std::function<void()> fn) {
        if (core_ && core_->active) (*core_).*field = std::move(fn);
        return Me();
    }
};

class Tween final : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}
};

// A timeline: Append places an item after everything so far, Join at the start of the last
// item placed, Insert at a time. An item's own delay moves its start later. Items at the same
// time run in the order they were added. A sequence takes no items once it has started (or
// has been put inside another); callbacks fire once per loop, in time order, however long the
// frame, and in a yoyo loop again on the way back.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenOptions(std::move(core)) {}

    template <class T>
    Sequence& Append(const TweenOptions<T>& tween) {
        if (auto* s = Seq()) s->Append(tween.Core());
        return *this;
    }
    template <class T>
    Sequence& Join(const TweenOptions<T>& tween) {
        if (auto* s = Seq()) s->Join(tween.Core());
        return *this;
    }
    template <class T>
    Sequence& Insert(float at, const TweenOptions<T>& tween) {
        if (auto* s = Seq()) s->Insert(at, tween.Core());
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        if (auto* s = Seq()) s->AppendInterval(seconds);
        return *this;
    }
    // Shifts everything already in the sequence later.
    Sequence& PrependInterval(float seconds) {
        if (auto* s = Seq()) s->PrependInterval(seconds);
        return *this;
    }
    Sequence& AppendCallback(std::function<void()> fn) {
        if (auto* s = Seq()) s->InsertCallback(s->duration, std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float at, std::function<void()> fn) {
        if (auto* s = Seq()) s->InsertCallback(at, std::move(fn));
        return *this;
    }

    // The same sequence as a plain tween handle.
    Tween AsTween() const { return Tween(core_); }
    operator Tween() const { return AsTween(); }  // NOLINT: a sequence is a tween

private:
    detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

// A new empty sequence, registered with the manager.
Sequence NewSequence();
// Calls `fn` once after `delay` seconds; unscaled by default, as waits in the interface are.
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = true);

}  // namespace vt
