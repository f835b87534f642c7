#pragma once
// What a tween handle points at: the timeline (delay, duration, loops), the callbacks and the
// life cycle shared by every tween and sequence. Game code uses the handles of Tween.h; the
// concrete value tweens live in Shortcuts.cpp.
//
// Timeline: `position` counts seconds after the delay, across loops. A top-level tween is moved
// by the manager; a tween inside a sequence is moved by its sequence to exact times, so all the
// callbacks of a sequence fire in time order however long the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace vt {

class Node;
class Object;

enum class LoopType {
    Restart,      // every loop runs from the start value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop starts where the last one ended (sequences restart)
};

namespace detail {

class SequenceCore;

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings. Delay, loops and relative are fixed once the tween starts.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    int id = 0;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // What Kill/Complete by target match, and whose end kills the tween. `node` is the target
    // itself for node tweens and the carrying node for component targets.
    void SetTarget(const Object* target);
    const Object* target = nullptr;
    Node* node = nullptr;

    // State.
    bool active = true;    // false once killed
    bool playing = true;   // false while paused
    bool started = false;  // start values taken, OnStart fired
    bool complete = false;
    SequenceCore* parent = nullptr;
    float delayElapsed = 0;
    float position = 0;
    int completedLoops = 0;

    float FullDuration() const;
    bool TargetAlive() const { return !hasTarget_ || !targetToken_.expired(); }
    TweenCore* Root();
    bool RootActive() { return Root()->active; }
    bool Nested() const { return parent != nullptr; }
    // Whether this tween (or one inside it) acts on `n`.
    virtual bool UsesNode(const Node* n) const;

    // Top level only: one frame's time, delay first.
    void Advance(float dt);
    // Top level only: jump to the end (an endless tween ends with its current loop), then die.
    void Complete(bool callbacks);
    // Top level only: stop where it is (or complete first); OnKill fires once.
    void Kill(bool completeFirst = false);

    // Dies without any callback (manager reset).
    void Discard();

    // Moves to `pos` seconds after the delay. Forward moves fire the callbacks they cross (when
    // `callbacks`); backward moves (inside a running-backwards sequence) only render.
    void Goto(float pos, bool callbacks);
    void GotoBackward(float pos, bool callbacks);
    // Back to the state before the first loop, keeping the start values (restart loops).
    virtual void Rewind();

    // Sets the target to the given value now and tweens back to the present one.
    virtual bool ApplyFrom(bool relativeFrom) {
        (void)relativeFrom;
        return false;
    }

protected:
    friend class SequenceCore;
    // Takes the start values (once, when the delay has passed).
    virtual void Startup() {}
    // Shows the state at `t` in [0, 1] of loop `loop` (already mirrored for yoyo loops).
    virtual void Render(float t, int loop) = 0;
    virtual void BeginLoop(int loop) { (void)loop; }
    virtual void KillChildren() {}
    virtual void ReleaseChildren() {}

    // Whether the current Goto fires callbacks.
    bool emit_ = true;

private:
    void RenderAt(float loopTime, int loop);
    void Fire(std::function<void()>& fn);
    void KillTree();
    // After an outer call on a root: run a deferred Complete, kill a finished tween, free the
    // callbacks of a dead one (never while one of them runs).
    void Settle();
    void Release();

    std::weak_ptr<char> targetToken_;
    bool hasTarget_ = false;
    int busy_ = 0;
    bool pendingComplete_ = false;
    bool pendingCompleteCallbacks_ = true;
};

// A timeline of tweens and callbacks. Items keep their insertion order; at equal times they run
// in that order.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    ~SequenceCore() override;

    bool Insert(float at, std::shared_ptr<TweenCore> tween);
    bool Append(std::shared_ptr<TweenCore> tween) { return Insert(duration, std::move(tween)); }
    bool Join(std::shared_ptr<TweenCore> tween) { return Insert(lastInsert_, std::move(tween)); }
    bool InsertCallback(float at, std::function<void()> callback);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool Locked() const;

    bool UsesNode(const Node* n) const override;
    void Rewind() override;

protected:
    void Startup() override;
    void Render(float t, int loop) override;
    void BeginLoop(int loop) override;
    void KillChildren() override;
    void ReleaseChildren() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        float start = 0;
        float end = 0;
    };
    void MoveTo(float t);
    void StepTo(float b, bool forward);
    void RewindItems();

    std::vector<Item> items_;
    std::vector<float> boundaries_;  // every item start and end, sorted, built at start-up
    float playhead_ = -1;            // -1: before the start, so items at 0 still fire
    float lastInsert_ = 0;
};

}  // namespace detail
}  // namespace vt
