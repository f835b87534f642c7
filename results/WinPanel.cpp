/*
 * Builds the win panel and its firework in code, books a won deal into the player's figures, and
 * rearranges the panel when the screen turns. BuildWinPanel makes the widgets through winkit,
 * hands them to the base class with Attach, and gives the frame's children names by which LayOut
 * finds them again. The base class drives the rest: its Show calls ShowFirst and ShowOwn, its
 * OnClick passes the indices it does not handle to OnOwnClick, and Hide here ends in the base
 * Hide. BookWin and RecordLine need no panel: the first works on the player and game records
 * alone, the second turns its result into text.
 */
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
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kTimeBonus = 1000000;
// Above the table's cards and magic wand, below the menus and alerts that may open on top.
constexpr int kSortingOrder = PanelOrder::WinPanel;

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
    // The orientation is read once, when the firework is built; turning the phone while it plays
    // does not move the bursts.
    const bool landscape = PhoneScreenChange::IsLandscape();
    int i = 0;
    for (const Shot& s : shots) {
        vt::Node* n =
            ui::MakeNode(root, "Burst" + std::to_string(++i), {10, 10}, landscape ? s.landscape : s.portrait);
        auto* burst = n->AddComponent<vt::ParticleBurst>();
        // The sparks lie over the panel, so they must not catch presses meant for its buttons.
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
        // The end colour is the middle one with no opacity, so a spark fades out without changing
        // hue.
        burst->settings.colorEnd = vt::Color(s.mid.r, s.mid.g, s.mid.b, 0);
        burst->Play(s.delay);
    }
    return root;
}

// Under a parent the panel is a nested canvas, which keeps its own sorting order only because
// overrideSorting is set; without a parent MakePanelRoot gets the same order. The sizes and places
// given here are starting values, and LayOut replaces most of them.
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

    winkit::WinParts parts;
    vt::Node* frame = parts.frame = winkit::MakeFrame(root, {640, 900}, {0, -40});
    winkit::MakeRibbon(frame, "Win.Title", "Congratulations!", 38, {380, 60}, {0, 450});
    ui::MakeImage(frame, "Stars", ui::SpriteOr("GameOver", "win_stars"), {330, 128}, {0, 310});
    parts.record = winkit::MakeRecordLine(frame, 28, 18, {600, 84}, {0, 200});
    parts.stats = winkit::MakeStats(frame, {300, 110, 45, 75, 64});
    parts.stats.group->SetAnchoredPosition({0, 30});
    winkit::MakeReward(frame, {0, -200});
    parts.video =
        winkit::MakeVideoButton(frame, "BtnVideoGo1", {290, 96}, {-155, -318}, {}, 44, -112, {210, 80});
    // Each orientation has its own video button. LayOut does not place them, so both keep the
    // positions given here, and LayOutCounter switches on one at most.
    parts.videoWide =
        winkit::MakeVideoButton(frame, "BtnVideoGo2", {290, 96}, {-290, -172}, {}, 44, -112, {210, 80});
    parts.next = ui::KeyButton(frame, "btnNext", "Win.NextDeal", "Next Deal", {290, 96}, {155, -318},
                               "btn_green", winkit::Caption(ui::Palette::Green));
    vt::Button* close = ui::MakeButton(frame, "btnClose", "", {64, 64}, {272, 372}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    parts.showTable = winkit::MakeShowTableButton(frame, {-272, 372});
    // Not offered from this panel.
    vt::Node* more = ui::MakeNode(frame, "BtnMoreGame", {96, 96}, {0, -440});

    // The reward label flies over the whole panel into the counter, so it lives beside it.
    parts.coinText = winkit::MakeCoinLabel(root, "CoinLabel", {winkit::kLabelOffset, -240});

    auto* p = root->AddComponent<WinPanel>();
    p->Attach(root, parts);
    // Set after Attach, which wires the presses of btnNext but keeps no pointer to its node; the
    // button row needs that node.
    p->BtnMoreGame = more;
    p->BtnNext = parts.next->GetNode();
    // Attach wires presses 0, 2 and 4; the close button is this panel's own and reaches OnOwnClick
    // through the default case of OnClick.
    close->onClick.Add([p] { p->OnClick(1); });
    return root;
}

}  // namespace

// Whole-number division: 90 seconds give 11111, and more than 1000000 seconds give 0. The test
// also keeps a time of 0 from dividing.
int WinTimeBonus(int playTotalTime) { return playTotalTime > 0 ? kTimeBonus / playTotalTime : 0; }

// Each call counts another win and adds the bonus again, so a caller must bring a won game here
// once. The flags returned say which bests this win has beaten; the new bests are already stored
// by then.
WinRecords BookWin(PlayerData& player, GameData& game) {
    WinRecords r;
    player.AddPlayGameCount(1);
    player.AddPlayGameWinCount(1);
    // The bonus goes in before the high score is compared: 500 points in 100 seconds compete as
    // 10500.
    game.score = AddSaturated(game.score, WinTimeBonus(game.playTotalTime));
    const int time = game.playTotalTime;
    const int steps = game.steps;
    if (game.score > player.GameHighScore) {
        player.GameHighScore = game.score;
        r.HighScore = true;
    }
    // A stored 0 stands for no best yet, so a first win is a record. After that the time must be
    // strictly lower: 80 against a best of 80 is none. The moves below follow the same rule.
    if (player.GameBestTime == 0 || time < player.GameBestTime) {
        player.GameBestTime = time;
        r.BestTime = true;
    }
    if (player.GameLongTime == 0 || time > player.GameLongTime) player.GameLongTime = time;
    // The total restarts rather than wrap round.
    if (player.GameTotalTime >= INT_MAX - time) player.GameTotalTime = 0;
    // After a restart the total holds just this win's time.
    player.GameTotalTime += time;
    if (game.NoPopAction) player.AddPlayGameNoPopCount(1);
    if (player.GameBestStep == 0 || steps < player.GameBestStep) {
        player.GameBestStep = steps;
        r.BestMoves = true;
    }
    if (player.GameLongStep == 0 || steps > player.GameLongStep) player.GameLongStep = steps;
    player.AddPlayGameWinStreakCount(1);
    // Compared after the streak call above, so it reads GameWinStreak as that call leaves it.
    if (player.GameBestStreak == 0 || player.GameBestStreak < player.GameWinStreak)
        player.GameBestStreak = player.GameWinStreak;
    return r;
}

// The parts come in the order score, time, moves; the comma and Win.And are added only when
// something stands before them. Score and moves give Win.New, Win.BestScore, Win.And,
// Win.BestMoves; moves alone give Win.New and Win.BestMoves.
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

// Must run before a panel is made from its template. Show looks for the firework's template and
// goes without the firework if it is not registered.
void WinPanel::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, BuildWinPanel);
    vt::Templates::Register(FireworkPath, BuildFirework);
}

void WinPanel::ShowFirst() {
    vt::Node* n = GetNode();
    n->SetStretch();
    n->SetAnchoredPosition({0, 0});
    n->SetLocalScale(1);
    // Paired with the BannerShow(false) in the base Hide.
    TableServices::Get().BannerShow(true);
}

void WinPanel::ShowOwn() {
    if (BtnMoreGame) BtnMoreGame->SetActive(false);
}

// 1 "btnClose" (and the back key): the table is cleared, the new-game button calls for a press.
void WinPanel::OnOwnClick(int index) {
    if (index != 1) return;
    PlayBtnClick();
    Hide();
    if (TableAccess* table = TableAccess::Current()) table->ClearTable(true);
}

void WinPanel::Hide() {
    // Off the screen at once, over the table.
    if (GetNode()->ActiveSelf()) GetNode()->SetActive(false);
    // The base Hide releases what Show registered, and its own flag makes a repeated call
    // harmless.
    WinPanelBase::Hide();
}

void WinPanel::DeviceChangeOnOnScreenChange() {
    // Goes first because it decides which video button is active and where btnNext stands before
    // the row is handled.
    LayOut(PhoneScreenChange::IsLandscape());
    // The video and next-deal buttons stand side by side: one size of words.
    ui::ShareButtonRow({BtnVideoGo1, BtnVideoGo2, BtnNext}, 32);
    BasePanel::DeviceChangeOnOnScreenChange();
}

void WinPanel::LayOut(bool landscape) {
    LayOutCounter(landscape);
    vt::Node* frame = PanelTransform;
    if (!frame) return;
    // Children are looked up by the names they were built with, so renaming one in BuildWinPanel
    // or winkit leaves it unplaced without an error.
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
        // With a video on offer the button stands right of BtnVideoGo1, at 155 against -155;
        // without one it moves to the middle.
        place("btnNext", {videoReady ? 155.f : 0.f, -318});
    }
    // The flying label is a child of the root, not of the frame, so it is told the Reward position
    // separately. The two values must match those given to place above, or the label rests beside
    // its row.
    TurnRewardLabel(landscape, landscape ? vt::Vec2{-290, -66} : vt::Vec2{0, -190});
}

}  // namespace vantile
