/*
 * Stores an opacity and two input flags for other code to query, such as Button's walk up its
 * ancestors; it does not touch the subtree itself.
 */
#pragma once
// Alpha and input switches for a whole subtree.
#include "engine/core/Component.h"
#include "engine/core/Dirty.h"

namespace vt {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) {
        MarkDirty();
        // Clamped to 0..1: 1.3 is stored as 1 and -0.2 as 0.
        alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a);
    }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace vt
