#pragma once
// The runtime core: time, scenes, the components that update, deferred destruction and
// end-of-frame callbacks. One world exists at a time; the engine (or a test) owns it.
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace vt {

class Component;
class Node;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Get();

    Time& GetTime() { return time_; }
    // The run's one random generator (vt::Random draws from it): seeded from the device at
    // creation, or with a fixed seed for a reproducible run.
    std::mt19937& RandomEngine() { return random_; }
    SceneManager& Scenes() { return scenes_; }

    // Advances the clocks by one frame of unscaled time.
    void BeginFrame(float unscaledDt, double realtimeSinceStartup);
    // Start, then Update, for every live component in creation order; a component that does
    // not update gets its Start there too, then leaves the loop. Components added during this
    // pass wait for the next frame.
    void RunUpdates();
    // End-of-frame callbacks (once each, in order; ones added while running wait a frame), then
    // deferred destruction, then pending scene activation.
    void EndFrame();

    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void FlushDestroyed();

    // Hooks told about every node about to be destroyed (the tween manager kills its tweens).
    int AddNodeDestroyedHook(std::function<void(Node*)> hook);
    void RemoveNodeDestroyedHook(int id);
    void NotifyNodeDestroyed(Node* node);

    // Constant time both: a component knows its place in the loop.
    void Register(Component* c);
    void Unregister(Component* c);
    // Components in the frame loop: the updating ones and the ones still waiting for Start.
    size_t UpdatingComponentCount() const;

private:
    Time time_;
    std::mt19937 random_;
    SceneManager scenes_;
    std::vector<Component*> components_;  // creation order; null where one left
    size_t nullCount_ = 0;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<Weak<Node>> destroyNodes_;
    std::vector<Weak<Component>> destroyComponents_;
    std::map<int, std::function<void(Node*)>> destroyHooks_;
    int nextHook_ = 1;
    World* previous_ = nullptr;
};

}  // namespace vt
