#include "results/StatisticsPanel.h"

#include <algorithm>
#include <cmath>

#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/RecordStore.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {

constexpr float kRowHeight = 64;
// Portrait lists the rows in one column; landscape has the width for two and not the height
// for eleven rows.
constexpr int kLandscapeRowsPerColumn = 6;
constexpr float kColumnGap = 20;
constexpr float kValueWidth = 190;  // the most a value takes; a shorter one leaves its room to the caption
constexpr float kRowPadding = 22;
constexpr float kCaptionGap = 16;
// The list stretches between the title and the reset button; only its width is set by turning.
constexpr float kListTop = 128;
constexpr float kListBottom = 150;
constexpr vt::Vec2 kPortraitFrame{716, 1010};
// The rows keep this much from the list's sides, inside the frame's rounded edge.
constexpr float kRowInset = 10;
constexpr vt::Color kBandColor{0.90f, 0.92f, 0.96f, 1};
constexpr vt::Vec2 kLandscapeFrame{1060, 690};
constexpr float kPortraitListWidth = 680;
constexpr float kLandscapeListWidth = 1000;

std::string Clock(int seconds) { return AppGameHelper::CaculateTime(static_cast<float>(seconds)); }

// One line: a long word ("Zurücksetzen") shrinks rather than breaks.
ui::CaptionFit Caption(int fontSize) { return {.fontSize = fontSize, .smallest = 0, .oneLine = true}; }

// A row: the caption at the left, the value at the right, over a band that alternates.
vt::Text* MakeRow(vt::Node* content, int index, const char* key, std::array<vt::Node*, 11>& rows) {
    // Named after the key's item ("Won", "AverageTime"), so a script can find the row.
    const std::string name = std::string(key).substr(std::string("Statistics.").size());
    // Every other row on a light band, so the eye follows a caption to its value.
    vt::Image* band = ui::MakeFrame(content, name, {kPortraitListWidth, kRowHeight - 6}, {},
                                    index % 2 ? vt::Color::Clear() : kBandColor);
    band->SetRaycastTarget(false);
    vt::Node* row = band->GetNode();
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    rows[static_cast<size_t>(index)] = row;
    vt::Text* caption = ui::MakeKeyText(row, "Caption", key, "", 26, {0, 44}, {}, ui::Palette::Body,
                                        vt::TextAnchor::MiddleLeft);
    caption->GetNode()->SetAnchors({0, 0.5f}, {1, 0.5f});
    caption->GetNode()->SetPivot({0, 0.5f});
    caption->GetNode()->SetSizeDelta({-(kValueWidth + 2 * kRowPadding + kCaptionGap), 44});
    caption->GetNode()->SetAnchoredPosition({kRowPadding, 0});
    caption->SetBestFit(true, 15);
    vt::Text* value = ui::MakeText(row, "Value", "0", 28, {kValueWidth, 44}, {}, ui::Palette::Title,
                                   vt::TextAnchor::MiddleRight, true);
    value->GetNode()->SetAnchors({1, 0.5f}, {1, 0.5f});
    value->GetNode()->SetPivot({1, 0.5f});
    value->GetNode()->SetAnchoredPosition({-kRowPadding, 0});
    return value;
}

vt::Node* BuildStatisticsPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("StatisticsPanel", PanelOrder::Statistics);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root);
    // The title keeps its place of old, a little lower than the other pages'.
    ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, "Statistics.Title", "Statistics",
                                         kPortraitListWidth, kListTop, kListBottom, -64);
    vt::Node* panel = page.frame;
    vt::Node* list = page.list;
    vt::Node* content = page.content;
    vt::Button* close = page.close;
    content->SetSize({kPortraitListWidth, kRowHeight * StatisticsPanel::RowKeys.size()});

    auto* p = root->AddComponent<StatisticsPanel>();
    p->PanelFrame = panel;
    p->ListTransform = list;
    vt::Text** values[] = {&p->WonText1,         &p->LostText1,         &p->ShortWinTimeText1,
                           &p->LongWinTimeText1, &p->AvgWinTimeText1,   &p->FewWinMoveText1,
                           &p->LongWinMoveText1, &p->NoPopActionText1,  &p->HighStandardScoreText1,
                           &p->WinStreakText1,   &p->LongWinStreakText1};
    for (size_t i = 0; i < StatisticsPanel::RowKeys.size(); ++i)
        *values[i] = MakeRow(content, static_cast<int>(i), StatisticsPanel::RowKeys[i], p->Rows);

    vt::Button* reset =
        ui::KeyButton(panel, "btnReset", "Statistics.Reset", "Reset", {300, 84}, {}, "btn_red", Caption(32));
    reset->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
    reset->GetNode()->SetAnchoredPosition({0, 82});

    // The confirmation: its own dim over the panel, then the box.
    vt::Node* mask = ui::MakeDim(root);
    mask->SetName("MessageMask");
    vt::Image* boxFrame = ui::MakeImage(root, "MessagePanel", ui::SpriteOr("Setting", "panel_bg"), {600, 360},
                                        {}, vt::Color::White());
    vt::Node* box = boxFrame->GetNode();
    vt::Text* question =
        ui::MakeKeyText(box, "Desc", "Statistics.ResetConfirm", "Reset all statistics? This can't be undone.",
                        30, {500, 170}, {0, 50}, ui::Palette::Body);
    question->SetWrap(true);
    question->SetBestFit(true, 18);
    vt::Button* cancel = ui::KeyButton(box, "btnCancel", "UI.Cancel", "Cancel", {250, 84}, {-142, -104},
                                       "btn_grey", Caption(30));
    ui::DarkLabel(cancel);
    vt::Button* confirm = ui::KeyButton(box, "btnConfirm", "Statistics.Reset", "Reset", {250, 84},
                                        {142, -104}, "btn_red", Caption(30));
    p->MessagePanelMask = mask;
    p->MessagePanelTransform = box;
    mask->SetActive(false);
    box->SetActive(false);

    close->onClick.Add([p] { p->OnClick(0); });
    reset->onClick.Add([p] { p->OnClick(1); });
    confirm->onClick.Add([p] { p->OnClick(2); });
    cancel->onClick.Add([p] { p->OnClick(3); });
    return root;
}

}  // namespace

std::string StatisticsTexts::WonText(int won, int played) {
    if (played == 0) return std::to_string(won);
    // Single precision on purpose: the rate reads as the players' records have always shown it.
    const float rate = static_cast<float>(won) / static_cast<float>(played) * 100.0f;
    // Halves go up, as a shown percentage is expected to.
    return std::to_string(won) + " (" + std::to_string(std::lround(rate)) + "%)";
}

StatisticsTexts StatisticsTexts::Refresh(PlayerData& player) {
    if (player.PlayCounts < player.GameWonCounts) {
        vt::Log::Info("## statistics: the play count " + std::to_string(player.PlayCounts) +
                      " is below the wins " + std::to_string(player.GameWonCounts) + "; raised to them");
        player.PlayCounts = player.GameWonCounts;
    }
    StatisticsTexts t;
    t.Won = WonText(player.GameWonCounts, player.PlayCounts);
    t.Lost = std::to_string(player.PlayCounts - player.GameWonCounts);
    t.ShortWinTime = Clock(player.GameBestTime);
    t.LongWinTime = Clock(player.GameLongTime);
    // The time of the won deals spread over every counted deal, won or lost.
    t.AvgWinTime = Clock(player.PlayCounts > 0 ? player.GameTotalTime / player.PlayCounts : 0);
    t.FewWinMove = std::to_string(player.GameBestStep);
    t.LongWinMove = std::to_string(player.GameLongStep);
    t.NoPopAction = std::to_string(player.GameNoPopCounts);
    t.HighStandardScore = std::to_string(player.GameHighScore);
    t.WinStreak = std::to_string(player.GameWinStreak);
    t.LongWinStreak = std::to_string(player.GameBestStreak);
    return t;
}

void StatisticsPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildStatisticsPanel); }

void StatisticsPanel::Show() {
    RefreshTexts();
    ShowConfirm(false);
    // Shown again while open (from the settings over the table): one back-key entry is enough.
    if (shown_) return;
    shown_ = true;
    RegisterBackKey();
    RegisterScreenChangeAction();
}

void StatisticsPanel::RefreshTexts() {
    const StatisticsTexts t = StatisticsTexts::Refresh(PlayerData::Instance());
    const std::pair<vt::Text*, const std::string*> rows[] = {
        {WonText1, &t.Won},
        {LostText1, &t.Lost},
        {ShortWinTimeText1, &t.ShortWinTime},
        {LongWinTimeText1, &t.LongWinTime},
        {AvgWinTimeText1, &t.AvgWinTime},
        {FewWinMoveText1, &t.FewWinMove},
        {LongWinMoveText1, &t.LongWinMove},
        {NoPopActionText1, &t.NoPopAction},
        {HighStandardScoreText1, &t.HighStandardScore},
        {WinStreakText1, &t.WinStreak},
        {LongWinStreakText1, &t.LongWinStreak},
    };
    for (const auto& [text, value] : rows)
        if (text) text->SetText(*value);
    FitCaptions();
}

// A long caption beside a short value ("Siege ohne Zurücknehmen: 1") takes the value's unused
// room instead of shrinking.
void StatisticsPanel::FitCaptions() {
    for (vt::Node* row : Rows) {
        vt::Node* caption = row ? row->Find("Caption") : nullptr;
        vt::Node* value = row ? row->Find("Value") : nullptr;
        auto* text = value ? value->GetComponent<vt::Text>() : nullptr;
        if (!caption || !text) continue;
        const float used = std::min(kValueWidth, std::ceil(text->PreferredWidth()));
        caption->SetSizeDelta({-(used + 2 * kRowPadding + kCaptionGap), caption->SizeDelta().y});
    }
}

void StatisticsPanel::ShowConfirm(bool shown) {
    if (MessagePanelMask) MessagePanelMask->SetActive(shown);
    if (!MessagePanelTransform) return;
    vt::TweenManager::Instance().Kill(MessagePanelTransform);
    if (!shown) {
        MessagePanelTransform->SetActive(false);
        return;
    }
    MessagePanelTransform->SetLocalScale({0, 0});
    MessagePanelTransform->SetActive(true);
    vt::DoScale(MessagePanelTransform, 1.f, 0.3f).SetUnscaled();
}

void StatisticsPanel::OnClick(int index) {
    PlayBtnClick();
    switch (index) {
        case 0:
            Hide();
            break;
        case 1:
            ShowConfirm(true);
            break;
        case 2: {
            ShowConfirm(false);
            PlayerData& player = PlayerData::Instance();
            player.ResetData();
            // On disk at once: a game killed after the reset must not bring the old results back.
            if (!records::SaveAll()) vt::Log::Error("## statistics: the reset could not be stored");
            RefreshTexts();
            break;
        }
        case 3:
            ShowConfirm(false);
            break;
        default:
            break;
    }
}

bool StatisticsPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void StatisticsPanel::Hide() {
    if (hidden_) return;
    hidden_ = true;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

void StatisticsPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

void StatisticsPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (PanelFrame) PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
    const float width = landscape ? kLandscapeListWidth : kPortraitListWidth;
    if (!ListTransform) return;
    ListTransform->SetSizeDelta({width, ListTransform->SizeDelta().y});
    vt::Node* content = ListTransform->Child(0);
    const int perColumn = landscape ? kLandscapeRowsPerColumn : static_cast<int>(Rows.size());
    const int columns = (static_cast<int>(Rows.size()) + perColumn - 1) / perColumn;
    const float rowWidth = (width - 2 * kRowInset - kColumnGap * (columns - 1)) / columns;
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (!Rows[i]) continue;
        const int column = static_cast<int>(i) / perColumn, line = static_cast<int>(i) % perColumn;
        Rows[i]->SetSize({rowWidth, kRowHeight - 6});
        Rows[i]->SetAnchoredPosition(
            {-width / 2 + kRowInset + rowWidth / 2 + column * (rowWidth + kColumnGap),
             -kRowHeight * (line + 0.5f)});
    }
    FitCaptions();
    if (content) {
        content->SetSize({width, kRowHeight * perColumn});
        content->SetAnchoredPosition({0, 0});
    }
}

}  // namespace vantile
