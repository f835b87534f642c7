#pragma once
// The coin shop with its free-coin entry, the magic shop's three offers, and the one-time
// magic introduction that gives the first charges.
#include <string>

#include "app/BasePanel.h"
#include "engine/core/Math.h"

namespace vt {
class ClipPlayer;
class Node;
class ScrollView;
}  // namespace vt

namespace vantile {

class UserCoinElement;

class ShopPanel : public BasePanel {
public:
    static constexpr const char* TemplatePath = "Prefabs/ShopPanel";
    // The card and its list by orientation (sized to the one entry the shop holds).
    static constexpr vt::Vec2 PortraitFrameSize{700, 640};
    static constexpr vt::Vec2 PortraitListPosition{0, -50};
    static constexpr vt::Vec2 PortraitListSize{680, 380};
    static constexpr vt::Vec2 LandscapeFrameSize{700, 580};
    static constexpr vt::Vec2 LandscapeListPosition{0, -45};
    static constexpr vt::Vec2 LandscapeListSize{680, 330};

    UserCoinElement* UserCoinElement_ = nullptr;
    vt::Node* List = nullptr;
    vt::ScrollView* Scroll = nullptr;
    // The free-coin entry's icon: "play" while a coin video can be shown, else "idle".
    vt::ClipPlayer* FreeCoinAnimation = nullptr;

    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Close();
};

// One card for both orientations: it is short enough for a landscape screen.
class BuyMagicPanel : public BasePanel {
public:
    static constexpr const char* TemplatePath = "Prefabs/BuyMagicPanel";

    UserCoinElement* UserCoinElement_ = nullptr;

    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Close();
};

class UnlockMagicPanel : public BasePanel {
public:
    static constexpr const char* TemplatePath = "Prefabs/UnlockMagicPanel";

    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace vantile
