/*
 * Turns the screen choice into rotation rules and one shared orientation value. InitScreenSetting
 * applies the choice and sets DeviceOrientation; the permanent instance then hears size changes
 * and raises OnOrientationChange when the value differs. The choice is asked for on every use, so
 * a new setting counts from the next call. Size changes are ignored while startCheck is false.
 */
#include "device/PhoneScreenChange.h"

#include <utility>

#include "engine/core/Singletons.h"
#include "engine/platform/Screen.h"

namespace vantile {

int PhoneScreenChange::DeviceOrientation = 0;
bool PhoneScreenChange::startCheck = false;

vt::Signal<>& PhoneScreenChange::OnOrientationChange() {
    static vt::Signal<> s;
    return s;
}

void PhoneScreenChange::ResetStatics() {
    DeviceOrientation = 0;
    startCheck = false;
    OnOrientationChange().Clear();
}

namespace {
std::function<int()>& ChoiceSource() {
    static std::function<int()> source;
    return source;
}
int Choice() { return ChoiceSource() ? ChoiceSource()() : 0; }
const vt::ResetWith kReset(&PhoneScreenChange::ResetStatics);
int ShapeOrientation() { return vt::Screen::Instance().IsPortraitShape() ? 1 : 3; }
}  // namespace

bool PhoneScreenChange::IsLandscape() {
    return DeviceOrientation == 0 ? ShapeOrientation() > 2 : DeviceOrientation > 2;
}

void PhoneScreenChange::SetChoiceSource(std::function<int()> source) { ChoiceSource() = std::move(source); }

void PhoneScreenChange::Awake() {
    MonoPermanentInstance::Awake();
    // A duplicate must not subscribe, or one size change would be handled twice.
    if (IsDuplicate()) return;
    sizeSubscription_ =
        vt::Screen::Instance().OnSizeChanged().Subscribe([this](int, int) { OnScreenSizeChanged(); });
}

void PhoneScreenChange::OnDestroy() {
    // The handler captures this, so it is dropped before the object goes.
    sizeSubscription_.Reset();
    MonoPermanentInstance::OnDestroy();
}

void PhoneScreenChange::OnScreenSizeChanged() {
    if (!startCheck) return;
    const vt::ScreenOrientation o = vt::Screen::Instance().CurrentOrientation();
    if (o == vt::ScreenOrientation::Unknown || o == vt::ScreenOrientation::AutoRotation) return;
    const int choice = Choice();
    // A fixed choice wins over the shape: with choice 2 a tall window still gives 3, and resizing
    // it raises no signal once the value is 3.
    const int worked = choice == 1 ? 1 : choice == 2 ? 3 : ShapeOrientation();
    currentOrientation = worked;
    if (worked != DeviceOrientation) {
        // Stored before the signal, so listeners that call IsLandscape already get the new answer.
        DeviceOrientation = worked;
        OnOrientationChange().Invoke();
    }
}

void PhoneScreenChange::InitScreenSetting() {
    vt::Screen& s = vt::Screen::Instance();
    // The fixed choices raise the signal even if the value is unchanged; the default one raises
    // none and fills the value in only while it is 0.
    switch (Choice()) {
        case 1:
            s.SetAutorotate(true, true, false, false);
            s.SetRequestedOrientation(vt::ScreenOrientation::Portrait);
            DeviceOrientation = 1;
            OnOrientationChange().Invoke();
            break;
        case 2:
            s.SetAutorotate(false, false, true, true);
            s.SetRequestedOrientation(vt::ScreenOrientation::LandscapeLeft);
            DeviceOrientation = 3;
            OnOrientationChange().Invoke();
            break;
        default:
            s.SetRequestedOrientation(vt::ScreenOrientation::AutoRotation);
            ScreenAutoRotateSetting(true);
            // The first value comes from the screen as it is: a device held sideways at start-up
            // would otherwise be laid out as portrait until it turns.
            if (DeviceOrientation == 0) DeviceOrientation = ShapeOrientation();
            break;
    }
}

// Sets the platform's rules only: DeviceOrientation and the signal are left alone.
void PhoneScreenChange::InitAutoRotate() {
    vt::Screen& s = vt::Screen::Instance();
    switch (Choice()) {
        case 1:
            s.SetAutorotate(true, true, false, false);
            break;
        case 2:
            s.SetAutorotate(false, false, true, true);
            break;
        default:
            s.SetAutorotate(true, true, true, true);
            break;
    }
    s.SetRequestedOrientation(vt::ScreenOrientation::AutoRotation);
}

void PhoneScreenChange::ScreenAutoRotateSetting(bool all) {
    // A fixed choice keeps the rules it was given; only choice 0 is adjusted here. With all false,
    // turning stays possible between the two directions of the present shape.
    if (Choice() != 0) return;
    vt::Screen& s = vt::Screen::Instance();
    s.SetRequestedOrientation(vt::ScreenOrientation::AutoRotation);
    if (all) {
        s.SetAutorotate(true, true, true, true);
    } else if (s.IsPortraitShape()) {
        s.SetAutorotate(true, true, false, false);
    } else {
        s.SetAutorotate(false, false, true, true);
    }
}

}  // namespace vantile
