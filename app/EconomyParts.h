#pragma once
// What the root knows of the economy's pieces on screen. The counters and flights are built
// above the table, so the root holds them through these bases.
#include <functional>

#include "app/DataPlace.h"
#include "app/Reward.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vantile {

// An on-screen coin counter that rewards fly to.
class CoinCounter : public vt::Component {
public:
    // A counter marked Win_Game sits on a win panel.
    DataPlace Place = DataPlace::Sign;
    // World position of the counter's icon, where coins land.
    virtual vt::Vec2 GetIconPosition() const = 0;
    virtual void Show() = 0;
    virtual void Hide(float delay) = 0;
};

// A flight of coins from one point to another ("Effect/CoinEffect").
class CoinFlight : public vt::Component {
public:
    // World positions; `then` runs when the last coin has landed.
    virtual void StartMove(vt::Vec2 start, vt::Vec2 end, float time, std::function<void()> then) = 0;
};

// One reward picture with its amount; as "Effect/RewardMagic" the flying charge.
class RewardFlight : public vt::Component {
public:
    virtual void Init(const RewardItem& item) = 0;
    // Flies to `end` (world) and destroys itself after `callback`.
    virtual void MoveToPosition(vt::Vec2 end, float time, std::function<void()> callback) = 0;
};

}  // namespace vantile
