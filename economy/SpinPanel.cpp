/*
 * Builds and runs the lucky spin: the wheel panel, its spin button and its entry on the new-game
 * menu. The button turns the root's spin status into a label and, when pressed, sends an event;
 * the panel receives it, draws the prize, turns the wheel to it, shows it and flies it into a
 * counter. resultIndex and canclaim carry the state between these steps: a prize can be claimed
 * only from the moment the wheel stops until the claim starts. Closing with a prize still
 * unclaimed claims it first. After a claim the panel offers the next spin and counts down to the
 * next free one.
 */
#include "economy/SpinPanel.h"

#include <cmath>
#include <cstdio>

#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "app/effects/Clips.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "table/NewGamePanel.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// Besides the face this sizes the wheel's group and places the pointer and the close button, so
// they follow a change.
constexpr float kWheelSize = 520;
// Distance of a slot's centre from the hub; the face's own radius is 260.
constexpr float kSlotRadius = 168;
constexpr vt::Vec2 kButtonSize{300, 100};
// Portrait: the title, the wheel and the spin button in one column on the card. Landscape: the
// wheel at the card's left, the title, counters and buttons at its right.
constexpr vt::Vec2 kPortraitFrame{640, 900}, kPortraitFramePos{0, -50};
// Both orientations show the same nodes; DeviceChangeOnOnScreenChange chooses between these pairs
// of values.
constexpr vt::Vec2 kLandscapeFrame{1100, 560}, kLandscapeFramePos{0, -10};
constexpr vt::Vec2 kTitleSize{400, 70};
constexpr vt::Vec2 kPortraitTitle{0, 340}, kLandscapeTitle{260, 190};
constexpr vt::Vec2 kPortraitWheel{0, -10}, kLandscapeWheel{-270, -10};
constexpr float kLandscapeWheelScale = 0.8f;
// The close sits in the card's top right corner, this far in from both edges.
constexpr float kCloseInset = 46;

// Every type other than Magic is drawn as a coin.
vt::SpritePtr RewardSprite(RewardType type) {
    return type == RewardType::Magic ? ui::SpriteOr("GameScreen", "btn_magic")
                                     : ui::SpriteOr("Setting", "coin0");
}

// The scale multiplies box, image, text size and offsets alike, so an item keeps its proportions:
// the prize display at 2.0 has an image of 128 instead of 64.
SpinItemElement* MakeSpinItem(vt::Node* parent, const std::string& name, vt::Vec2 position, float scale) {
    vt::Node* n = ui::MakeNode(parent, name, {120 * scale, 130 * scale}, position);
    vt::Image* image = ui::MakeImage(n, "Image", ui::SpriteOr("Setting", "coin0"), {64 * scale, 64 * scale},
                                     {0, 18 * scale});
    image->SetRaycastTarget(false);
    vt::Text* count = ui::MakeText(n, "Count", "", static_cast<int>(30 * scale), {120 * scale, 44 * scale},
                                   {0, -38 * scale}, vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    count->SetShadow(true, vt::Color(0, 0, 0, 0.55f), {0, -2 * scale});
    // Lets a long count shrink to fit its box, down to size 12.
    count->SetBestFit(true, 12);
    count->SetRaycastTarget(false);
    auto* e = n->AddComponent<SpinItemElement>();
    e->ItemImage = image;
    e->CountText = count;
    return e;
}

// Builds the tree in its portrait arrangement, connects the buttons and hands the nodes to the
// panel. Visibility is left to SpinPanel::Show, and positions are set again by the layout method.
vt::Node* BuildSpinPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("SpinPanel", PanelOrder::Spin);
    if (parent) root->SetParent(parent, false);
    vt::Node* dim = ui::MakeDim(root);
    dim->SetName("Mask");
    dim->AddComponent<vt::Button>()->pressScale = 1;  // presses beside the wheel go nowhere

    // A card like every other panel's, so the wheel, its title, the close and the spin button
    // read as one thing over the table.
    vt::Image* frame = ui::MakeFrame(root, "Panel", kPortraitFrame, kPortraitFramePos);
    vt::Text* title = ui::FitText(root, "Title", "SpinPanel.Title", "Lucky Spin", 52, kTitleSize,
                                  kPortraitTitle, ui::Palette::Gold, {.bold = true});
    title->SetShadow(true, vt::Color(0, 0, 0, 0.5f), {0, -3});

    // Glow, wheel, hub, pointer and close share this group, so the layout can move and scale them
    // together. Only the child named Spin rotates, which keeps the pointer and the hub still.
    vt::Node* group = ui::MakeNode(root, "Wheel", {kWheelSize, kWheelSize + 120}, {0, 20});
    vt::Image* glow = ui::MakeImage(group, "Bg", ui::SpriteOr("GameScreen", "dot_glow"), {600, 600}, {0, 0},
                                    vt::Color(1, 0.86f, 0.45f, 0.35f));
    glow->SetRaycastTarget(false);

    // The wheel turns with its slots; slot k is centred 45k - 22.5 degrees clockwise from the
    // top, so it stops under the pointer at the angle 45k - 22.5.
    vt::Node* wheel = ui::MakeNode(group, "Spin", {kWheelSize, kWheelSize});
    vt::Image* face =
        ui::MakeImage(wheel, "Face", ui::SpriteOr("Setting", "spin_wheel"), {kWheelSize, kWheelSize});
    face->SetRaycastTarget(false);
    // Turned by the same 22.5 degrees as slot 0, which sits that far anticlockwise of the top, so
    // the painted sectors line up with the slots.
    face->GetNode()->SetRotation(22.5f);
    std::vector<SpinItemElement*> slots;
    for (int k = 0; k < SpinData::SlotCount; ++k) {
        // The angle runs clockwise from the top, hence sine for x and cosine for y. Slot 2 lies at
        // 67.5 degrees, which puts it at about (155, 64).
        const float clockwise = 45.f * static_cast<float>(k) - 22.5f;
        const float a = clockwise * 3.14159265f / 180.f;
        SpinItemElement* slot = MakeSpinItem(wheel, "Item" + std::to_string(k),
                                             {std::sin(a) * kSlotRadius, std::cos(a) * kSlotRadius}, 0.9f);
        // Tilts the item outwards so that it stands upright under the pointer: slot 2 is turned by
        // -67.5 and the wheel stops at +67.5, which cancel out.
        slot->GetNode()->SetRotation(-clockwise);
        slots.push_back(slot);
    }
    // At rest on the first prize.
    wheel->SetRotation(SpinEndAngle(0, 0));
    vt::Image* hub = ui::MakeImage(group, "Hub", ui::SpriteOr("Setting", "spin_hub"), {120, 120}, {0, 0},
                                   vt::Color::White());
    // The hub looks like a button, and a player presses it: it spins as the spin button does.
    auto* hubPress = hub->GetNode()->AddComponent<vt::Button>();
    vt::Image* pointer = ui::MakeImage(group, "Pointer", ui::SpriteOr("Setting", "spin_pointer"), {64, 88},
                                       {0, kWheelSize / 2 - 6}, vt::Color::White());
    pointer->SetRaycastTarget(false);
    vt::Button* close =
        ui::MakeButton(group, "btnClose", "", {72, 72}, {kWheelSize / 2 - 10, kWheelSize / 2 + 40},
                       ui::Palette::Red, ui::SpriteOr("Setting", "btn_close"));

    vt::Text* next = ui::MakeText(root, "NextFree", "", 30, {560, 50}, {0, 415}, vt::Color::White(),
                                  vt::TextAnchor::MiddleCenter, true);
    next->SetBestFit(true, 14);
    next->SetRaycastTarget(false);
    next->SetShadow(true, vt::Color(0, 0, 0, 0.6f), {0, -2});

    // The spin button and its labels.
    vt::Button* spin = ui::MakeButton(root, "btnSpin", "", kButtonSize, {0, -433}, ui::Palette::Green,
                                      ui::SpriteOr("Setting", "btn_green"));
    vt::Node* s = spin->GetNode();
    vt::Text* spinLabel = ui::FitText(s, "Spin", "SpinPanel.Spin", "Spin", 38, {260, 70}, {0, 4},
                                      vt::Color::White(), {.bold = true});
    vt::Node* videoLabel = ui::MakeNode(s, "VideoSpin", {280, 80});
    vt::Image* videoIcon =
        ui::MakeImage(videoLabel, "Icon", ui::SpriteOr("Setting", "icon_video"), {52, 52}, {-104, 4});
    videoIcon->SetRaycastTarget(false);
    ui::FitText(videoLabel, "Label", "SpinPanel.VideoSpin", "Watch & Spin", 30, {196, 70}, {28, 4},
                vt::Color::White(), {.bold = true});
    vt::Text* loading = ui::FitText(s, "Loading", "SpinPanel.Loading", "Loading video…", 28, {260, 70},
                                    {0, 4}, vt::Color::White(), {.bold = true});
    // The three labels share the button, and RefreshStatus shows at most one of them. Note the
    // pairing: SpinGo is the plain label and FreeSpinGo the one for a video spin.
    auto* btn = s->AddComponent<BtnSpinElement>();
    btn->BtnSpin = spin;
    btn->SpinGo = spinLabel->GetNode();
    btn->FreeSpinGo = videoLabel;
    btn->LoadingGo = loading->GetNode();
    btn->BreathEffect_ = s->AddComponent<BreathEffect>();

    // The prize won, over a dimming layer, and its claim button.
    vt::Node* resultMask = ui::MakeDim(root, vt::Color(0, 0, 0, 0.7f));
    resultMask->SetName("ResultMask");
    // The button on this layer takes the presses beside the prize; further down it is also made to
    // claim.
    resultMask->AddComponent<vt::Button>()->pressScale = 1;
    vt::Image* burst = ui::MakeImage(root, "Result", ui::SpriteOr("GameScreen", "dot_glow"), {420, 420},
                                     {0, 0}, vt::Color(1, 0.86f, 0.45f, 0.6f));
    burst->SetRaycastTarget(false);
    SpinItemElement* result = MakeSpinItem(burst->GetNode(), "Item", {0, 0}, 2.0f);
    vt::Button* claim = ui::KeyButton(root, "btnClaim", "UI.Claim", "Claim", kButtonSize, {0, -433},
                                      "btn_orange", {.fontSize = 38});

    UserCoinElement* coins = MakeUserCoin(root, {-227, 520});
    // Keeps a tap on the counter from opening a shop over the spin; the charge counter below is
    // treated the same.
    coins->ClickOpensShop = false;
    MagicElement* charges = MakeMagicCounter(root, {258, 520});
    charges->ClickOpensShop = false;

    auto* panel = root->AddComponent<SpinPanel>();
    // Null when the prize file could not be used. The table belongs to SpinData's own storage, so
    // the panel must not free it, and SpinData::Reset leaves this pointer dangling.
    panel->SpinData_ = SpinData::Loaded();
    panel->SpinElementTransform = wheel;
    panel->ResultMask = resultMask->GetComponent<vt::Image>();
    // The panel's result element sits on the burst and borrows the image and text of the item
    // inside it. Scaling or hiding the element therefore takes the glow along with the prize.
    panel->ResultElement = burst->GetNode()->AddComponent<SpinItemElement>();
    panel->ResultElement->ItemImage = result->ItemImage;
    panel->ResultElement->CountText = result->CountText;
    panel->BtnClaim = claim;
    panel->MagicElement_ = charges;
    panel->UserCoinElement_ = coins;
    panel->BtnSpinElement_ = btn;
    panel->TextNextFree = next;
    panel->ParenTransform = group;
    panel->BgTransform = glow->GetNode();
    panel->BtnClose = close->GetNode();
    panel->PanelFrame = frame->GetNode();
    panel->Title = title->GetNode();
    panel->ItemList = slots;
    // A loaded table has exactly SlotCount items, so the index fits both lists.
    if (panel->SpinData_)
        for (size_t k = 0; k < slots.size(); ++k) slots[k]->Init(panel->SpinData_->SpinItemList[k]);
    close->onClick.Add([panel] { panel->OnClick(0); });
    spin->onClick.Add([btn] { btn->OnClick(); });
    // The hub has to repeat the spin button's own conditions, since BtnSpinElement::OnClick looks
    // only at the status. The button is hidden while the wheel turns and while a prize is shown,
    // so the hub does nothing then.
    hubPress->onClick.Add([btn] {
        if (btn->BtnSpin->Interactable() && btn->GetNode()->ActiveInHierarchy()) btn->OnClick();
    });
    claim->onClick.Add([panel] { panel->OnClick(2); });
    // A tap anywhere on the dimmed layer claims, but only once the wheel has stopped and before a
    // claim has begun.
    resultMask->GetComponent<vt::Button>()->onClick.Add([panel] {
        if (panel->canclaim) panel->OnClick(2);
    });
    return root;
}

}  // namespace

void SpinItemElement::Init(const SpinItem& item) {
    if (ItemImage) ItemImage->SetSprite(RewardSprite(item.Type));
    if (CountText) CountText->SetText("x" + std::to_string(item.Count));
}

// The spin button.

void BtnSpinElement::Start() {
    // The handle is kept in a member because the subscription lasts only as long as it does.
    videoStatus_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_VideoStatus_Change,
                                                          EventHandler(this, &BtnSpinElement::RefreshStatus));
    RefreshStatus();
}

// Turns everything off first and then switches on what the status calls for: 4 is a free spin, 1 a
// spin for a video, 3 a video still loading, and 0 the plain label on a dead button. Any other
// status leaves the button dead and without a label. A missing root counts as 0.
void BtnSpinElement::RefreshStatus() {
    AppGameRoot* root = AppGameRoot::Instance();
    currentStatus = root ? root->GetSpinStatus() : 0;
    BtnSpin->SetInteractable(false);
    SpinGo->SetActive(false);
    FreeSpinGo->SetActive(false);
    LoadingGo->SetActive(false);
    BreathEffect_->SetEnable(false);
    switch (currentStatus) {
        case 0:
            SpinGo->SetActive(true);
            break;
        case 1:
            FreeSpinGo->SetActive(true);
            BtnSpin->SetInteractable(true);
            BreathEffect_->SetEnable(true);
            break;
        case 4:
            SpinGo->SetActive(true);
            BtnSpin->SetInteractable(true);
            BreathEffect_->SetEnable(true);
            break;
        case 3:
            LoadingGo->SetActive(true);
            break;
        default:
            break;
    }
}

// Acts on the status stored by the last RefreshStatus rather than asking the root again. Status 4
// and 1 each send their event, which the panel turns into OnClick(1) or OnClick(3); in any other
// status nothing is sent.
void BtnSpinElement::OnClick() {
    BreathEffect_->SetEnable(false);
    if (currentStatus == 4) DispatcherHelper::Instance().SendEvent(EventKey::Event_Spin_Free);
    if (currentStatus == 1) DispatcherHelper::Instance().SendEvent(EventKey::Event_Spin_Video);
}

// The panel.

void SpinPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildSpinPanel); }

// Show may already have been called by whoever opened the panel; shown_ keeps the setup from
// running twice.
void SpinPanel::Start() {
    UserCoinElement_->GetNode()->SetActive(false);
    MagicElement_->GetNode()->SetActive(false);
    if (!shown_) Show();
}

// Takes the banner, back key, screen-change action and events, all released in Hide, and puts the
// panel in its state before a spin: spin button visible, prize, mask and claim hidden.
void SpinPanel::Show() {
    if (shown_) return;
    shown_ = true;
    UserCoinElement_->GetNode()->SetActive(false);
    MagicElement_->GetNode()->SetActive(false);
    RegisterScreenChangeAction();
    RegisterBackKey();
    TableServices::Get().BannerShow(true);
    ResultMask->GetNode()->SetActive(false);
    BtnClaim->GetNode()->SetActive(false);
    TextNextFree->GetNode()->SetActive(false);
    ResultElement->GetNode()->SetActive(false);
    BtnSpinElement_->GetNode()->SetActive(true);
    AddEvent();
    AppGameRoot* root = AppGameRoot::Instance();
    // The countdown is needed only when no free spin is waiting.
    if (!root || root->GetSpinStatus() != 4) StartNextTime();
}

void SpinPanel::AddEvent() {
    // Dropping the old handles first means a second call cannot leave the panel subscribed twice,
    // which would handle each event twice.
    events_.clear();
    DispatcherHelper& d = DispatcherHelper::Instance();
    events_.push_back(d.Subscribe(EventKey::Event_Spin_Free, EventHandler(this, &SpinPanel::OnSpinFree)));
    events_.push_back(d.Subscribe(EventKey::Event_Spin_Video, EventHandler(this, &SpinPanel::OnSpinVideo)));
    events_.push_back(
        d.Subscribe(EventKey::Event_Spin_VideoSucess, EventHandler(this, &SpinPanel::OnSpinVideoSucess)));
}

void SpinPanel::OnSpinFree() { OnClick(1); }
void SpinPanel::OnSpinVideo() { OnClick(3); }
// A video that was watched to the end is counted, and then the wheel turns exactly as for a free
// spin.
void SpinPanel::OnSpinVideoSucess() {
    CommonSetting::Instance().VideoCount += 1;
    OnClick(1);
}

void SpinPanel::RemoveEvent() { events_.clear(); }

// Moves and resizes the same nodes for either orientation, so it can run at any time, even with a
// prize on show.
void SpinPanel::DeviceChangeOnOnScreenChange() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const float scale = landscape ? kLandscapeWheelScale : 1;
    const vt::Vec2 wheel = landscape ? kLandscapeWheel : kPortraitWheel;
    const vt::Vec2 frame = landscape ? kLandscapeFrame : kPortraitFrame;
    const vt::Vec2 framePos = landscape ? kLandscapeFramePos : kPortraitFramePos;
    PanelFrame->SetSize(frame);
    PanelFrame->SetAnchoredPosition(framePos);
    Title->SetAnchoredPosition(landscape ? kLandscapeTitle : kPortraitTitle);
    ParenTransform->SetLocalScale({scale, scale});
    ParenTransform->SetAnchoredPosition(wheel);
    // The close turns with the wheel's group; placed so it lands in the card's corner.
    const vt::Vec2 corner{framePos.x + frame.x / 2 - kCloseInset, framePos.y + frame.y / 2 - kCloseInset};
    // Converts the card's corner into the group's own coordinates by removing the group's offset
    // and scale. In landscape the corner is (504, 224) and the wheel (-270, -10) at 0.8, which
    // gives (967.5, 292.5); in portrait the result is (274, 364).
    BtnClose->SetAnchoredPosition({(corner.x - wheel.x) / scale, (corner.y - wheel.y) / scale});
    const vt::Vec2 button = landscape ? vt::Vec2{260, -130} : vt::Vec2{0, -420};
    BtnSpinElement_->GetNode()->SetAnchoredPosition(button);
    // Claim takes the same place as spin because the two are not shown together.
    BtnClaim->GetNode()->SetAnchoredPosition(button);
    TextNextFree->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{260, -20} : vt::Vec2{0, -330});
    TextNextFree->GetNode()->SetSize(landscape ? vt::Vec2{480, 50} : vt::Vec2{560, 50});
    UserCoinElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{140, 90} : vt::Vec2{-227, 520});
    MagicElement_->GetNode()->SetAnchoredPosition(landscape ? vt::Vec2{380, 90} : vt::Vec2{258, 520});
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Central switch for buttons, back key and events: 0 closes, 1 turns the wheel, 2 claims, 3 asks
// for a video.
void SpinPanel::OnClick(int index) {
    // Presses and events can still arrive after Hide has run; they are dropped here.
    if (closed_) return;
    switch (index) {
        case 0:
            PlayBtnClick();
            // Before a spin, during the turn and during the flight there is nothing to claim, so
            // the panel hides directly. Closing during the turn kills it before SpinEnd, so no
            // prize is given and SpinTime stays as it was.
            if (resultIndex == -1 || !canclaim) {
                Hide();
            } else {
                // A prize on show is claimed first, and the panel hides once the prize has landed.
                Claim([this] { Hide(); });
            }
            break;
        case 1: {
            if (!SpinData_ || Turning()) return;
            // The prize of the previous spin must no longer be claimable once a new turn begins.
            canclaim = false;
            ResultMask->GetNode()->SetActive(false);
            BtnSpinElement_->GetNode()->SetActive(false);
            TextNextFree->GetNode()->SetActive(false);
            showNextTime = false;
            // The prize is drawn before the wheel moves, and the animation merely leads to it. The
            // upper bounds are exclusive: r runs from 0 to 99 and the turns from 4 to 6, the range
            // SpinTurnTime expects.
            Turn(DrawSpinPrize(SpinData_->SpinItemList, vt::Random::Range(0, 100)), vt::Random::Range(4, 7));
            PlayOnShot("button_click");
            break;
        }
        case 2:
            PlayBtnClick();
            // Without a result there is nothing to claim, so the spin button is simply brought
            // back.
            if (resultIndex == -1) {
                BtnSpinElement_->GetNode()->SetActive(true);
                BtnClaim->GetNode()->SetActive(false);
                BtnSpinElement_->RefreshStatus();
            } else {
                Claim([this] { ClaimCallBack(); });
            }
            break;
        case 3: {
            PlayBtnClick();
            AppGameRoot* root = AppGameRoot::Instance();
            if (!root || Turning()) return;
            // No spin is granted here: the wheel turns only when Event_Spin_VideoSucess arrives.
            // If the video call returns false and CmpCheck holds, the flag is set and the alert
            // panel opened instead.
            if (!root->PlaySpinVideo(DataPlace::Spin) && root->CmpCheck()) {
                root->cmpCheck = true;
                OpenPanel(Panels::CmpAlert);
            }
            break;
        }
        default:
            break;
    }
}

// Stores the prize for SpinEnd and Claim, then plays a short swing back followed by the main turn.
// A claim stays blocked meanwhile because OnClick has cleared canclaim.
void SpinPanel::Turn(int index, int turns) {
    resultIndex = index;
    // From where it rests, so every spin turns the whole way forward.
    const float start = std::fmod(SpinElementTransform->Rotation(), 360.f);
    // The reduced angle looks the same but keeps the next target ahead. A wheel resting at 1912.5
    // (5 turns, slot 3) becomes 112.5; without that, a next stop at 1417.5 (4 turns, slot 0) would
    // turn it backwards.
    SpinElementTransform->SetRotation(start);
    turn_.Kill();
    // First 50 degrees back in half a second, then on to the stop: 5 turns to slot 2 end at 1867.5
    // degrees after 3.5 seconds. FastBeyond360 makes the wheel run through the full turns instead
    // of taking the shortest way, and unscaled time keeps it moving while game time is paused.
    turn_ = vt::NewSequence()
                .Append(vt::DoRotate(SpinElementTransform, start - 50, 0.5f, vt::RotateMode::FastBeyond360))
                .Append(vt::DoRotate(SpinElementTransform, SpinEndAngle(turns, index), SpinTurnTime(turns),
                                     vt::RotateMode::FastBeyond360)
                            .SetEase(vt::Ease::InOutQuad))
                .SetUnscaled()
                .SetTarget(GetNode())
                .OnComplete([this] { SpinEnd(); });
}

// Counts to one day after the start of the day holding SpinTime. Once that moment has passed the
// result is zero or negative, which RefreshNextTime takes as ready. Fractions of a second are cut
// off.
int64_t SpinPanel::SecondsToNextFreeSpin() {
    const DateTime next =
        TimeManager::DayStartUtc(CommonSetting::Instance().SpinTime).AddTicks(DateTime::TicksPerDay);
    return (next - TimeManager::TrustedUtcNow()).Ticks / TimeSpan::TicksPerSecond;
}

// 3725 seconds give 01:02:05. Hours are not wrapped into days, so 90000 seconds read 25:00:00.
std::string SpinPanel::CountdownText(int64_t seconds) {
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return clock;
}

// Runs when the turn completes: shows the prize, swaps the spin button for claim, and records the
// spin.
void SpinPanel::SpinEnd() {
    if (closed_ || resultIndex < 0 || !SpinData_) return;
    ResultMask->GetNode()->SetActive(true);
    // The mask starts clear so that the fade to 0.7 is visible.
    ResultMask->SetAlpha(0);
    vt::DoFade(ResultMask, 0.7f, 0.5f);
    vt::Node* result = ResultElement->GetNode();
    result->SetActive(true);
    result->SetLocalScale({1, 1});
    result->SetAnchoredPosition({0, 0});
    result->SetLocalScale({0, 0});
    // OutBack shoots a little past full size before settling, which gives the prize its pop.
    vt::DoScale(result, 1.0f, 0.5f).SetEase(vt::Ease::OutBack);
    ResultElement->Init(SpinData_->SpinItemList[static_cast<size_t>(resultIndex)]);
    BtnSpinElement_->GetNode()->SetActive(false);
    BtnClaim->GetNode()->SetActive(true);
    CommonSetting& setting = CommonSetting::Instance();
    // SpinTime is written as the wheel stops, not on claiming, so leaving the prize unclaimed does
    // not reset the countdown. When no new day has begun it stays at its own day's start, so a
    // further spin that day does not push the next free one back.
    setting.SpinTime = TimeManager::NewDayBegun(setting.SpinTime)
                           ? TimeManager::NextDayStart(setting.SpinTime)
                           : TimeManager::DayStartUtc(setting.SpinTime);
    // Set last, when the prize is in place; from here the claim button, the mask and the close
    // button can all claim it.
    canclaim = true;
    PlayOnShot("addcoins");
}

// Adds the prize, flies it to its counter and runs the callback once it has landed. The callback
// decides what follows: Hide when closing, ClaimCallBack otherwise.
void SpinPanel::Claim(std::function<void()> callback) {
    if (!canclaim || resultIndex < 0 || !SpinData_ || claiming_) {
        // With nothing to claim the callback still runs, so a close is not lost. While a prize is
        // in flight it is dropped, because the running claim has its own callback to finish with.
        if (!claiming_ && callback) callback();
        return;
    }
    // Both flags change before the prize is added, so a further call from here on cannot add it
    // again.
    canclaim = false;
    claiming_ = true;
    const SpinItem& prize = SpinData_->SpinItemList[static_cast<size_t>(resultIndex)];
    AppGameRoot* root = AppGameRoot::Instance();
    // The prize is credited before the flight starts; the flight is only its display.
    if (root) root->ResourceAdd(prize.Count, prize.Type, DataPlace::Spin, false);
    BtnClaim->GetNode()->SetActive(false);
    // The end of every claim, with or without a flight: clears the flags, hides prize and mask,
    // and lets the counter linger for half a second. The type is copied so that the closure does
    // not refer to the local prize.
    auto landed = [this, callback, type = prize.Type] {
        claiming_ = false;
        canclaim = false;
        ResultMask->GetNode()->SetActive(false);
        ResultElement->GetNode()->SetActive(false);
        if (type == RewardType::Magic)
            MagicElement_->Hide(0.5f);
        else
            UserCoinElement_->Hide(0.5f);
        if (callback) callback();
    };
    const vt::Vec2 from = ResultElement->ItemImage->GetNode()->WorldPosition();
    // The flying pieces go under the prize's parent, not the prize itself, as that shrinks to
    // nothing in 0.3 seconds, well before they arrive.
    vt::Node* parent = ResultElement->GetNode()->Parent();
    // Without a root there is no flight to wait for, so the amount is refreshed and the claim
    // finished on the spot.
    if (!root) {
        AppGameRoot::ResourceUpdateAmount(prize.Type);
        landed();
        return;
    }
    if (prize.Type == RewardType::Magic) {
        // The counters stay hidden except during a claim, so the matching one is brought up before
        // its icon's position is used as the target.
        MagicElement_->Show();
        root->ShowMagicEffect({RewardType::Magic, prize.Count}, from, MagicElement_->GetIconPosition(),
                              parent, FlightTime, landed);
    } else {
        UserCoinElement_->Show();
        root->ShowCoinEffect(from, UserCoinElement_->GetIconPosition(), parent, FlightTime, landed);
    }
    vt::DoScale(ResultElement->GetNode(), 0.0f, 0.3f);
}

// Returns the panel to its state before a spin. The status is read again because the spin just
// made may have changed what the button can offer.
void SpinPanel::ClaimCallBack() {
    BtnSpinElement_->GetNode()->SetActive(true);
    BtnClaim->GetNode()->SetActive(false);
    StartNextTime();
    BtnSpinElement_->RefreshStatus();
}

void SpinPanel::StartNextTime() {
    TextNextFree->GetNode()->SetActive(true);
    showNextTime = true;
    // A full second passes before the next refresh, as the text is written right below.
    delta = 0;
    RefreshNextTime();
}

// Rewrites the countdown, or ends it when the time has come: the text goes, Update stops counting,
// and the spin button is refreshed so that it can offer the free spin.
void SpinPanel::RefreshNextTime() {
    const int64_t left = SecondsToNextFreeSpin();
    if (left <= 0) {
        TextNextFree->GetNode()->SetActive(false);
        showNextTime = false;
        BtnSpinElement_->RefreshStatus();
        return;
    }
    TextNextFree->SetText(LanguageService::Instance().GetFromFile(
        "UI", "SpinPanel.NextFreeTime", "Next free spin in {0}", {CountdownText(left)}));
}

// Refreshes the countdown about once a second. Unscaled time keeps it going while the game is
// paused.
void SpinPanel::Update(float, float unscaledDt) {
    if (!showNextTime) return;
    delta += unscaledDt;
    if (delta < 1.f) return;
    // Subtracting keeps the remainder: 0.7 + 0.5 gives 1.2, and 0.2 carries over. Uneven frames
    // cannot make the text drift, since each refresh computes it anew from the clock.
    delta -= 1.f;
    RefreshNextTime();
}

// closed_ is set first so that nothing triggered by the steps below can start another close or
// spin. The turn is killed so that its completion does not call SpinEnd on a panel being
// destroyed.
void SpinPanel::Hide() {
    if (closed_) return;
    closed_ = true;
    turn_.Kill();
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    RemoveEvent();
    DestroySelfGo();
}

// Covers a panel destroyed without Hide; after Hide the handles and the turn are already gone and
// this repeats without effect.
void SpinPanel::OnDestroy() {
    events_.clear();
    turn_.Kill();
    BasePanel::OnDestroy();
}

// Back behaves exactly like the close button, so it too claims a prize on show before leaving.
bool SpinPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

// The entry on the new-game menu.

void SpinElement::Start() {
    // The menu's show event makes the entry check its conditions again each time, as the play
    // count or the clock may have changed; the direct call below covers the first showing.
    shown_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_NewGamePanel_Show,
                                                    EventHandler(this, &SpinElement::Show));
    Show();
}

// The entry appears only with a usable prize table, a clock whose Sync succeeds, and at least
// three games played. The tests run in that order, so Sync is not called when there are no prizes.
void SpinElement::Show() {
    const TimeManager* clock = TimeManager::Init();
    const bool shown =
        SpinData::Loaded() && clock && clock->Sync() && PlayerData::Instance().TotalPlayCount > 2;
    SpinGo->SetActive(shown);
    // Cleared first so that a hidden entry leaves no red dot behind; Refresh sets it again for a
    // visible one.
    RedPointGo->SetActive(false);
    if (shown) Refresh();
}

void SpinElement::Refresh() {
    AppGameRoot* root = AppGameRoot::Instance();
    const int status = root ? root->GetSpinStatus() : 0;
    // The same two statuses in which BtnSpinElement lets its button be pressed, so the dot and the
    // animation promise a spin that can really be started.
    const bool waits = status == 4 || status == 1;
    RedPointGo->SetActive(waits);
    if (Animator) Animator->Play(waits ? "animation" : "idle");
}

void SpinElement::OnClick() {
    // The menu is closed before the spin panel opens, so the two are not stacked; without a menu
    // instance the panel opens all the same.
    if (NewGamePanel* menu = NewGamePanel::Instance()) menu->Hide();
    TableAccess::ShowPanel(SpinPanel::TemplatePath);
}

}  // namespace vantile
