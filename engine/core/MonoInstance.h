#pragma once
// Single-instance bases for components.
//   MonoPermanentInstance<T>: the first one registers and survives scene loads; a later copy on
//   another node destroys its node and stops (IsDuplicate()).
//   MonoInstance<T>: the last one made is the instance; not kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vt {

template <class T>
class MonoPermanentInstance : public Component {
public:
    static T* Instance() { return instance_.Get(); }
    static void ResetInstance() { instance_.Reset(); }
    bool IsDuplicate() const { return duplicate_; }

protected:
    void Awake() override {
        T* current = instance_.Get();
        if (current && current != this && current->GetNode() != GetNode()) {
            duplicate_ = true;
            Node::Destroy(GetNode());
            return;
        }
        instance_ = static_cast<T*>(this);
        Node* root = GetNode();
        while (root->Parent()) root = root->Parent();
        World::Get().Scenes().DontDestroyOnLoad(root);
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    static inline Weak<T> instance_;
    bool duplicate_ = false;
};

template <class T>
class MonoInstance : public Component {
public:
    static T* Instance() { return instance_.Get(); }
    static void ResetInstance() { instance_.Reset(); }

protected:
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    static inline Weak<T> instance_;
};

}  // namespace vt
