#pragma once
// Applies the player's screen choice (0 follows the device, 1 portrait, 2 landscape) to the
// platform's rotation rules, watches the screen size, keeps the game's orientation value and
// tells everyone when it changes. Orientation values: 1 portrait, 3 landscape, 0 not yet known;
// readers take a value above 2 as landscape.
#include <functional>

#include "engine/core/MonoInstance.h"
#include "engine/core/Signal.h"

namespace vantile {

class PhoneScreenChange : public vt::MonoPermanentInstance<PhoneScreenChange> {
public:
    static int DeviceOrientation;
    static bool startCheck;
    static vt::Signal<>& OnOrientationChange();
    // Before the orientation is known (the first frames), the screen's shape says it.
    static bool IsLandscape();
    // Tests start from a clean state.
    static void ResetStatics();
    // Where the player's choice is read from each time it is needed (the frame hands in its
    // setting: the records live above this layer). Until then the device is followed. Not
    // cleared by ResetStatics: it is wiring, not state.
    static void SetChoiceSource(std::function<int()> source);

    static void InitScreenSetting();
    static void InitAutoRotate();
    static void ScreenAutoRotateSetting(bool all);
    static void StopAutoRotate() { ScreenAutoRotateSetting(false); }
    static void ResetAutoRotate() {
        InitAutoRotate();
        ScreenAutoRotateSetting(true);
    }
    static void TestForChange() { OnOrientationChange().Invoke(); }

    int currentOrientation = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnScreenSizeChanged();
    vt::Subscription sizeSubscription_;
};

}  // namespace vantile
