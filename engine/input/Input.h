#pragma once
// Input of one frame: the primary pointer's events (mouse and first touch are one pointer), the
// back key, text typed and editing keys. Positions are game-screen pixels, y down. The platform
// backends push events; headless runs and tests inject them the same way.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

enum class PointerPhase { Down, Move, Up };

struct PointerSample {
    PointerPhase phase;
    Vec2 position;
};

// F12 edits nothing: it is the testers' key, read by whoever listens for it.
enum class EditKey { Backspace, Delete, Enter, Left, Right, Home, End, F12 };

class Input {
public:
    static Input& Instance();
    static void Reset();

    // Called by the frame loop before platform events are read.
    void BeginFrame();

    void PushPointer(PointerPhase phase, Vec2 screenPixel);
    void PushBackKeyReleased() { backReleased_ = true; }
    void PushText(const std::string& utf8) { text_ += utf8; }
    void PushEditKey(EditKey key) { keys_.push_back(key); }
    void PushWheel(float dy) { wheel_ += dy; }

    const std::vector<PointerSample>& PointerEvents() const { return pointer_; }
    bool BackKeyReleased() const { return backReleased_; }
    const std::string& TextTyped() const { return text_; }
    const std::vector<EditKey>& EditKeys() const { return keys_; }
    float Wheel() const { return wheel_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    // Anything arrived this frame (the idle loop renders again when so).
    bool AnyEvent() const {
        return !pointer_.empty() || backReleased_ || !text_.empty() || !keys_.empty() || wheel_ != 0;
    }

private:
    std::vector<PointerSample> pointer_;
    std::vector<EditKey> keys_;
    std::string text_;
    float wheel_ = 0;
    bool backReleased_ = false;
    bool held_ = false;
    Vec2 position_{};
};

}  // namespace vt
