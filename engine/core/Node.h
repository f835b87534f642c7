#pragma once
// A node of the scene tree: name, ordered children (sibling order is draw order), active flag,
// components, and a rect transform with the usual UI semantics:
//   - the parent's rect, in the parent's local space, has its pivot at the origin;
//   - anchorMin/anchorMax pick an anchor rect inside it; size = anchor rect size + sizeDelta;
//   - anchoredPosition is the pivot's offset from the anchor reference point (the point of the
//     anchor rect at the node's pivot); localPosition is the pivot in the parent's space.
// Positions are in design units, y up.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Dirty.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {

class Component;
class Scene;

class Node : public Object {
public:
    // Makes a node under `parent`, or a root of the active scene when parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    // Deferred: the node and its subtree go at the end of the frame.
    static void Destroy(Node* node);
    // At once; for owners tearing down and for tests. Never call it on a node whose component is
    // running right now.
    static void DestroyImmediate(Node* node);

    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    Scene* GetScene() const;
    void SetParent(Node* parent, bool keepWorldPosition);
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Relative path of child names joined by "/", e.g. "Bottom/btnHint".
    Node* Find(std::string_view path) const;
    // First descendant (depth first) with that name.
    Node* FindDeep(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;
    std::string Path() const;

    // Active flags.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Rect transform.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) {
        MarkDirty();
        anchorMin_ = v;
    }
    void SetAnchorMax(Vec2 v) {
        MarkDirty();
        anchorMax_ = v;
    }
    void SetAnchors(Vec2 min, Vec2 max) {
        MarkDirty();
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Stretch over the whole parent.
    void SetStretch() {
        MarkDirty();
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
        anchoredPosition_ = {};
    }
    void SetPivot(Vec2 v) {
        MarkDirty();
        pivot_ = v;
    }
    void SetAnchoredPosition(Vec2 v) {
        MarkDirty();
        anchoredPosition_ = v;
    }
    void SetSizeDelta(Vec2 v) {
        MarkDirty();
        sizeDelta_ = v;
    }
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The node's rect in its own local space (pivot at the origin).
    Rect LocalRect() const;
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        MarkDirty();
        localScale_ = s;
    }
    void SetLocalScale(float s) {
        MarkDirty();
        localScale_ = {s, s};
    }
    float Rotation() const { return rotation_; }  // z, degrees, counter-clockwise
    void SetRotation(float degrees) {
        MarkDirty();
        rotation_ = degrees;
    }
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    // Converts a point of another node's local space (or world space when from is null) here.
    Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* c);  // deferred like Destroy

private:
    friend class Scene;
    friend class SceneManager;
    friend class World;
    explicit Node(std::string name);
    void Attach(std::unique_ptr<Component> c);
    std::unique_ptr<Node> Detach();
    void AdoptChild(std::unique_ptr<Node> child);
    void RefreshActive(bool parentActive);
    void TearDown();  // OnDisable/OnDestroy for the subtree, deepest first
    Vec2 ParentSize() const;
    Rect ParentRect() const;
    Vec2 AnchorReference() const;

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 localScale_{1, 1};
    float rotation_ = 0;
};

}  // namespace vt
