#pragma once
// Frame time. The frame loop fills it; nothing else reads a clock.
#include <cstdint>

namespace vt {

struct Time {
    float deltaTime = 0;          // scaled by timeScale
    float unscaledDeltaTime = 0;  // wall time of the frame
    float timeScale = 1;
    double time = 0;  // scaled time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;

    static Time& Get();  // the current world's time
};

}  // namespace vt
