/*
 * Shows a set of rewards over a dimmed screen and, on a single tap, flies them to the counters and
 * removes itself. Start takes the rewards from OpenPanelData_ and fills the slots; OnClick starts
 * the flights and counts them in flying_; FlightLanded closes the panel after the last one.
 * Registrations for the back key and screen changes made in Start are undone on both ways out.
 */
#include "economy/RewardPanel.h"

#include "app/AppGameRoot.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "economy/Flights.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantile {
namespace {

constexpr float kMaskAlpha = 0.8f;

vt::Node* BuildRewardPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("RewardPanel", PanelOrder::Reward);
    if (parent) root->SetParent(parent, false);
    vt::Node* mask = ui::MakeDim(root, vt::Color(0, 0, 0, 0));
    mask->SetName("Mask");
    // The whole dim is the claim button, so a tap beside the rewards counts too.
    auto* tap = mask->AddComponent<vt::Button>();
    tap->pressScale = 1;

    vt::Node* group = ui::MakeNode(root, "Reward", {600, 400}, {0, 40});
    // The glow behind the rewards: the group's first child.
    vt::Image* glow = ui::MakeImage(group, "Glow", ui::SpriteOr("GameScreen", "dot_glow"), {520, 520},
                                    {0, 10}, vt::Color(1, 0.86f, 0.45f, 0.55f));
    glow->SetRaycastTarget(false);
    vt::Text* title = ui::FitText(group, "Title", "Reward.Title", "Your Reward", 52, {620, 80}, {0, 200},
                                  ui::Palette::Gold, {.bold = true});
    title->SetShadow(true, vt::Color(0, 0, 0, 0.5f), {0, -3});
    RewardItemElement* coins = MakeRewardItem(group, "Item0", {-110, -10});
    RewardItemElement* magic = MakeRewardItem(group, "Item1", {110, -10});

    vt::Text* claim = ui::FitText(root, "TapToClaim", "UI.TapToClaim", "Tap to claim", 34, {600, 60},
                                  {0, -410}, vt::Color::White(), {.bold = true});
    claim->SetShadow(true, vt::Color(0, 0, 0, 0.5f), {0, -2});

    UserCoinElement* coinCounter = MakeUserCoin(root, {-227, 540});
    coinCounter->ClickOpensShop = false;
    MagicElement* magicCounter = MakeMagicCounter(root, {258, 540});
    // Presses while the rewards fly belong to the claim, not to a shop.
    magicCounter->ClickOpensShop = false;

    auto* panel = root->AddComponent<RewardPanel>();
    panel->ImageMask = mask->GetComponent<vt::Image>();
    panel->RewardParentGo = group;
    panel->TapToClaimTransform = claim->GetNode();
    // Slot i shows reward i; with two slots, a third reward would be neither shown nor flown.
    panel->RewardItemElementList = {coins, magic};
    panel->UserCoinElement_ = coinCounter;
    panel->MagicElement_ = magicCounter;
    tap->onClick.Add([panel] { panel->OnClick(); });
    return root;
}

}  // namespace

void RewardPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildRewardPanel); }

void RewardPanel::Start() {
    RegisterBackKey();
    UserCoinElement_->GetNode()->SetActive(false);
    MagicElement_->GetNode()->SetActive(false);
    RegisterScreenChangeAction();
    // The cast gives null both for no data and for data of another type, and either one closes the
    // panel.
    openData = std::dynamic_pointer_cast<RewardPanelData>(OpenPanelData_);
    if (!openData) {
        // Nothing to claim: a panel left open would hold the screen and the back key for good.
        vt::Log::Warning("RewardPanel: opened without rewards; closed");
        UnRegisterBackKey();
        CancelScreenChangeEvent();
        DestroySelfGo();
        return;
    }
    ImageMask->SetAlpha(0);
    vt::DoFade(ImageMask, kMaskAlpha, 0.5f);
    auto* claim = TapToClaimTransform->GetComponent<vt::Text>();
    claim->SetAlpha(0);
    // The prompt is fully visible after 0.9 seconds, but OnClick accepts a tap as soon as the
    // rewards are read.
    vt::DoFade(claim, 1, 0.5f).SetDelay(0.4f);
    RewardParentGo->SetActive(true);
    RewardParentGo->SetLocalScale({0, 0});
    vt::DoScale(RewardParentGo, 1.0f, 0.5f).SetEase(vt::Ease::OutBack);
    const size_t count = openData->RewardItems.size();
    for (size_t i = 0; i < RewardItemElementList.size(); ++i) {
        RewardItemElement* e = RewardItemElementList[i];
        // An empty list hides both slots; the panel still opens, and a tap then closes it without
        // a flight.
        e->GetNode()->SetActive(i < count);
        if (i < count) e->Init(openData->RewardItems[i]);
    }
    // One reward stands in the middle.
    if (count == 1) RewardItemElementList[0]->GetNode()->SetAnchoredPosition({0, -10});
}

void RewardPanel::DeviceChangeOnOnScreenChange() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    TapToClaimTransform->SetAnchoredPosition({0, landscape ? -210.f : -410.f});
    UserCoinElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{-460, 260} : vt::Vec2{-227, 540});
    MagicElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{428, 260} : vt::Vec2{258, 540});
    BasePanel::DeviceChangeOnOnScreenChange();
}

bool RewardPanel::OnBackKeyPressed(const std::string&) {
    // The rewards are claimed by a tap; the back key leaves the panel where it is.
    return false;
}

void RewardPanel::OnClick() {
    // click is never reset, so the rewards can be claimed only once per panel.
    if (click || !openData) return;
    click = true;
    AppGameRoot* root = AppGameRoot::Instance();
    TapToClaimTransform->SetActive(false);
    vt::DoFade(ImageMask, 0, 0.3f);
    vt::Node* self = GetNode();
    // The title goes with the rewards, so it never lies over the panel underneath.
    if (vt::Node* title = RewardParentGo->Find("Title")) vt::DoScale(title, 0.0f, 0.3f);
    const std::vector<RewardItem>& items = openData->RewardItems;
    for (size_t k = 0; k < items.size() && k < RewardItemElementList.size(); ++k) {
        vt::Node* element = RewardItemElementList[k]->GetNode();
        vt::DoScale(element, 0.0f, 0.3f);
        const RewardItem& item = items[k];
        if (item.Type == RewardType::Magic) {
            MagicElement_->Show();
            // The smaller of 1 and k keeps the index within the two slots: a charge listed first
            // flies from slot 0, one listed second from slot 1.
            const vt::Node* from = RewardItemElementList[std::min<size_t>(1, k)]->ImageType->GetNode();
            ++flying_;
            if (root) {
                root->ShowMagicEffect(item, from->WorldPosition(), MagicElement_->GetIconPosition(), self,
                                      FlightTime, [this] {
                                          MagicElement_->Hide(0.5f);
                                          FlightLanded();
                                      });
            }
        } else {
            // Coins fly to the counter the root already offers; the panel's own is shown only when
            // there is none. ownCoinUsed_ remembers the choice, so that landing hides only a
            // counter this panel has shown.
            CoinCounter* target = root ? root->PeekUserCoin() : nullptr;
            ownCoinUsed_ = target == nullptr;
            if (!target) {
                UserCoinElement_->Show();
                target = UserCoinElement_;
            }
            const vt::Node* from = RewardItemElementList[0]->ImageType->GetNode();
            ++flying_;
            if (root) {
                root->ShowCoinEffect(from->WorldPosition(), target->GetIconPosition(), self, FlightTime,
                                     [this] {
                                         if (ownCoinUsed_) UserCoinElement_->Hide(0.5f);
                                         FlightLanded();
                                     });
            }
        }
    }
    if (vt::Node* first = RewardParentGo->Child(0)) {
        vt::Node* group = RewardParentGo;
        // The glow shrinks for 0.5 seconds, longer than the 0.3 of the rewards and title, so the
        // group goes inactive after all of them are gone.
        vt::DoScale(first, 0.0f, 0.5f).OnComplete([group] { group->SetActive(false); });
    }
    // The loop counts rewards even without a root, though no flight was started that could ever
    // land, so the count is cleared.
    if (!root) flying_ = 0;
    if (flying_ == 0) {
        // With nothing in the air, one landing is simulated: FlightLanded takes 1 down to 0 and
        // closes the panel by the usual path.
        flying_ = 1;
        FlightLanded();
    }
}

void RewardPanel::FlightLanded() {
    if (--flying_ > 0) return;
    vt::Node* self = GetNode();
    vt::NewSequence()
        .AppendInterval(0.6f)
        .AppendCallback([this] {
            UnRegisterBackKey();
            CancelScreenChangeEvent();
            DestroySelfGo();
        })
        .SetTarget(self);
}

}  // namespace vantile
