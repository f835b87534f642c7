/*
 * Keeps one settings record in memory and moves it to and from the preferences. The first
 * Instance() call loads the record, or makes one with the defaults, and later calls return the
 * same object. Changes to its public members stay in memory until Save() serialises the whole
 * object under the same key.
 */
#include "app/CommonSetting.h"

#include "app/RecordStore.h"
#include "engine/core/Singletons.h"

namespace vantile {
namespace {

constexpr const char* kKey = "CommonSetting";

std::unique_ptr<CommonSetting>& Slot() {
    static std::unique_ptr<CommonSetting> instance;
    return instance;
}

}  // namespace

const std::vector<RecordField<CommonSetting>>& CommonSetting::Fields() {
    using C = CommonSetting;
    // Rows follow the declaration order in the header, which is the stored order; a new stored
    // setting needs a row here as well as a member.
    static const std::vector<RecordField<CommonSetting>> fields = {
        {"Background", &C::Background},
        {"CardFace", &C::CardFace},
        {"IsSound", &C::IsSound},
        {"IsRated", &C::IsRated},
        {"LeftHand", &C::LeftHand},
        {"ScreenOrientation", &C::ScreenOrientation},
        {"WinAnimation", &C::WinAnimation},
        {"QuickPlay", &C::QuickPlay},
        {"TapToMove", &C::TapToMove},
        {"Coin", &C::Coin},
        {"Version130", &C::Version130},
        {"ThemeIndex", &C::ThemeIndex},
        {"ThemeUnlockList", &C::ThemeUnlockList},
        {"VideoCount", &C::VideoCount},
        {"SpinTime", &C::SpinTime},
        {"VideoTipsCount", &C::VideoTipsCount},
        {"Version202", &C::Version202},
        {"VersionMoreGameAB203", &C::VersionMoreGameAB203},
        {"VersionTheme203", &C::VersionTheme203},
        {"WinnableDealsOnly", &C::WinnableDealsOnly},
        {"WinnableMark", &C::WinnableMark},
        {"WinningMoveHint", &C::WinningMoveHint},
    };
    return fields;
}

CommonSetting& CommonSetting::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = Load();
        vt::Singletons::Track(&ResetInstance);
    }
    return *slot;
}

// Empties the slot, so the next Instance() call loads afresh; references taken earlier dangle.
void CommonSetting::ResetInstance() { Slot().reset(); }

std::unique_ptr<CommonSetting> CommonSetting::Load() {
    auto record = records::Load<CommonSetting>(kKey);
    if (!record) {
        record = std::make_unique<CommonSetting>();
        record->Intial();
    }
    // A new record already has this flag set, so only a loaded one with it false has its theme
    // index put back to -1. The change lasts on disk only after a Save().
    if (!record->Version130) {
        record->ThemeIndex = -1;
        record->Version130 = true;
    }
    return record;
}

bool CommonSetting::Save() { return records::Store(kKey, SerializerHelper::Serialize(*this)); }

void CommonSetting::Intial() { *this = CommonSetting(); }

}  // namespace vantile
