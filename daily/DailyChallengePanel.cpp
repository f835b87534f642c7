/*
 * Builds the daily challenge's month calendar and runs it from opening to the deal of the chosen
 * day. The builder makes one node tree with 31 reusable cells and separate bars and play buttons
 * for each orientation. InitCalendar pours a computed month into that tree and ends by choosing a
 * day through RefreshDayInfo, the same path a click on a cell takes. The chosen date stays in
 * _chooseTime until play hands it to the table. ExceptTime has to be set before InitCalendar,
 * because it decides whether a just-won day still reads as not completed while its crown flies in.
 */
#include "daily/DailyChallengePanel.h"

#include <algorithm>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/GameData.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "app/ui/UiKit.h"
#include "daily/DailyCalendar.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr vt::Color kFutureNumberColor{0.16470589f, 0.27450982f, 0.15686275f, 1};
// Smaller than the grid step of 95 by 72, which leaves gaps of 9 between columns and 8 between
// rows.
constexpr vt::Vec2 kCellSize{86, 64};
// The first cell's place in the calendar block, where the template puts it.
constexpr vt::Vec2 kFirstCell{-3 * kCalendarColumnStep, 185};
constexpr vt::Vec2 kPortraitFrame{700, 1095};
// With the frame 1095 high, its top edge lies at 52.5 + 547.5 = 600 in portrait; Layout hangs the
// title strip from that edge.
constexpr float kPortraitFrameY = 52.5f;
// The title strip's middle below the frame's top edge.
constexpr float kTitleBelowTop = 52;
constexpr vt::Vec2 kLandscapeFrame{1260, 700};
constexpr float kBarWidth = 320;

// Asks the game's TimeManager first, and uses DateTime's own clock when there is none, so the
// calendar can open without it.
DateTime ClockNow() {
    if (const TimeManager* clock = TimeManager::Init()) return clock->Now();
    return DateTime::Now();
}

std::string Ui(const std::string& key, const std::string& fallback, const FormatArgs& args = {}) {
    return LanguageService::Instance().GetFromFile("UI", key, fallback, args);
}

void SetText(vt::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// One-line label. Wrapping is off so that best fit has to scale a long translation into the box
// instead of breaking it over two lines.
vt::Text* FitLabel(vt::Node* parent, const std::string& name, const std::string& text, int size, vt::Vec2 box,
                   vt::Vec2 pos, vt::Color color, bool bold = false) {
    vt::Text* t = ui::MakeText(parent, name, text, size, box, pos, color, vt::TextAnchor::MiddleCenter, bold);
    t->SetWrap(false);
    t->SetBestFit(true, 14);
    return t;
}

vt::Button* IconButton(vt::Node* parent, const std::string& name, const char* dir, const char* sprite,
                       vt::Vec2 size, vt::Vec2 pos) {
    return ui::MakeButton(parent, name, "", size, pos, ui::Palette::White, ui::SpriteOr(dir, sprite));
}

// A month bar: the empty bar, its fill, "n/L" over it and the month's length at its end.
vt::Node* MakeMonthBar(vt::Node* parent, const std::string& name, vt::Image*& fill, vt::Text*& text,
                       vt::Text*& total) {
    // The node is 70 wider than the bar to make room for the badge. It spans -195 to 195, the bar
    // shifted by -35 covers -195 to 125, and the badge centred at 170 takes the right end.
    vt::Node* bar = ui::MakeNode(parent, name, {kBarWidth + 70, 44});
    ui::MakeImage(bar, "BarBg", ui::SpriteOr("DailyChallenge", "month_bar_bg"), {kBarWidth, 30}, {-35, 0});
    fill = ui::MakeImage(bar, "BarFill", ui::SpriteOr("DailyChallenge", "month_bar_fill"), {kBarWidth, 30},
                         {-35, 0});
    // A filled image shows the share given by its fill amount, so SetBars can move the bar without
    // resizing the node.
    fill->SetType(vt::Image::Type::Filled);
    fill->SetFillMethod(vt::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    text =
        FitLabel(bar, "MonthBarText", "0/31", 24, {kBarWidth - 20, 30}, {-35, 0}, ui::Palette::Title, true);
    // The month's length: the days the gold cup asks for.
    vt::Image* badge = ui::MakeFrame(bar, "TotalDay", {52, 40}, {kBarWidth / 2 + 10, 0}, ui::Palette::Gold);
    badge->SetRaycastTarget(false);
    total = FitLabel(badge->GetNode(), "TotalDayText", "31", 24, {44, 32}, {}, ui::Palette::Title, true);
    return bar;
}

// The day info and play button of one orientation.
vt::Node* MakeDayInfo(vt::Node* parent, const std::string& name, float width, vt::Text*& date,
                      vt::Text*& status, vt::Text*& play, vt::Button*& button) {
    vt::Node* block = ui::MakeNode(parent, name, {width, 220});
    date = FitLabel(block, "DateText", "", 36, {width - 20, 50}, {0, 62}, ui::Palette::Title, true);
    status = FitLabel(block, "NotOpenYetText", "", 26, {width - 20, 40}, {0, 18}, ui::Palette::Body);
    button = ui::MakeButton(block, "btnPlay", "Play", {320, 88}, {0, -62}, ui::Palette::Green,
                            ui::SpriteOr("Setting", "btn_green"), 34);
    // The label belongs to the button and may be absent, hence the check here; RefreshDayInfo also
    // writes to it through the null-tolerant SetText.
    play = ui::ButtonLabel(button);
    if (play) {
        play->SetWrap(false);
        play->SetBestFit(true, 16);
    }
    return block;
}

// Makes one cell without placing it, which is left to the caller. The select frame is created
// first, so the marks and the number are drawn over it. None of these children takes raycasts, so
// a tap anywhere on the cell reaches the button on the cell's own node.
DailyChallengeItem* MakeCell(vt::Node* parent, int day) {
    vt::Image* bg =
        ui::MakeImage(parent, "Day" + std::to_string(day), ui::SpriteOr("DailyChallenge", "day_cell"),
                      kCellSize, {}, AppConfig::DailyChallengeNotCompleteColor);
    vt::Node* n = bg->GetNode();
    auto* button = n->AddComponent<vt::Button>();
    vt::Image* select =
        ui::MakeImage(n, "SelectItem", ui::SpriteOr("DailyChallenge", "day_select"), {94, 72});
    select->SetRaycastTarget(false);
    vt::Image* mark1 =
        ui::MakeImage(n, "CompleteIcon1", ui::SpriteOr("DailyChallenge", "day_complete"), {60, 48});
    vt::Image* mark2 =
        ui::MakeImage(n, "CompleteIcon2", ui::SpriteOr("DailyChallenge", "day_complete_late"), {44, 44});
    mark1->SetRaycastTarget(false);
    mark2->SetRaycastTarget(false);
    vt::Text* number = ui::MakeText(n, "NumberText", std::to_string(day), 30, {80, 50}, {},
                                    ui::Palette::White, vt::TextAnchor::MiddleCenter, true);
    number->SetRaycastTarget(false);
    auto* item = n->AddComponent<DailyChallengeItem>();
    item->DateNumber = day;
    item->NumberBg = bg;
    item->CompleteIcon1 = mark1->GetNode();
    item->CompleteIcon2 = mark2->GetNode();
    item->NumberTextGo = number->GetNode();
    item->DateText = number;
    item->SelectItem = select->GetNode();
    item->Button = button;
    select->GetNode()->SetActive(false);
    // The raw pointer holds because the item and the button sit on the same node and go away
    // together.
    button->onClick.Add([item] { item->OnClick(); });
    return item;
}

vt::Node* BuildDailyChallengePanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("DailyChallengePanel", PanelOrder::DailyCalendar);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root);
    auto* p = root->AddComponent<DailyChallengePanel>();
    // A provisional place: the Layout call at the end sets the frame's size and position for the
    // current orientation.
    p->PanelFrame =
        ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), kPortraitFrame, {0, 55})->GetNode();

    // The title strip rides on the frame's top edge, however tall the screen.
    vt::Node* top = ui::MakeNode(root, "Top", {680, 90});
    p->TopTransform = top;
    p->Title = FitLabel(top, "Title", Ui("DailyChallenge.Title", "Daily Challenge"), 40, {480, 64}, {},
                        ui::Palette::Title, true);
    p->Title->GetNode()->AddComponent<LanguageText>("UI", "DailyChallenge.Title");
    vt::Button* close = ui::MakeButton(top, "btnClose", "", {64, 64}, {300, 0}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));

    vt::Node* middle = ui::MakeNode(root, "Middle", {680, 640});
    p->MiddleTransform = middle;
    p->BtnLeft = IconButton(middle, "btnLeft", "Setting", "btn_arrow_left", {68, 68}, {-240, 300});
    p->BtnRight = IconButton(middle, "btnRight", "Setting", "btn_arrow_right", {68, 68}, {240, 300});
    p->MonthTitle = FitLabel(middle, "MonthTitle", "", 38, {380, 60}, {0, 300}, ui::Palette::Title, true);
    for (int w = 0; w < 7; ++w) {
        const std::string key = "DailyChallenge.Week" + std::to_string(w);
        vt::Text* t = FitLabel(middle, "Week" + std::to_string(w), Ui(key, ""), 24, {88, 36},
                               {kFirstCell.x + kCalendarColumnStep * w, 244}, ui::Palette::Body, true);
        t->GetNode()->AddComponent<LanguageText>("UI", key);
    }
    vt::Node* days = ui::MakeNode(middle, "Days", {680, 440});
    // The longest month's cells are made once; InitCalendar hides those a shorter month doesn't
    // need.
    for (int d = 1; d <= 31; ++d) {
        DailyChallengeItem* item = MakeCell(days, d);
        // Laid out as if the 1st fell in column 0: day 9 gets column 1, row 1, so x = -285 + 95 =
        // -190 and y = 185 - 72 = 113. Day 1 thus lands on kFirstCell, the origin that
        // TakeFirstPos reads later.
        item->GetNode()->SetLocalPosition({kFirstCell.x + kCalendarColumnStep * ((d - 1) % 7),
                                           kFirstCell.y + kCalendarRowStep * ((d - 1) / 7)});
        p->DailyChallengeItemList[static_cast<size_t>(d - 1)] = item;
    }

    p->CurrentCup = ui::MakeImage(root, "CurrentCup", ui::SpriteOr("DailyChallenge", "cup0"), {88, 100});
    p->MonthBarForVectical =
        MakeMonthBar(root, "MonthBarForVectical", p->MonthBarImage, p->MonthBarText, p->TotalDayText);
    // Despite its name this label is used: it goes into TotalDayHText below, and InitCalendar
    // writes the month's length to it as well as to the portrait badge.
    vt::Text* unusedTotal = nullptr;
    p->MonthBarForLandscape = MakeMonthBar(root, "MonthBarForLandscape", p->MonthBarImageForLandscape,
                                           p->MonthBarTextForLandscape, unusedTotal);
    p->TotalDayHText = unusedTotal;
    // Created without a position. Layout looks up btnCups and btnYear by name under the root, so
    // renaming a button here means renaming it there too.
    vt::Button* cups = IconButton(root, "btnCups", "Setting", "btn_purple", {60, 60}, {});
    ui::MakeImage(cups->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_info"), {40, 40})
        ->SetRaycastTarget(false);
    vt::Button* year = IconButton(root, "btnYear", "Setting", "btn_orange", {60, 60}, {});
    ui::MakeImage(year->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_trophy"), {40, 40})
        ->SetRaycastTarget(false);

    // Each orientation has its own play button, but both send 5, so the game starts the same way
    // from either.
    vt::Button *play1 = nullptr, *play2 = nullptr;
    p->Bottom1Transform =
        MakeDayInfo(root, "Bottom1", 640, p->DateText, p->NotOpenYetText, p->PlayText, play1);
    p->Bottom2Transform = MakeDayInfo(root, "Bottom2", 500, p->LandscapeDateText, p->LandscapeNotOpenYetText,
                                      p->LandscapePlayText, play2);

    // The numbers are the cases of OnClick; 1 has no case there and would fall through to its
    // default.
    close->onClick.Add([p] { p->OnClick(0); });
    p->BtnLeft->onClick.Add([p] { p->OnClick(2); });
    p->BtnRight->onClick.Add([p] { p->OnClick(3); });
    cups->onClick.Add([p] { p->OnClick(4); });
    play1->onClick.Add([p] { p->OnClick(5); });
    play2->onClick.Add([p] { p->OnClick(5); });
    year->onClick.Add([p] { p->OnClick(6); });
    // Run last, since it needs the nodes made above, and it replaces the empty and provisional
    // positions among them.
    p->Layout();
    return root;
}

}  // namespace

// ---- Day cell ---------------------------------------------------------------------------------

void DailyChallengeItem::Init(bool reachtime) {
    // Reads the day's status afresh from the player data under the panel's month. ExceptTime plays
    // no part here, which is why the crown's landing uses this overload to turn the held-back day
    // into a completed one.
    int s = 0;
    if (reachtime) {
        if (DailyChallengePanel* panel = DailyChallengePanel::Instance()) {
            const DateTime& refer = panel->ReferDateTime;
            s = PlayerData::Instance().GetDayDailyInfo(DateTime(refer.Year(), refer.Month(), DateNumber));
        }
    }
    Init(reachtime, s);
}

// Resets the whole cell before switching parts on, because cells are reused from month to month.
// An open day shows either its number (status 0) or one mark (1 or 2) in place of it. A day not
// yet open shows its number in its own colour and can't be clicked.
void DailyChallengeItem::Init(bool reachtime, int complete) {
    reachdate = reachtime;
    status = complete;
    if (Button) Button->SetInteractable(reachtime);
    if (DateText) DateText->SetColor(vt::Color::White());
    if (CompleteIcon1) CompleteIcon1->SetActive(false);
    if (CompleteIcon2) CompleteIcon2->SetActive(false);
    if (NumberBg) NumberBg->SetColor(AppConfig::DailyChallengeCompleteNotClickColor);
    if (NumberTextGo) NumberTextGo->SetActive(false);
    if (reachtime) {
        if (complete == 2 && CompleteIcon2) CompleteIcon2->SetActive(true);
        if (complete == 1 && CompleteIcon1) CompleteIcon1->SetActive(true);
        if (complete == 0) {
            if (NumberBg) NumberBg->SetColor(AppConfig::DailyChallengeNotCompleteColor);
            if (NumberTextGo) NumberTextGo->SetActive(true);
        }
    } else {
        if (NumberTextGo) NumberTextGo->SetActive(true);
        if (NumberBg) NumberBg->SetColor(AppConfig::Color0Alpha0);
        if (DateText) DateText->SetColor(kFutureNumberColor);
    }
    // The background was just recoloured, so a cell that is still selected has to take its
    // selected colour again, for example when the crown lands on the chosen day.
    if (selected) Select();
}

// Doesn't clear any other cell; RefreshDayInfo unselects them all first, which keeps the selection
// to one day.
void DailyChallengeItem::Select() {
    selected = true;
    if (NumberBg)
        NumberBg->SetColor(status != 0 ? AppConfig::DailyChallengeCompleteClickColor
                                       : AppConfig::DailyChallengeReachClickColor);
    if (SelectItem) SelectItem->SetActive(true);
}

// Puts back the colour from the reachdate and status stored by the last Init. Cells that aren't
// selected return at once, so callers can run this over the whole list without disturbing their
// colours.
void DailyChallengeItem::UnSelect() {
    if (!selected) return;
    selected = false;
    if (SelectItem) SelectItem->SetActive(false);
    if (!NumberBg) return;
    if (!reachdate)
        NumberBg->SetColor(AppConfig::DailyChallengeNotReachColor);
    else
        NumberBg->SetColor(status != 0 ? AppConfig::DailyChallengeCompleteNotClickColor
                                       : AppConfig::DailyChallengeNotCompleteColor);
}

// The cell doesn't select itself: RefreshDayInfo moves the selection and updates the chosen date
// and the labels together, so they can't disagree.
void DailyChallengeItem::OnClick() {
    if (DailyChallengePanel* panel = DailyChallengePanel::Instance()) {
        panel->PlayBtnClick();
        panel->RefreshDayInfo(DateNumber);
    }
}

// ---- Panel ------------------------------------------------------------------------------------

void DailyChallengePanel::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, BuildDailyChallengePanel);
}

void DailyChallengePanel::TakeFirstPos() {
    // Taken once, before InitCalendar first moves cell 1. If the 1st falls in column 3, that cell
    // moves 285 to the right, and reading the origin again afterwards would add the shift a second
    // time for the next month.
    if (firstPosTaken_ || !DailyChallengeItemList[0]) return;
    _firstPos = DailyChallengeItemList[0]->GetNode()->LocalPosition();
    firstPosTaken_ = true;
}

void DailyChallengePanel::Register() {
    // The panel can be shown again without a Hide in between; the flag then keeps the back key
    // from being registered twice. Hide clears it.
    if (!registered_) {
        registered_ = true;
        RegisterBackKey();
    }
    RegisterScreenChangeAction();
}

void DailyChallengePanel::Show() {
    _chooseTime = ClockNow().Date();
    // This passes the member by reference, and RefreshDayInfo overwrites that member near the end
    // of InitCalendar. InitCalendar must therefore finish reading showTime before it makes that
    // call, as it does now.
    Show(_chooseTime);
}

void DailyChallengePanel::Show(const DateTime& showTime) {
    TakeFirstPos();
    // Drops the exception a previous return from the win panel may have left, so each day reads
    // its recorded status.
    ExceptTime = 0;
    InitCalendar(showTime);
    GetNode()->SetActive(true);
    Register();
}

// Compares the month number alone, the rule BuildCalendarMonth follows, so the arrows and the
// calendar agree. In January, last month's December still reads as not current.
bool DailyChallengePanel::MonthIsCurrent() const { return ReferDateTime.Month() == ClockNow().Month(); }

void DailyChallengePanel::InitCalendar(const DateTime& showTime) {
    // Done before the cells are refilled: Init selects a cell again if it is still marked, which
    // would carry the old month's selection into the new one.
    for (DailyChallengeItem* item : DailyChallengeItemList)
        if (item) item->UnSelect();
    ReferDateTime = showTime;
    const CalendarMonth m = BuildCalendarMonth(showTime, ClockNow(), PlayerData::Instance(), ExceptTime);
    // Needed before RefreshDayInfo, which checks the day against it, and before SetBars, which
    // divides by it. The month title below must come before RefreshDayInfo too, as the date line
    // takes the month's name from it.
    _monthTotalDay = m.days;
    SetText(TotalDayText, std::to_string(m.days));
    SetText(TotalDayHText, std::to_string(m.days));
    SetText(MonthTitle, Ui("DailyChallenge.Month" + std::to_string(m.month), std::to_string(m.month)));
    // Only two months can be reached, so just one arrow is live: left from the current month,
    // right from the one before.
    if (BtnRight) BtnRight->SetInteractable(!m.current);
    if (BtnLeft) BtnLeft->SetInteractable(m.current);
    for (size_t i = 0; i < DailyChallengeItemList.size(); ++i) {
        DailyChallengeItem* item = DailyChallengeItemList[i];
        if (!item) continue;
        // In a 30-day month index 30, the cell of day 31, has no entry and is hidden. A longer
        // month switches it on again below.
        if (i >= m.cells.size()) {
            item->GetNode()->SetActive(false);
            continue;
        }
        const CalendarDay& d = m.cells[i];
        item->GetNode()->SetActive(true);
        // Offsets count from the stored origin, not from where the cell stood last month. Column
        // 3, row 2 gives x = -285 + 285 = 0 and y = 185 - 144 = 41.
        item->GetNode()->SetLocalPosition(_firstPos +
                                          vt::Vec2{kCalendarColumnStep * d.column, kCalendarRowStep * d.row});
        item->Init(d.playable, d.playable ? d.status : 0);
    }
    RefreshDayInfo(m.defaultDay);
    if (CurrentCup) CurrentCup->SetSprite(ui::SpriteOr("DailyChallenge", "cup" + std::to_string(m.cup)));
    SetBars(m.count, 0);
}

// Sets both orientations' bars, so a turn of the device needs no refresh. With 12 days of 30 the
// text is 12/30 and the fill 0.4. The text changes at once, and a positive duration animates only
// the fill; a month length of 0 gives an empty bar.
void DailyChallengePanel::SetBars(int count, float duration) {
    const std::string text = std::to_string(count) + "/" + std::to_string(_monthTotalDay);
    SetText(MonthBarText, text);
    SetText(MonthBarTextForLandscape, text);
    const float fill =
        _monthTotalDay > 0 ? static_cast<float>(count) / static_cast<float>(_monthTotalDay) : 0;
    for (vt::Image* bar : {MonthBarImage, MonthBarImageForLandscape}) {
        if (!bar) continue;
        // A fill tween still running would go on writing its own values over the new one.
        vt::TweenManager::Instance().Kill(bar->GetNode());
        if (duration > 0)
            vt::DoFillAmount(bar, fill, duration);
        else
            bar->SetFillAmount(fill);
    }
}

void DailyChallengePanel::RefreshDayInfo(int day) {
    // A day outside the month changes nothing: the earlier choice and its labels stay. The check
    // also keeps the index day - 1 within the cell list.
    if (day < 1 || day > _monthTotalDay) return;
    _chooseTime = DateTime(ReferDateTime.Year(), ReferDateTime.Month(), day);
    // Comes straight from the player data, so these labels don't depend on ExceptTime. Any status
    // other than 0 counts as completed, on its date or later.
    const int s = PlayerData::Instance().GetDayDailyInfo(_chooseTime);
    const std::string month = MonthTitle ? MonthTitle->GetText() : std::to_string(ReferDateTime.Month());
    SetText(DateText, Ui("DailyChallenge.DateShow", month + " " + std::to_string(day), {month, day}));
    SetText(PlayText, s != 0 ? Ui("GameOver.Replay", "Replay") : Ui("UI.Play", "Play"));
    SetText(NotOpenYetText, s != 0 ? Ui("DailyChallenge.TodayComplete", "Completed")
                                   : Ui("DailyChallenge.TodayNotComplete", "Not completed yet"));
    // The landscape labels are copied from the portrait ones, so the portrait texts have to be set
    // first.
    SetText(LandscapeDateText, DateText ? DateText->GetText() : "");
    SetText(LandscapePlayText, PlayText ? PlayText->GetText() : "");
    SetText(LandscapeNotOpenYetText, NotOpenYetText ? NotOpenYetText->GetText() : "");
    for (DailyChallengeItem* item : DailyChallengeItemList)
        if (item) item->UnSelect();
    if (DailyChallengeItem* item = DailyChallengeItemList[static_cast<size_t>(day - 1)]) item->Select();
}

// One line per cup. With 12 of 30 days completed the needs are 0, 8 and 18, so the first cup gets
// the text for a won cup and the other two name the days still missing.
std::string DailyChallengePanel::CupInfoText(int count, int daysInMonth) {
    const CupNeeds needs = CupDaysToGo(count, daysInMonth);
    std::string lines;
    for (int cup = 1; cup <= 3; ++cup) {
        const std::string name = Ui("MonthPanel.Cup" + std::to_string(cup), "Cup " + std::to_string(cup));
        const int need = needs.need[cup - 1];
        if (cup > 1) lines += "\n";
        lines += need > 0 ? Ui("MonthPanel.CupNotFinish1", std::to_string(need), {need, name})
                          : Ui("DailyChallenge.Tip", name, {name});
    }
    return lines;
}

void DailyChallengePanel::OnClick(int index) {
    PlayBtnClick();
    switch (index) {
        case 0:
            Hide();
            break;
        case 2:
            if (!MonthIsCurrent()) {
                if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(Ui("DailyChallenge.Tip2", ""));
            } else {
                // Changing the month ends the crown's exception, so the won day shows its recorded
                // status when the player comes back to it.
                ExceptTime = 0;
                InitCalendar(ClockNow().AddMonths(-1));
            }
            break;
        case 3:
            if (MonthIsCurrent()) {
                if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(Ui("DailyChallenge.Tip1", ""));
            } else {
                ExceptTime = 0;
                InitCalendar(ClockNow());
            }
            break;
        case 4:
            if (AlertPanel* alert = AlertPanel::Instance())
                alert->Show(CupInfoText(PlayerData::Instance().GetMonthDailyInfo(ReferDateTime.MonthKey()),
                                        _monthTotalDay));
            break;
        case 5:
            // Hide gives back the back key and the screen-change event before the deal. It leaves
            // _chooseTime alone, so the next call still knows the day.
            Hide();
            OnStartDailyChallengeGame();
            break;
        case 6:
            TableAccess::ShowPanel(YearPanelPath);
            break;
        default:
            break;
    }
}

bool DailyChallengePanel::OnBackKeyPressed(const std::string&) {
    Hide();
    return false;
}

// The node is only switched off, so the tree and the stored first position serve the next Show.
// Clearing registered_ lets that Show register the back key again.
void DailyChallengePanel::Hide() {
    TableServices::Get().BannerShow(false);
    GetNode()->SetActive(false);
    registered_ = false;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
}

void DailyChallengePanel::OnStartDailyChallengeGame() {
    GameData& game = GameData::Instance();
    // Besides serving the game, this date is read by ShowByWinPanel, which counts the completed
    // days of its month.
    game.DailyDateTime = _chooseTime.Date();
    game.DailyChallenge = true;
    if (TableAccess* table = TableAccess::Current())
        table->DealDailyChallenge(_chooseTime.ToCompactDate());
    else
        vt::Log::Warning("daily challenge: no table to deal " + _chooseTime.ToCompactDate() + " on");
}

void DailyChallengePanel::ShowByWinPanel(const DateTime& showTime) {
    // Set before InitCalendar, so the won day is drawn as not completed and its mark appears only
    // when the crown lands.
    ExceptTime = showTime.Date().Ticks();
    Register();
    TakeFirstPos();
    InitCalendar(showTime);
    GetNode()->SetActive(true);
    // The count already includes the day just won, so the bars start one short and the crown's
    // landing moves them on: with n = 10 in a 30-day month they show 9/30 first. This must follow
    // InitCalendar, which sets the bars itself.
    const int n = PlayerData::Instance().GetMonthDailyInfo(GameData::Instance().DailyDateTime.MonthKey());
    SetBars(std::max(0, n - 1), 0);
    StartCrownEffect(showTime);
    // Equality, not at least: the cup changes only on the win that reaches a threshold, so the
    // 11th day plays nothing. The argument is the level before the win, whose picture is shown
    // first.
    if (n == 10)
        StartCupEffect(0);
    else if (n == 20)
        StartCupEffect(1);
    else if (n == _monthTotalDay)
        StartCupEffect(2);
}

void DailyChallengePanel::StartCrownEffect(const DateTime& showTime) {
    // The crown is looked up by name below this panel, so it has to be placed there before the
    // effect starts.
    vt::Node* crown = GetNode()->Find("CrownImage");
    const int day = showTime.Day();
    DailyChallengeItem* item =
        day >= 1 && day <= 31 ? DailyChallengeItemList[static_cast<size_t>(day - 1)] : nullptr;
    if (!crown || !item || !item->CompleteIcon1) return;
    CrownImage = crown;
    // Its cell in front of the others, so the crown flies over every day on its way.
    item->GetNode()->SetAsLastSibling();
    // Keeping its place on screen lets the crown fly from where it was. As a child of the cell it
    // shares the icon's parent, so the icon's local position can serve directly as the target.
    crown->SetParent(item->GetNode(), true);
    crown->SetAsLastSibling();
    const vt::Vec2 target = item->CompleteIcon1->LocalPosition();
    vt::DoLocalMove(crown, target, 0.6f).SetDelay(0.5f);
    // The panel or the cell may be gone when the tween ends about 1.1 seconds later, so the
    // callback checks both through weak pointers.
    vt::Weak<DailyChallengePanel> self(this);
    vt::Weak<DailyChallengeItem> cell(item);
    vt::DoScale(crown, 0.21f, 0.6f)
        .SetDelay(0.5f)
        .OnStart([] {
            // The win panel waited off-screen for this moment.
            if (vt::Scene* scene = vt::World::Get().Scenes().Active())
                if (vt::Node* win = scene->FindRoot("DailyChallengeWinPanel"))
                    if (auto* panel = win->GetComponent<BasePanel>()) panel->Hide();
            if (DailyChallengePanel* p = DailyChallengePanel::Instance()) p->PlayOnShot("crown_drop");
        })
        .OnComplete([self, cell, crown] {
            DailyChallengePanel* p = self.Get();
            if (!p) return;
            if (DailyChallengeItem* c = cell.Get()) c->Init(true);
            if (auto* image = crown->GetComponent<vt::Image>()) {
                // Init has just shown the cell's own mark, so the crown fades out over it before
                // it is destroyed, and no gap is seen between the two.
                vt::DoFade(image, 0, 0.1f).OnComplete([crown] { vt::Node::Destroy(crown); });
            } else {
                vt::Node::Destroy(crown);
            }
            p->CrownImage = nullptr;
            // The full count this time, which moves the bars on by the day that ShowByWinPanel
            // held back.
            p->SetBars(PlayerData::Instance().GetMonthDailyInfo(p->ReferDateTime.MonthKey()), 0.5f);
        });
}

void DailyChallengePanel::StartCupEffect(int previousLevel) {
    if (!CurrentCup) return;
    vt::Node* cup = CurrentCup->GetNode();
    vt::Node* parent = cup->Parent();
    vt::Image* before =
        ui::MakeImage(parent, "TempCurrentCup",
                      ui::SpriteOr("DailyChallenge", "cup" + std::to_string(previousLevel)), cup->Size(), {});
    before->GetNode()->SetAnchors(cup->AnchorMin(), cup->AnchorMax());
    before->GetNode()->SetPivot(cup->Pivot());
    before->GetNode()->SetLocalPosition(cup->LocalPosition());
    before->GetNode()->SetLocalScale(cup->LocalScale());
    vt::Node* temp = before->GetNode();
    vt::DelayedCall(2.f, [weak = vt::Weak<vt::Node>(temp)] {
        if (vt::Node* t = weak.Get()) vt::Node::Destroy(t);
    });
    cup->SetAsLastSibling();
    vt::TweenManager::Instance().Kill(cup);
    cup->SetActive(false);
    cup->SetLocalScale(3.f);
    // The wait of 1.2 seconds lets the crown land first, at 0.5 + 0.6 = 1.1 seconds. The cup then
    // shrinks from triple to normal size in half a second. The weak pointer makes each later step
    // do nothing if the cup has been destroyed.
    vt::DelayedCall(1.2f, [weak = vt::Weak<vt::Node>(cup)] {
        vt::Node* c = weak.Get();
        if (!c) return;
        c->SetActive(true);
        vt::DoScale(c, 1.f, 0.5f).SetUnscaled().OnComplete([weak] {
            vt::DelayedCall(0.5f, [weak] {
                // The jump's target is the cup's own position, so it ends where it started.
                if (vt::Node* n = weak.Get()) vt::DoLocalJump(n, n->LocalPosition(), 20, 2, 0.5f);
            });
        });
    });
}

void DailyChallengePanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Switches between the two sets of nodes and places everything by fixed numbers. It changes no
// texts or fills, as those are written to both sets, and can be run again at any turn of the
// device.
void DailyChallengePanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const bool tall = !landscape && AppGameHelper::ScreenLong();
    if (Bottom1Transform) Bottom1Transform->SetActive(!landscape);
    if (MonthBarForVectical) MonthBarForVectical->SetActive(!landscape);
    if (Bottom2Transform) Bottom2Transform->SetActive(landscape);
    if (MonthBarForLandscape) MonthBarForLandscape->SetActive(landscape);
    // A screen change while the panel is closed must not touch the banner, hence the condition.
    if (GetNode()->ActiveSelf() || showpanel) TableServices::Get().BannerShow(!landscape);
    if (PanelFrame) {
        PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
        PanelFrame->SetAnchoredPosition(landscape ? vt::Vec2{0, 0} : vt::Vec2{0, kPortraitFrameY});
    }
    // Gives 350 in landscape and 600 in portrait, so the title strip sits at 298 or 548.
    const float frameTop = landscape ? kLandscapeFrame.y / 2 : kPortraitFrameY + kPortraitFrame.y / 2;
    if (TopTransform) TopTransform->SetAnchoredPosition({0, frameTop - kTitleBelowTop});
    // The button keeps clear of the frame's right edge: 570 of 630 in landscape, 300 of 350 in
    // portrait.
    if (vt::Node* close = TopTransform ? TopTransform->Find("btnClose") : nullptr)
        close->SetLocalPosition({landscape ? 570.f : 300.f, 0});
    if (MiddleTransform)
        MiddleTransform->SetAnchoredPosition(landscape ? vt::Vec2{-270, -92}
                                                       : vt::Vec2{0, tall ? 120.f : 140.f});
    // Shared by the portrait bar, the cup to its left and the two buttons to its right, so that
    // they stay in one row.
    const float barY = tall ? -160.f : -140.f;
    if (MonthBarForVectical) MonthBarForVectical->SetAnchoredPosition({-5, barY});
    if (MonthBarForLandscape) MonthBarForLandscape->SetAnchoredPosition({270, 75});
    if (Bottom1Transform) Bottom1Transform->SetAnchoredPosition({0, tall ? -350.f : -330.f});
    if (Bottom2Transform) Bottom2Transform->SetAnchoredPosition({320, -160});
    const vt::Vec2 cup = landscape ? vt::Vec2{320, 200} : vt::Vec2{-285, barY};
    if (CurrentCup) {
        CurrentCup->GetNode()->SetSize(landscape ? vt::Vec2{110, 125} : vt::Vec2{80, 91});
        CurrentCup->GetNode()->SetAnchoredPosition(cup);
    }
    vt::Node* root = GetNode();
    // Repeats the positions given to the two month bars above; change them together or the buttons
    // will leave their bar. In portrait the buttons come to x = -5 + 232 = 227 and -5 + 296 = 291,
    // which leaves 4 between two buttons 60 wide.
    const vt::Vec2 bar = landscape ? vt::Vec2{270, 75} : vt::Vec2{-5, barY};
    if (vt::Node* b = root->Find("btnCups")) b->SetAnchoredPosition(bar + vt::Vec2{kBarWidth / 2 + 72, 0});
    if (vt::Node* b = root->Find("btnYear")) b->SetAnchoredPosition(bar + vt::Vec2{kBarWidth / 2 + 136, 0});
}

}  // namespace vantile
