/*
 * Builds the lost-deal panel as a node tree and runs its three ways on. The builder, registered as
 * a template, wires the buttons to GameOverPanel and hands it the countdown element of the replay
 * button. Show() refreshes texts and counters and sets showing_, which the button handlers test
 * first, so a closed panel ignores them. Each handler closes the panel, then changes the shared
 * GameData and, for a new start, PlayerData, and last calls the current table if there is one. The
 * lost deal has to be reported before GameData is set up for the next one.
 */
#include "results/GameOverPanel.h"

#include "app/ui/PanelRoom.h"
#include "device/PhoneScreenChange.h"

#include <cmath>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/GameData.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// Upper bound handed to the random draw that numbers a new deal; a replay keeps its old number.
constexpr int kRandomDealLimit = 1000000;
constexpr int kSortingOrder = PanelOrder::GameOverPanel;
// The ring shows the seconds left out of the full countdown.
constexpr float kRingFullTime = 30;

// One line, shrunk to fit: a wrapped caption would leave the button.
ui::CaptionFit Caption(vt::Color face, const char* directory) {
    return {.face = face, .directory = directory, .smallest = 16, .oneLine = true, .rim = {30, 16}};
}

// With a LanguageText on the node the key is looked up in the "UI" texts; without one the key
// itself becomes the visible text. A null text is accepted because the replay button may have come
// without a label.
void SetCaption(vt::Text* text, const char* key) {
    if (!text) return;
    if (auto* lang = text->GetNode()->GetComponent<LanguageText>()) {
        lang->SetText("UI", key);
    } else {
        text->SetText(key);
    }
}

// Under a given parent the panel is a plain node and needs a canvas of its own to get its sorting
// order; without a parent MakePanelRoot receives the same order. Show() and the button handlers
// find children by the names given here, so renaming one means changing the lookups too.
vt::Node* BuildGameOverPanel(vt::Node* parent) {
    vt::Node* root = parent ? vt::Node::Create("GameOverPanel", parent)
                            : ui::MakePanelRoot("GameOverPanel", kSortingOrder);
    if (parent) {
        auto* canvas = root->AddComponent<vt::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
    }
    root->SetStretch();
    ui::MakeDim(root, vt::Color(0, 0, 0, 0.6f));
    vt::Image* frameImage = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), {600, 600},
                                          {0, 0}, vt::Color::White());
    frameImage->SetType(vt::Image::Type::Sliced);
    vt::Node* frame = frameImage->GetNode();
    ui::MakeImage(frame, "Badge", ui::SpriteOr("GameOver", "gameover_badge"), {176, 160}, {0, 196});
    vt::Text* title = ui::MakeKeyText(frame, "Title", "GameOver.Title", "No More Moves", 38, {540, 56},
                                      {0, 92}, ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    title->SetBestFit(true, 24);
    vt::Text* desc =
        ui::MakeKeyText(frame, "Desc", "GameOver.Desc",
                        "There are no moves left. Undo a few moves or use a magic card to keep going.", 25,
                        {530, 100}, {0, 14}, ui::Palette::Body, vt::TextAnchor::MiddleCenter);
    desc->SetWrap(true);
    desc->SetBestFit(true, 16);

    vt::Button* replay = ui::KeyButton(frame, "btnReplay", "GameOver.Replay", "Replay", {420, 90}, {0, -96},
                                       "btn_green", Caption(ui::Palette::Green, "Setting"));
    vt::Text* caption = ui::ButtonLabel(replay);
    if (caption) {
        // Makes room for the icon at the left: 300 wide and centred at 36, the caption spans -114
        // to 186, while the 70 wide ring centred at -160 ends at -125.
        caption->GetNode()->SetSize({300, 74});
        caption->GetNode()->SetAnchoredPosition({36, 0});
    }
    // The faint ring stays whole as the track. The bright ring and the seconds are its children,
    // so switching this one node shows or hides the entire countdown.
    vt::Image* ringBack =
        ui::MakeImage(replay->GetNode(), "RingBack", ui::SpriteOr("GameOver", "replay_ring"), {70, 70},
                      {-160, 0}, vt::Color(1, 1, 1, 0.3f));
    vt::Image* ring = ui::MakeImage(ringBack->GetNode(), "Ring", ui::SpriteOr("GameOver", "replay_ring"),
                                    {70, 70}, {}, vt::Color::White());
    // Only a filled image follows the fill amount that Refresh() sets; the radial method makes it
    // empty around the circle.
    ring->SetType(vt::Image::Type::Filled);
    ring->SetFillMethod(vt::Image::FillMethod::Radial360);
    vt::Text* seconds = ui::MakeText(ringBack->GetNode(), "TimeLineText", "", 24, {64, 40}, {},
                                     vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    // Shares the ring's place at -160, so only one of the two may be active. ReplayTimeElement
    // finds it by the name "Icon".
    ui::MakeImage(replay->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_replay"), {44, 44}, {-160, 0});

    vt::Button* fresh = ui::KeyButton(frame, "btnNewGame", "GameOver.NewGame", "New Deal", {260, 84},
                                      {-136, -200}, "btn_blue", Caption(ui::Palette::Blue, "GameOver"));
    vt::Button* cont = ui::KeyButton(frame, "btnContinue", "GameOver.Continue", "Keep Trying", {260, 84},
                                     {136, -200}, "btn_orange", Caption(ui::Palette::Orange, "Setting"));

    // Has to sit on the replay button's own node, since it looks for "Icon" below the node it
    // belongs to.
    auto* element = replay->GetNode()->AddComponent<ReplayTimeElement>();
    element->CircleImage = ring;
    element->TimeLineText = seconds;
    element->ButtonText = caption;
    // The ring and its seconds replace the replay icon while they count.
    ringBack->GetNode()->SetActive(false);

    auto* effect = frame->AddComponent<OpenPanelEffect>();
    auto* p = root->AddComponent<GameOverPanel>();
    p->OpenPanelEffect_ = effect;
    p->ReplayButton = element;
    p->rect = root;
    replay->onClick.Add([p] { p->OnReStartRelease(); });
    fresh->onClick.Add([p] { p->OnNewGameRelease(); });
    cont->onClick.Add([p] { p->OnContinueAndTryUndosRelease(); });
    return root;
}

}  // namespace

// ---- ReplayTimeElement ------------------------------------------------------------------------

void ReplayTimeElement::SetTimeLine(float total) {
    // The hook may be unset, so it is tested before it is called. Without a ready video, or with a
    // total of zero or less, the element goes straight to its finished state.
    auto& ready = AppGameRoot::ServiceHooks().rewardVideoReady;
    if (total <= 0 || !(ready && ready())) {
        Complete();
        return;
    }
    timecomplete = false;
    deltaTime = 0;
    totalTime = total;
    SetCaption(ButtonText, "GameOver.PlayAdReplay");
    Refresh();
}

// Counts in whole steps of unscaled time, so a changed game speed doesn't alter it. A total of 3
// shows "3s", "2s" and "1s", each for about a second, and then the plain caption.
void ReplayTimeElement::Update(float, float unscaledDt) {
    if (timecomplete) return;
    deltaTime += unscaledDt;
    if (deltaTime < 1) return;
    deltaTime = 0;
    totalTime -= 1;
    if (totalTime <= 0) {
        Complete();
    } else {
        Refresh();
    }
}

// Also serves as the reset to the plain look when no countdown is wanted, so it must work without
// one having run. Hiding the ring's parent takes the track, the ring and the seconds away
// together.
void ReplayTimeElement::Complete() {
    timecomplete = true;
    SetCaption(ButtonText, "GameOver.Replay");
    if (CircleImage && CircleImage->GetNode()->Parent()) CircleImage->GetNode()->Parent()->SetActive(false);
    if (vt::Node* icon = GetNode()->Find("Icon")) icon->SetActive(true);
}

void ReplayTimeElement::Refresh() {
    // Rounded up, so a total of 2.5 reads "3s" and no running countdown reads "0s".
    if (TimeLineText) TimeLineText->SetText(std::to_string(static_cast<int>(std::ceil(totalTime))) + "s");
    if (CircleImage) {
        // The share is of the fixed 30 seconds, not of the total passed in: a countdown of 15
        // starts with the ring half full.
        CircleImage->SetFillAmount(totalTime / kRingFullTime);
        if (vt::Node* back = CircleImage->GetNode()->Parent()) back->SetActive(true);
    }
    if (vt::Node* icon = GetNode()->Find("Icon")) icon->SetActive(false);
}

// ---- GameOverPanel ----------------------------------------------------------------------------

void GameOverPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildGameOverPanel); }

// May be called again while the panel is open: the texts, the counter and the lost sound run
// again, but the pop-in and the back-key entry depend on the old value of showing_.
void GameOverPanel::Show() {
    vt::Node* n = GetNode();
    n->SetStretch();
    n->SetAnchoredPosition({0, 0});
    n->SetLocalScale(1);
    GameData::Instance().IsContinue = false;
    TableServices::Get().BannerShow(false);
    PlayOnShot("lost");
    // The table activates the panel before showing it, so "was it closed" is kept here: a
    // panel that comes back pops in again.
    if (!n->ActiveSelf() || !showing_) {
        n->SetActive(true);
        // The two ways on share one size of words.
        if (vt::Node* frame = n->Find("Panel"))
            ui::ShareButtonRow({frame->Find("btnNewGame"), frame->Find("btnContinue")}, 32);
        // Between the top bar and the banner on a short screen.
        ui::FitCards(n, PhoneScreenChange::IsLandscape());
        // Started after the node is active and the cards are fitted to the screen, so the effect
        // plays on the final layout.
        if (OpenPanelEffect_) OpenPanelEffect_->StartEffect();
    }
    PlayerData& player = PlayerData::Instance();
    // The magic card is offered only once the table shows its button.
    if (vt::Node* desc = n->Find("Panel/Desc"))
        if (auto* words = desc->GetComponent<LanguageText>())
            words->SetText("UI", player.GetPlayGameCount() >= AppConfig::NoMagicGameCount()
                                     ? "GameOver.Desc"
                                     : "GameOver.DescUndo");
    player.ShowGameOverPanelCount = AddSaturated(player.ShowGameOverPanelCount, 1);
    // Zero asks for no countdown, so here the button always gets its plain replay caption and
    // icon.
    if (ReplayButton) ReplayButton->SetTimeLine(0);
    // Shown again while open: its one back-key entry stays.
    if (!showing_) RegisterBackKey();
    // Set last, because both tests above need to know whether the panel was open before this call.
    showing_ = true;
}

// Hides the node instead of destroying it, so the next Show() reuses the same tree. Clearing
// showing_ makes that Show() pop in and register the back key again.
void GameOverPanel::Close() {
    showing_ = false;
    GetNode()->SetActive(false);
    UnRegisterBackKey();
    TableServices::Get().BannerShow(false);
}

// Reads the current GameData, so the caller must run it while the number, steps, magic use and
// revives are still those of the lost deal.
void GameOverPanel::ReportLost(int next) {
    const GameData& game = GameData::Instance();
    TableServices::Get().LogEventLevel(game.RandomNumber, {{"id", game.RandomNumber},
                                                           {"result", 2},
                                                           {"step", game.steps},
                                                           {"next", next},
                                                           {"magic", game.MagicUse},
                                                           {"revive", game.Revive}});
}

// Replaying ends the win streak and counts as another played game, just like a new deal. A second
// press finds showing_ false and does nothing, so one loss isn't counted twice.
void GameOverPanel::OnReStartRelease() {
    if (!showing_) return;
    PlayBtnClick();
    Close();
    ReportLost(2);
    PlayerData& player = PlayerData::Instance();
    player.GameWinStreak = 0;
    player.AddPlayGameCount(1);
    GameData& game = GameData::Instance();
    // The same deal again, a daily deal still daily.
    game.Intial();
    // Set after Intial(), so that call can't overwrite it before the table deals.
    game.IsRestart = true;
    if (TableAccess* table = TableAccess::Current()) table->DealGame(true);
}

void GameOverPanel::OnNewGameRelease() {
    if (!showing_) return;
    PlayBtnClick();
    Close();
    PlayerData& player = PlayerData::Instance();
    player.GameWinStreak = 0;
    player.AddPlayGameCount(1);
    // Must come before the new number is drawn below, or the event would be logged under the next
    // deal's number.
    ReportLost(1);
    GameData& game = GameData::Instance();
    // A new random deal is never the daily one, so the flag a replay leaves alone is cleared here.
    game.DailyChallenge = false;
    game.Intial();
    game.RandomNumber = vt::Random::Range(0, kRandomDealLimit);
    if (TableAccess* table = TableAccess::Current()) table->DealGame(true);
}

// The deal goes on, so no loss is reported and the streak and play count stay. The raised Revive
// count appears as "revive" if this deal is later left from the panel.
void GameOverPanel::OnContinueAndTryUndosRelease() {
    if (!showing_) return;
    PlayBtnClick();
    Close();
    GameData& game = GameData::Instance();
    game.Revive = AddSaturated(game.Revive, 1);
    if (TableAccess* table = TableAccess::Current()) table->PointAtMagic();
}

// Leaves the deal as it stands: unlike the continue button, it adds no revive and doesn't point at
// the magic card.
bool GameOverPanel::OnBackKeyPressed(const std::string&) {
    Close();
    return false;
}

}  // namespace vantile
