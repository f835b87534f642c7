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
#include "results/WinBooking.h"
#include "results/WinPanel.h"
#include "results/WinPanelKit.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kRandomDealLimit = 1000000;
constexpr int kSortingOrder = PanelOrder::DailyWinPanel;
// Under the calendar that opens over it on the way back.
constexpr int kLeavingSortingOrder = PanelOrder::LeavingWinPanel;
constexpr float kLabelOffset = 82;
// The win panel's timings and record colour.
constexpr float kFireboomDelay = WinPanel::kFireboomDelay;
constexpr vt::Color kRecordColor = WinPanel::kRecordColor;

constexpr vt::Color kMaskColor{0, 0, 0, 0.7058824f};
std::string UiText(const std::string& key) { return LanguageService::Instance().GetTextFromFile("UI", key); }
std::string Clock(int seconds) { return AppGameHelper::CaculateTime(static_cast<float>(seconds)); }

using winkit::kPanelTint;
using winkit::kRowLabel;
using winkit::Label;
using winkit::MakeCoinLabel;

// One-line captions whose box keeps clear of the rim ("Zurück zum Kalender").
vt::Button* KeyButton(vt::Node* parent, const char* name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* sprite, vt::Color face) {
    return winkit::KeyButton(parent, name, key, fallback, size, position, sprite, face, true);
}

vt::Node* BuildDailyWinPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("DailyChallengeWinPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    vt::Node* maskNode = ui::MakeDim(root, kMaskColor);
    maskNode->SetName("MaskImage");

    vt::Image* frameImage = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_header"), {640, 960},
                                          {0, -20}, kPanelTint);
    frameImage->SetType(vt::Image::Type::Sliced);
    vt::Node* frame = frameImage->GetNode();
    vt::Image* ribbon =
        ui::MakeImage(frame, "Ribbon", ui::SpriteOr("GameOver", "win_ribbon"), {500, 116}, {});
    Label(ribbon->GetNode(), "Title", "DailyWin.Title", "Challenge Complete!", 36, {400, 60}, {0, 10},
          vt::Color::White(), vt::TextAnchor::MiddleCenter, true)
        ->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    vt::Image* crown =
        ui::MakeImage(frame, "CrownImage", ui::SpriteOr("DailyChallenge", "crown"), {200, 160}, {});
    // The gem of a day won on its own date.
    vt::Image* ruby = ui::MakeImage(crown->GetNode(), "RubyImage", ui::SpriteOr("DailyChallenge", "ruby"),
                                    {56, 56}, {0, -34});
    vt::Text* date = ui::MakeText(frame, "DateText", "", 30, {560, 44}, {}, ui::Palette::Gold,
                                  vt::TextAnchor::MiddleCenter, true);
    date->SetBestFit(true, 18);
    date->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    vt::Text* record = ui::MakeText(frame, "NewRecordText", "", 26, {600, 60}, {}, ui::Palette::Gold,
                                    vt::TextAnchor::MiddleCenter, true);
    record->SetWrap(true);
    record->SetBestFit(true, 16);
    record->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    winkit::StatRows stats = winkit::MakeStats(frame, {270, 100, 40, 70, 62});
    vt::Node* reward = ui::MakeNode(frame, "Reward", {400, 70}, {});
    Label(reward, "RewardLabel", "Win.Reward", "Reward", 28, {180, 50}, {-100, 0}, kRowLabel,
          vt::TextAnchor::MiddleRight, true);
    MakeCoinLabel(reward, "Amount", {kLabelOffset, 0});

    vt::Button* calendar = KeyButton(frame, "btnCalendar", "DailyWin.Calendar", "Back to Calendar", {420, 96},
                                     {}, "btn_green", ui::Palette::Green);
    vt::Button* next = KeyButton(frame, "btnNext", "Win.NextDeal", "Next Deal", {270, 90}, {}, "btn_purple",
                                 ui::Palette::Blue);
    vt::Button* video = KeyButton(frame, "BtnVideoGo1", "Win.FreeCoins", "Free Coins", {270, 90}, {},
                                  "btn_orange", ui::Palette::Orange);
    vt::Button* videoWide = KeyButton(frame, "BtnVideoGo2", "Win.FreeCoins", "Free Coins", {270, 90}, {},
                                      "btn_orange", ui::Palette::Orange);
    for (vt::Button* b : {video, videoWide}) {
        ui::MakeImage(b->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_video"), {40, 40}, {-102, 0});
        if (vt::Text* label = ui::ButtonLabel(b)) {
            label->GetNode()->SetSize({190, 74});
            label->GetNode()->SetAnchoredPosition({22, 0});
        }
    }
    vt::Button* table = ui::MakeButton(frame, "btnShowTable", "", {64, 64}, {}, ui::Palette::Blue,
                                       ui::SpriteOr("Setting", "btn_round"));
    ui::MakeImage(table->GetNode(), "Icon", ui::SpriteOr("Setting", "row_card_face"), {40, 40});
    vt::Button* more = ui::MakeButton(frame, "BtnMoreGame", "", {84, 84}, {}, vt::Color::White(),
                                      ui::SpriteOr("Moregame", "icon_tiles"));

    vt::Text* coinText = MakeCoinLabel(root, "CoinLabel", {});

    auto* p = root->AddComponent<DailyChallengeWinPanel>();
    p->rect = root;
    p->MaskImage = maskNode->GetComponent<vt::Image>();
    p->PanelTransform = frame;
    p->CrownImage = crown;
    p->RubyImage = ruby;
    p->DateText = date;
    p->NewRecordText = record;
    p->CoinText = coinText;
    p->YourScoreText = stats.yours[0];
    p->BestScoreText = stats.best[0];
    p->YourTimeText = stats.yours[1];
    p->BestTimeText = stats.best[1];
    p->YourMoveText = stats.yours[2];
    p->BestMoveText = stats.best[2];
    p->BtnMoreGame = more->GetNode();
    p->BtnVideoGo1 = video->GetNode();
    p->BtnVideoGo2 = videoWide->GetNode();
    p->UserCoin = MakeUserCoin(root, DailyChallengeWinPanel::kCounterPortrait, DataPlace::Video_DailyWin);
    table->onClick.Add([p] { p->OnClick(0); });
    calendar->onClick.Add([p] { p->OnClick(1); });
    next->onClick.Add([p] { p->OnClick(2); });
    more->onClick.Add([p] { p->OnClick(3); });
    video->onClick.Add([p] { p->OnClick(4); });
    videoWide->onClick.Add([p] { p->OnClick(4); });
    return root;
}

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

void DailyChallengeWinPanel::OnDestroy() {
    fireboom_.Kill();
    rewardFlight_.Kill();
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    SinglePanel::OnDestroy();
}

// The ordinary win panel's values of the booked win, with the colours reset first: a record shows both this
// game's value and the best one in yellow.
void DailyChallengeWinPanel::ShowStatistics() {
    PlayerData& player = PlayerData::Instance();
    GameData& game = GameData::Instance();
    for (vt::Text* t : {BestScoreText, BestTimeText, BestMoveText})
        if (t) t->SetColor(vt::Color::White());
    const BookedWin booked = TakeBookedWin();
    records = booked.records;
    bookedCoins_ = booked.coins;
    auto set = [](vt::Text* t, const std::string& s) {
        if (t) t->SetText(s);
    };
    set(BestScoreText, std::to_string(player.GameHighScore));
    set(BestTimeText, Clock(player.GameBestTime));
    set(BestMoveText, std::to_string(player.GameBestStep));
    if (records.HighScore && BestScoreText) BestScoreText->SetColor(kRecordColor);
    if (records.BestTime && BestTimeText) BestTimeText->SetColor(kRecordColor);
    if (records.BestMoves && BestMoveText) BestMoveText->SetColor(kRecordColor);
    set(YourScoreText, std::to_string(game.score));
    set(YourTimeText, Clock(game.playTotalTime));
    set(YourMoveText, std::to_string(game.steps));
    const std::pair<vt::Text*, vt::Text*> pairs[] = {
        {YourScoreText, BestScoreText}, {YourTimeText, BestTimeText}, {YourMoveText, BestMoveText}};
    for (auto [yours, best] : pairs)
        if (yours && best) yours->SetColor(best->GetColor());
    set(NewRecordText, RecordLine(records, [](const char* key) { return UiText(key); }));
}

void DailyChallengeWinPanel::Show() {
    // The table shows the panel once per win; a second call must not book it again.
    if (shown_) return;
    shown_ = true;
    vt::Node* n = GetNode();
    n->SetActive(true);
    AppGameRoot* root = AppGameRoot::Instance();
    videoReady = root && root->CanPlayLimitVideoAd();
    fireboom_ = vt::DelayedCall(kFireboomDelay, [self = vt::Weak<DailyChallengeWinPanel>(this)] {
                    if (self) self->PlayOnShot("fireboom");
                }).SetTarget(n);
    if (vt::Templates::Has(WinPanel::FireworkPath))
        PariticeSystem = vt::Templates::Instantiate(WinPanel::FireworkPath, n);
    RegisterScreenChangeAction();
    if (MaskImage) MaskImage->SetColor(kMaskColor);

    GameData& game = GameData::Instance();
    game.IsContinue = false;
    ShowStatistics();

    if (CoinText) CoinText->SetText(std::to_string(AppConfig::WinCoin()));
    coinTargetPos = PhoneScreenChange::IsLandscape() ? kCoinTargetLandscape : kCoinTargetPortrait;
    StartRewardFlight();
    // The counter counts the booked reward up when the label lands.
    if (UserCoin) UserCoin->ShowAmount(CommonSetting::Instance().Coin - bookedCoins_);

    PlayerData& player = PlayerData::Instance();
    if (player.GetPlayGameCount() > AppConfig::NoAdsGameCount())
        showAd = TableServices::Get().ShowInterstitial("DailyWinPanel");

    const DateTime day = game.DailyDateTime;
    if (DateText)
        DateText->SetText(LanguageService::Instance().GetFromFile(
            "UI", "DailyChallenge.DateShow", "",
            {UiText("DailyChallenge.Month" + std::to_string(day.Month())), std::to_string(day.Day())}));
    // Booked when the last card went up (only with the network clock synced then).
    const BookedDay booked = TakeBookedDay();
    if (booked.booked) {
        booking = booked.booking;
        dailyBooked = true;
        showSuccessEffect = booking.firstCompletion;
        if (RubyImage) RubyImage->GetNode()->SetActive(booking.status == DayStatus::OnDate);
    }
    if (!player.Save()) vt::Log::Error("## daily win: the player record could not be stored");

    if (BtnMoreGame) {
        const auto& services = TableServices::Get();
        BtnMoreGame->SetActive(services.hasPromotedGame && services.hasPromotedGame());
        if (BtnMoreGame->ActiveSelf()) {
            // The button shows the game a tap opens.
            if (vt::SpritePtr icon = MoreGameManager::IconOf(MoreGameManager::PickPromoted()))
                if (auto* image = BtnMoreGame->GetComponent<vt::Image>()) image->SetSprite(icon);
        }
    }
    RegisterBackKey();
    if (root && UserCoin) {
        root->PushUserCoin(UserCoin);
        counterPushed_ = true;
    }
}

void DailyChallengeWinPanel::StartRewardFlight() {
    if (vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr)
        rewardFlight_.Start(label, &coinTargetPos);
}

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
    if (UserCoin) UserCoin->GetNode()->SetAnchoredPosition(landscape ? kCounterLandscape : kCounterPortrait);
    if (BtnVideoGo1) BtnVideoGo1->SetActive(!landscape && videoReady);
    if (BtnVideoGo2) BtnVideoGo2->SetActive(landscape && videoReady);
    vt::Node* frame = PanelTransform;
    if (!frame) return;
    auto place = [frame](const char* name, vt::Vec2 at) {
        if (vt::Node* c = frame->Find(name)) c->SetAnchoredPosition(at);
    };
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
        place("btnNext", {videoReady ? 145.f : 0.f, -418});
        place("BtnVideoGo1", {-145, -418});
        place("btnShowTable", {-272, 394});
        place("BtnMoreGame", {262, 384});
    }
    place("Reward", reward);
    // The reward label flies to the counter of the orientation it flies in.
    vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr;
    if (label && label->ActiveSelf()) {
        if (!rewardFlight_.Flying()) coinTargetPos = landscape ? kCoinTargetLandscape : kCoinTargetPortrait;
        const vt::Vec2 origin = frame->AnchoredPosition();
        rewardFlight_.Turned(label, {origin.x + reward.x + kLabelOffset, origin.y + reward.y});
    }
}

void DailyChallengeWinPanel::BackToCalendar() {
    // Read before the table is cleared.
    const DateTime day = GameData::Instance().DailyDateTime;
    if (PariticeSystem) vt::Node::Destroy(PariticeSystem);
    PariticeSystem = nullptr;
    if (auto* canvas = GetNode()->GetComponent<vt::Canvas>()) canvas->sortingOrder = kLeavingSortingOrder;
    if (NewGamePage* table = NewGamePage::Instance()) {
        table->ClearGame();
        table->SetNewGameEffect(true);
    }
    if (!ClockSynced()) {
        Hide();
        if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(AlertStatus::NetFailAlert);
        return;
    }
    if (showSuccessEffect) {
        // The panel darkens and slides away while the calendar takes the crown over.
        if (MaskImage) {
            MaskImage->SetColor(vt::Color(0, 0, 0, kMaskColor.a));
            vt::DoFade(MaskImage, 1.f, 0.2f).SetUnscaled().SetTarget(GetNode());
        }
        if (PanelTransform)
            vt::DoLocalMoveY(PanelTransform, -1500, 0.3f)
                .SetUnscaled()
                .SetTarget(PanelTransform)
                .OnComplete([self = vt::Weak<DailyChallengeWinPanel>(this)] {
                    if (self) self->Hide();
                });
        else
            Hide();
    } else {
        Hide();
    }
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
        crown = copy->GetNode();
        crown->SetWorldPosition(CrownImage->GetNode()->WorldPosition());
        crown->SetLocalScale(CrownImage->GetNode()->LocalScale());
    }
    if (ShowCalendar) {
        ShowCalendar(calendar, day, crown);
    } else if (auto* panel = calendar->GetComponent<BasePanel>()) {
        panel->Show();
    }
}

void DailyChallengeWinPanel::OnClick(int index) {
    NewGamePage* table = NewGamePage::Instance();
    switch (index) {
        case 0:
            PlayBtnClick();
            Hide();
            break;
        case 1:
            PlayBtnClick();
            BackToCalendar();
            break;
        case 2: {
            PlayBtnClick();
            Hide();
            GameData& game = GameData::Instance();
            if (table) table->ClearGame();
            game.DailyChallenge = false;
            game.Intial();
            game.RandomNumber = vt::Random::Range(0, kRandomDealLimit);
            // No second interstitial right after the one this panel showed.
            if (table) table->StartGame(!showAd, false);
            break;
        }
        case 3:
            PlayBtnClick();
            if (const auto& open = TableServices::Get().openPromotedGame) open("_DailyWinPanel");
            break;
        case 4:
            PlayBtnClick();
            if (AppGameRoot* root = AppGameRoot::Instance())
                root->PlayFreeCoinVideo(DataPlace::Video_DailyWin);
            break;
        default:
            break;
    }
}

bool DailyChallengeWinPanel::OnBackKeyPressed(const std::string&) {
    OnClick(1);
    return false;
}

void DailyChallengeWinPanel::Hide() {
    if (hidden_) return;
    hidden_ = true;
    CancelScreenChangeEvent();
    UnRegisterBackKey();
    TableServices::Get().BannerShow(false);
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    if (PariticeSystem) vt::Node::Destroy(PariticeSystem);
    PariticeSystem = nullptr;
    DestroySelfGo();
}

}  // namespace vantile
