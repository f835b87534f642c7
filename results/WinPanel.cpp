#include "results/WinPanel.h"

#include <climits>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/ui/PanelRoom.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "results/WinBooking.h"
#include "results/WinPanelKit.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kTimeBonus = 1000000;
constexpr int kRandomDealLimit = 1000000;
// Above the table's cards and magic wand, below the menus and alerts that may open on top.
constexpr int kSortingOrder = PanelOrder::WinPanel;

constexpr float kLabelOffset = 82;  // the reward label's centre right of the reward caption's

using winkit::KeyButton;
using winkit::kPanelTint;
using winkit::kRowLabel;
using winkit::Label;
using winkit::MakeCoinLabel;

// The firework: bursts of sparks around the top of the panel, one after another, over the
// margins the panel leaves in each orientation.
vt::Node* BuildFirework(vt::Node* parent) {
    vt::Node* root = vt::Node::Create("Firework", parent);
    root->SetStretch();
    root->AddComponent<ui::OutsideTheRoom>();
    struct Shot {
        vt::Vec2 portrait, landscape;
        float delay;
        vt::Color start, mid;
    };
    const vt::Color gold{1, 0.95f, 0.6f, 1}, orange{1, 0.6f, 0.2f, 1}, sky{0.7f, 0.9f, 1, 1},
        blue{0.3f, 0.6f, 1, 1}, rose{1, 0.75f, 0.9f, 1}, pink{1, 0.3f, 0.6f, 1}, mint{0.75f, 1, 0.7f, 1},
        green{0.3f, 0.85f, 0.4f, 1};
    const Shot shots[] = {
        {{-240, 560}, {-380, 300}, 0.05f, gold, orange}, {{240, 590}, {380, 300}, 0.45f, sky, blue},
        {{0, 610}, {570, 120}, 0.85f, rose, pink},       {{-270, 450}, {-570, 40}, 1.25f, mint, green},
        {{270, 470}, {0, 320}, 1.65f, gold, orange},     {{-110, 600}, {560, -120}, 2.05f, sky, blue},
    };
    const bool landscape = PhoneScreenChange::IsLandscape();
    int i = 0;
    for (const Shot& s : shots) {
        vt::Node* n =
            ui::MakeNode(root, "Burst" + std::to_string(++i), {10, 10}, landscape ? s.landscape : s.portrait);
        auto* burst = n->AddComponent<vt::ParticleBurst>();
        burst->SetRaycastTarget(false);
        burst->SetSprite(ui::SpriteOr("GameOver", "firework_spark", false));
        burst->settings.count = 36;
        burst->settings.speedMin = 140;
        burst->settings.speedMax = 320;
        burst->settings.gravity = -240;
        burst->settings.lifetimeMin = 0.8f;
        burst->settings.lifetimeMax = 1.3f;
        burst->settings.sizeStart = 20;
        burst->settings.colorStart = s.start;
        burst->settings.colorMid = s.mid;
        burst->settings.colorEnd = vt::Color(s.mid.r, s.mid.g, s.mid.b, 0);
        burst->Play(s.delay);
    }
    return root;
}

vt::Node* BuildWinPanel(vt::Node* parent) {
    vt::Node* root =
        parent ? vt::Node::Create("WinPanel", parent) : ui::MakePanelRoot("WinPanel", kSortingOrder);
    if (parent) {
        auto* canvas = root->AddComponent<vt::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
    }
    root->SetStretch();
    ui::MakeDim(root, vt::Color(0, 0, 0, 0.6f));

    vt::Image* frameImage = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_header"), {640, 900},
                                          {0, -40}, kPanelTint);
    frameImage->SetType(vt::Image::Type::Sliced);
    vt::Node* frame = frameImage->GetNode();

    vt::Image* ribbon =
        ui::MakeImage(frame, "Ribbon", ui::SpriteOr("GameOver", "win_ribbon"), {500, 116}, {0, 450});
    Label(ribbon->GetNode(), "Title", "Win.Title", "Congratulations!", 38, {380, 60}, {0, 10},
          vt::Color::White(), vt::TextAnchor::MiddleCenter, true)
        ->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    ui::MakeImage(frame, "Stars", ui::SpriteOr("GameOver", "win_stars"), {330, 128}, {0, 310});
    vt::Text* record = ui::MakeText(frame, "NewRecordText", "", 28, {600, 84}, {0, 200}, ui::Palette::Gold,
                                    vt::TextAnchor::MiddleCenter, true);
    record->SetWrap(true);
    record->SetBestFit(true, 18);
    record->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    winkit::StatRows stats = winkit::MakeStats(frame, {300, 110, 45, 75, 64});
    stats.group->SetAnchoredPosition({0, 30});

    vt::Node* reward = ui::MakeNode(frame, "Reward", {400, 70}, {0, -200});
    Label(reward, "RewardLabel", "Win.Reward", "Reward", 28, {180, 50}, {-100, 0}, kRowLabel,
          vt::TextAnchor::MiddleRight, true);
    // What was won stays on the panel while its copy flies into the counter.
    MakeCoinLabel(reward, "Amount", {kLabelOffset, 0});

    vt::Button* video = KeyButton(frame, "BtnVideoGo1", "Win.FreeCoins", "Free Coins", {290, 96},
                                  {-155, -318}, "btn_orange", ui::Palette::Orange);
    ui::MakeImage(video->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_video"), {44, 44}, {-112, 0});
    vt::Button* videoWide = KeyButton(frame, "BtnVideoGo2", "Win.FreeCoins", "Free Coins", {290, 96},
                                      {-290, -172}, "btn_orange", ui::Palette::Orange);
    ui::MakeImage(videoWide->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_video"), {44, 44}, {-112, 0});
    for (vt::Button* b : {video, videoWide})
        if (vt::Text* label = ui::ButtonLabel(b)) {
            label->GetNode()->SetSize({210, 80});
            label->GetNode()->SetAnchoredPosition({22, 0});
        }
    vt::Button* next = KeyButton(frame, "btnNext", "Win.NextDeal", "Next Deal", {290, 96}, {155, -318},
                                 "btn_green", ui::Palette::Green);
    vt::Button* close = ui::MakeButton(frame, "btnClose", "", {64, 64}, {272, 372}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    vt::Button* table = ui::MakeButton(frame, "btnShowTable", "", {64, 64}, {-272, 372}, ui::Palette::Blue,
                                       ui::SpriteOr("Setting", "btn_round"));
    ui::MakeImage(table->GetNode(), "Icon", ui::SpriteOr("Setting", "row_card_face"), {40, 40});
    // Not offered from this panel.
    vt::Node* more = ui::MakeNode(frame, "BtnMoreGame", {96, 96}, {0, -440});

    // The reward label flies over the whole panel into the counter, so it lives beside it.
    vt::Text* coinText = MakeCoinLabel(root, "CoinLabel", {kLabelOffset, -240});

    auto* p = root->AddComponent<WinPanel>();
    p->PanelTransform = frame;
    p->rect = root;
    p->CoinText = coinText;
    p->NewRecordText = record;
    p->YourScoreText = stats.yours[0];
    p->BestScoreText = stats.best[0];
    p->YourTimeText = stats.yours[1];
    p->BestTimeText = stats.best[1];
    p->YourMoveText = stats.yours[2];
    p->BestMoveText = stats.best[2];
    p->BtnMoreGame = more;
    p->BtnVideoGo1 = video->GetNode();
    p->BtnVideoGo2 = videoWide->GetNode();
    p->BtnNext = next->GetNode();
    // Marked as a win panel's counter: the reward panel's coins find it on the main camera's canvas.
    p->UserCoin = MakeUserCoin(root, WinPanel::kCounterPortrait, DataPlace::Win_Game);
    table->onClick.Add([p] { p->OnClick(0); });
    close->onClick.Add([p] { p->OnClick(1); });
    next->onClick.Add([p] { p->OnClick(2); });
    video->onClick.Add([p] { p->OnClick(4); });
    videoWide->onClick.Add([p] { p->OnClick(4); });
    return root;
}

}  // namespace

int WinTimeBonus(int playTotalTime) { return playTotalTime > 0 ? kTimeBonus / playTotalTime : 0; }

WinRecords BookWin(PlayerData& player, GameData& game) {
    WinRecords r;
    player.AddPlayGameCount(1);
    player.AddPlayGameWinCount(1);
    game.score = AddSaturated(game.score, WinTimeBonus(game.playTotalTime));
    const int time = game.playTotalTime;
    const int steps = game.steps;
    if (game.score > player.GameHighScore) {
        player.GameHighScore = game.score;
        r.HighScore = true;
    }
    if (player.GameBestTime == 0 || time < player.GameBestTime) {
        player.GameBestTime = time;
        r.BestTime = true;
    }
    if (player.GameLongTime == 0 || time > player.GameLongTime) player.GameLongTime = time;
    // The total restarts rather than wrap round.
    if (player.GameTotalTime >= INT_MAX - time) player.GameTotalTime = 0;
    player.GameTotalTime += time;
    if (game.NoPopAction) player.AddPlayGameNoPopCount(1);
    if (player.GameBestStep == 0 || steps < player.GameBestStep) {
        player.GameBestStep = steps;
        r.BestMoves = true;
    }
    if (player.GameLongStep == 0 || steps > player.GameLongStep) player.GameLongStep = steps;
    player.AddPlayGameWinStreakCount(1);
    if (player.GameBestStreak == 0 || player.GameBestStreak < player.GameWinStreak)
        player.GameBestStreak = player.GameWinStreak;
    return r;
}

std::string RecordLine(const WinRecords& records, const std::function<std::string(const char* key)>& text) {
    std::string line = records.HighScore ? text("Win.BestScore") : std::string();
    if (records.BestTime) {
        const std::string time = text("Win.BestTime");
        // The pieces of a language written without spaces start without one; its comma is the
        // full-width one.
        if (!line.empty()) line += !time.empty() && time[0] != ' ' ? "\uFF0C" : ",";
        line += time;
    }
    if (records.BestMoves) {
        if (!line.empty()) line += text("Win.And");
        line += text("Win.BestMoves");
    }
    if (!line.empty()) line = text("Win.New") + line;
    return line;
}

void WinPanel::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, BuildWinPanel);
    vt::Templates::Register(FireworkPath, BuildFirework);
}

void WinPanel::OnDestroy() {
    fireboom_.Kill();
    rewardFlight_.Kill();
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    SinglePanel::OnDestroy();
}

void WinPanel::Show() {
    // The table shows the panel once per win; a second call must not book the win again.
    if (shown_) return;
    shown_ = true;
    vt::Node* n = GetNode();
    n->SetStretch();
    n->SetAnchoredPosition({0, 0});
    n->SetLocalScale(1);
    AppGameRoot* root = AppGameRoot::Instance();
    videoReady = root && root->CanPlayLimitVideoAd();
    TableServices::Get().BannerShow(true);
    GameData& game = GameData::Instance();
    game.IsContinue = false;
    RegisterScreenChangeAction();

    // Booked when the last card went up; this panel only shows it.
    PlayerData& player = PlayerData::Instance();
    const BookedWin booked = TakeBookedWin();
    records = booked.records;
    auto clock = [](int seconds) { return AppGameHelper::CaculateTime(static_cast<float>(seconds)); };
    auto set = [](vt::Text* t, const std::string& s) {
        if (t) t->SetText(s);
    };
    set(YourScoreText, std::to_string(game.score));
    set(YourTimeText, clock(game.playTotalTime));
    set(YourMoveText, std::to_string(game.steps));
    set(BestScoreText, std::to_string(player.GameHighScore));
    set(BestTimeText, clock(player.GameBestTime));
    set(BestMoveText, std::to_string(player.GameBestStep));
    if (records.HighScore && BestScoreText) BestScoreText->SetColor(kRecordColor);
    if (records.BestTime && BestTimeText) BestTimeText->SetColor(kRecordColor);
    if (records.BestMoves && BestMoveText) BestMoveText->SetColor(kRecordColor);
    set(NewRecordText, RecordLine(records, [](const char* key) {
            return LanguageService::Instance().GetTextFromFile("UI", key);
        }));

    fireboom_ = vt::DelayedCall(kFireboomDelay, [self = vt::Weak<WinPanel>(this)] {
                    if (self) self->PlayOnShot("fireboom");
                }).SetTarget(n);

    set(CoinText, std::to_string(AppConfig::WinCoin()));
    coinTargetPos = PhoneScreenChange::IsLandscape() ? kCoinTargetLandscape : kCoinTargetPortrait;
    StartRewardFlight();
    // The counter counts the reward up when the label lands.
    if (UserCoin) UserCoin->ShowAmount(CommonSetting::Instance().Coin - booked.coins);

    if (player.GetPlayGameCount() > AppConfig::NoAdsGameCount())
        showAd = TableServices::Get().ShowInterstitial("WinPanel");

    if (BtnMoreGame) BtnMoreGame->SetActive(false);
    RegisterBackKey();
    if (vt::Node* firework =
            vt::Templates::Has(FireworkPath) ? vt::Templates::Instantiate(FireworkPath, n) : nullptr) {
        PariticeSystem = firework;
    }
    if (root && UserCoin) {
        root->PushUserCoin(UserCoin);
        counterPushed_ = true;
    }
}

void WinPanel::StartRewardFlight() {
    if (vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr)
        rewardFlight_.Start(label, &coinTargetPos);
}

void WinPanel::DeviceChangeOnOnScreenChange() {
    LayOut(PhoneScreenChange::IsLandscape());
    // The video and next-deal buttons stand side by side: one size of words.
    ui::ShareButtonRow({BtnVideoGo1, BtnVideoGo2, PanelTransform ? PanelTransform->Find("btnNext") : nullptr},
                       32);
    BasePanel::DeviceChangeOnOnScreenChange();
}

void WinPanel::LayOut(bool landscape) {
    if (UserCoin) UserCoin->GetNode()->SetAnchoredPosition(landscape ? kCounterLandscape : kCounterPortrait);
    if (BtnVideoGo1) BtnVideoGo1->SetActive(!landscape && videoReady);
    if (BtnVideoGo2) BtnVideoGo2->SetActive(landscape && videoReady);
    vt::Node* frame = PanelTransform;
    if (!frame) return;
    auto place = [frame](const char* name, vt::Vec2 at) {
        if (vt::Node* c = frame->Find(name)) c->SetAnchoredPosition(at);
    };
    if (landscape) {
        // Between the counter above and the banner along the bottom edge.
        frame->SetSize({1080, 500});
        frame->SetAnchoredPosition({0, -20});
        place("Ribbon", {0, 252});
        place("Stars", {-290, 138});
        place("NewRecordText", {-290, 32});
        if (vt::Node* r = frame->Find("NewRecordText")) r->SetSize({460, 90});
        place("Stats", {245, 42});
        place("Reward", {-290, -66});
        place("btnClose", {505, 205});
        place("btnShowTable", {-505, 205});
        place("btnNext", {245, -172});
    } else {
        frame->SetSize({640, 820});
        frame->SetAnchoredPosition({0, -20});
        place("Ribbon", {0, 410});
        place("Stars", {0, 282});
        place("NewRecordText", {0, 172});
        if (vt::Node* r = frame->Find("NewRecordText")) r->SetSize({600, 84});
        place("Stats", {0, 8});
        place("Reward", {0, -190});
        place("btnClose", {272, 334});
        place("btnShowTable", {-272, 334});
        place("btnNext", {videoReady ? 155.f : 0.f, -318});
    }
    // The reward label flies to the counter of the orientation it flies in.
    vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr;
    if (label && label->ActiveSelf()) {
        if (!rewardFlight_.Flying()) coinTargetPos = landscape ? kCoinTargetLandscape : kCoinTargetPortrait;
        const vt::Vec2 reward = landscape ? vt::Vec2{-290, -66} : vt::Vec2{0, -190};
        const vt::Vec2 origin = frame->AnchoredPosition();
        rewardFlight_.Turned(label, {origin.x + reward.x + kLabelOffset, origin.y + reward.y});
    }
}

void WinPanel::OnClick(int index) {
    NewGamePage* table = NewGamePage::Instance();
    switch (index) {
        case 0:
            PlayBtnClick();
            Hide();
            break;
        case 1:
            PlayBtnClick();
            Hide();
            if (table) {
                table->ClearGame();
                table->SetNewGameEffect(true);
            }
            break;
        case 2: {
            PlayBtnClick();
            Hide();
            GameData& game = GameData::Instance();
            if (table) table->ClearGame();
            game.Intial();
            game.RandomNumber = vt::Random::Range(0, kRandomDealLimit);
            // No second interstitial right after the one this panel showed.
            if (table) table->StartGame(!showAd, false);
            break;
        }
        case 4:
            PlayBtnClick();
            if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayFreeCoinVideo(DataPlace::Win_Game);
            break;
        default:
            break;
    }
}

bool WinPanel::OnBackKeyPressed(const std::string&) {
    OnClick(1);
    return false;
}

void WinPanel::Hide() {
    if (hidden_) return;
    hidden_ = true;
    CancelScreenChangeEvent();
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    GetNode()->SetActive(false);
    if (PariticeSystem) PariticeSystem->SetActive(false);
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    if (PariticeSystem) vt::Node::Destroy(PariticeSystem);
    PariticeSystem = nullptr;
    DestroySelfGo();
}

}  // namespace vantile
