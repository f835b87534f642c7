#pragma once
// The novice mission's panel: the progress bar toward the top level, one row per level with its
// reward and claim button, and the chest that opens over a dimmed screen once the top level is
// reached; and its entry with the attention dot on the new-game menu.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Subscription.h"

namespace vt {
class Button;
class ClipPlayer;
class Image;
class Node;
class ScrollView;
class Text;
}  // namespace vt

namespace vantile {

struct IEventData;
class MagicElement;
class NewMissionPanel;
class NoviceTaskController;
class RewardItemElement;
class UserCoinElement;

class NewMissionElement : public vt::Component {
public:
    RewardItemElement* Item = nullptr;
    vt::Text* TextDesc = nullptr;
    vt::Button* BtnClaim = nullptr;
    vt::Node* FinishGo = nullptr;
    int missionIndex = 0;
    NewMissionPanel* parent = nullptr;

    void Init(int index, NoviceTaskController& mission, NewMissionPanel* panel);
    void Refresh();
    void OnClaim();

protected:
    bool WantsUpdate() const override { return false; }
};

class NewMissionPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::Mission;
    static constexpr float FlightTime = 1.0f;

    vt::Node* ListContent = nullptr;
    std::vector<NewMissionElement*> MissionElementList;
    vt::Text* TextBar = nullptr;
    vt::Image* ImageBar = nullptr;
    std::string MissionKey = "mission_0";
    NoviceTaskController* controller = nullptr;
    int extracanclick = 0;
    UserCoinElement* UserCoinElement_ = nullptr;
    MagicElement* MagicElement_ = nullptr;
    vt::Node* Chest = nullptr;
    vt::ClipPlayer* ChestAnimation = nullptr;
    vt::Image* ImageMask = nullptr;
    vt::Node* RewardParentGo = nullptr;
    vt::Node* TapToClaimTransform = nullptr;
    std::vector<RewardItemElement*> RewardItemElementList;
    vt::ScrollView* scrollRect = nullptr;
    vt::Node* Frame = nullptr;
    int show = 0;

    void Show() override;
    void OnClick(int index);
    void OnItemClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void RefreshChest();
    void GetExtraReward(bool thenClose);
    void Close();
    void FlightDone(bool coins);
    vt::Vec2 ChestRest() const;
    bool closing_ = false;
    bool shown_ = false;
    int chestFlights_ = 0;
};

// The entry on the new-game menu; hidden for good once the mission is over.
class NoviceTaskElement : public vt::Component {
public:
    vt::Node* EntryGo = nullptr;
    vt::Node* RedPointGo = nullptr;

    void Refresh();
    void OnClick();

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnNoviceTask(IEventData* data);
    vt::Subscription dot_;
    vt::Subscription shown_;
};

}  // namespace vantile
