/*
 * Holds the building blocks of a win panel and the life of the panel from Show to Hide. The winkit
 * functions make the widgets, a derived panel gathers them in WinParts, and Attach stores them and
 * wires the buttons. Show then takes the booked win, fills in the figures, starts the reward
 * flight and registers for screen turns and the back key; Hide undoes this and destroys the panel.
 * The flight and the layout share coinTargetPos, which a turn may change until the label takes
 * off. Flags make Show and Hide work once and keep pushes and pops of the coin counter in balance.
 */
#include "results/WinPanelBase.h"

#include <string>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "results/WinBooking.h"
#include "results/WinPanel.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace winkit {
namespace {

// A white bold figure of a stats row.
vt::Text* Value(vt::Node* parent, const char* name, vt::Vec2 position, float width) {
    vt::Text* t = ui::MakeText(parent, name, "0", 30, {width, 50}, position, vt::Color::White(),
                               vt::TextAnchor::MiddleCenter, true);
    t->SetBestFit(true, 18);
    t->SetShadow(true, vt::Color(0, 0, 0, 0.35f), {0, -2});
    return t;
}

}  // namespace

vt::Node* MakeFrame(vt::Node* root, vt::Vec2 size, vt::Vec2 position) {
    vt::Image* frame =
        ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_header"), size, position, kPanelTint);
    // Sliced drawing stretches the middle of the sprite and keeps its borders, so one picture
    // serves frames of different sizes.
    frame->SetType(vt::Image::Type::Sliced);
    return frame->GetNode();
}

vt::Node* MakeRibbon(vt::Node* frame, const char* titleKey, const char* titleFallback, int titleSize,
                     vt::Vec2 titleBox, vt::Vec2 position) {
    vt::Image* ribbon =
        ui::MakeImage(frame, "Ribbon", ui::SpriteOr("GameOver", "win_ribbon"), {500, 116}, position);
    // The title may shrink to two thirds of its size, in whole numbers: 38 goes down to 25.
    ui::FitText(ribbon->GetNode(), "Title", titleKey, titleFallback, titleSize, titleBox, {0, 10},
                vt::Color::White(), {.bold = true, .wrap = true, .smallest = titleSize * 2 / 3})
        ->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    return ribbon->GetNode();
}

vt::Text* MakeRecordLine(vt::Node* frame, int fontSize, int smallest, vt::Vec2 box, vt::Vec2 position) {
    vt::Text* record = ui::MakeText(frame, "NewRecordText", "", fontSize, box, position, ui::Palette::Gold,
                                    vt::TextAnchor::MiddleCenter, true);
    record->SetWrap(true);
    record->SetBestFit(true, smallest);
    record->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    return record;
}

vt::Node* MakeReward(vt::Node* frame, vt::Vec2 position) {
    vt::Node* reward = ui::MakeNode(frame, "Reward", {400, 70}, position);
    ui::FitText(reward, "RewardLabel", "Win.Reward", "Reward", 28, {180, 50}, {-100, 0}, kRowLabel,
                {.align = vt::TextAnchor::MiddleRight, .bold = true, .wrap = true, .smallest = 18});
    // This amount stays in the frame. The flying label is a second capsule from the same builder,
    // laid over this one until it takes off.
    MakeCoinLabel(reward, "Amount", {kLabelOffset, 0});
    return reward;
}

vt::Button* MakeVideoButton(vt::Node* frame, const char* name, vt::Vec2 size, vt::Vec2 position, vt::Vec2 rim,
                            float iconSize, float iconX, vt::Vec2 captionSize) {
    vt::Button* b = ui::KeyButton(frame, name, "Win.FreeCoins", "Free Coins", size, position, "btn_orange",
                                  Caption(ui::Palette::Orange, rim));
    ui::MakeImage(b->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_video"), {iconSize, iconSize},
                  {iconX, 0});
    // The caption is narrowed and moved right to clear the icon. On the ordinary win panel the
    // icon spans -134 to -90, and a caption 210 wide centred on 22 spans -83 to 127.
    if (vt::Text* label = ui::ButtonLabel(b)) {
        label->GetNode()->SetSize(captionSize);
        label->GetNode()->SetAnchoredPosition({22, 0});
    }
    return b;
}

vt::Button* MakeShowTableButton(vt::Node* frame, vt::Vec2 position) {
    vt::Button* b = ui::MakeButton(frame, "btnShowTable", "", {64, 64}, position, ui::Palette::Blue,
                                   ui::SpriteOr("Setting", "btn_round"));
    ui::MakeImage(b->GetNode(), "Icon", ui::SpriteOr("Setting", "row_card_face"), {40, 40});
    return b;
}

// Returns the text inside the capsule, not the capsule. Code that moves or hides the whole label
// takes the text node's parent, so the text must stay a direct child of the capsule.
vt::Text* MakeCoinLabel(vt::Node* parent, const char* name, vt::Vec2 position) {
    vt::Image* capsule =
        ui::MakeImage(parent, name, ui::SpriteOr("GameOver", "coin_label"), {150, 64}, position);
    capsule->SetType(vt::Image::Type::Sliced);
    ui::MakeImage(capsule->GetNode(), "Icon", ui::SpriteOr("Setting", "coin0"), {50, 50}, {-44, 0});
    vt::Text* amount =
        ui::MakeText(capsule->GetNode(), "CoinText", std::to_string(AppConfig::WinCoin()), 32, {80, 50},
                     {24, 0}, vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    amount->SetShadow(true, vt::Color(0, 0, 0, 0.4f), {0, -2});
    return amount;
}

StatRows MakeStats(vt::Node* frame, const StatsLayout& layout) {
    StatRows s;
    s.group = ui::MakeNode(frame, "Stats", {580, layout.height});
    ui::FitText(s.group, "ThisGame", "Win.ThisGame", "This Game", 24, {170, 40}, {50, layout.headerY},
                kRowLabel, {.wrap = true, .smallest = 16});
    ui::FitText(s.group, "Best", "Win.Best", "Best", 24, {150, 40}, {200, layout.headerY}, kRowLabel,
                {.wrap = true, .smallest = 16});
    // The three arrays and the yours and best slots share one index: 0 score, 1 time, 2 moves.
    // Attach reads the slots by these numbers. The names serve both as node names and as fallback
    // captions.
    const char* names[3] = {"Score", "Time", "Moves"};
    const char* keys[3] = {"Win.Score", "Win.Time", "Win.Moves"};
    const char* icons[3] = {"stat_score", "stat_time", "stat_moves"};
    for (int i = 0; i < 3; ++i) {
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(i);
        vt::Image* row =
            ui::MakeImage(s.group, std::string("Row") + names[i], ui::SpriteOr("GameOver", "stat_row"),
                          {580, layout.rowHeight}, {0, y}, kRowTint);
        row->SetType(vt::Image::Type::Sliced);
        vt::Node* r = row->GetNode();
        ui::MakeImage(r, "Icon", ui::SpriteOr("GameOver", icons[i]), {44, 44}, {-252, 0});
        ui::FitText(r, "Label", keys[i], names[i], 26, {150, 44}, {-140, 0}, kRowLabel,
                    {.align = vt::TextAnchor::MiddleLeft, .wrap = true, .smallest = 17});
        s.yours[i] = Value(r, "Yours", {50, 0}, 170);
        s.best[i] = Value(r, "BestValue", {200, 0}, 150);
    }
    return s;
}

// The flight has two stages, a wait with the label at rest and then the move. The target comes as
// a pointer and is read only when the wait ends, so a turn of the screen during the wait still
// sends the label to the right counter. The pointed-to value must outlive the wait.
void RewardFlight::Start(vt::Node* label, const vt::Vec2* target) {
    // Drops a flight still under way, so that two never move the same label.
    Kill();
    label->SetActive(true);
    wait_ =
        vt::DelayedCall(kDelay, [this, label, target] {
            if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot("addcoins");
            move_ =
                vt::DoLocalMove(label, *target, kFlight).SetUnscaled().SetTarget(label).OnComplete([label] {
                    // The landing hides the label and only then lets the gold counters catch up
                    // with the balance. An inactive label is also how Turned and TurnRewardLabel
                    // know that the flight is over.
                    label->SetActive(false);
                    AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
                });
        }).SetTarget(label);
}

// A label still waiting is put at its new resting place. One already moving is finished at once,
// since its path belongs to the old layout. A landed label is inactive and left alone.
void RewardFlight::Turned(vt::Node* label, vt::Vec2 rest) {
    if (!label || !label->ActiveSelf()) return;
    if (move_.IsActive())
        move_.Complete();
    else
        label->SetAnchoredPosition(rest);
}

// Either stage may be the running one, so both are stopped.
void RewardFlight::Kill() {
    wait_.Kill();
    move_.Kill();
}

}  // namespace winkit

namespace {
// Bound of the range from which NextDeal draws a deal number.
constexpr int kRandomDealLimit = 1000000;
}  // namespace

// Must run before Show. The parts' video, videoWide, next and showTable are used without a test,
// so a panel has to supply all four; Show and the layout do test the texts and the counter.
void WinPanelBase::Attach(vt::Node* root, const winkit::WinParts& parts) {
    PanelTransform = parts.frame;
    rect = root;
    CoinText = parts.coinText;
    NewRecordText = parts.record;
    YourScoreText = parts.stats.yours[0];
    BestScoreText = parts.stats.best[0];
    YourTimeText = parts.stats.yours[1];
    BestTimeText = parts.stats.best[1];
    YourMoveText = parts.stats.yours[2];
    BestMoveText = parts.stats.best[2];
    BtnVideoGo1 = parts.video->GetNode();
    BtnVideoGo2 = parts.videoWide->GetNode();
    // Marked as a win panel's counter: the reward panel's coins find it on the main camera's canvas.
    UserCoin = MakeUserCoin(root, kCounterPortrait, videoPlace_);
    parts.showTable->onClick.Add([this] { OnClick(0); });
    parts.next->onClick.Add([this] { OnClick(2); });
    parts.video->onClick.Add([this] { OnClick(4); });
    parts.videoWide->onClick.Add([this] { OnClick(4); });
}

// Covers a panel destroyed without Hide as well. The two timers refer to the panel or its nodes
// and must not outlive it, and counterPushed_ keeps a counter that Hide has already popped from
// being popped twice.
void WinPanelBase::OnDestroy() {
    fireboom_.Kill();
    rewardFlight_.Kill();
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    BasePanel::OnDestroy();
}

void WinPanelBase::Show() {
    // The table shows the panel once per win; a second call must not book the win again.
    if (shown_) return;
    shown_ = true;
    // The derived panel's first step runs before the counters, the flight and the interstitial.
    ShowFirst();
    vt::Node* n = GetNode();
    AppGameRoot* root = AppGameRoot::Instance();
    // Asked once and kept for the panel's life. It is set before the screen-change registration
    // because the layout reads it to show the video buttons.
    videoReady = root && root->CanPlayLimitVideoAd();
    // The panel may be gone when the delay ends, so the call holds it weakly and checks.
    fireboom_ = vt::DelayedCall(kFireboomDelay, [self = vt::Weak<WinPanelBase>(this)] {
                    if (self) self->PlayOnShot("fireboom");
                }).SetTarget(n);
    if (vt::Templates::Has(FireworkPath)) PariticeSystem = vt::Templates::Instantiate(FireworkPath, n);
    RegisterScreenChangeAction();

    GameData::Instance().IsContinue = false;
    // Comes before the flight and the counter: it takes the booking and so sets bookedCoins_,
    // which the counter's starting amount needs.
    ShowCounters();
    if (CoinText) CoinText->SetText(std::to_string(AppConfig::WinCoin()));
    coinTargetPos = PhoneScreenChange::IsLandscape() ? kCoinTargetLandscape : kCoinTargetPortrait;
    // The balance already holds the reward, so the counter starts below it: with 1250 coins after
    // a reward of 50 it shows 1200 until the label lands.
    StartRewardFlight();
    // The counter counts the booked reward up when the label lands.
    if (UserCoin) UserCoin->ShowAmount(CommonSetting::Instance().Coin - bookedCoins_);
    // The booking has already counted this game, and the limit itself is still free: with a limit
    // of 3 the third game shows no interstitial and the fourth may. The result is kept in showAd
    // for NextDeal.
    if (PlayerData::Instance().GetPlayGameCount() > AppConfig::NoAdsGameCount())
        showAd = TableServices::Get().ShowInterstitial(interstitialPlace_);

    ShowOwn();
    RegisterBackKey();
    if (root && UserCoin) {
        root->PushUserCoin(UserCoin);
        // Noted only when the push was made, so that Hide and OnDestroy pop just what was pushed.
        counterPushed_ = true;
    }
}

// The values of the booked win; a beaten best shows in yellow.
void WinPanelBase::ShowCounters() {
    PlayerData& player = PlayerData::Instance();
    GameData& game = GameData::Instance();
    for (vt::Text* t : {BestScoreText, BestTimeText, BestMoveText})
        if (t) t->SetColor(vt::Color::White());
    // Taken before any figure is read. If the table has not booked the win, this call books it and
    // changes the score and the bests; texts filled earlier would lack the time bonus.
    const BookedWin booked = TakeBookedWin();
    records = booked.records;
    bookedCoins_ = booked.coins;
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
    // Copies the colours of the best column, so it has to follow the record colours set above.
    // WinPanel answers false and marks the best column alone.
    if (YoursShowRecords()) {
        const std::pair<vt::Text*, vt::Text*> pairs[] = {
            {YourScoreText, BestScoreText}, {YourTimeText, BestTimeText}, {YourMoveText, BestMoveText}};
        for (auto [yours, best] : pairs)
            if (yours && best) yours->SetColor(best->GetColor());
    }
    set(NewRecordText, RecordLine(records, [](const char* key) {
            return LanguageService::Instance().GetTextFromFile("UI", key);
        }));
}

// The text's parent is the capsule, which is what flies. The flight gets the address of
// coinTargetPos, not its value, so later changes reach it.
void WinPanelBase::StartRewardFlight() {
    if (vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr)
        rewardFlight_.Start(label, &coinTargetPos);
}

// A video button shows only in its own orientation and only if a video was ready at Show;
// otherwise both are off.
void WinPanelBase::LayOutCounter(bool landscape) {
    if (UserCoin) UserCoin->GetNode()->SetAnchoredPosition(landscape ? kCounterLandscape : kCounterPortrait);
    if (BtnVideoGo1) BtnVideoGo1->SetActive(!landscape && videoReady);
    if (BtnVideoGo2) BtnVideoGo2->SetActive(landscape && videoReady);
}

void WinPanelBase::TurnRewardLabel(bool landscape, vt::Vec2 reward) {
    // The reward label flies to the counter of the orientation it flies in.
    vt::Node* label = CoinText ? CoinText->GetNode()->Parent() : nullptr;
    if (!PanelTransform || !label || !label->ActiveSelf()) return;
    // During the wait the new target is stored here and read when the label takes off.
    if (!rewardFlight_.Flying()) coinTargetPos = landscape ? kCoinTargetLandscape : kCoinTargetPortrait;
    const vt::Vec2 origin = PanelTransform->AnchoredPosition();
    // Turns a place inside the frame into one beside it, by adding the frame's own position. On
    // the ordinary win panel in portrait, a frame at -20 and a reward row at -190 put the label at
    // -210.
    rewardFlight_.Turned(label, {origin.x + reward.x + winkit::kLabelOffset, origin.y + reward.y});
}

void WinPanelBase::OnClick(int index) {
    switch (index) {
        case 0:
            PlayBtnClick();
            Hide();
            break;
        case 2:
            PlayBtnClick();
            Hide();
            NextDeal();
            break;
        case 4:
            PlayBtnClick();
            // The panel stays open behind the video, unlike the other presses handled here.
            if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayFreeCoinVideo(videoPlace_);
            break;
        default:
            // Index 1, sent by the close button and the back key, ends up here, as does any index
            // without a case.
            OnOwnClick(index);
            break;
    }
}

// A random ordinary deal (a daily win leaves the daily challenge).
void WinPanelBase::NextDeal() {
    TableAccess* table = TableAccess::Current();
    GameData& game = GameData::Instance();
    // The old table is cleared before the game record changes. Without a table the record is still
    // prepared, but nothing is dealt.
    if (table) table->ClearTable(false);
    game.DailyChallenge = false;
    game.Intial();
    // Drawn after Intial, so nothing that call does to the record can replace the number, and
    // before DealGame.
    game.RandomNumber = vt::Random::Range(0, kRandomDealLimit);
    // No second interstitial right after the one this panel showed.
    if (table) table->DealGame(!showAd);
}

bool WinPanelBase::OnBackKeyPressed(const std::string&) {
    // The back key takes the same path as the close button, so the derived panel decides what
    // closing means.
    OnClick(1);
    return false;
}

void WinPanelBase::Hide() {
    // A second call must not switch off the banner or destroy the panel again.
    if (hidden_) return;
    hidden_ = true;
    CancelScreenChangeEvent();
    UnRegisterBackKey();
    TableServices::Get().BannerShow(false);
    if (AppGameRoot* root = AppGameRoot::Instance(); root && counterPushed_) root->PopUserCoin(UserCoin);
    counterPushed_ = false;
    if (PariticeSystem) vt::Node::Destroy(PariticeSystem);
    // Cleared because the node is handed over for destruction and must not be used through this
    // pointer again.
    PariticeSystem = nullptr;
    // Last, since the steps above still use the panel's members.
    DestroySelfGo();
}

}  // namespace vantile
