#pragma once
// Small helpers for scene objects used across the game.
namespace vt {
class Node;
}

namespace vantile {

class ExtensionFile {
public:
    // Shows or hides the object; nothing when it does not exist, is being destroyed or is
    // already in that state.
    static void SetObjectActive(vt::Node* object, bool active);
    // Local position zero, scale one, no rotation.
    static void TransformToOne(vt::Node* view);
};

}  // namespace vantile
