/*
 * Steps an image through a sprite list and back, driven by a clock that Update feeds and Tick
 * spends one frame time at a time. Intial sets the frame and directions and leaves the book
 * stopped, so EffectStart has to come after it. EffectEnd only starts a countdown; Tick later ends
 * the looping and stops at the proper end.
 */
#include "app/effects/FrameReverseImage.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace vantile {

namespace {
constexpr int kEndHoldTicks = 4;
}

void FrameReverseImage::EffectStart() {
    IsLoop = true;
    IsEffect = true;
    // Cancels an ending still being counted down, so a restart is not cut short by an earlier
    // EffectEnd.
    loopTicks_ = -1;
    wait_ = FirstWait;
    clock_ = 0;
}

void FrameReverseImage::EffectEnd() { loopTicks_ = kEndHoldTicks; }

void FrameReverseImage::Intial(int index, int direction, int endDirection) {
    const int last = static_cast<int>(SpriteList.size()) - 1;
    // An empty list gives last = -1; the inner max keeps the clamp's bounds in order and the index
    // at 0.
    index_ = std::clamp(index, 0, std::max(last, 0));
    Direction = direction;
    EndDirection = endDirection;
    IsEffect = false;
    holdTicks_ = 0;
    clock_ = 0;
    Show();
}

void FrameReverseImage::Start() {
    if (!CurImage) CurImage = GetNode()->GetComponent<vt::Image>();
    if (IsEffect) wait_ = FirstWait;
}

void FrameReverseImage::Update(float dt, float) {
    if (!IsEffect || SpriteList.empty()) return;
    // The list may have been swapped for a shorter one.
    index_ = std::min(index_, static_cast<int>(SpriteList.size()) - 1);
    if (wait_ > 0) {
        wait_ -= dt;
        if (wait_ > 0) return;
        // The part of the frame beyond the wait counts as play: 0.01 s left and a 0.03 s frame
        // give 0.02 s.
        dt = -wait_;
        wait_ = 0;
    }
    clock_ += dt;
    // A long frame runs every tick it covers; a zero frame time would never end.
    const float step = std::max(FramePerTime, 1e-4f);
    while (clock_ >= step && IsEffect) {
        clock_ -= step;
        Tick();
    }
}

void FrameReverseImage::Tick() {
    if (loopTicks_ > 0 && --loopTicks_ == 0) {
        IsLoop = false;
        loopTicks_ = -1;
    }
    if (holdTicks_ > 0) {
        if (--holdTicks_ > 0) return;
        // At the other end the book turns back even when looping is over, and stops after one more
        // pass.
        if (!IsLoop && Direction == EndDirection) {
            IsEffect = false;
            return;
        }
        Direction = -Direction;
        return;
    }
    const int count = static_cast<int>(SpriteList.size());
    const auto outside = [count](int i) { return i < 0 || i >= count; };
    if (outside(index_ + Direction)) {
        // Started at an end facing out: hold there as if just arrived.
        holdTicks_ = kEndHoldTicks;
        return;
    }
    index_ += Direction;
    Show();
    // With a hold of 4, the fourth tick from here turns the direction and the fifth shows the next
    // frame.
    if (outside(index_ + Direction)) holdTicks_ = kEndHoldTicks;
}

void FrameReverseImage::Show() {
    // Intial may come before Start.
    if (!CurImage) CurImage = GetNode()->GetComponent<vt::Image>();
    vt::Image* image = CurImage.Get();
    if (!image || SpriteList.empty()) return;
    image->SetSprite(SpriteList[static_cast<size_t>(index_)]);
}

}  // namespace vantile
