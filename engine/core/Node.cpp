/*
 * Keeps the scene tree: which list owns a node, whether the node counts as active, when its
 * components are told, and where it lies in the world. A node is owned by its parent's child list
 * or by a scene's root list, and reparenting moves the owning pointer between them. The active
 * state is cached in each node and pushed down the tree on a change, while sizes and matrices are
 * worked out from the parent chain at each call. Immediate destruction first runs the handlers of
 * the whole subtree and only then releases the memory.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Dirty.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace vt {

Node::Node(std::string name) : name_(std::move(name)) { MarkDirty(); }

Node::~Node() {
    MarkDirty();
    // Children and components are released by their unique_ptrs; TearDown ran before.
    components_.clear();
    children_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    if (parent) {
        parent->AdoptChild(std::move(node));
        // A new node starts out marked active, so this changes something only under an inactive
        // parent.
        raw->RefreshActive(parent->activeInHierarchy_);
    } else {
        Scene* scene = World::Get().Scenes().Active();
        if (!scene) scene = &World::Get().Scenes().Persistent();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(node));
    }
    return raw;
}

void Node::Destroy(Node* node) {
    if (!node || node->destroying_) return;
    World::Get().QueueDestroy(node);
}

void Node::DestroyImmediate(Node* node) {
    if (!node) return;
    // Set before the handlers run, so a Destroy of this node from one of them does nothing.
    node->destroying_ = true;
    // Runs while the node is still attached, so handlers can reach its parent and scene.
    node->TearDown();
    std::unique_ptr<Node> owned = node->Detach();
    owned.reset();
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

// Takes the node out of its owning list and hands the ownership to the caller; dropping the result
// deletes the node. Returns null when no list holds it.
std::unique_ptr<Node> Node::Detach() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (scene_) {
        list = &scene_->roots_;
    }
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void Node::AdoptChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
    MarkDirty();
    if (parent == parent_ && (parent || scene_)) return;
    for (Node* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: a node cannot become its own descendant: " + name_);
            return;
        }
    }
    // Position, scale and scene are read before Detach, which clears the links they depend on.
    const Vec2 world = WorldPosition();
    const Vec2 worldScale = [&] {
        // The length of a matrix column is the scale along that axis whatever the rotation: scale
        // 2 turned by 90 degrees gives the column (0, 2), of length 2.
        Affine m = WorldMatrix();
        return Vec2{std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d)};
    }();
    Scene* scene = GetScene();
    std::unique_ptr<Node> self = Detach();
    if (!self) return;
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        // A node that loses its parent becomes a root of the scene it was already in.
        Scene* target = scene ? scene : World::Get().Scenes().Active();
        scene_ = target;
        target->roots_.push_back(std::move(self));
    }
    if (keepWorldPosition) {
        SetWorldPosition(world);
        Affine pm = parent ? parent->WorldMatrix() : Affine{};
        const float psx = std::sqrt(pm.a * pm.a + pm.c * pm.c), psy = std::sqrt(pm.b * pm.b + pm.d * pm.d);
        // World scale 2 under a parent of world scale 4 gives local scale 0.5. The local rotation
        // is left as it was.
        if (psx > 0 && psy > 0) localScale_ = {worldScale.x / psx, worldScale.y / psy};
    }
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int Node::SiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    MarkDirty();
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index counts places in the list after the erase: moving A to 1 in A, B, C gives B, A, C.
    list->insert(list->begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child that matches each part and does not go back to try a namesake. An empty
// path gives this node itself.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
Node* Node::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDeep(name)) return n;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::SetActive(bool active) {
    MarkDirty();
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the effective state stays false, and components hear nothing until
    // the ancestors are active too.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        // Children may still differ when this node just moved under another parent.
        for (auto& c : children_)
            if (c->activeInHierarchy_ != (now && c->activeSelf_)) c->RefreshActive(now);
        return;
    }
    // Must be set before the loops, because SyncEnabledState reads it through ActiveInHierarchy.
    activeInHierarchy_ = now;
    // Index loops: a handler may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->SyncEnabledState();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void Node::TearDown() {
    if (World* w = World::Current()) w->NotifyNodeDestroyed(this);
    for (size_t i = children_.size(); i-- > 0;) {
        children_[i]->destroying_ = true;
        children_[i]->TearDown();
    }
    for (auto& c : components_) {
        // Keeps OnDestroy from being delivered twice.
        if (c->destroyed_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        // From here on SyncEnabledState returns at once, so OnDestroy cannot cause another
        // OnEnable.
        c->destroyed_ = true;
        c->OnDestroy();
        if (World* w = World::Current()) w->Unregister(c.get());
    }
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    raw->updates_ = raw->WantsUpdate();
    // Every component enters the frame loop for its Start; ones that never update leave it then.
    if (World* w = World::Current()) w->Register(raw);
    // Runs even on an inactive node, with the component already linked to its node; OnEnable
    // follows only if it is active and enabled.
    raw->Awake();
    raw->SyncEnabledState();
}

void Node::RemoveComponent(Component* c) {
    if (c && c->node_ == this) World::Get().QueueDestroy(c);
}

Vec2 Node::ParentSize() const { return parent_ ? parent_->Size() : Vec2{}; }

Rect Node::ParentRect() const {
    if (!parent_) return {};
    return parent_->LocalRect();
}

Vec2 Node::Size() const {
    if (!parent_) return sizeDelta_;
    const Vec2 ps = parent_->Size();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 0.5 *
    // 200 + 10 = 110.
    return (anchorMax_ - anchorMin_).Scale(ps) + sizeDelta_;
}

// Solves Size() for sizeDelta_ and leaves the anchors alone, so a stretched node still follows
// later changes of its parent's size.
void Node::SetSize(Vec2 size) {
    MarkDirty();
    const Vec2 ps = ParentSize();
    sizeDelta_ = size - (anchorMax_ - anchorMin_).Scale(ps);
}

Rect Node::LocalRect() const {
    const Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// A parent 200 wide with its pivot at 0.5 spans -100 to 100; anchors 0 and 1 with this node's
// pivot at 0.25 give -50.
Vec2 Node::AnchorReference() const {
    if (!parent_) return {};
    const Rect pr = parent_->LocalRect();
    const Vec2 ps{pr.w, pr.h};
    const Vec2 amin = pr.Min() + anchorMin_.Scale(ps);
    const Vec2 amax = pr.Min() + anchorMax_.Scale(ps);
    return amin + (amax - amin).Scale(pivot_);
}

Vec2 Node::LocalPosition() const { return AnchorReference() + anchoredPosition_; }

void Node::SetLocalPosition(Vec2 p) {
    MarkDirty();
    anchoredPosition_ = p - AnchorReference();
}

Affine Node::LocalMatrix() const { return Affine::Trs(LocalPosition(), rotation_, localScale_); }

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each ancestor goes on the left, so the node's own map applies first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Node::WorldPosition() const {
    if (!parent_) return LocalPosition();
    return parent_->WorldMatrix().Apply(LocalPosition());
}

void Node::SetWorldPosition(Vec2 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(parent_->WorldMatrix().Inverse().Apply(p));
}

}  // namespace vt
