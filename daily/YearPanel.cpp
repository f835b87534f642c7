/*
 * Shows this year's months up to the current one, each with the cup won, and the details of one
 * chosen month. Portrait and landscape are separate trees with twelve tiles each; both are filled
 * every time, and a screen change only switches which one is active. Show has each tile read its
 * month through InitMonth, and the current month's tile then selects itself. A selection, by Show
 * or by a tap, goes from MonthItem::OnClick to YearPanel::RefreshData, which updates the texts,
 * cups and marks of both trees.
 */
#include "daily/YearPanel.h"

#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "app/ui/UiKit.h"
#include "daily/DailyRecords.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::YearPanel;
constexpr vt::Vec2 kTile{188, 178};
constexpr vt::Vec2 kPortraitFrame{700, 1160};
constexpr vt::Vec2 kLandscapeFrame{1240, 690};
constexpr vt::Color kTileText{1, 1, 1, 1};
constexpr vt::Color kSelected{1, 0.84f, 0.3f, 1};

std::string UiText(const std::string& key) { return LanguageService::Instance().GetTextFromFile("UI", key); }

vt::SpritePtr Daily(const std::string& name) { return ui::SpriteOr("DailyChallenge", name); }

// Falls back to DateTime::Now only when there is no TimeManager; whether the manager's clock is
// synced is not asked here.
DateTime Today() {
    if (TimeManager* clock = TimeManager::Init()) return clock->Now();
    return DateTime::Now();
}

// The round trip of a tap starts at the cup's plate: the background and the cup picture have
// raycasts off, so the picture lying on the plate does not take the tap from it.
MonthItem* MakeTile(vt::Node* months, YearPanel* owner, int month) {
    vt::Image* bg = ui::MakeImage(months, "Month" + std::to_string(month), Daily("bg_month_blue"), kTile);
    bg->SetType(vt::Image::Type::Sliced);
    bg->SetRaycastTarget(false);
    vt::Node* n = bg->GetNode();
    vt::Text* name =
        ui::MakeKeyText(n, "Name", "DailyChallenge.Month" + std::to_string(month), "", 24, {kTile.x - 16, 34},
                        {0, 68}, kTileText, vt::TextAnchor::MiddleCenter, true);
    name->SetBestFit(true, 14);
    name->SetShadow(true, vt::Color(0, 0, 0, 0.35f), {0, -2});
    vt::Button* plate =
        ui::MakeButton(n, "ImageBg", "", {104, 104}, {0, -2}, vt::Color::White(), Daily("bg_cup_grey"));
    vt::Image* cup = ui::MakeImage(plate->GetNode(), "CupIcon", Daily("cup0"), {72, 82});
    cup->SetRaycastTarget(false);
    vt::Text* doing = ui::MakeText(n, "DoingDesc", "", 20, {kTile.x - 16, 28}, {0, -70}, kTileText,
                                   vt::TextAnchor::MiddleCenter, true);
    doing->SetBestFit(true, 12);
    auto* item = n->AddComponent<MonthItem>();
    item->MonthBg = bg;
    item->ImageBg = plate;
    item->CupIcon = cup;
    item->DoingDesc = doing;
    // Fixed for the tile's life. InitMonth derives the record key, the length of the month and its
    // visibility from it.
    item->MonthNumber = month;
    item->Owner = owner;
    plate->onClick.Add([item] { item->OnClick(); });
    return item;
}

// One orientation's content: header, the chosen month's detail and the twelve tiles.
struct Side {
    vt::Node* root = nullptr;
    vt::Text *title = nullptr, *monthTitle = nullptr, *desc = nullptr;
    vt::Image* cup = nullptr;
    vt::Node* header = nullptr;
    vt::Button* close = nullptr;
};

// Fills tiles with January at index 0 and returns the first tile's position through first, which
// Show needs later to place the months again.
Side MakeSide(vt::Node* parent, const char* name, bool landscape, YearPanel* p,
              std::array<MonthItem*, 12>& tiles, vt::Vec2& first) {
    Side s;
    const vt::Vec2 size = landscape ? kLandscapeFrame : kPortraitFrame;
    vt::Image* frame =
        ui::MakeImage(parent, name, ui::SpriteOr("Setting", "panel_bg"), size, {}, vt::Color::White());
    frame->SetType(vt::Image::Type::Sliced);
    s.root = frame->GetNode();
    s.header = ui::MakeNode(s.root, "Header", {size.x, 100}, {0, size.y / 2 - 60});
    // Landscape puts the title over the detail at the left, so the tiles have the whole height.
    s.title =
        ui::MakeText(s.header, "TitleText", "", 40, {landscape ? 340.f : size.x - 220, 64},
                     {landscape ? -430.f : 0.f, 0}, ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    s.title->SetBestFit(true, 22);
    s.close = ui::MakeButton(s.header, "btnClose", "", {64, 64}, {size.x / 2 - 58, 0}, ui::Palette::Red,
                             ui::SpriteOr("Setting", "btn_close"));

    // Portrait: the detail under the header, the tiles below; landscape: the detail at the left.
    const vt::Vec2 detailAt = landscape ? vt::Vec2{-size.x / 2 + 190, -40} : vt::Vec2{0, size.y / 2 - 230};
    const vt::Vec2 detailSize = landscape ? vt::Vec2{340, 520} : vt::Vec2{size.x - 60, 210};
    vt::Image* detail =
        ui::MakeFrame(s.root, "Detail", detailSize, detailAt, vt::Color(0.9f, 0.92f, 0.96f, 1));
    detail->SetRaycastTarget(false);
    vt::Node* d = detail->GetNode();
    if (landscape) {
        s.cup = ui::MakeImage(d, "CurrentCup", Daily("cup0"), {150, 170}, {0, 130});
        s.monthTitle = ui::MakeText(d, "MonthTitle", "", 34, {300, 50}, {0, 10}, ui::Palette::Title,
                                    vt::TextAnchor::MiddleCenter, true);
        s.desc = ui::MakeText(d, "DescText", "", 26, {300, 200}, {0, -140}, ui::Palette::Body);
    } else {
        s.cup = ui::MakeImage(d, "CurrentCup", Daily("cup0"), {150, 170}, {-detailSize.x / 2 + 110, 0});
        s.monthTitle = ui::MakeText(d, "MonthTitle", "", 34, {detailSize.x - 240, 50}, {95, 60},
                                    ui::Palette::Title, vt::TextAnchor::MiddleLeft, true);
        s.desc = ui::MakeText(d, "DescText", "", 26, {detailSize.x - 240, 120}, {95, -30}, ui::Palette::Body,
                              vt::TextAnchor::MiddleLeft);
    }
    s.monthTitle->SetBestFit(true, 20);
    s.desc->SetWrap(true);
    s.desc->SetBestFit(true, 16);

    vt::Node* months = ui::MakeNode(s.root, "Months", {size.x, size.y});
    const int perRow = landscape ? 4 : 3;
    const vt::Vec2 step = landscape ? YearPanel::kLandscapeStep : YearPanel::kPortraitStep;
    // In portrait the three columns stand at -step.x, 0 and step.x, so they are centred on the
    // frame.
    first = landscape ? vt::Vec2{-140, 236} : vt::Vec2{-step.x, 140};
    for (int i = 0; i < 12; ++i) {
        tiles[static_cast<size_t>(i)] = MakeTile(months, p, i + 1);
        // The template's order, January first; Show moves the months in use.
        tiles[static_cast<size_t>(i)]->GetNode()->SetAnchoredPosition(
            first + vt::Vec2{step.x * (i % perRow), step.y * (i / perRow)});
    }
    // Portrait keeps its content at the top edge, so that the frame can shrink to the months shown.
    if (!landscape)
        for (vt::Node* n : {s.header, d, months}) {
            // The anchor moves from the frame's centre to its top edge, so half the height, 580,
            // is taken off to keep each node where it was. The header goes from 520 above the
            // centre to 60 below the top edge. Without the new anchor, Show's change of the
            // frame's height would shift the content against the top.
            const vt::Vec2 at = n->AnchoredPosition();
            n->SetAnchors({0.5f, 1}, {0.5f, 1});
            n->SetAnchoredPosition({at.x, at.y - size.y / 2});
        }
    return s;
}

vt::Node* BuildYearPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("YearPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root);
    auto* p = root->AddComponent<YearPanel>();
    // The lists and first positions are written straight into the panel through references; the
    // remaining pointers are copied from the two sides below.
    Side portrait = MakeSide(root, "Panel", false, p, p->MonthItemList, p->firstPos);
    Side landscape =
        MakeSide(root, "LandscapePanel", true, p, p->LandscapeMonthItemList, p->landscapeFirstPos);
    p->Panel = portrait.root;
    p->LandscapePanelTransform = landscape.root;
    p->Header = portrait.header;
    p->TitleText = portrait.title;
    p->LandscapeTitleText = landscape.title;
    p->MonthTitle = portrait.monthTitle;
    p->LandscapeMonthTitle = landscape.monthTitle;
    p->DescText = portrait.desc;
    p->LandscapeDescText = landscape.desc;
    p->CurrentCup = portrait.cup;
    p->LandscapeCurrentCup = landscape.cup;
    portrait.close->onClick.Add([p] { p->OnClick(0); });
    landscape.close->onClick.Add([p] { p->OnClick(0); });
    return root;
}

}  // namespace

// Reads the month's record and sets the tile's look. Tiles of later months are hidden, and the
// tile of the current month ends by selecting itself, so each Show returns the choice to the
// current month.
void MonthItem::InitMonth(int year, int currentMonthNumber) {
    // The month has no leading zero: 2024 with month 3 gives "20243", with month 11 "202411". This
    // is the key under which the month's count is looked up, so its form must stay the same as in
    // the record.
    currentMonth = std::to_string(year) + std::to_string(MonthNumber);
    totalDay = DateTime::DaysInMonth(year, MonthNumber);
    const int n = PlayerData::Instance().GetMonthDailyInfo(currentMonth);
    currentStep = CupLevel(n, totalDay);
    if (CupIcon) CupIcon->SetSprite(Daily("cup" + std::to_string(currentStep)));
    if (ImageBg)
        if (auto* face = ImageBg->GetNode()->GetComponent<vt::Image>())
            face->SetSprite(Daily(currentStep > 0 ? "bg_cup_red" : "bg_cup_grey"));
    if (MonthNumber > currentMonthNumber) {
        // Not begun yet: nothing to show or choose.
        GetNode()->SetActive(false);
        if (ImageBg) ImageBg->SetInteractable(false);
        return;
    }
    GetNode()->SetActive(true);
    // Open means the current month and the one before it: in March, March and February are green
    // and January is blue. In January only January is open, as the tiles cover a single year.
    const bool open = MonthNumber == currentMonthNumber || MonthNumber + 1 == currentMonthNumber;
    if (DoingDesc)
        DoingDesc->SetText(open && currentStep == 0 ? UiText("MonthPanel.DoingStatus0") : std::string());
    if (MonthBg) MonthBg->SetSprite(Daily(open ? "bg_month_green" : "bg_month_blue"));
    // Must stay last, since OnClick passes on the key, length and cup level set above.
    if (MonthNumber == currentMonthNumber) OnClick();
}

void MonthItem::OnClick() {
    if (Owner) Owner->RefreshData(MonthNumber, currentMonth, totalDay, currentStep);
}

void YearPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildYearPanel); }

// A panel already open is returned as it is, without another Show. The result is null if no panel
// could be opened or its node has no YearPanel.
YearPanel* YearPanel::Open() {
    if (YearPanel* open = Instance()) return open;
    vt::Node* n = BasePanel::OpenPanel(TemplatePath);
    YearPanel* p = n ? n->GetComponent<YearPanel>() : nullptr;
    if (p) p->Show();
    return p;
}

// May run again on an open panel: the months are read and placed anew, while shown_ keeps the back
// key and the screen change from being registered twice.
void YearPanel::Show() {
    for (vt::Text* t : {TitleText, LandscapeTitleText})
        if (t) t->SetText(UiText("MonthPanel.Title"));
    const DateTime today = Today();
    const int m = today.Month();
    auto place = [&](std::array<MonthItem*, 12>& tiles, vt::Vec2 first, vt::Vec2 step, int perRow) {
        for (int i = 0; i < 12; ++i) {
            MonthItem* tile = tiles[static_cast<size_t>(i)];
            if (!tile) continue;
            tile->InitMonth(today.Year(), m);
            // InitMonth has hidden this tile, so it keeps its old position.
            if (tile->MonthNumber > m) continue;
            // The current month first, the earlier ones after it.
            const int slot = m - 1 - i;
            tile->GetNode()->SetAnchoredPosition(
                first + vt::Vec2{step.x * (slot % perRow), step.y * (slot / perRow)});
        }
    };
    // Rows are counted by rounding up: May gives (5 + 2) / 3 = 2, so the height of two row steps
    // comes off the full four-row frame. From October on nothing is taken off.
    place(MonthItemList, firstPos, kPortraitStep, 3);
    // The frame ends below the last row of months.
    if (Panel) Panel->SetSize({kPortraitFrame.x, kPortraitFrame.y - kPortraitStep.y * ((m + 2) / 3 - 4)});
    place(LandscapeMonthItemList, landscapeFirstPos, kLandscapeStep, 4);
    if (shown_) return;
    shown_ = true;
    RegisterBackKey();
    RegisterScreenChangeAction();
}

// Called by tiles of either orientation, so everything is written to both sides and they agree
// after the device is turned.
void YearPanel::RefreshData(int month, const std::string& key, int totalDay, int monthCup) {
    selectedMonth = month;
    const std::string title = UiText("DailyChallenge.Month" + std::to_string(month));
    // Looked up with find, so viewing a month without a record counts as 0 and adds no entry to
    // the player record.
    const auto found = PlayerData::Instance().MonthDailyInfoDic.find(key);
    const int n = found == PlayerData::Instance().MonthDailyInfoDic.end() ? 0 : found->second;
    const std::string desc = MonthProgressText(n, totalDay);
    for (vt::Text* t : {MonthTitle, LandscapeMonthTitle})
        if (t) t->SetText(title);
    for (vt::Text* t : {DescText, LandscapeDescText})
        if (t) t->SetText(desc);
    for (vt::Image* cup : {CurrentCup, LandscapeCurrentCup})
        if (cup) cup->SetSprite(Daily("cup" + std::to_string(monthCup)));
    // The chosen month's tile is marked in both orientations.
    for (auto* list : {&MonthItemList, &LandscapeMonthItemList})
        for (MonthItem* tile : *list)
            if (tile && tile->MonthBg)
                tile->MonthBg->SetColor(tile->MonthNumber == month ? kSelected : vt::Color::White());
}

// The index is ignored: every click that arrives here closes the panel.
void YearPanel::OnClick(int) {
    PlayBtnClick();
    Hide();
}

bool YearPanel::OnBackKeyPressed(const std::string&) {
    Hide();
    return false;
}

// The close button and the back key both lead here, so hidden_ lets only the first call through.
// The back key and screen change registrations are dropped before the node is destroyed, so
// neither can reach a destroyed panel.
void YearPanel::Hide() {
    if (hidden_) return;
    hidden_ = true;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

// Header is the portrait one, anchored to the frame's top edge by MakeSide, so the -70 below is a
// distance from that edge; the header was built at -60.
void YearPanel::DeviceChangeOnOnScreenChange() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (Panel) Panel->SetActive(!landscape);
    if (LandscapePanelTransform) LandscapePanelTransform->SetActive(landscape);
    // A tall phone has room above the header.
    if (Header && !landscape && AppGameHelper::ScreenLong()) Header->SetAnchoredPosition({0, -70});
    BasePanel::DeviceChangeOnOnScreenChange();
}

}  // namespace vantile
