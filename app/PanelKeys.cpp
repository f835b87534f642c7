/*
 * Moves a mark over the buttons of the panel on top of the back-key stack and clicks the marked
 * one. Handle first compares the top key with the one kept from the last call and drops the mark
 * when they differ, then takes the strokes in order. The buttons are collected again for each Tab,
 * so the walk follows what is shown and enabled at that moment.
 */
#include "app/PanelKeys.h"

#include <algorithm>

#include "app/BackKeyManager.h"
#include "app/BasePanel.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/ui/Button.h"

namespace vantile {
namespace {

// The dim behind a panel closes it when tapped; the back key already stands for that.
bool IsDim(const vt::Node& node) {
    const std::string& name = node.Name();
    return name.find("Mask") != std::string::npos || name.find("mask") != std::string::npos;
}

// Depth first, a node before its children, which gives Tab its order. An inactive node ends the
// descent for its whole subtree; a dim is left out itself, but its children are still visited.
void Collect(const vt::Node& node, std::vector<vt::Button*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (vt::Button* b = node.GetComponent<vt::Button>();
        b && b->IsActiveAndEnabled() && b->IsInteractable() && !IsDim(node))
        out.push_back(b);
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), out);
}

}  // namespace

namespace {
const vt::ResetWith kReset([] { PanelKeys::Instance() = PanelKeys(); });
}  // namespace

PanelKeys& PanelKeys::Instance() {
    static PanelKeys keys;
    return keys;
}

std::vector<vt::Button*> PanelKeys::Walkable(const vt::Node& panel) {
    std::vector<vt::Button*> out;
    Collect(panel, out);
    return out;
}

void PanelKeys::Mark(vt::Button* button) {
    // The old scale goes back before restScale_ is overwritten, so marking the same button twice
    // gives 1.1 again and not 1.21.
    if (vt::Button* old = marked_.Get()) old->GetNode()->SetLocalScale(restScale_);
    marked_ = button;
    if (button) {
        restScale_ = button->GetNode()->LocalScale().x;
        button->GetNode()->SetLocalScale(restScale_ * kMarkScale);
    }
}

void PanelKeys::Handle(const std::vector<vt::KeyStroke>& keys) {
    const auto& stack = BackKeyManager::Init().Stack;
    BasePanel* panel = stack.empty() ? nullptr : BasePanel::WithBackKey(stack.back().Key);
    const std::string top = panel ? stack.back().Key : std::string();
    if (top != panel_) {
        // Another panel on top (or none): the old mark goes; its button may be gone already.
        Mark(nullptr);
        panel_ = top;
    }
    if (!panel || keys.empty()) return;
    for (const vt::KeyStroke& key : keys) {
        if (key.code == vt::KeyStroke::kTab) {
            const std::vector<vt::Button*> buttons = Walkable(*panel->GetNode());
            if (buttons.empty()) continue;
            auto at = std::find(buttons.begin(), buttons.end(), marked_.Get());
            // With three buttons and none marked, Tab starts at -1 and lands on 0; Shift+Tab
            // starts at 0 and lands on 2, the added n turning the remainder -1 into 2.
            long i = at == buttons.end() ? (key.shift ? 0 : -1) : at - buttons.begin();
            const long n = static_cast<long>(buttons.size());
            i = ((i + (key.shift ? -1 : 1)) % n + n) % n;
            Mark(buttons[static_cast<size_t>(i)]);
        } else if (key.code == vt::KeyStroke::kEnter && marked_) {
            vt::Button* pressed = marked_.Get();
            // Mark(nullptr) empties marked_, hence the copy above; the mark goes first because the
            // click may close the panel.
            Mark(nullptr);
            pressed->Click();
        }
    }
}

}  // namespace vantile
