/*
 * Builds the panel of a won daily deal, fills it, and leads the player back to the calendar.
 * BuildDailyWinPanel creates the nodes, mostly without a position, and LayOut later places them by
 * name for the current orientation. ShowOwn takes the day's booking from the daily records and
 * keeps its result in showSuccessEffect. BackToCalendar reads that flag to choose between a slide
 * with a flying crown and a plain hide, so ShowOwn must have run before it. The day itself is not
 * stored in the panel: both methods read it from GameData.
 */
#include "daily/DailyChallengeWinPanel.h"

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/MoreGameManager.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::DailyWinPanel;
// Under the calendar that opens over it on the way back.
constexpr int kLeavingSortingOrder = PanelOrder::LeavingWinPanel;

// The alpha is 180/255. BackToCalendar starts its fade to full black from this same value.
constexpr vt::Color kMaskColor{0, 0, 0, 0.7058824f};
std::string UiText(const std::string& key) { return LanguageService::Instance().GetTextFromFile("UI", key); }

// Children made at {} have no real place yet: LayOut finds them by name and positions them, so a
// child that is added or renamed here needs its match there. With a null parent the root stays on
// its own. The component is added last, once the nodes it points to exist.
vt::Node* BuildDailyWinPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("DailyChallengeWinPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    vt::Node* maskNode = ui::MakeDim(root, kMaskColor);
    maskNode->SetName("MaskImage");

    winkit::WinParts parts;
    vt::Node* frame = parts.frame = winkit::MakeFrame(root, {640, 960}, {0, -20});
    winkit::MakeRibbon(frame, "DailyWin.Title", "Challenge Complete!", 36, {400, 60}, {});
    vt::Image* crown =
        ui::MakeImage(frame, "CrownImage", ui::SpriteOr("DailyChallenge", "crown"), {200, 160}, {});
    // The gem of a day won on its own date.
    vt::Image* ruby = ui::MakeImage(crown->GetNode(), "RubyImage", ui::SpriteOr("DailyChallenge", "ruby"),
                                    {56, 56}, {0, -34});
    vt::Text* date = ui::MakeText(frame, "DateText", "", 30, {560, 44}, {}, ui::Palette::Gold,
                                  vt::TextAnchor::MiddleCenter, true);
    date->SetBestFit(true, 18);
    date->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    parts.record = winkit::MakeRecordLine(frame, 26, 16, {600, 60}, {});
    parts.stats = winkit::MakeStats(frame, {270, 100, 40, 70, 62});
    winkit::MakeReward(frame, {});

    // One-line captions whose box keeps clear of the rim ("Zurück zum Kalender").
    constexpr vt::Vec2 kRim{24, 16};
    vt::Button* calendar =
        ui::KeyButton(frame, "btnCalendar", "DailyWin.Calendar", "Back to Calendar", {420, 96}, {},
                      "btn_green", winkit::Caption(ui::Palette::Green, kRim));
    parts.next = ui::KeyButton(frame, "btnNext", "Win.NextDeal", "Next Deal", {270, 90}, {}, "btn_purple",
                               winkit::Caption(ui::Palette::Blue, kRim));
    parts.video = winkit::MakeVideoButton(frame, "BtnVideoGo1", {270, 90}, {}, kRim, 40, -102, {190, 74});
    parts.videoWide = winkit::MakeVideoButton(frame, "BtnVideoGo2", {270, 90}, {}, kRim, 40, -102, {190, 74});
    parts.showTable = winkit::MakeShowTableButton(frame, {});
    vt::Button* more = ui::MakeButton(frame, "BtnMoreGame", "", {84, 84}, {}, vt::Color::White(),
                                      ui::SpriteOr("Moregame", "icon_tiles"));

    parts.coinText = winkit::MakeCoinLabel(root, "CoinLabel", {});

    auto* p = root->AddComponent<DailyChallengeWinPanel>();
    p->Attach(root, parts);
    p->MaskImage = maskNode->GetComponent<vt::Image>();
    p->CrownImage = crown;
    p->RubyImage = ruby;
    p->DateText = date;
    p->BtnMoreGame = more->GetNode();
    // Only these two buttons get their click here. The next, video and show-table buttons are
    // handed over through parts in Attach. The numbers must match the cases of OnOwnClick.
    calendar->onClick.Add([p] { p->OnClick(1); });
    more->onClick.Add([p] { p->OnClick(3); });
    return root;
}

// A missing clock counts as not synced, so callers need no null check of their own.
bool ClockSynced() {
    TimeManager* clock = TimeManager::Init();
    return clock && clock->Sync();
}

}  // namespace

namespace {
// Wired again by each run's content registration.
const vt::ResetWith kReset([] { DailyChallengeWinPanel::ShowCalendar = nullptr; });
}  // namespace

void DailyChallengeWinPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildDailyWinPanel); }

void DailyChallengeWinPanel::ShowFirst() {
    GetNode()->SetActive(true);
    if (MaskImage) MaskImage->SetColor(kMaskColor);
}

void DailyChallengeWinPanel::ShowOwn() {
    GameData& game = GameData::Instance();
    const DateTime day = game.DailyDateTime;
    // The date text has two placeholders, the localised month name and the day: 5 March passes the
    // text of "DailyChallenge.Month3" and "5".
    if (DateText)
        DateText->SetText(LanguageService::Instance().GetFromFile(
            "UI", "DailyChallenge.DateShow", "",
            {UiText("DailyChallenge.Month" + std::to_string(day.Month())), std::to_string(day.Day())}));
    // Booked when the last card went up (only with the network clock synced then).
    const BookedDay booked = TakeBookedDay();
    // Without a booking a new panel keeps showSuccessEffect false, and the way back to the
    // calendar is then the plain one.
    if (booked.booked) {
        booking = booked.booking;
        dailyBooked = true;
        showSuccessEffect = booking.firstCompletion;
        if (RubyImage) RubyImage->GetNode()->SetActive(booking.status == DayStatus::OnDate);
    }
    // BookDailyWin changes the player record in memory only; this writes it out. It runs with or
    // without a booking, and a failure is logged without stopping the panel.
    if (!PlayerData::Instance().Save()) vt::Log::Error("## daily win: the player record could not be stored");

    if (BtnMoreGame) {
        const auto& services = TableServices::Get();
        // The hook may be unset, so it is tested before it is called; without it the button is
        // hidden.
        BtnMoreGame->SetActive(services.hasPromotedGame && services.hasPromotedGame());
        if (BtnMoreGame->ActiveSelf()) {
            // The button shows the game a tap opens.
            if (vt::SpritePtr icon = MoreGameManager::IconOf(MoreGameManager::PickPromoted()))
                if (auto* image = BtnMoreGame->GetComponent<vt::Image>()) image->SetSprite(icon);
        }
    }
}

// LayOut goes first because it changes the size of btnCalendar (340 wide in landscape, 420 in
// portrait), and the shared size of words is worked out for the buttons as they then stand.
void DailyChallengeWinPanel::DeviceChangeOnOnScreenChange() {
    LayOut(PhoneScreenChange::IsLandscape());
    // Its buttons share one size of words, wherever they stand.
    if (vt::Node* frame = PanelTransform)
        ui::ShareButtonRow({frame->Find("btnCalendar"), frame->Find("btnNext"), BtnVideoGo1, BtnVideoGo2},
                           32);
    TableServices::Get().BannerShow(true);
    BasePanel::DeviceChangeOnOnScreenChange();
}

void DailyChallengeWinPanel::LayOut(bool landscape) {
    LayOutCounter(landscape);
    vt::Node* frame = PanelTransform;
    if (!frame) return;
    // A name that is not found is skipped without a message, so a misspelt one shows only as a
    // child left in its old place.
    auto place = [frame](const char* name, vt::Vec2 at) {
        if (vt::Node* c = frame->Find(name)) c->SetAnchoredPosition(at);
    };
    // Set in both branches, because the reward node and its label are placed from the same point
    // at the end.
    vt::Vec2 reward;
    if (landscape) {
        // The buttons keep 40 units of card below them.
        frame->SetSize({1080, 560});
        frame->SetAnchoredPosition({0, -30});
        place("Ribbon", {0, 272});
        place("CrownImage", {-290, 120});
        place("DateText", {-290, 10});
        place("NewRecordText", {-290, -50});
        if (vt::Node* r = frame->Find("NewRecordText")) r->SetSize({460, 60});
        reward = {-290, -120};
        place("Stats", {245, 70});
        // Three buttons evenly along the bottom; two centred without the video.
        place("BtnVideoGo2", {-330, -195});
        // With the video, the 270 wide outer buttons stand at -330 and 330 and leave gaps of 25
        // beside the 340 wide calendar button. Without it, the calendar button spans -320 to 20
        // and the next button 65 to 335, which keeps the pair about centred.
        place("btnCalendar", {videoReady ? 0.f : -150.f, -195});
        place("btnNext", {videoReady ? 330.f : 200.f, -195});
        if (vt::Node* c = frame->Find("btnCalendar")) c->SetSize({340, 90});
        place("btnShowTable", {-505, 210});
        place("BtnMoreGame", {495, 210});
    } else {
        // The buttons keep 37 units of card below them.
        frame->SetSize({640, 1000});
        frame->SetAnchoredPosition({0, -20});
        place("Ribbon", {0, 460});
        place("CrownImage", {0, 300});
        place("DateText", {0, 190});
        place("NewRecordText", {0, 140});
        if (vt::Node* r = frame->Find("NewRecordText")) r->SetSize({600, 60});
        place("Stats", {0, -20});
        reward = {0, -220};
        place("btnCalendar", {0, -316});
        if (vt::Node* c = frame->Find("btnCalendar")) c->SetSize({420, 96});
        // Beside the video, two 270 wide buttons at -145 and 145 leave a gap of 20; alone, this
        // one moves to the middle.
        place("btnNext", {videoReady ? 145.f : 0.f, -418});
        place("BtnVideoGo1", {-145, -418});
        place("btnShowTable", {-272, 394});
        place("BtnMoreGame", {262, 384});
    }
    place("Reward", reward);
    TurnRewardLabel(landscape, reward);
}

// Runs in a fixed order: copy the day, clear the table, check the clock, start the panel's exit,
// then open the calendar. The calendar takes its dates from the network clock, so without a synced
// one the panel closes with a network alert and no calendar is opened.
void DailyChallengeWinPanel::BackToCalendar() {
    // Read before the table is cleared.
    const DateTime day = GameData::Instance().DailyDateTime;
    if (PariticeSystem) vt::Node::Destroy(PariticeSystem);
    PariticeSystem = nullptr;
    if (auto* canvas = GetNode()->GetComponent<vt::Canvas>()) canvas->sortingOrder = kLeavingSortingOrder;
    if (TableAccess* table = TableAccess::Current()) table->ClearTable(true);
    if (!ClockSynced()) {
        Hide();
        if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(AlertStatus::NetFailAlert);
        return;
    }
    if (showSuccessEffect) {
        // The panel darkens and slides away while the calendar takes the crown over.
        if (MaskImage) {
            // The colour is set again first, so the fade begins at the normal dimming whatever the
            // mask showed before.
            MaskImage->SetColor(vt::Color(0, 0, 0, kMaskColor.a));
            vt::DoFade(MaskImage, 1.f, 0.2f).SetUnscaled().SetTarget(GetNode());
        }
        if (PanelTransform)
            vt::DoLocalMoveY(PanelTransform, -1500, 0.3f)
                .SetUnscaled()
                .SetTarget(PanelTransform)
                .OnComplete([self = vt::Weak<DailyChallengeWinPanel>(this)] {
                    // The panel may be gone before the 0.3 s slide ends, so the callback holds it
                    // weakly and hides it only if it still exists.
                    if (self) self->Hide();
                });
        else
            Hide();
    } else {
        Hide();
    }
    // The calendar is kept between uses, so an existing root of that name is taken before a new
    // one is made from the template. That avoids a second calendar.
    vt::Node* calendar = nullptr;
    if (vt::Scene* scene = vt::World::Get().Scenes().Active())
        calendar = scene->FindRoot("DailyChallengePanel");
    if (!calendar && vt::Templates::Has(CalendarPath)) calendar = vt::Templates::Instantiate(CalendarPath);
    if (!calendar) {
        vt::Log::Info(std::string(CalendarPath) + " is not in this build");
        return;
    }
    calendar->SetActive(true);
    vt::Node* crown = nullptr;
    if (showSuccessEffect && CrownImage) {
        // A copy where the panel's crown is, for the calendar to fly onto the day.
        vt::Image* copy =
            ui::MakeImage(calendar, "CrownImage", CrownImage->GetSprite(), CrownImage->GetNode()->Size());
        // The copy belongs to the calendar, so it outlives this panel, which hides when its slide
        // ends. Its world position is set after parenting, so it appears exactly over the original
        // although the two parents differ.
        crown = copy->GetNode();
        crown->SetWorldPosition(CrownImage->GetNode()->WorldPosition());
        crown->SetLocalScale(CrownImage->GetNode()->LocalScale());
    }
    // The crown is null unless this was a first completion. If no handler is wired, the calendar
    // gets a plain Show() and learns neither the day nor the crown.
    if (ShowCalendar) {
        ShowCalendar(calendar, day, crown);
    } else if (auto* panel = calendar->GetComponent<BasePanel>()) {
        panel->Show();
    }
}

// 1 "btnCalendar" (and the back key) goes back to the calendar; 3 "BtnMoreGame" opens the
// promoted game.
void DailyChallengeWinPanel::OnOwnClick(int index) {
    // Any index other than 1 and 3 does nothing here.
    switch (index) {
        case 1:
            PlayBtnClick();
            BackToCalendar();
            break;
        case 3:
            PlayBtnClick();
            if (const auto& open = TableServices::Get().openPromotedGame) open("_DailyWinPanel");
            break;
        default:
            break;
    }
}

}  // namespace vantile
