#pragma once
// Scenes: named builders that make a scene's root nodes. One scene is active; a separate
// persistent scene holds the nodes that survive scene loads. Loads are asynchronous: the loaded
// scene is ready after one frame and becomes active once activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Scenes own their root nodes, so the header is whole only with the node.
#include "engine/core/Node.h"

namespace vt {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    Node* FindRoot(const std::string& name) const;

private:
    friend class Node;
    friend class SceneManager;
    void DestroyAllRoots();
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

class SceneLoad {
public:
    bool allowSceneActivation = true;
    bool IsDone() const { return done_; }
    // 0.9 while waiting for activation, 1 when done.
    float Progress() const { return done_ ? 1.f : (framesWaited_ > 0 ? 0.9f : 0.f); }
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int framesWaited_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    // Replaces the active scene now (start-up and tests).
    bool Load(const std::string& name);
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    Scene* Active() const { return active_.get(); }
    Scene& Persistent() { return *persistent_; }
    void DontDestroyOnLoad(Node* root);
    // Called once per frame by the world at the end of the frame.
    void Process();
    void Clear();  // destroys every scene (shutdown)

private:
    bool Activate(const std::string& name);
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
};

}  // namespace vt
