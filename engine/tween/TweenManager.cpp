/*
 * Keeps the list of running tweens, moves them once per frame, and applies kill, complete, pause
 * and play requests to those matching a target or id. Dead and nested entries stay in the list
 * until Compact, which runs only when no pass is walking it, so callbacks may add or kill tweens
 * in the middle of a pass. The requests share ForEach, which takes a test and an action. A hook
 * placed in the current world reports destroyed nodes, and the tweens using them are killed.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace vt {

// Lives inside the world's hook table: when the world goes, so does this, which tells the
// manager to hook into the next world.
struct TweenManager::Hook {
    // Only compared with the current world, never dereferenced.
    World* world = nullptr;
    // Nulled by the manager's destructor, so a world that outlives the manager calls nothing
    // through it.
    TweenManager* manager = nullptr;
};

namespace {
const ResetWith kReset([] { TweenManager::Instance().Reset(); });
}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager::~TweenManager() {
    for (auto& weak : hooks_)
        if (auto hook = weak.lock()) hook->manager = nullptr;
}

void TweenManager::EnsureHooked() {
    World* world = World::Current();
    if (!world) return;
    bool found = false;
    std::erase_if(hooks_, [&](const std::weak_ptr<Hook>& weak) {
        auto hook = weak.lock();
        // Expiry is tested before the address, so a new world allocated where a dead one stood is
        // not taken for already hooked.
        if (!hook) return true;
        if (hook->world == world) found = true;
        return false;
    });
    if (found) return;
    auto hook = std::make_shared<Hook>();
    hook->world = world;
    hook->manager = this;
    // The captured shared_ptr keeps the hook alive. hooks_ must stay weak, or the hook would never
    // expire with its world.
    world->AddNodeDestroyedHook([hook](Node* node) {
        if (hook->manager) hook->manager->OnNodeDestroyed(node);
    });
    hooks_.push_back(hook);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween) return;
    EnsureHooked();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // An Update made from a tween callback does nothing, so no tween gets the frame's time twice.
    if (updating_) return;
    EnsureHooked();
    updating_ = true;
    // Raw pointers: entries are only removed by Compact below, never during the pass, and the
    // ones added by callbacks (past `count`) wait for the next update.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        // A tween put into a sequence after Add still has its entry here until Compact, but only
        // its sequence may move it.
        if (!t->active || t->Nested()) continue;
        t->Advance(t->unscaled ? unscaledDt : scaledDt);
    }
    updating_ = false;
    // If a ForEach action led to this Update, the outer pass still indexes the list and compacts
    // when it ends.
    if (iterating_ == 0) Compact();
}

void TweenManager::Compact() {
    // Keeps the order of the rest, and so creation order. A nested tween loses only this
    // reference; its sequence item holds another.
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->Nested(); });
}

void TweenManager::Reset() {
    if (updating_ || iterating_ > 0) {
        Log::Error("tween: Reset called from a tween callback; ignored");
        return;
    }
    // Drop callbacks before the tweens so that handles held in captures do not keep them.
    auto tweens = std::move(tweens_);
    tweens_.clear();
    // The walk is over a local list, so code reaching the manager during Discard finds it empty.
    for (auto& t : tweens) t->Discard();
}

template <class Match, class Act>
int TweenManager::ForEach(Match match, Act act) {
    int hits = 0;
    // Index loop over the present tweens: callbacks may add more, which are left alone.
    ++iterating_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback's Add can reallocate the vector, and the copy keeps
        // the tween alive through act.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        // Tested when its turn comes, so a tween killed by an earlier one's callback is neither
        // acted on nor counted.
        if (!t->active || t->Nested() || !match(*t)) continue;
        ++hits;
        act(*t);
    }
    --iterating_;
    // A Kill made inside an OnKill raises iterating_ from 1 to 2 and back to 1, so the inner pass
    // leaves the list alone. Erasing there would shift entries under the outer index and leave its
    // count too large.
    if (!updating_ && iterating_ == 0) Compact();
    return hits;
}

namespace {
bool MatchesTarget(const detail::TweenCore& t, const Object* target) {
    // Without the null test, a null target would match every tween that has no target.
    return target && (t.target == target || static_cast<const Object*>(t.node) == target);
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    return ForEach([&](const detail::TweenCore& t) { return MatchesTarget(t, target); },
                   [&](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const Object* target, bool withCallbacks) {
    return ForEach([&](const detail::TweenCore& t) { return MatchesTarget(t, target); },
                   [&](detail::TweenCore& t) { t.Complete(withCallbacks); });
}

int TweenManager::Pause(const Object* target) {
    return ForEach([&](const detail::TweenCore& t) { return MatchesTarget(t, target); },
                   [](detail::TweenCore& t) { t.playing = false; });
}

int TweenManager::Play(const Object* target) {
    return ForEach([&](const detail::TweenCore& t) { return MatchesTarget(t, target); },
                   [](detail::TweenCore& t) { t.playing = true; });
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<detail::TweenCore>& t) {
        // Paused tweens still count, since playing is not tested.
        return t->active && !t->Nested() && !t->complete && MatchesTarget(*t, target);
    });
}

int TweenManager::KillById(int id, bool complete) {
    // Tweens start with id 0, so 0 matches those never given an id.
    return ForEach([&](const detail::TweenCore& t) { return t.id == id; },
                   [&](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::CompleteById(int id, bool withCallbacks) {
    return ForEach([&](const detail::TweenCore& t) { return t.id == id; },
                   [&](detail::TweenCore& t) { t.Complete(withCallbacks); });
}

int TweenManager::KillAll(bool complete) {
    // Tweens added by callbacks during this pass survive it.
    return ForEach([](const detail::TweenCore&) { return true; },
                   [&](detail::TweenCore& t) { t.Kill(complete); });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<detail::TweenCore>& t) { return t->active && !t->Nested(); }));
}

void TweenManager::OnNodeDestroyed(Node* node) {
    if (tweens_.empty()) return;
    // UsesNode also looks inside sequences, so one inner tween on the node ends the whole
    // sequence.
    ForEach([&](const detail::TweenCore& t) { return t.UsesNode(node); },
            [](detail::TweenCore& t) { t.Kill(); });
}

}  // namespace vt
