#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr vt::Vec2 kPortraitPlaceSize{80, 118};
constexpr vt::Vec2 kLandscapePlaceFallback{96, 142};
constexpr float kMagicShownY = 191;
// In landscape the magic button stands in the bar's row, left of the new-game button: above
// the hint it would cover the last column's lowest cards, and the foundations fill the edge.
constexpr float kLandscapeMagicX = 270;
constexpr float kLandscapeMagicScale = 0.8f;
// A portrait phone's margin between the magic button's middle and the screen's right edge,
// kept on wider screens.
constexpr float kPortraitMagicMargin = 85;

float MagicShownY(bool landscape) { return landscape ? 0.f : kMagicShownY; }
bool Landscape() { return PlayerData::Instance().GameOrientation > 2; }

// The table's background tints for CommonSetting.Background 0-4.
constexpr vt::Color kBackgroundColor[] = {
    vt::Color::Rgb255(71, 184, 248), vt::Color::Rgb255(105, 193, 61), vt::Color::Rgb255(248, 214, 71),
    vt::Color::Rgb255(253, 153, 61), vt::Color::Rgb255(61, 134, 253),
};
constexpr int kBackgroundColorCount = 5;
constexpr int kDefaultBackground = 1;

// Bottom bar: the height of the row of buttons above the screen's lower edge; their labels
// keep a margin from the edge.
constexpr float kPortraitBarY = 62;
constexpr float kLandscapeBarY = 52;
// The auto-complete button, over the bar; the deck lies 100 below it, so the deal's cards leave
// from just above the bar in portrait and from the lower edge between the buttons in landscape.
constexpr float kPortraitFinishY = 231;
constexpr float kLandscapeFinishY = 150;

bool StoredLandscape() { return PlayerData::Instance().GameOrientation > 2; }

void PlaceAt(vt::Node* n, vt::Vec2 p) {
    if (n) n->SetLocalPosition(p);
}

void SizePlace(vt::Node* n, bool natural) {
    if (!n) return;
    auto* img = n->GetComponent<vt::Image>();
    if (!natural) {
        n->SetSize(kPortraitPlaceSize);
    } else if (img && img->GetSprite() && img->GetSprite()->Size().x > 0) {
        img->SetNativeSize();
    } else {
        n->SetSize(kLandscapePlaceFallback);
    }
}

void SetButtonX(vt::Button* b, float x) {
    if (b) b->GetNode()->SetAnchoredPosition({x, 0});
}

// A bar button's icon above its label: large on the portrait bar, smaller in the landscape
// corners, where the lowest cards of a long column come close.
void ShapeBarButton(vt::Button* b, bool portrait) {
    if (!b) return;
    vt::Node* n = b->GetNode();
    n->SetSize(portrait ? vt::Vec2{112, 112} : vt::Vec2{100, 92});
    if (vt::Node* icon = n->Find("Icon")) {
        icon->SetSize(portrait ? vt::Vec2{64, 64} : vt::Vec2{52, 52});
        icon->SetAnchoredPosition(portrait ? vt::Vec2{0, 12} : vt::Vec2{0, 10});
    }
    if (vt::Node* label = n->Find("Text")) {
        // No wider than the button's share of the row, so that neighbours never overlap.
        label->SetSize(portrait ? vt::Vec2{116, 28} : vt::Vec2{96, 26});
        label->SetAnchoredPosition(portrait ? vt::Vec2{0, -36} : vt::Vec2{0, -28});
        if (auto* t = label->GetComponent<vt::Text>()) t->SetFontSize(portrait ? 20 : 18);
    }
}

void Mirror(vt::Node* n, bool anchored) {
    if (!n) return;
    if (anchored) {
        const vt::Vec2 p = n->AnchoredPosition();
        n->SetAnchoredPosition({-p.x, p.y});
    } else {
        const vt::Vec2 p = n->LocalPosition();
        n->SetLocalPosition({-p.x, p.y});
    }
}

// The counters share the bar's line with the status area. In portrait the deal number sits in
// the gap between the top row of places and the columns; in landscape it joins the bar.
void LayOutTopBar(const TableView& v, bool portrait) {
    const float y = portrait ? 22.f : 35.f;
    auto at = [](vt::Text* t, vt::Vec2 p) {
        if (t && t->GetNode()->Parent()) t->GetNode()->Parent()->SetAnchoredPosition(p);
    };
    at(v.stepCountsNumber, {portrait ? -250.f : -170.f, y});
    at(v.clockValueNumber, {portrait ? -45.f : 10.f, y});
    at(v.scoreValueNumber, {portrait ? 160.f : 190.f, y});
    if (!v.DealNumberText) return;
    vt::Node* label = v.DealNumberText->GetNode();
    vt::Node* parent = portrait ? v.MiddleUI : v.TopUI;
    if (parent && label->Parent() != parent) label->SetParent(parent, false);
    label->SetAnchoredPosition(portrait ? vt::Vec2{0, 435} : vt::Vec2{-370, y});
    // In landscape it stays between the free cells' stack, nearer in a larger play area, and
    // the moves counter.
    label->SetSize(portrait ? vt::Vec2{300, 30} : vt::Vec2{250, 30});
}

void PlaceDeckMarker(const TableView& v) {
    const vt::Vec2 button = v.MiddleUI->WorldToLocal(v.btnAutoComplete->GetNode()->WorldPosition());
    v.OpenListAreaTransform->SetLocalPosition({0, button.y - 100});
}

// The play area's scale for a canvas of this size (design units) and orientation.
float PlayAreaScale(vt::Vec2 canvas, bool portrait) {
    // Down: a column keeps at least the room it has in a 720-high landscape, 450 units from its
    // top to LowestCardY, so long columns squeeze no tighter than there.
    const float top = portrait ? 360.f : 520.f;
    const float down = (canvas.y - 91) / (450 - top + 640 + 59);
    // Across, in portrait: the 720 units of the columns fill the width. In landscape the extra
    // room is height, but the side stacks must stay clear of the columns (their inner edge 24
    // units beyond the columns' 433) within the canvas's 640 each side.
    const float across = portrait ? canvas.x / 720 : std::min(canvas.y / 720, canvas.x / 2 / 565);
    return std::clamp(std::min(down, across), 1.f, 2.f);
}

void ScalePlayArea(NewGamePage& t, bool portrait) {
    const TableView& v = t.View();
    const vt::Vec2 canvas = v.UIParent ? v.UIParent->Size() : vt::Vec2{720, 1280};
    t.tableScale = PlayAreaScale(canvas, portrait);
    if (!v.MiddleUI) return;
    v.MiddleUI->SetLocalScale(t.tableScale);
    // Its top stays at the canvas's top (below a long screen's notch).
    const float notch = portrait && t.IphoneXScreen ? 65.f : 0.f;
    v.MiddleUI->SetAnchoredPosition({0, -640 * t.tableScale - notch});
}

// The bar's six buttons at their x positions, shaped for the orientation, and the magic button
// above the hint; false when one of them is missing.
bool LayOutBarButtons(TableView& v, const std::array<float, 6>& xs, float magicX, bool portrait) {
    const std::array<vt::Button*, 6> bar{v.btnSetting,   v.btnMoreGame, v.btnDaily,
                                         v.btnStartGame, v.btnHint,     v.btnPopStep};
    for (vt::Button* b : bar)
        if (!b) return false;
    for (size_t i = 0; i < bar.size(); ++i) {
        SetButtonX(bar[i], xs[i]);
        ShapeBarButton(bar[i], portrait);
    }
    // The labels share one size, one line each: there is no height for a second. A little room
    // to spare: the drawn size is fitted again in pixels, where rounding can cost a word its
    // last pixel.
    std::array<vt::Text*, 6> labels{};
    for (size_t i = 0; i < bar.size(); ++i) {
        vt::Node* label = bar[i]->GetNode()->Find("Text");
        if (!label || !(labels[i] = label->GetComponent<vt::Text>())) continue;
        labels[i]->SetWrap(false);
    }
    const int size =
        std::max(10, ui::SharedFontSize({labels[0], labels[1], labels[2], labels[3], labels[4], labels[5]},
                                        portrait ? 20 : 18, 0.98f));
    for (vt::Text* t : labels)
        if (t) t->SetFontSize(size);
    if (!v.btnMagic) return false;
    vt::TweenManager::Instance().Complete(v.btnMagic->GetNode());
    vt::Node* magic = v.btnMagic->GetNode();
    // Shown, it moves to this orientation's row; hidden, it waits below the screen.
    const bool shown = magic->AnchoredPosition().y > -kMagicShownY / 2;
    magic->SetAnchoredPosition({magicX, shown ? MagicShownY(!portrait) : -kMagicShownY});
    magic->SetLocalScale(portrait ? 1.f : kLandscapeMagicScale);
    return true;
}

void LayOutPortrait(NewGamePage& t) {
    TableView& v = t.View();
    ScalePlayArea(t, true);
    t.dealcardAreaIntervalX = 89;
    for (int i = 0; i < rules::kColumnCount; ++i) {
        PlaceAt(v.dealcardbgground[i], {89.f * i - 311, 360});
        SizePlace(v.dealcardbgground[i], false);
    }
    for (int i = 0; i < rules::kFoundationCount; ++i) {
        PlaceAt(v.cardCollectionbgground[i], {56 + 85.f * i, 510});
        SizePlace(v.cardCollectionbgground[i], false);
        PlaceAt(v.cardTempbgground[i], {-311 + 85.f * i, 510});
        SizePlace(v.cardTempbgground[i], false);
    }
    auto fail = [](const char* what) {
        vt::Log::Warning(std::string("## orientation_1: ") + what + " is missing");
    };
    if (!v.OpenListAreaTransform || !v.btnAutoComplete || !v.MiddleUI) return fail("the deck marker");
    if (v.BottomUI) v.BottomUI->SetAnchoredPosition({0, kPortraitBarY});
    v.btnAutoComplete->GetNode()->SetAnchoredPosition({0, kPortraitFinishY});
    PlaceDeckMarker(v);
    const float canvasHalf = (v.UIParent ? v.UIParent->Size().x : 720.f) / 2;
    if (!LayOutBarButtons(v, {-300, -180, -60, 60, 180, 300}, canvasHalf - kPortraitMagicMargin, true))
        return fail("a bottom-bar or the magic button");
    if (!v.TopUI || !v.MiddleUI) return fail("the top bar");
    v.TopUI->SetAnchoredPosition({0, t.IphoneXScreen ? -130.f : -70.f});
    if (!v.BatteryBgTransform || !v.currentTimeText) return fail("the status area");
    v.BatteryBgTransform->SetAnchoredPosition({v.BatteryBgTransform->AnchoredPosition().x, 45});
    v.currentTimeText->GetNode()->SetLocalPosition({0, -23});
    if (v.BottomUIBg) v.BottomUIBg->GetNode()->SetActive(true);
    LayOutTopBar(v, true);
}

void LayOutLandscape(NewGamePage& t) {
    TableView& v = t.View();
    ScalePlayArea(t, false);
    t.dealcardAreaIntervalX = 110;
    for (int i = 0; i < rules::kColumnCount; ++i) {
        PlaceAt(v.dealcardbgground[i], {110.f * i - 385, 520});
        SizePlace(v.dealcardbgground[i], true);
    }
    // The side stacks keep 60 units from the canvas's edges in a larger play area too.
    const float side = 640 / t.tableScale - 60;
    for (int i = 0; i < rules::kFoundationCount; ++i) {
        PlaceAt(v.cardCollectionbgground[i], {side, 550 - 150.f * i});
        SizePlace(v.cardCollectionbgground[i], true);
        PlaceAt(v.cardTempbgground[i], {-side, 550 - 150.f * i});
        SizePlace(v.cardTempbgground[i], true);
    }
    auto fail = [](const char* what) {
        vt::Log::Warning(std::string("## orientation_3: ") + what + " is missing");
    };
    if (!v.OpenListAreaTransform || !v.btnAutoComplete || !v.MiddleUI) return fail("the deck marker");
    if (v.BottomUI) v.BottomUI->SetAnchoredPosition({0, kLandscapeBarY});
    v.btnAutoComplete->GetNode()->SetAnchoredPosition({0, kLandscapeFinishY});
    PlaceDeckMarker(v);
    if (!LayOutBarButtons(v, {-582, -482, -382, 382, 482, 582}, kLandscapeMagicX, false))
        return fail("a bottom-bar or the magic button");
    if (!v.TopUI || !v.MiddleUI) return fail("the top bar");
    v.TopUI->SetAnchoredPosition({0, -60});
    if (!v.BatteryBgTransform || !v.currentTimeText) return fail("the status area");
    v.BatteryBgTransform->SetAnchoredPosition({v.BatteryBgTransform->AnchoredPosition().x, 35});
    v.currentTimeText->GetNode()->SetLocalPosition({63, 0});
    if (v.BottomUIBg) v.BottomUIBg->GetNode()->SetActive(false);
    LayOutTopBar(v, false);
}

}  // namespace

// The container cards of a place join on arrival: a column's, a foundation's or a free
// cell's; null for any other value.
vt::Node* NewGamePage::PlaceContainer(int place) const {
    if (rules::IsColumnPlace(place)) return view_.DealAreaStorageTransforms[place];
    if (rules::IsFoundationPlace(place))
        return view_.CollectAreaStorageTransforms[place - rules::kFirstFoundation];
    if (rules::IsTempCellPlace(place)) return view_.TempAreaStorageTransforms[place - rules::kFirstTempCell];
    return nullptr;
}

float NewGamePage::CanvasHeight() const {
    const vt::Node* rect = view_.BackgroundRect ? view_.BackgroundRect : view_.UIParent;
    return rect ? rect->Size().y : 1280.f;
}

// The lowest y a column's card may take: 150 canvas units above the canvas's lower edge,
// 790 - the canvas height in a play area drawn at its design size.
float NewGamePage::LowestCardY() const {
    // The play area's top is the canvas's top (y 640). The lowest card's lower edge keeps 91
    // canvas units above the canvas's lower edge, however large the play area is drawn: at
    // design size its centre lies 150 above it, at 790 - the canvas height.
    const float h = CanvasHeight();
    return 640 - (h - 91) / tableScale + 59;
}

// ---- Column spacing and slots -----------------------------------------------------------------

bool NewGamePage::CalcColumnSpaceAvg(int column) {
    if (!rules::IsColumnPlace(column)) return true;
    const float before = DealAreaShowSpaceList[column];
    DealAreaShowSpaceList[column] = dealcardAreaIntervalY;
    const int n = static_cast<int>(DealCardsTotalList[column].size());
    if (n > 1) {
        const float lowest = LowestCardY();
        const float step = dealcardAreaIntervalY * 0.05f;
        float s = dealcardAreaIntervalY;
        while (dealCardsPosition.y - s * static_cast<float>(n - 1) < lowest && s > 0)
            s = std::max(0.f, s - step);
        DealAreaShowSpaceList[column] = s;
    }
    return DealAreaShowSpaceList[column] == before;
}

vt::Vec3 NewGamePage::RefreshColumnSite(int column, bool quick, int expect, bool downUpQuick, float delay) {
    if (!rules::IsColumnPlace(column)) return {};
    const vt::Vec3 top =
        dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(column), 0, 0);
    auto& cards = DealCardsTotalList[column];
    if (cards.empty()) return top;
    bool instant = quick;
    if (expect != 0) {
        PokerCard* first = cards[0];
        first->TargetPosByTween = top;
        if (!vt::Vec3::Near(first->ViewPosition(), top)) {
            if (instant) {
                first->SetPosition(top);
            } else {
                first->MoveTo(top, 0, 0.1f, 0, false);
            }
        }
    }
    const float spacing = DealAreaShowSpaceList[column];
    vt::Vec3 slot = top;
    for (int k = 1; k < static_cast<int>(cards.size()); ++k) {
        slot.y -= spacing;
        if (k >= expect) continue;
        PokerCard* card = cards[k];
        if (k == 1 && downUpQuick && slot.y < card->ViewPosition().y) instant = true;
        card->TargetPosByTween = slot;
        if (vt::Vec3::Near(card->ViewPosition(), slot)) continue;
        if (instant) {
            card->SetPosition(slot);
        } else {
            card->MoveTo(slot, 0, 0.1f, delay, false);
            instant = false;
        }
    }
    return slot;
}

vt::Vec3 NewGamePage::RefreshDealCardListSiteWithoutIndex(int column, int magicIndex) {
    if (!rules::IsColumnPlace(column)) return {};
    CalcColumnSpaceAvg(column);
    const vt::Vec3 top =
        dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(column), 0, 0);
    auto& cards = DealCardsTotalList[column];
    if (cards.empty()) return top;
    const float spacing = DealAreaShowSpaceList[column];
    vt::Vec3 magicSlot{};
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        const vt::Vec3 slot{top.x, top.y - spacing * static_cast<float>(k), top.z};
        if (k == magicIndex) {
            magicSlot = slot;
            continue;
        }
        cards[k]->TargetPosByTween = slot;
        if (cards[k]->ViewPosition().y != slot.y) cards[k]->MoveTo(slot, 0, 0.15f, 0, false);
    }
    return magicSlot;
}

// ---- Movable run and grey mask ----------------------------------------------------------------

void NewGamePage::RefreshColumnMask(int column, bool maskenable) {
    if (!rules::IsColumnPlace(column)) return;
    auto& cards = DealCardsTotalList[column];
    const int n = static_cast<int>(cards.size());
    CardListAbleToMoveNumber[column] = n - 1;
    if (n == 0) return;
    if (n == 1) {
        cards[0]->ShowMask(false);
        return;
    }
    if (maskenable) cards[n - 1]->ShowMask(false);
    rules::Column values;
    for (PokerCard* card : cards) values.push_back(card->Value());
    const int start = rules::MovableRunStart(values, MaxMoveNumber());
    CardListAbleToMoveNumber[column] = start;
    for (int k = 0; k < n - 1; ++k) {
        if (k >= start) {
            cards[k]->ShowMask(false);
        } else if (maskenable) {
            cards[k]->ShowMask(true);
        }
    }
}

void NewGamePage::RefreshAllColumnMask() {
    for (int c = 0; c < rules::kColumnCount; ++c) RefreshColumnMask(c, true);
}

// ---- Places -----------------------------------------------------------------------------------

void NewGamePage::RefreshCollectPostion() {
    vt::Vec2* ends[] = {&firstEndPos, &secondEndPos, &thirdEndPos, &fourthEndPos};
    for (int f = 0; f < rules::kFoundationCount; ++f)
        if (view_.cardCollectionbgground[f]) *ends[f] = view_.cardCollectionbgground[f]->LocalPosition();
    if (view_.OpenListAreaTransform) initCardPos = view_.OpenListAreaTransform->LocalPosition();
}

vt::Vec3 NewGamePage::EndPositionGet(int collectIndex) const {
    switch (collectIndex) {
        case 0:
            return {firstEndPos.x, firstEndPos.y, 0};
        case 1:
            return {secondEndPos.x, secondEndPos.y, 0};
        case 2:
            return {thirdEndPos.x, thirdEndPos.y, 0};
        case 3:
            return {fourthEndPos.x, fourthEndPos.y, 0};
        default:
            return {};
    }
}

void NewGamePage::UpdateCollectSite() {
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        if (CollectionCardsTotalList[f].empty() || !view_.cardCollectionbgground[f]) continue;
        static constexpr int kEffectOfSuit[] = {2, 0, 3, 1};  // Spade, Heart, Club, Diamond
        const int k = kEffectOfSuit[static_cast<int>(CollectionCardsTotalList[f].back()->CardSuit)];
        if (vt::ParticleBurst* effect = view_.CollectEffectList[k]) {
            effect->GetNode()->SetParent(view_.cardCollectionbgground[f], false);
            effect->GetNode()->SetLocalPosition({0, 65});
        }
    }
}

void NewGamePage::SetDealCardEffect(bool iseffect, int index) {
    if (index < 0 || index >= rules::kColumnCount || !view_.dealcardbggroundScaleEffs[index]) return;
    ScaleEff* e = view_.dealcardbggroundScaleEffs[index];
    if (e->IsEnable == iseffect) return;
    e->IsEnable = iseffect;
    e->SetEnabled(iseffect);
}

void NewGamePage::SetCardCollectionEffect(bool iseffect, int index) {
    if (index < 0 || index >= rules::kFoundationCount || !view_.cardCollectionbggroundScaleEff[index]) return;
    ScaleEff* e = view_.cardCollectionbggroundScaleEff[index];
    if (e->IsEnable == iseffect) return;
    e->IsEnable = iseffect;
    e->SetEnabled(iseffect);
}

void NewGamePage::CheckEffectSetFalse() {
    for (int c = 0; c < rules::kColumnCount; ++c) SetDealCardEffect(false, c);
    for (int f = 0; f < rules::kFoundationCount; ++f) SetCardCollectionEffect(false, f);
}

// ---- Orientation ------------------------------------------------------------------------------

void NewGamePage::MeasureScreen() {
    IpadScreen = AppGameHelper::ScreenWide();
    IphoneXScreen = AppGameHelper::ScreenLong();
}

// Hears the orientation watcher: held cards go back, the table is laid out at the end of
// the frame.
void NewGamePage::DeviceChangeOnOnOrientationChange() {
    if (!view_.UIScaler && view_.UIParent) view_.UIScaler = view_.UIParent->GetComponent<vt::CanvasScaler>();
    CancelSelectCardList(true);
    // Ghost cards of a hint would glide to places of the old layout.
    StopHintShow();
    ScheduleLayoutPass();
}

bool NewGamePage::ScheduleLayoutPass() {
    if (run_.layoutPending_) return false;
    run_.layoutPending_ = true;
    vt::World::Get().AtEndOfFrame([self = vt::Weak<NewGamePage>(this)] {
        NewGamePage* table = self.Get();
        if (!table) return;
        table->run_.layoutPending_ = false;
        table->LayOutForOrientation(PhoneScreenChange::DeviceOrientation);
    });
    return true;
}

// The layout itself for the watcher's orientation value (below 3: portrait).
void NewGamePage::LayOutForOrientation(int orientation) {
    if (orientation == 0) orientation = vt::Screen::Instance().IsPortraitShape() ? 1 : 3;
    const bool portrait = orientation < 3;
    if (!view_.UIScaler && view_.UIParent) view_.UIScaler = view_.UIParent->GetComponent<vt::CanvasScaler>();
    if (view_.UIScaler)
        view_.UIScaler->referenceResolution = portrait ? vt::Vec2{720, 1280} : vt::Vec2{1280, 720};
    // The canvas takes its new size now: the spacing rule reads its height.
    vt::UiSystem::LayoutRootCanvases();
    MeasureScreen();
    if (portrait) {
        LayOutPortrait(*this);
    } else {
        LayOutLandscape(*this);
    }
    PlayerData::Instance().GameOrientation = orientation;
    if (CommonSetting::Instance().LeftHand) RefreshLeftHandButRefreshOtherPos();
    RefreshPositionAfterLhOrDeviceChange();
    RefreshBackground();
}

void NewGamePage::RefreshLeftHandButRefreshOtherPos() {
    for (vt::Node* n : view_.cardCollectionbgground) Mirror(n, false);
    for (vt::Node* n : view_.cardTempbgground) Mirror(n, false);
    for (vt::Button* b : {view_.btnPopStep, view_.btnHint, view_.btnStartGame, view_.btnMoreGame,
                          view_.btnSetting, view_.btnDaily})
        if (b) Mirror(b->GetNode(), true);
    if (PlayerData::Instance().GameOrientation > 2) return;
    // Portrait: the top row is one line of places.
    if (view_.cardCollectionbgground[0]) {
        const float y = view_.cardCollectionbgground[0]->LocalPosition().y;
        for (vt::Node* n : view_.cardCollectionbgground)
            if (n) n->SetLocalPosition({n->LocalPosition().x, y});
    }
    if (view_.cardTempbgground[0]) {
        const float y = view_.cardTempbgground[0]->LocalPosition().y;
        for (vt::Node* n : view_.cardTempbgground)
            if (n) n->SetLocalPosition({n->LocalPosition().x, y});
    }
}

void NewGamePage::RefreshLeftHand() {
    RefreshLeftHandButRefreshOtherPos();
    RefreshPositionAfterLhOrDeviceChange();
}

void NewGamePage::RefreshPositionAfterLhOrDeviceChange() {
    RefreshCollectPostion();
    if (view_.dealcardbgground[0]) {
        const vt::Vec2 p = view_.dealcardbgground[0]->LocalPosition();
        dealCardsPosition = {p.x, p.y, 0};
        // The line between the top row and the columns moves with them.
        checkCollectAreaY = p.y + 35;
    }
    const bool big = StoredLandscape();
    vt::TweenManager& tweens = vt::TweenManager::Instance();
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        for (PokerCard* card : CollectionCardsTotalList[f]) {
            tweens.Complete(card->mTransform);
            card->SetPosition(EndPositionGet(f));
            card->SetCardSize(big);
        }
    }
    for (int c = 0; c < rules::kColumnCount; ++c) {
        auto& cards = DealCardsTotalList[c];
        if (cards.empty() || !view_.dealcardbgground[c]) continue;
        const vt::Vec3 place = view_.dealcardbgground[c]->LocalPosition();
        // Where the first card belongs: the end of its flight when it is flying.
        const vt::Vec3 first = cards[0]->IsMoving() ? cards[0]->TargetPosByTween : cards[0]->ViewPosition();
        const bool moved = !vt::Vec3::Near(first, place);
        // A taller or shorter canvas changes how far the column may reach down.
        const bool spacingKept = CalcColumnSpaceAvg(c);
        if (!moved && spacingKept) continue;
        for (PokerCard* card : cards) tweens.Complete(card->mTransform);
        if (moved) {
            const vt::Vec3 offset = place - cards[0]->ViewPosition();
            for (PokerCard* card : cards) card->SetPosition(card->ViewPosition() + offset);
        }
        if (!spacingKept) RefreshColumnSite(c, true, 99, true, 0);
    }
    for (auto& column : DealCardsTotalList)
        for (PokerCard* card : column) card->SetCardSize(big);
    for (int i = 0; i < rules::kTempCellCount; ++i) {
        PokerCard* card = TempAreaPokerCards[i];
        if (!card || !view_.cardTempbgground[i]) continue;
        tweens.Complete(card->mTransform);
        card->SetPosition(view_.cardTempbgground[i]->LocalPosition());
        card->SetCardSize(big);
    }
}

// ---- Background -------------------------------------------------------------------------------

void NewGamePage::RefreshBackground() {
    if (!view_.GameBg) return;
    const CommonSetting& settings = CommonSetting::Instance();
    const bool landscape = StoredLandscape();
    vt::SpritePtr picture;
    vt::Color tint = vt::Color::White();
    if (settings.ThemeIndex != -1) {
        if (auto& theme = TableServices::Get().themeBackground) picture = theme(landscape);
    }
    if (!picture) {
        int background = settings.Background;
        if (background >= kBackgroundColorCount) {
            std::string path = "Textures/GameScreen/background_" + std::to_string(background);
            if (landscape) path += "_h";
            picture = ResourceLoadHelper::GetSpriteByPath(path);
            if (!picture) {
                vt::Log::Warning("background " + std::to_string(background) +
                                 " has no picture; the default is shown");
                background = kDefaultBackground;
            }
        } else if (background < 0) {
            vt::Log::Warning("background " + std::to_string(background) +
                             " is unknown; the default is shown");
            background = kDefaultBackground;
        }
        if (!picture) {
            picture = ResourceLoadHelper::GetSpriteByPath("Textures/GameScreen/background_0");
            tint = kBackgroundColor[background];
        }
    }
    view_.GameBg->SetSprite(picture);
    view_.GameBg->SetColor(tint);
    // The picture covers the whole canvas, keeping its proportions.
    vt::Node* n = view_.GameBg->GetNode();
    const vt::Vec2 canvas = view_.UIParent ? view_.UIParent->Size() : vt::Vec2{720, 1280};
    vt::Vec2 size = canvas;
    if (picture && picture->Size().x > 0 && picture->Size().y > 0) {
        const vt::Vec2 ps = picture->Size();
        const float k = std::max(canvas.x / ps.x, canvas.y / ps.y);
        size = ps * k;
    }
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetSize(size);
    n->SetAnchoredPosition({});
}

// ---- Top bar and magic button -----------------------------------------------------------------

// The time of day in the status area.
void NewGamePage::RefreshStatusTime() {
    if (!view_.currentTimeText) return;
    const DateTime now = DateTime::Now();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.Hour(), now.Minute());
    view_.currentTimeText->SetText(text);
}

void NewGamePage::MagicMoveIn(bool quick) {
    if (!view_.btnMagic || PlayerData::Instance().GetPlayGameCount() < AppConfig::NoMagicGameCount()) return;
    vt::Node* n = view_.btnMagic->GetNode();
    if (quick) {
        run_.magicSlide_.Kill();
        n->SetAnchoredPosition({n->AnchoredPosition().x, MagicShownY(Landscape())});
    } else if (n->AnchoredPosition().y < MagicShownY(Landscape()) - 1) {
        run_.magicSlide_.Kill();
        run_.magicSlide_ = vt::DoAnchorPosY(n, MagicShownY(Landscape()), 0.5f);
    }
}

void NewGamePage::MagicMoveOut(bool quick) {
    if (!view_.btnMagic || PlayerData::Instance().GetPlayGameCount() < AppConfig::NoMagicGameCount()) return;
    vt::Node* n = view_.btnMagic->GetNode();
    if (quick) {
        run_.magicSlide_.Kill();
        n->SetAnchoredPosition({n->AnchoredPosition().x, -kMagicShownY});
    } else if (n->AnchoredPosition().y > -kMagicShownY + 1) {
        run_.magicSlide_.Kill();
        run_.magicSlide_ = vt::DoAnchorPosY(n, -kMagicShownY, 0.5f);
    }
}

}  // namespace vantile
