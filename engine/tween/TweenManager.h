#pragma once
// Runs every live tween and sequence once per frame. The frame loop calls Update after the
// component updates and before the end-of-frame callbacks.
//
// A tween made during Update (in a callback) first moves in the next Update, so chains of
// callbacks advance one step per frame in a fixed order. Tweens run in creation order.
// Tweens whose target node is destroyed are killed at once (OnKill fires); any other dead
// target is noticed before the tween touches it.
#include <cstddef>
#include <memory>
#include <vector>

namespace vt {

class Node;
class Object;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDt, float unscaledDt);
    // Forgets every tween without running any callback (tests, shutdown). Not from a callback.
    void Reset();

    // Matched by target: the object given to the tween (a node, a graphic, a canvas group or
    // SetTarget), or the node carrying a component target. Each returns how many were hit.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target, bool withCallbacks = true);
    int Pause(const Object* target);
    int Play(const Object* target);
    bool IsTweening(const Object* target) const;
    int KillById(int id, bool complete = false);
    int CompleteById(int id, bool withCallbacks = true);
    int KillAll(bool complete = false);
    // Live top-level tweens and sequences.
    size_t ActiveCount() const;

    // Called by the tween factories.
    void Add(std::shared_ptr<detail::TweenCore> tween);

private:
    struct Hook;
    void EnsureHooked();
    void OnNodeDestroyed(Node* node);
    template <class Match, class Act>
    int ForEach(Match match, Act act);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool updating_ = false;
    int iterating_ = 0;  // ForEach passes running; nested ones must not compact under the outer
    std::vector<std::weak_ptr<Hook>> hooks_;
};

}  // namespace vt
