/*
 * Gives panel template paths a type of their own, so a function that takes a PanelPath cannot be
 * handed a loose string. Panels builds the constants at compile time through a constructor closed
 * to other code, which can copy, compare and read a path but not make one from text.
 */
#pragma once
// The panels' template paths by name. A path is made only here, so whoever opens a panel of a
// higher layer (the table, the root) names it through these constants and a misspelt panel does
// not compile; each panel class's `TemplatePath` is its constant below.
#include <string>
#include <string_view>

namespace vantile {

// Holds a bare pointer and owns nothing: a copy shares the same characters, which must outlive it.
// The string literals in Panels last for the whole run.
class PanelPath {
public:
    constexpr const char* c_str() const { return path_; }
    // Implicit, so a path can be passed where a std::string is expected; each conversion builds a
    // new string.
    operator std::string() const { return path_; }
    // Compares the characters, since equal literals need not share an address; string_view lets
    // this run in a constant expression.
    friend constexpr bool operator==(PanelPath a, PanelPath b) {
        return std::string_view(a.path_) == std::string_view(b.path_);
    }

private:
    explicit constexpr PanelPath(const char* path) : path_(path) {}
    // Without this friendship the constants below could not reach the private constructor.
    friend struct Panels;
    const char* path_;
};

// The constants stand outside PanelPath because a class is still incomplete inside its own body
// and cannot hold constexpr members of its own type.
struct Panels {
    // frame (app/)
    static constexpr PanelPath Alert{"Prefabs/AlertPanel"};
    // table/
    static constexpr PanelPath AutoComplete{"Prefabs/AutoCompeltePanel"};
    static constexpr PanelPath Number{"Prefabs/NumberPanel"};
    // ads/
    static constexpr PanelPath CmpAlert{"Prefabs/CmpAlertPanel"};
    static constexpr PanelPath ConsentForm{"Prefabs/ConsentForm"};
    // economy/
    static constexpr PanelPath Shop{"Prefabs/ShopPanel"};
    static constexpr PanelPath BuyMagic{"Prefabs/BuyMagicPanel"};
    static constexpr PanelPath UnlockMagic{"Prefabs/UnlockMagicPanel"};
    static constexpr PanelPath Reward{"Prefabs/RewardPanel"};
    static constexpr PanelPath NoVideo{"Prefabs/NoVideoPanel"};
    static constexpr PanelPath Mission{"Prefabs/NewMissionPanel"};
    static constexpr PanelPath Spin{"Prefabs/SpinPanel"};
    // results/
    static constexpr PanelPath Win{"Prefabs/WinPanel"};
    static constexpr PanelPath Firework{"Prefabs/Firework"};
    static constexpr PanelPath GameOver{"Prefabs/GameOverPanel"};
    static constexpr PanelPath Statistics{"Prefabs/StatisticsPanel"};
    // daily/
    static constexpr PanelPath DailyChallenge{"Prefabs/DailyChallengePanel"};
    static constexpr PanelPath DailyChallengeWin{"Prefabs/DailyChallengeWinPanel"};
    static constexpr PanelPath Year{"Prefabs/YearPanel"};
    // panels/
    static constexpr PanelPath Setting{"Prefabs/SettingPanelWSA"};
    static constexpr PanelPath Theme{"Prefabs/ThemePanel"};
    // The numbered ThemePanel paths go to three different constants: 0 to ThemeCatalogue, 1 to
    // BackGroundPage, 2 to CardFacePage.
    static constexpr PanelPath ThemeCatalogue{"Prefabs/ThemePanel0"};
    static constexpr PanelPath BackGround{"Prefabs/BackGroundPanel"};
    static constexpr PanelPath BackGroundPage{"Prefabs/ThemePanel1"};
    static constexpr PanelPath CardFace{"Prefabs/CardFacePanel"};
    static constexpr PanelPath CardFacePage{"Prefabs/ThemePanel2"};
    static constexpr PanelPath Rules{"Prefabs/RulesPanel"};
    static constexpr PanelPath NewPlayer{"Prefabs/NewPlayerPanel"};
    static constexpr PanelPath Quit{"Prefabs/QuitPanel"};
    static constexpr PanelPath RateUs{"Prefabs/RateUsPanel"};
    static constexpr PanelPath PrivacyPolicy{"Prefabs/PrivacyPolicyPanel"};
    static constexpr PanelPath MoreGame{"Prefabs/MoreGamePanel"};
    static constexpr PanelPath MoreGameStrip{"Prefabs/MoreGamePanel1"};
    static constexpr PanelPath Debug{"Prefabs/DebugPanel"};
};

}  // namespace vantile
