/*
 * Scene-node helpers that ignore null: one switches active state only when it differs, the other
 * resets position, scale and rotation.
 */
#include "app/ExtensionFile.h"

#include "engine/core/Node.h"

namespace vantile {

void ExtensionFile::SetObjectActive(vt::Node* object, bool active) {
    if (!object || object->IsDestroying() || object->ActiveSelf() == active) return;
    object->SetActive(active);
}

void ExtensionFile::TransformToOne(vt::Node* view) {
    if (!view) return;
    view->SetLocalPosition({0, 0});
    view->SetLocalScale(1.0f);
    view->SetRotation(0);
}

}  // namespace vantile
