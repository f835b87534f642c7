#pragma once
// The flights of rewards into their counters: a spray of coins, and one reward picture.
#include <functional>
#include <vector>

#include "app/EconomyParts.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class CoinEffect : public CoinFlight {
public:
    static constexpr const char* TemplatePath = "Effect/CoinEffect";
    static constexpr int CoinCount = 12;
    static constexpr float Stagger = 0.05f;

    std::vector<vt::Node*> CoinList;

    // The last coin of the list leaves first; the counters start counting when it lands, and
    // `then` runs when the first of the list (the last to leave) has landed.
    void StartMove(vt::Vec2 start, vt::Vec2 end, float time, std::function<void()> then) override;

protected:
    bool WantsUpdate() const override { return false; }
};

class RewardItemElement : public RewardFlight {
public:
    static constexpr const char* TemplatePath = "Effect/RewardMagic";

    vt::Text* TextAmount = nullptr;
    vt::Image* ImageType = nullptr;
    // Destroyed with the element when the flight ends (the canvas made for a flight of its own).
    vt::Node* DestroyRoot = nullptr;

    void Init(const RewardItem& item) override;
    void MoveToPosition(vt::Vec2 end, float time, std::function<void()> callback) override;
    void SetImageSize(float scale);
    void LocalMoveToPosition(vt::Vec2 position, float time);

protected:
    bool WantsUpdate() const override { return false; }

private:
    vt::Vec2 naturalSize_{};
};

// One reward element (picture over "x" and the amount) under parent.
RewardItemElement* MakeRewardItem(vt::Node* parent, const char* name, vt::Vec2 position);
void RegisterFlightTemplates();

}  // namespace vantile
