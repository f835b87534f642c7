#pragma once
// The balance counters on screen. The coin counter closes a fifth of the gap to the balance
// each frame and finishes one coin at a time; the charge counter jumps to the new value.
#include <cstdint>
#include <string>

#include "app/EconomyParts.h"
#include "engine/core/Subscription.h"

namespace vt {
class Node;
class Text;
}  // namespace vt

namespace vantile {

// "999999", "1M", "1.50M", "1.235B": plain digits up to 999,999, then millions and billions.
std::string FormatCoinText(int64_t value);
// The value a counter shows on the frame after showing `current` on its way to `target`.
int64_t NextShownCoin(int64_t current, int64_t target);

class UserCoinElement : public CoinCounter {
public:
    vt::Text* CoinText = nullptr;
    int64_t currentCoin = 0;
    int64_t targetCoin = 0;
    vt::Node* iconTransform = nullptr;
    float hideTime = 0;
    bool hide = false;
    // Its own shop does not open another shop on top.
    bool ClickOpensShop = true;

    vt::Vec2 GetIconPosition() const override;
    void Show() override;
    void Hide(float delay) override;
    void OnClick();
    // Shows `value` at once, as if the counter had counted there (coins booked before it
    // was made, which it counts up to when told of the balance).
    void ShowAmount(int64_t value);

protected:
    void Awake() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    void OnGoldChange();
    void Draw();
    vt::Subscription goldChange_;
};

class MagicElement : public vt::Component {
public:
    vt::Text* CoinText = nullptr;
    int currentCoin = 0;
    int targetCoin = 0;
    vt::Node* iconTransform = nullptr;
    float hideTime = 0;
    bool hide = false;
    bool ClickOpensShop = true;

    vt::Vec2 GetIconPosition() const;
    void Show();
    void Hide(float delay);
    void OnClick();

protected:
    void Awake() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    void OnMagicChange();
    void Draw();
    vt::Subscription magicChange_;
};

// A coin counter (a capsule with the coin icon "icon" and the number) under parent.
UserCoinElement* MakeUserCoin(vt::Node* parent, vt::Vec2 position, DataPlace place = DataPlace::Sign);
// A charge counter likewise, with the magic icon.
MagicElement* MakeMagicCounter(vt::Node* parent, vt::Vec2 position);

}  // namespace vantile
