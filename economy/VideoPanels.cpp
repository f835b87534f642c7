/*
 * Builds the panel that offers coins for a rewarded video and moves it between its four states.
 * The builder wires both buttons to OnClick, and Start subscribes Refresh to video status changes.
 * Refresh picks the state from what AppGameRoot reports and SetState puts it on screen, while
 * Update counts the wait and asks for a new choice when it runs out. The close button, the main
 * button, the back key and the privacy offer all leave through Close.
 */
#include "economy/VideoPanels.h"

#include <string>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/PanelOrder.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {

constexpr vt::Vec2 kFrame{600, 560};

vt::Node* BuildNoVideoPanel(vt::Node* parent) {
    ui::PanelFrame f = ui::MakePanelFrame(parent, "NoVideoPanel", PanelOrder::NoVideo, kFrame,
                                          "NoVideo.Title", "Free Coins");
    vt::Text* desc = ui::FitText(f.frame, "Desc", "NoVideo.Desc", "Watch a short video to get free coins.",
                                 28, {500, 90}, {0, 150}, ui::Palette::Body, {.wrap = true});
    vt::Image* coin =
        ui::MakeImage(f.frame, "Coin", ui::SpriteOr("Setting", "coin_pack2"), {150, 120}, {-60, 20});
    coin->SetRaycastTarget(false);
    // The amount here only fills the layout; Start replaces it with the configured one.
    vt::Text* amount = ui::MakeText(f.frame, "TextCoin", "x50", 44, {150, 60}, {90, 20}, ui::Palette::Orange,
                                    vt::TextAnchor::MiddleLeft, true);
    amount->SetRaycastTarget(false);

    vt::Button* play = ui::KeyButton(f.frame, "btnPlay", nullptr, "", {340, 96}, {0, -170}, "btn_green");
    vt::Node* playFace = play->GetNode();
    // The two labels of the one button: which shows depends on whether a video is loaded.
    vt::Text* playLabel = ui::FitText(playFace, "TextPlay", "NoVideo.Play", "Watch Video", 30, {240, 70},
                                      {30, 0}, vt::Color::White(), {.bold = true});
    // The icon is a child of the play label, so it disappears with it in the other states.
    vt::Image* videoIcon = ui::MakeImage(playLabel->GetNode(), "icon", ui::SpriteOr("Setting", "icon_video"),
                                         {46, 46}, {-158, 0});
    videoIcon->SetRaycastTarget(false);
    vt::Text* loading = ui::FitText(playFace, "TextLoading", "NoVideo.Loading", "Loading video…", 30,
                                    {300, 70}, {}, vt::Color::White(), {.bold = true});
    vt::Text* ok =
        ui::FitText(playFace, "TextOk", "UI.OK", "OK", 30, {300, 70}, {}, vt::Color::White(), {.bold = true});

    auto* panel = f.root->AddComponent<NoVideoPanel>();
    panel->TextCoin = amount;
    panel->TextPlay = playLabel->GetNode();
    panel->BreathEffect_ = playLabel->GetNode()->AddComponent<BreathEffect>();
    panel->TextLoading = loading->GetNode();
    panel->TextOk = ok->GetNode();
    panel->TextDesc = desc->GetNode()->GetComponent<LanguageText>();
    panel->PlayButton = play;
    // Index 0 only closes; index 1 is the main button, which also starts a video when one can be
    // played.
    f.close->onClick.Add([panel] { panel->OnClick(0); });
    play->onClick.Add([panel] { panel->OnClick(1); });
    return f.root;
}

}  // namespace

void NoVideoPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildNoVideoPanel); }

void NoVideoPanel::Start() {
    RegisterBackKey();
    RegisterScreenChangeAction();
    if (TextCoin) TextCoin->SetText("x" + std::to_string(AppConfig::VideoCoin()));
    videoStatus_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_VideoStatus_Change,
                                                          EventHandler(this, &NoVideoPanel::Refresh));
    // The first state is chosen after subscribing, without waiting for a status event that may not
    // come.
    Refresh();
}

// Covers a panel destroyed without Close; after Close the subscription has already been reset.
void NoVideoPanel::OnDestroy() {
    videoStatus_.Reset();
    BasePanel::OnDestroy();
}

// A playable video wins over every other state. waited_ is not set back, so once the wait has run
// out a missing video gives NoVideo at once, yet a late one still switches to Play.
void NoVideoPanel::Refresh() {
    AppGameRoot* root = AppGameRoot::Instance();
    canplay = root && root->CanPlayLimitVideoAd();
    if (canplay)
        SetState(State::Play);
    else if (root && root->CoinVideosUsedUp())
        SetState(State::UsedUp);
    else
        SetState(waited_ >= kWaitSeconds ? State::NoVideo : State::Loading);
}

// Exactly one of the three labels is active in any state, since NoVideo and UsedUp share the OK
// label.
void NoVideoPanel::SetState(State state) {
    state_ = state;
    TextPlay->SetActive(state == State::Play);
    if (BreathEffect_) BreathEffect_->SetEnable(state == State::Play);
    TextLoading->SetActive(state == State::Loading);
    TextOk->SetActive(state == State::NoVideo || state == State::UsedUp);
    // Only the wait leaves the button idle: a player told that no video came closes with it.
    PlayButton->SetInteractable(state != State::Loading);
    if (TextDesc) {
        const char* key = state == State::UsedUp    ? "NoVideo.UsedUp"
                          : state == State::NoVideo ? "Alert.NoVideoAlert"
                                                    : "NoVideo.Desc";
        // Repeated status events with the same key leave the text alone.
        if (TextDesc->Key != key) TextDesc->SetText("UI", key);
    }
}

// The wait uses unscaled time, so slowing the game clock does not lengthen it. From 5.99 s a frame
// of 0.02 s gives 6.01 and passes the limit; Refresh then cannot choose Loading again, so the
// steps below run once.
void NoVideoPanel::Update(float, float unscaledDt) {
    if (state_ != State::Loading) return;
    waited_ += unscaledDt;
    if (waited_ < kWaitSeconds) return;
    vt::Log::Info("no rewarded video loaded within " + std::to_string(static_cast<int>(kWaitSeconds)) + " s");
    // A player whose consent keeps videos away is offered the privacy options instead.
    if (AppGameRoot* root = AppGameRoot::Instance(); root && root->OfferPrivacyOptions()) {
        Close();
        return;
    }
    Refresh();
}

// canplay is the answer of the last Refresh. Without it, index 1 merely closes the panel.
void NoVideoPanel::OnClick(int index) {
    PlayBtnClick();
    if (index == 1 && canplay) {
        if (AppGameRoot* root = AppGameRoot::Instance())
            root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel);
    }
    Close();
}

// Undoes the registrations made in Start before the node is destroyed, so none of them calls into
// a closing panel.
void NoVideoPanel::Close() {
    videoStatus_.Reset();
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

// Back acts as the close button and so never starts a video.
bool NoVideoPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

}  // namespace vantile
