/*
 * Drives one frame: BeginFrame moves the clocks, RunUpdates starts and updates components, and
 * EndFrame runs callbacks, destroys what was queued and lets scenes switch. Each component keeps
 * its index in slot_, and leaving the list writes null there instead of shifting the rest, so
 * components may come and go while RunUpdates walks it. A new World becomes current and remembers
 * the one before, which its destructor restores, so nested worlds must end in reverse order.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace vt {
namespace {
World* gCurrent = nullptr;
}

World::World() : random_(std::random_device{}()), previous_(gCurrent) { gCurrent = this; }

World::~World() {
    // Scenes first, while this world is still current, so components unregister cleanly.
    scenes_.Clear();
    gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

// Needs a current World; Current returns null when there is none.
World& World::Get() {
    assert(gCurrent && "no World exists");
    return *gCurrent;
}

Time& Time::Get() { return World::Get().GetTime(); }

void World::BeginFrame(float unscaledDt, double realtimeSinceStartup) {
    time_.unscaledDeltaTime = unscaledDt;
    // With unscaledDt 0.02 and timeScale 0.5, time gains 0.01 and unscaledTime 0.02.
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = realtimeSinceStartup;
    ++time_.frameCount;
}

void World::Register(Component* c) {
    if (c->slot_ != Component::kNoSlot) return;
    c->slot_ = components_.size();
    components_.push_back(c);
}

void World::Unregister(Component* c) {
    const size_t slot = c->slot_;
    if (slot == Component::kNoSlot) return;
    c->slot_ = Component::kNoSlot;
    if (slot < components_.size() && components_[slot] == c) {
        components_[slot] = nullptr;
        ++nullCount_;
    }
}

size_t World::UpdatingComponentCount() const { return components_.size() - nullCount_; }

void World::RunUpdates() {
    const size_t count = components_.size();
    const float dt = time_.deltaTime;
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->live_ || c->destroyed_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have unregistered or destroyed c, so the slot is compared before c is read
            // again.
            if (components_[i] != c) continue;
        }
        if (!c->updates_) {
            Unregister(c);
            continue;
        }
        if (c->live_) c->Update(dt, time_.unscaledDeltaTime);
    }
    // Compacts only here, after the walk, because indexes shift: 65 nulls among 129 entries
    // qualify (130 > 129), among 130 they do not.
    if (nullCount_ > 64 && nullCount_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        nullCount_ = 0;
    }
}

void World::EndFrame() {
    auto callbacks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : callbacks) fn();
    FlushDestroyed();
    scenes_.Process();
}

void World::QueueDestroy(Node* node) {
    // destroying_ keeps a node from being queued twice.
    if (!node || node->destroying_) return;
    node->destroying_ = true;
    destroyNodes_.emplace_back(node);
}

void World::QueueDestroy(Component* component) {
    if (!component) return;
    destroyComponents_.emplace_back(component);
}

void World::FlushDestroyed() {
    // Destroying may queue more (OnDestroy handlers); loop until quiet.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& weak : comps) {
            Component* c = weak.Get();
            // A component queued twice is skipped the second time.
            if (!c || c->destroyed_) continue;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            c->destroyed_ = true;
            c->OnDestroy();
            Unregister(c);
            auto& list = c->node_->components_;
            // Searched only now, since the handlers above may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& weak : nodes)
            if (Node* n = weak.Get()) Node::DestroyImmediate(n);
    }
}

int World::AddNodeDestroyedHook(std::function<void(Node*)> hook) {
    // Ids only grow, and the map is ordered by id, so hooks are told in the order they were added.
    destroyHooks_[nextHook_] = std::move(hook);
    return nextHook_++;
}

void World::RemoveNodeDestroyedHook(int id) { destroyHooks_.erase(id); }

void World::NotifyNodeDestroyed(Node* node) {
    for (auto& [id, hook] : destroyHooks_) hook(node);
}

}  // namespace vt
