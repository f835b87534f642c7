#include "engine/input/Input.h"

#include <memory>

#include "engine/core/Singletons.h"

namespace vt {
namespace {
std::unique_ptr<Input>& Slot() {
    static std::unique_ptr<Input> s;
    return s;
}
}  // namespace

Input& Input::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<Input>();
        Singletons::Track(&Input::Reset);
    }
    return *Slot();
}

void Input::Reset() { Slot().reset(); }

void Input::BeginFrame() {
    pointer_.clear();
    keys_.clear();
    strokes_.clear();
    text_.clear();
    wheel_ = 0;
    backReleased_ = false;
}

void Input::PushPointer(PointerPhase phase, Vec2 p) {
    // One pointer only: a second press while held, or a stray release, is dropped.
    if (phase == PointerPhase::Down) {
        if (held_) return;
        held_ = true;
    } else if (phase == PointerPhase::Up) {
        if (!held_) return;
        held_ = false;
    } else if (!held_) {
        position_ = p;  // no hover effects: moves matter only while pressed
        return;
    } else if (!pointer_.empty() && pointer_.back().phase == PointerPhase::Move) {
        // Coalesce moves within a frame.
        pointer_.back().position = p;
        position_ = p;
        return;
    }
    position_ = p;
    pointer_.push_back({phase, p});
}

}  // namespace vt
