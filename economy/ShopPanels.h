#pragma once
// The coin shop with its free-coin entry, the magic shop's three offers, and the one-time
// magic introduction that gives the first charges.
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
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
    static constexpr PanelPath TemplatePath = Panels::Shop;
    // The card is as tall as its entries: the header (title and counter), the note when the
    // shop opened for want of coins, the list, and a foot.
    static constexpr float FrameWidth = 700;
    static constexpr float ListWidth = 680;
    static constexpr float EntryHeight = 220;
    static constexpr float HeaderHeight = 170;
    static constexpr float NoteHeight = 56;
    static constexpr float FootHeight = 30;

    UserCoinElement* UserCoinElement_ = nullptr;
    vt::Node* List = nullptr;
    vt::ScrollView* Scroll = nullptr;
    // "Not enough coins", shown when the shop opened for that reason.
    vt::Node* NotEnoughCoins = nullptr;
    int EntryCount = 1;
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
    static constexpr PanelPath TemplatePath = Panels::BuyMagic;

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
    static constexpr PanelPath TemplatePath = Panels::UnlockMagic;

    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace vantile
