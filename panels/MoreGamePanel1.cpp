#include "panels/MoreGamePanel1.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/MoreGameManager.h"
#include "app/PanelOrder.h"
#include "app/PlayerData.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::MoreGamesStrip;
constexpr float kStripHeight = 220;
constexpr float kListHeight = 132, kListY = -40, kListMargin = 20;
constexpr float kIcon = 88, kIconY = 20;
constexpr vt::Vec2 kLabel{150, 30};
// A button's width: its step less the gap.
constexpr float kCell = MoreGamePanel1::kButtonStep - MoreGamePanel1::kButtonGap;
constexpr float kLabelY = -46;
constexpr float kClose = 48, kCloseY = 58;
constexpr float kClosePortraitX = 336, kCloseLandscapeX = 600;
// Upright the magic button stands over the bar's right end, its top 305 units above the screen's
// foot: the band sits clear of it, so the table's buttons all stay in reach.
constexpr float kPortraitLift = 305 + 10 - MoreGamePanel1::kShownY;

// How far the band stands above the strip's own place in this orientation.
float BandLift() {
    if (PhoneScreenChange::IsLandscape()) return 0;
    return kPortraitLift + (AppGameHelper::ScreenLong() ? MoreGamePanel1::kLongScreenLift : 0);
}

vt::Node* MakeGameButton(vt::Node* content) {
    vt::Image* icon = ui::MakeImage(content, "Game", nullptr, {kIcon, kIcon});
    vt::Node* button = icon->GetNode();
    button->SetAnchors({0, 0.5f}, {0, 0.5f});
    button->AddComponent<vt::Button>();
    vt::Text* label = ui::MakeText(button, "Text", "", 22, kLabel, {0, kLabelY - kIconY}, ui::Palette::Title,
                                   vt::TextAnchor::MiddleCenter, true);
    label->SetWrap(false);
    label->SetBestFit(true, 12);
    label->SetRaycastTarget(false);
    return button;
}

vt::Node* BuildMoreGamePanel1(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("MoreGamePanel1", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    vt::Node* strip = vt::Node::Create("Strip", root);
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, kStripHeight});
    strip->SetAnchoredPosition({0, MoreGamePanel1::kHiddenY});

    // The band takes the presses that miss its buttons, so none reaches a card under it unseen.
    vt::Image* band =
        ui::MakeImage(strip, "Bottom", ui::SpriteOr(look::kMoregame, "strip_bg"), {}, {}, vt::Color::White());
    band->SetType(vt::Image::Type::Sliced);
    vt::Node* bottom = band->GetNode();
    bottom->SetStretch();

    vt::Text* title = ui::MakeKeyText(bottom, "Title", "MoreGame.Title", "More Games", 28, {}, {},
                                      ui::Palette::Title, vt::TextAnchor::MiddleLeft, true);
    title->SetWrap(false);
    title->SetBestFit(true, 16);
    title->SetRaycastTarget(false);
    vt::Node* titleNode = title->GetNode();
    titleNode->SetAnchors({0, 1}, {1, 1});
    // Left of the close button, with air beside it.
    titleNode->SetSizeDelta({-2 * kListMargin - 2 * kClose - 40, 44});
    titleNode->SetAnchoredPosition({-kClose - 20, kCloseY - kStripHeight / 2});

    vt::Button* close = ui::MakeButton(bottom, "btnClose", "", {kClose, kClose}, {}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    close->GetNode()->SetAnchors({1, 0.5f}, {1, 0.5f});

    // The clip is wider than the row scrolls in by half a name's overhang at each end, so the
    // first and last names show whole with the row at either end.
    vt::Node* list = vt::Node::Create("List", bottom);
    list->SetAnchors({0, 0.5f}, {1, 0.5f});
    list->SetSizeDelta({-2 * kListMargin, kListHeight});
    list->SetAnchoredPosition({0, kListY});
    list->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    list->AddComponent<vt::RectMask>();
    vt::Node* viewport = vt::Node::Create("Viewport", list);
    viewport->SetStretch();
    viewport->SetSizeDelta({-(kLabel.x - kCell), 0});
    vt::Node* content = vt::Node::Create("Content", viewport);
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSize({0, kListHeight});
    auto* scroll = list->AddComponent<vt::ScrollView>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = vt::ScrollView::Movement::Clamped;

    auto* p = root->AddComponent<MoreGamePanel1>();
    p->Strip = strip;
    p->Bottom = bottom;
    p->Close = close->GetNode();
    p->List = viewport;
    p->Content = content;
    p->Template = MakeGameButton(content);
    p->Template->SetName("Template");
    close->onClick.Add([p] { p->OnClick(0); });
    return root;
}

}  // namespace

void MoreGamePanel1::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildMoreGamePanel1); }

MoreGamePanel1* MoreGamePanel1::Open() {
    if (MoreGamePanel1* open = Instance()) {
        open->Show();
        return open;
    }
    vt::Node* root = BasePanel::OpenPanel(TemplatePath);
    MoreGamePanel1* p = root ? root->GetComponent<MoreGamePanel1>() : nullptr;
    if (p) p->Show();
    return p;
}

void MoreGamePanel1::OnDealDealt() {
    const int every = AppConfig::MoreGameStripGames();
    const int finished = PlayerData::Instance().GetPlayGameCount();
    if (every <= 0 || finished < every || finished % every != 0) return;
    vt::Prefs& prefs = vt::Prefs::Instance();
    if (prefs.GetInt(ShownAtKey, 0) == finished) return;
    // Never over a panel (only the table holds the back key), and only upright: there a fresh
    // deal leaves the foot of the table empty, where in landscape the band would hide the
    // columns' last cards.
    if (BackKeyManager::Init().Stack.size() > 1 || PhoneScreenChange::IsLandscape()) return;
    prefs.SetInt(ShownAtKey, finished);
    vt::Log::Info("more games: the strip comes up after " + std::to_string(finished) + " finished deals");
    Open();
}

void MoreGamePanel1::CloseIfOpen() {
    if (MoreGamePanel1* p = Instance(); p && p->Shown()) p->OnClick(0);
}

void MoreGamePanel1::Start() { Show(); }

void MoreGamePanel1::Show() {
    if (shown_ || closing_ || Instance() != this) return;
    shown_ = true;
    if (Strip) {
        Strip->SetActive(true);
        Strip->SetAnchoredPosition({0, kHiddenY - BandLift()});
        vt::DoAnchorPosY(Strip, kShownY, kSlideSeconds).SetEase(vt::Ease::OutQuad).SetUnscaled();
    }
    if (Bottom) bottomY_ = Bottom->AnchoredPosition().y;
    RegisterBackKey();
    RegisterScreenChangeAction();

    Items = MoreGameManager::ShownList();
    const LanguageService& texts = LanguageService::Instance();
    MoreGameManager* manager = MoreGameManager::Instance();
    for (size_t i = 0; i < Items.size(); ++i) {
        const MoreGameItem& item = Items[i];
        vt::Node* button = MakeGameButton(Content);
        button->SetName(item.Name);
        button->SetLocalScale({1, 1});
        button->SetAnchoredPosition({kButtonStep * static_cast<float>(i) + kCell / 2, kIconY});
        const vt::SpritePtr icon = MoreGameManager::IconOf(item);
        button->GetComponent<vt::Image>()->SetSprite(icon ? icon : ui::RoundedSprite());
        const std::string name = item.BuiltIn() || !manager ? texts.GetFromFile("UI", item.Name, item.Name)
                                                            : manager->GetMoreGameItemShortNameText(item);
        if (vt::Node* t = button->Find("Text")) t->GetComponent<vt::Text>()->SetText(name);
        button->GetComponent<vt::Button>()->onClick.Add([item] { MoreGameManager::OnClick(&item, Utm); });
    }
    if (Template) Template->SetActive(false);
    if (Content)
        Content->SetSize(
            {std::max(0.f, kButtonStep * static_cast<float>(Items.size()) - kButtonGap), kListHeight});
    Layout();
}

void MoreGamePanel1::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    // At its place on the design canvas, kept at the band's right end on a wider screen.
    const float half = (landscape ? 1280.f : 720.f) / 2;
    if (Close) Close->SetAnchoredPosition({(landscape ? kCloseLandscapeX : kClosePortraitX) - half, kCloseY});
    if (Bottom) {
        Bottom->SetAnchoredPosition({Bottom->AnchoredPosition().x, bottomY_ + BandLift()});
    }
    if (!List || !Content) return;
    // A row shorter than the band stands at its middle and does not scroll; a longer one starts
    // at its first game.
    const float view = List->LocalRect().w, row = Content->Size().x;
    auto* scroll = List->GetComponent<vt::ScrollView>();
    if (scroll) scroll->StopMovement();
    if (scroll) scroll->horizontal = row > view;
    Content->SetAnchoredPosition({row > view ? 0 : (view - row) / 2, 0});
}

void MoreGamePanel1::DeviceChangeOnOnScreenChange() {
    BasePanel::DeviceChangeOnOnScreenChange();
    Layout();
}

bool MoreGamePanel1::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void MoreGamePanel1::OnClick(int index) {
    if (index >= 1) {
        // A built-in game by its place: its store page, with the strip's campaign like the
        // buttons' (a bare package id is no address the device can open).
        const auto& own = MoreGameManager::MoreGameAds();
        if (static_cast<size_t>(index) <= own.size()) {
            PlayBtnClick();
            MoreGameManager::OnClick(&own[static_cast<size_t>(index) - 1], Utm);
        }
        return;
    }
    if (!shown_ || closing_) return;
    closing_ = true;
    PlayBtnClick();
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    if (!Strip) {
        DestroySelfGo();
        return;
    }
    vt::TweenManager::Instance().Kill(Strip);
    vt::Weak<MoreGamePanel1> self(this);
    // Low enough that the lifted band leaves the screen too.
    vt::DoAnchorPosY(Strip, kHiddenY - BandLift(), kSlideSeconds)
        .SetEase(vt::Ease::OutQuad)
        .SetUnscaled()
        .OnComplete([self] {
            if (MoreGamePanel1* p = self.Get()) {
                p->GetNode()->SetActive(false);
                p->DestroySelfGo();
            }
        });
}

}  // namespace vantile
