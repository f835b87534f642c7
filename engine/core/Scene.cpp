/*
 * Builds scenes by name and keeps one active scene beside a persistent one. Register stores a
 * builder; Load runs it at once through Activate, while LoadAsync only queues a SceneLoad that
 * Process hands to the same Activate on a later call. Switching destroys the active scene's roots
 * and leaves the persistent scene alone, so a root moved there by DontDestroyOnLoad stays.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace vt {

Scene::~Scene() { DestroyAllRoots(); }

Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

// Relies on DestroyImmediate taking the node out of roots_, since nothing else ends the loop.
void Scene::DestroyAllRoots() {
    while (!roots_.empty()) Node::DestroyImmediate(roots_.back().get());
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { Clear(); }

void SceneManager::Clear() {
    pending_.clear();
    if (active_) active_->DestroyAllRoots();
    if (persistent_) persistent_->DestroyAllRoots();
    active_.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Load(const std::string& name) { return Activate(name); }

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoad>();
    op->name_ = name;
    if (!builders_.count(name)) {
        Log::Error("scene not found: " + name);
        op->done_ = true;
        return op;
    }
    pending_.push_back(op);
    return op;
}

void SceneManager::DontDestroyOnLoad(Node* root) {
    if (!root) return;
    if (root->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root nodes: " + root->Name());
        return;
    }
    if (root->scene_ == persistent_.get()) return;
    auto self = root->Detach();
    if (!self) return;
    root->scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(self));
}

void SceneManager::Process() {
    // Copy: activating a scene may start another load.
    auto ops = pending_;
    for (auto& op : ops) {
        if (op->done_) continue;
        if (op->framesWaited_ < 1) {
            // The first Process call raises 0 to 1 and Progress reads 0.9; the second is the
            // earliest that can activate.
            ++op->framesWaited_;
            continue;
        }
        if (!op->allowSceneActivation) continue;
        // Set before the builder runs, so a nested Process skips this load.
        op->done_ = true;
        Activate(op->name_);
    }
    // Filters pending_ itself, so loads queued during activation stay.
    std::erase_if(pending_, [](auto& op) { return op->done_; });
}

bool SceneManager::Activate(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("scene not found: " + name);
        return false;
    }
    if (active_) active_->DestroyAllRoots();
    active_ = std::make_unique<Scene>(name);
    it->second(*active_);
    return true;
}

}  // namespace vt
