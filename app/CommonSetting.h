#pragma once
// App-wide settings: sound, layout, card face, background, theme, the coin balance and a few
// one-time upgrade flags. Loaded on first use from the preferences key "CommonSetting".
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/DateTime.h"
#include "app/SerializerHelper.h"

namespace vantile {

class CommonSetting {
public:
    static CommonSetting& Instance();
    static void ResetInstance();

    // Stored members, in stored order.
    int Background = 1;
    int CardFace = 1;
    bool IsSound = true;
    bool IsRated = false;
    bool LeftHand = false;
    int ScreenOrientation = 0;
    bool WinAnimation = true;
    bool QuickPlay = true;
    bool TapToMove = true;
    int64_t Coin = 0;
    bool Version130 = true;
    int ThemeIndex = -1;
    std::optional<std::vector<bool>> ThemeUnlockList;  // none until the theme manager makes it
    int VideoCount = 0;
    DateTime SpinTime;
    int VideoTipsCount = 0;
    bool Version202 = true;
    bool VersionMoreGameAB203 = true;
    bool VersionTheme203 = true;
    // The solver's aids, all off unless the player turns them on: random deals proven to have no
    // winning line are skipped, a mark on the top bar tells whether the game can still be won,
    // and the hint button shows a move of a winning line.
    bool WinnableDealsOnly = false;
    bool WinnableMark = false;
    bool WinningMoveHint = false;

    // Stores the record (reaches the disk at the next flush); false (logged) when it could not.
    bool Save();
    // The defaults of a new record.
    void Intial();
    // The second video network is switched off in this game.
    bool CanPlayVungle() const { return false; }

    static const char* TypeName() { return "CommonSetting"; }
    static const std::vector<RecordField<CommonSetting>>& Fields();

private:
    static std::unique_ptr<CommonSetting> Load();
};

}  // namespace vantile
