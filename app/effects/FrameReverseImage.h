#pragma once
// A flip-book that plays back and forth: every FramePerTime the frame moves one step in
// Direction; at either end it holds four frame times and turns back while looping. Once looping
// is over it stops at the end it reaches while moving in EndDirection.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace vt {
class Image;
}

namespace vantile {

class FrameReverseImage : public vt::Component {
public:
    vt::Weak<vt::Image> CurImage;  // the node's own image when unset
    std::vector<vt::SpritePtr> SpriteList;
    float FramePerTime = 0.04f;
    int Direction = -1;
    int EndDirection = 1;
    bool IsLoop = true;
    bool IsEffect = false;
    float FirstWait = 0.2f;  // before the first step of a start

    // Plays on, looping.
    void EffectStart();
    // Loops four more frame times, then stops at the end.
    void EffectEnd();
    // The start frame and the directions; the book pauses there.
    void Intial(int index, int direction, int endDirection);

    int Index() const { return index_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;

private:
    void Tick();
    void Show();

    int index_ = 0;
    float wait_ = 0;      // seconds before the next tick may come
    float clock_ = 0;     // seconds gathered toward the next tick
    int holdTicks_ = 0;   // ticks still to hold at an end
    int loopTicks_ = -1;  // ticks of looping left after EffectEnd (-1: not ending)
};

}  // namespace vantile
