/*
 * Builds the mission panel in code, fills it from NoviceTaskController and plays out the claims.
 * Show runs once per panel and makes the rows, the bar and the chest's state. A claim goes to the
 * controller first; the rewards then fly to counters that are shown for the flight. The chest
 * steps through the values of extracanclick, while show and chestFlights_ count flights in the air
 * and decide when the coin counter hides and when a closing panel goes. Close sends the event on
 * which the menu entry, at the end, rereads the mission's state.
 */
#include "economy/MissionPanel.h"

#include <algorithm>

#include "app/AppGameRoot.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/PanelOrder.h"
#include "app/effects/Clips.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "economy/Flights.h"
#include "economy/Mission.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "table/NewGamePanel.h"
#include "table/TableAccess.h"

namespace vantile {
namespace {

constexpr vt::Vec2 kPortraitFrame{700, 1000};
constexpr vt::Vec2 kLandscapeFrame{1200, 600};
constexpr vt::Vec2 kPortraitList{680, 700};
constexpr vt::Vec2 kLandscapeList{680, 440};
// The distance from one row to the next. The row's picture is 10 lower, 120, which leaves the gap
// between rows, and Show multiplies the full 130 to size the list's content.
constexpr float kRowHeight = 130;
constexpr float kMaskAlpha = 0.8f;

NewMissionElement* MakeLevelRow(vt::Node* content, int index) {
    vt::Image* row =
        ui::MakeImage(content, "Level" + std::to_string(index + 1), ui::SpriteOr("Setting", "row_bg"),
                      {650, kRowHeight - 10}, {0, -kRowHeight / 2 - kRowHeight * static_cast<float>(index)},
                      vt::Color::White());
    row->SetType(vt::Image::Type::Sliced);
    vt::Node* r = row->GetNode();
    // Counted from the top of the list, whatever its length.
    r->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Written once more now that the anchors sit on the content's top edge, because the offset
    // counts from them: row 0 is centred at -65, row 1 at -195.
    r->SetAnchoredPosition({0, -kRowHeight / 2 - kRowHeight * static_cast<float>(index)});
    RewardItemElement* item = MakeRewardItem(r, "Item", {-245, 6});
    item->GetNode()->SetLocalScale({0.8f, 0.8f});
    // Readable on the light row.
    item->TextAmount->SetColor(ui::Palette::Orange);
    item->TextAmount->SetShadow(true, vt::Color(0, 0, 0, 0.25f), {0, -2});
    vt::Text* desc = ui::MakeText(r, "Desc", "", 30, {300, 80}, {-35, 0}, ui::Palette::Title,
                                  vt::TextAnchor::MiddleCenter, true);
    desc->SetBestFit(true, 14);
    desc->SetRaycastTarget(false);
    vt::Button* claim =
        ui::KeyButton(r, "btnClaim", "UI.Claim", "Claim", {170, 76}, {220, 0}, "btn_green", {.fontSize = 30});
    vt::Node* finish = ui::MakeNode(r, "Finish", {190, 90}, {220, 0});
    vt::Image* check = ui::MakeImage(finish, "Check", ui::SpriteOr("Setting", "icon_check"), {44, 44},
                                     {0, 18}, ui::Palette::Green);
    check->SetRaycastTarget(false);
    ui::FitText(finish, "Label", "NovicePanel.Claimed", "Claimed", 24, {190, 36}, {0, -24},
                ui::Palette::Green, {.bold = true});
    auto* e = r->AddComponent<NewMissionElement>();
    e->Item = item;
    e->TextDesc = desc;
    e->BtnClaim = claim;
    e->FinishGo = finish;
    // The row keeps no claim logic of its own: OnClaim passes the level's index to the panel and
    // then rereads the status.
    claim->onClick.Add([e] { e->OnClaim(); });
    return e;
}

// Lays everything out for portrait; DeviceChangeOnOnScreenChange moves it for landscape. That
// method finds Title, btnClose, Desc, Bar and List by node name, and Track, Fill and Count inside
// Bar. A renamed node is skipped there without a message and keeps its portrait place.
vt::Node* BuildMissionPanel(vt::Node* parent) {
    ui::PanelFrame f = ui::MakePanelFrame(parent, "NewMissionPanel", PanelOrder::Mission, kPortraitFrame,
                                          "NovicePanel.Title", "Missions");
    vt::Node* frame = f.frame;
    ui::FitText(frame, "Desc", "NovicePanel.Desc",
                "Win games to reach each level and claim its reward. A bonus chest waits at the top!", 26,
                {600, 70}, {0, 385}, ui::Palette::Body, {.wrap = true});
    vt::Node* bar = ui::MakeNode(frame, "Bar", {440, 40}, {-70, 296});
    vt::Image* track = ui::MakeImage(bar, "Track", ui::SpriteOr("Setting", "bar_track"), {440, 40});
    track->SetType(vt::Image::Type::Sliced);
    track->SetRaycastTarget(false);
    vt::Image* fill = ui::MakeImage(bar, "Fill", ui::SpriteOr("Setting", "bar_fill_gold"), {440, 40});
    // Filled horizontally, so Show can set progress as a fraction from 0 to 1 without touching the
    // picture's size.
    fill->SetType(vt::Image::Type::Filled);
    fill->SetFillMethod(vt::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    vt::Text* barText = ui::MakeText(bar, "Count", "0/0", 26, {440, 40}, {0, 0}, vt::Color::White(),
                                     vt::TextAnchor::MiddleCenter, true);
    barText->SetShadow(true, vt::Color(0, 0, 0, 0.6f), {0, -2});
    barText->SetRaycastTarget(false);

    vt::Node* list = ui::MakeNode(frame, "List", kPortraitList, {0, -115});
    vt::Node* viewport = ui::MakeNode(list, "Viewport", kPortraitList);
    // Stretched to its parent, so resizing List for landscape resizes the clipped area with it.
    viewport->SetStretch();
    viewport->AddComponent<vt::RectMask>();
    vt::Node* content = ui::MakeNode(viewport, "Content", {kPortraitList.x, kRowHeight});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Pivot and anchors both lie on the top edge, so when Show sets the real height the content
    // grows downwards and the rows, which hang from the top, stay in place.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = list->AddComponent<vt::ScrollView>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    // Holds only until Start switches the list to Elastic, which waits for the opening effect if
    // the frame has one.
    scroll->movementType = vt::ScrollView::Movement::Unrestricted;

    // Over the panel while the chest opens: a dim as large as any screen, the chest, its rewards.
    vt::Image* mask =
        ui::MakeImage(frame, "Mask", ui::WhiteSprite(), {6000, 6000}, {0, 0}, vt::Color(0, 0, 0, 0));
    // The dim is a button too: a tap on it claims the opened chest. It starts inactive, so it
    // takes no taps from the rows until the chest is tapped.
    auto* maskTap = mask->GetNode()->AddComponent<vt::Button>();
    maskTap->pressScale = 1;
    mask->GetNode()->SetActive(false);
    vt::Image* chest = ui::MakeImage(frame, "Chest", ui::SpriteOr("Setting", "chest_closed"), {112, 98},
                                     {250, 296}, vt::Color::White());
    auto* chestTap = chest->GetNode()->AddComponent<vt::Button>();
    vt::Node* group = ui::MakeNode(frame, "Reward", {600, 400}, {0, -40});
    // The glow has to remain the group's first child, since OnClick and GetExtraReward reach it as
    // Child(0).
    vt::Image* glow = ui::MakeImage(group, "Glow", ui::SpriteOr("GameScreen", "dot_glow"), {520, 520},
                                    {0, 10}, vt::Color(1, 0.86f, 0.45f, 0.55f));
    glow->SetRaycastTarget(false);
    // Two slots, stored in this order in RewardItemElementList. Slot i shows the chest's reward i,
    // so the list's length is also the limit on how many rewards are shown and flown.
    RewardItemElement* coins = MakeRewardItem(group, "Item0", {-110, -10});
    RewardItemElement* magic = MakeRewardItem(group, "Item1", {110, -10});
    group->SetActive(false);
    vt::Text* tap = ui::FitText(frame, "TapToClaim", "UI.TapToClaim", "Tap to claim", 34, {600, 60},
                                {0, -410}, vt::Color::White(), {.bold = true});
    tap->SetShadow(true, vt::Color(0, 0, 0, 0.5f), {0, -2});
    tap->GetNode()->SetActive(false);

    // The counters hang from the root rather than the frame, so they keep their own positions when
    // the frame is resized or shifted.
    UserCoinElement* coinCounter = MakeUserCoin(f.root, {-227, 540});
    coinCounter->ClickOpensShop = false;
    MagicElement* magicCounter = MakeMagicCounter(f.root, {258, 540});
    magicCounter->ClickOpensShop = false;

    auto* panel = f.root->AddComponent<NewMissionPanel>();
    panel->Frame = frame;
    panel->ListContent = content;
    panel->TextBar = barText;
    panel->ImageBar = fill;
    panel->UserCoinElement_ = coinCounter;
    panel->MagicElement_ = magicCounter;
    panel->Chest = chest->GetNode();
    panel->ChestAnimation = chest->GetNode()->AddComponent<vt::ClipPlayer>(Clips::MissionChest());
    panel->ImageMask = mask;
    panel->RewardParentGo = group;
    panel->TapToClaimTransform = tap->GetNode();
    panel->RewardItemElementList = {coins, magic};
    panel->scrollRect = scroll;
    // The numbers are the cases of OnClick: 0 the close button, 1 the chest, 2 the dim.
    f.close->onClick.Add([panel] { panel->OnClick(0); });
    chestTap->onClick.Add([panel] { panel->OnClick(1); });
    maskTap->onClick.Add([panel] { panel->OnClick(2); });
    return f.root;
}

}  // namespace

// One level.

void NewMissionElement::Init(int index, NoviceTaskController& mission, NewMissionPanel* panel) {
    // Stored first, because Refresh below asks the controller about missionIndex.
    missionIndex = index;
    parent = panel;
    // The index is not checked here; Show passes only values below LevelCount.
    const MissionData& level = mission.NewMissionData->MissionList[static_cast<size_t>(index)];
    TextDesc->SetText(LanguageService::Instance().GetFromFile(
        "UI", "NovicePanel.ElementDesc", "Wins needed: {0}", {std::to_string(level.PlayCount)}));
    // Shows the level's first reward, so each level needs at least one: front() on an empty list
    // is undefined.
    Item->Init(level.RewardList.front());
    // The charge's picture is a large button: brought to the coin's size.
    Item->SetImageSize(level.RewardList.front().Type == RewardType::Gold ? 0.85f : 0.55f);
    Refresh();
}

// Claimable shows the button and claimed shows the finish mark. For any other status both are
// hidden, so a level not yet reached shows only its text and reward.
void NewMissionElement::Refresh() {
    const int status = NoviceTaskController::Instance().GetLevelStatus(missionIndex);
    BtnClaim->GetNode()->SetActive(status == kRewardClaimable);
    FinishGo->SetActive(status == kRewardClaimed);
}

// Refreshes whether or not the claim was accepted, so the button always follows the controller's
// status and not the tap.
void NewMissionElement::OnClaim() {
    if (parent) parent->OnItemClick(missionIndex);
    Refresh();
}

// The panel.

void NewMissionPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildMissionPanel); }

// The list turns Elastic when the frame's opening effect calls back, or at once without such an
// effect. The callback holds the scroll view itself, not the panel. Show is called here only if
// nobody has called it before.
void NewMissionPanel::Start() {
    vt::ScrollView* scroll = scrollRect;
    auto restore = [scroll] { scroll->movementType = vt::ScrollView::Movement::Elastic; };
    if (auto* pop = Frame->GetComponent<OpenPanelEffect>())
        pop->callback = restore;
    else
        restore();
    if (!shown_) Show();
}

// The guard makes this a one-time fill, whether the first call comes from Start or from outside.
// It sets controller, which the click and claim methods use without a null check.
void NewMissionPanel::Show() {
    if (shown_) return;
    shown_ = true;
    controller = &NoviceTaskController::Instance();
    const int levels = controller->LevelCount();
    for (NewMissionElement* e : MissionElementList) vt::Node::Destroy(e->GetNode());
    MissionElementList.clear();
    int firstClaimable = -1;
    for (int i = 0; i < levels; ++i) {
        // Rows are appended in level order, so MissionElementList[i] belongs to level i.
        // OnItemClick relies on this to find where a reward starts its flight.
        NewMissionElement* e = MakeLevelRow(ListContent, i);
        e->Init(i, *controller, this);
        MissionElementList.push_back(e);
        if (firstClaimable < 0 && controller->CanClaim(i)) firstClaimable = i;
    }
    // Room for at least one row even with no levels: 0 or 1 level gives 130, 8 levels give 1040.
    ListContent->SetSize({ListContent->Size().x, kRowHeight * static_cast<float>(std::max(levels, 1))});
    RefreshChest();
    // The last level's win count serves as the bar's full length, so the levels must be listed in
    // rising order.
    const int top = levels > 0 ? controller->NewMissionData->MissionList.back().PlayCount : 0;
    // Wins beyond the last level are cut off: 12 wins with a top of 10 show as 10/10 and a full
    // bar.
    const int a = std::min(controller->GetCompleteCount(), top);
    TextBar->SetText(std::to_string(a) + "/" + std::to_string(top));
    // With no levels top is 0, and the test avoids dividing by it.
    ImageBar->SetFillAmount(top > 0 ? static_cast<float>(a) / static_cast<float>(top) : 0.f);
    RewardParentGo->SetActive(false);
    // Both counters stay hidden until a claim calls their Show for a flight.
    UserCoinElement_->GetNode()->SetActive(false);
    MagicElement_->GetNode()->SetActive(false);
    RegisterScreenChangeAction();
    RegisterBackKey();
    // Scrolls towards the first level waiting to be claimed; with none waiting the list is left
    // alone. Index 2 of 5 levels gives 2 / 4 = 0.5, and asking for more than one level keeps the
    // divisor above 0.
    if (firstClaimable >= 0 && levels > 1)
        scrollRect->SetNormalizedPosition(
            {0, static_cast<float>(firstClaimable) / static_cast<float>(levels - 1)});
}

// extracanclick holds the chest's state: 0 not claimable, 1 ready to tap, 4 opening, 2 open and
// waiting for the claim, 3 claimed. This method makes the step from 0 to 1. With any other status
// the chest stays visible and its taps are ignored.
void NewMissionPanel::RefreshChest() {
    const int status = controller->GetExtraRewardStatus();
    if (status == kRewardClaimed) {
        Chest->SetActive(false);
    } else if (status == kRewardClaimable) {
        extracanclick = 1;
        ChestAnimation->Play("idle_purple");
    }
}

// The portrait place equals the one given by the builder; in landscape the chest stands in the
// left column between the description and the bar.
vt::Vec2 NewMissionPanel::ChestRest() const {
    return PhoneScreenChange::IsLandscape() ? vt::Vec2{-400, 10} : vt::Vec2{250, 296};
}

// Portrait stacks description, bar and list; landscape puts description, chest and bar at x -400
// and the list to their right.
void NewMissionPanel::DeviceChangeOnOnScreenChange() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const vt::Vec2 frame = landscape ? kLandscapeFrame : kPortraitFrame;
    Frame->SetSize(frame);
    // Below the table's top bar in landscape.
    Frame->SetAnchoredPosition({0, landscape ? -20.f : 0.f});
    // Title and close button are measured from the frame's edges: a 700 by 1000 frame puts the
    // title at y 448 and the button at (302, 452), a 1200 by 600 frame at y 248 and (552, 252).
    if (vt::Node* title = Frame->Find("Title")) title->SetAnchoredPosition({0, frame.y / 2 - 52});
    if (vt::Node* close = Frame->Find("btnClose"))
        close->SetAnchoredPosition({frame.x / 2 - 48, frame.y / 2 - 48});
    if (vt::Node* desc = Frame->Find("Desc")) {
        desc->SetAnchoredPosition(landscape ? vt::Vec2{-400, 150} : vt::Vec2{0, 385});
        desc->SetSize(landscape ? vt::Vec2{340, 130} : vt::Vec2{600, 70});
    }
    if (vt::Node* bar = Frame->Find("Bar")) {
        bar->SetAnchoredPosition(landscape ? vt::Vec2{-400, -130} : vt::Vec2{-70, 296});
        const float w = landscape ? 340.f : 440.f;
        bar->SetSize({w, 40});
        // The bar's parts carry sizes of their own, so each needs the new width or it would stick
        // out of the narrower landscape bar.
        for (const char* part : {"Track", "Fill", "Count"})
            if (vt::Node* n = bar->Find(part)) n->SetSize({w, 40});
    }
    if (vt::Node* list = Frame->Find("List")) {
        list->SetAnchoredPosition(landscape ? vt::Vec2{190, -40} : vt::Vec2{0, -115});
        list->SetSize(landscape ? kLandscapeList : kPortraitList);
    }
    // Only states 0 and 1 have the chest at rest. From the tap on it is moving to the middle or
    // hidden, and setting its place here would fight the tween. The opening state is 4 so that it
    // fails this test as well.
    if (extracanclick < 2) {
        Chest->SetAnchoredPosition(ChestRest());
        Chest->SetLocalScale(landscape ? vt::Vec2{1.2f, 1.2f} : vt::Vec2{1, 1});
    }
    TapToClaimTransform->SetAnchoredPosition({0, landscape ? -210.f : -410.f});
    UserCoinElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{-460, 260} : vt::Vec2{-227, 540});
    MagicElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{428, 260} : vt::Vec2{258, 540});
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Nothing is played or updated unless the controller accepts the claim, so a refused or repeated
// tap ends here.
void NewMissionPanel::OnItemClick(int index) {
    if (!controller->OnClickReward(index)) return;
    PlayOnShot("addcoins");
    const RewardItem item =
        controller->NewMissionData->MissionList[static_cast<size_t>(index)].RewardList.front();
    AppGameRoot* root = AppGameRoot::Instance();
    const vt::Vec2 from =
        MissionElementList[static_cast<size_t>(index)]->Item->ImageType->GetNode()->WorldPosition();
    // Without a game root there is nothing to run a flight, so both amounts are updated directly.
    if (!root) {
        AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
        AppGameRoot::ResourceUpdateAmount(RewardType::Magic);
        return;
    }
    // A level of several rewards counts them all; the first one flies for them.
    for (const RewardItem& r : controller->NewMissionData->MissionList[static_cast<size_t>(index)].RewardList)
        if (r.Type != item.Type) AppGameRoot::ResourceUpdateAmount(r.Type);
    if (item.Type == RewardType::Magic) {
        MagicElement_->Show();
        root->ShowMagicEffect(item, from, MagicElement_->GetIconPosition(), GetNode(), FlightTime,
                              [this] { MagicElement_->Hide(0.5f); });
    } else {
        UserCoinElement_->Show();
        // Counts coin flights in the air. Two quick claims make it 2; the first landing leaves 1
        // and the counter stays, the second reaches 0 and hides it.
        ++show;
        root->ShowCoinEffect(from, UserCoinElement_->GetIconPosition(), GetNode(), FlightTime, [this] {
            if (--show <= 0) UserCoinElement_->Hide(0.5f);
        });
    }
}

// Once closing_ is set every tap is ignored, so a panel waiting for its last rewards to land
// cannot be closed or claimed twice.
void NewMissionPanel::OnClick(int index) {
    if (closing_) return;
    switch (index) {
        case 0:
            PlayBtnClick();
            // Closing with the chest open claims it first, and the panel leaves when the last
            // reward has landed. In the other states it closes at once.
            if (extracanclick == 2) {
                GetExtraReward(true);
            } else {
                Close();
            }
            break;
        case 1: {
            // Ignores the chest before it is claimable, while it opens and after it is claimed.
            if (extracanclick != 1) return;
            extracanclick = 4;  // opening: neither a second tap nor a claim until it is open
            PlayBtnClick();
            vt::Node* mask = ImageMask->GetNode();
            mask->SetActive(true);
            ImageMask->SetAlpha(0);
            vt::DoFade(ImageMask, kMaskAlpha, 0.5f);
            ChestAnimation->Play("idle_purple");
            vt::Node* chest = Chest;
            vt::DoScale(chest, 1.6f, 1.0f);
            // The chest reaches the middle after 1 second, plays its opening clip for 0.5 and is
            // then hidden. State 2 is set only at that point, so a tap on the dim during the first
            // 1.5 seconds claims nothing.
            vt::DoAnchorPos(chest, {0, 0}, 1.0f).OnComplete([this] {
                ChestAnimation->Play("active_purple");
                vt::NewSequence()
                    .AppendInterval(0.5f)
                    .AppendCallback([this] {
                        Chest->SetActive(false);
                        extracanclick = 2;
                        TapToClaimTransform->SetActive(true);
                    })
                    .SetTarget(GetNode());
            });
            const std::vector<RewardItem>& chestRewards = controller->NewMissionData->ExtraRewardList;
            RewardParentGo->SetActive(true);
            RewardParentGo->SetLocalScale({0, 0});
            if (vt::Node* glow = RewardParentGo->Child(0)) glow->SetLocalScale({1, 1});
            // Starts at 1.2 and takes 0.3, so the rewards reach full size at 1.5 seconds, just as
            // the chest disappears.
            vt::DoScale(RewardParentGo, 1.0f, 0.3f).SetDelay(1.2f);
            // Slots without a reward are hidden, and rewards beyond the two slots are not shown.
            for (size_t i = 0; i < RewardItemElementList.size(); ++i) {
                RewardItemElement* e = RewardItemElementList[i];
                e->GetNode()->SetActive(i < chestRewards.size());
                e->GetNode()->SetLocalScale({1, 1});
                if (i < chestRewards.size()) {
                    e->Init(chestRewards[i]);
                    // Coins as large as the charge beside them.
                    if (chestRewards[i].Type == RewardType::Gold) e->SetImageSize(1.6f);
                }
            }
            // A single reward moves from the left slot's x of -110 to the middle.
            if (chestRewards.size() == 1) RewardItemElementList[0]->GetNode()->SetAnchoredPosition({0, -10});
            break;
        }
        case 2:
            // Claims but leaves the panel open; GetExtraReward itself rejects a tap in any state
            // but 2.
            GetExtraReward(false);
            break;
        default:
            break;
    }
}

// Leaving state 2 at once is what stops a second tap from claiming again. With thenClose the panel
// blocks taps and the back key straight away but lives on until the rewards have landed.
void NewMissionPanel::GetExtraReward(bool thenClose) {
    if (extracanclick != 2) return;
    extracanclick = 3;
    if (thenClose) {
        closing_ = true;
        UnRegisterBackKey();
    }
    // The controller takes the claim before anything flies, so RefreshChest further down reads the
    // status after it.
    controller->OnClickExtraReward();
    PlayOnShot("addcoins");
    TapToClaimTransform->SetActive(false);
    vt::Image* mask = ImageMask;
    vt::DoFade(mask, 0, 0.3f).OnComplete([mask] { mask->GetNode()->SetActive(false); });
    AppGameRoot* root = AppGameRoot::Instance();
    const std::vector<RewardItem>& items = controller->NewMissionData->ExtraRewardList;
    chestFlights_ = 0;
    // Runs at each landing. With two rewards and thenClose, the first brings chestFlights_ from 2
    // to 1 and the second to 0, which closes the panel.
    auto landed = [this, thenClose](bool coins) {
        FlightDone(coins);
        if (--chestFlights_ <= 0 && thenClose) Close();
    };
    for (size_t k = 0; k < items.size() && k < RewardItemElementList.size(); ++k) {
        vt::Node* element = RewardItemElementList[k]->GetNode();
        vt::DoScale(element, 0.0f, 0.3f);
        // The reward still shrinks away without a root, but no flight is counted, which leads to
        // the direct update at the end.
        if (!root) continue;
        const RewardItem& item = items[k];
        ++chestFlights_;
        if (item.Type == RewardType::Magic) {
            MagicElement_->Show();
            const vt::Node* from = RewardItemElementList[std::min<size_t>(1, k)]->ImageType->GetNode();
            root->ShowMagicEffect(item, from->WorldPosition(), MagicElement_->GetIconPosition(), GetNode(),
                                  FlightTime, [landed] { landed(false); });
        } else {
            UserCoinElement_->Show();
            // Shares its count with the coins claimed from rows, so a chest claim cannot hide the
            // counter under a row's coins still in flight.
            ++show;
            const vt::Node* from = RewardItemElementList[0]->ImageType->GetNode();
            root->ShowCoinEffect(from->WorldPosition(), UserCoinElement_->GetIconPosition(), GetNode(),
                                 FlightTime, [landed] { landed(true); });
        }
    }
    if (vt::Node* first = RewardParentGo->Child(0)) {
        vt::Node* group = RewardParentGo;
        // The glow takes 0.5 seconds against 0.3 for the rewards, so the group is switched off
        // only after they have finished shrinking.
        vt::DoScale(first, 0.0f, 0.5f).OnComplete([group] { group->SetActive(false); });
    }
    RefreshChest();
    // Nothing took off, so no landing will come: the amounts are updated and the panel closed here
    // instead.
    if (chestFlights_ == 0) {
        AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
        AppGameRoot::ResourceUpdateAmount(RewardType::Magic);
        if (thenClose) Close();
    }
}

void NewMissionPanel::FlightDone(bool coins) {
    if (!coins) {
        MagicElement_->Hide(0.5f);
        return;
    }
    if (--show <= 0) UserCoinElement_->Hide(0.5f);
}

// Does not test closing_, because GetExtraReward sets it long before the last landing gets here;
// callers check it themselves.
void NewMissionPanel::Close() {
    closing_ = true;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
    // The menu's entry hides itself once the mission is over.
    DispatcherHelper::Instance().SendEvent(EventKey::Event_NewGamePanel_Show);
}

// During a claim that ends in closing, closing_ is already set and the key does nothing.
bool NewMissionPanel::OnBackKeyPressed(const std::string&) {
    // Closes without claiming an opened chest: it stays claimable for the next visit.
    if (!closing_) Close();
    return false;
}

// The entry on the new-game menu.

void NoviceTaskElement::Start() {
    dot_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_NoviceTask,
                                                  EventHandler(this, &NoviceTaskElement::OnNoviceTask));
    shown_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_NewGamePanel_Show,
                                                    EventHandler(this, &NoviceTaskElement::Refresh));
    // Sets the first state directly rather than waiting for one of the two events.
    Refresh();
}

// Runs at start and again on the event that the panel's Close sends, so a mission finished in the
// panel takes its entry off the menu.
void NoviceTaskElement::Refresh() {
    NoviceTaskController& mission = NoviceTaskController::Instance();
    if (mission.MissionOver()) {
        EntryGo->SetActive(false);
        return;
    }
    EntryGo->SetActive(true);
    RedPointGo->SetActive(mission.ShowRedPoint());
}

// Takes the flag from the event without asking the controller. The cast gives null for a null or
// different payload, and the dot then stays as it was.
void NoviceTaskElement::OnNoviceTask(IEventData* data) {
    if (auto* d = dynamic_cast<NoviceTaskData*>(data)) RedPointGo->SetActive(d->ShowRedPoint);
}

void NoviceTaskElement::OnClick() {
    if (NewGamePanel* menu = NewGamePanel::Instance()) menu->Hide();
    TableAccess::ShowPanel(NewMissionPanel::TemplatePath);
}

}  // namespace vantile
