/*
 * Asks before leaving the game and uses the moment to promote another one. Show picks the game
 * through Fill, places everything through Layout, then fades the mask in and slides the card to
 * its place. Each button, and the back key, ends in OnClick, which closes the card, opens the
 * promoted game's store page or saves and quits. Three flags order this: shown_ admits one
 * opening, closing marks the slide out, and quitting blocks every later press. Item has to stay
 * the game on display, because the store button opens whatever it holds.
 */
#include "panels/QuitPanel.h"

#include <algorithm>

#include "app/AppGameRoot.h"
#include "app/MoreGameManager.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::Quit;
constexpr float kMaskAlpha = 0.7f;
constexpr vt::Vec2 kPortraitCard{640, 880};
constexpr vt::Vec2 kLandscapeCard{1080, 600};
constexpr vt::Vec2 kPicture{540, 306};
constexpr float kIcon = 96;
constexpr int kFootFont = 28, kLeastFont = 14;
// Room kept free of the banner at the foot of the screen and of the top bar.
constexpr float kScreenMargin = 110;

// Builds the nodes without their final places: most positions are left at zero here and set by
// Layout, which finds the children of the card by name. Renaming a node here therefore means
// renaming it there too.
vt::Node* BuildQuitPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("QuitPanel", kSortingOrder);
    if (parent) {
        root->SetParent(parent, false);
        root->SetStretch();  // fills the table's canvas, so the mask covers the whole table
    }
    // Starts fully clear, because Show fades it up to kMaskAlpha.
    vt::Node* mask = ui::MakeDim(root, vt::Color(0, 0, 0, 0));
    mask->SetName("Mask");
    vt::Node* ad = ui::MakeNode(root, "ad", {600, 600});
    ad->SetActive(false);

    vt::Image* card = ui::MakeImage(root, "prize", ui::SpriteOr("Setting", "panel_bg"), kPortraitCard,
                                    {0, QuitPanel::kHiddenY}, vt::Color::White());
    card->SetType(vt::Image::Type::Sliced);
    vt::Node* prize = card->GetNode();
    // Inactive and at its hidden height until Show starts the slide, so the card is not seen
    // before it is filled.
    prize->SetActive(false);

    ui::FitText(prize, "Title", "Quit.Title", "Leave Vantile?", 40, {520, 60}, {}, ui::Palette::Title,
                {.bold = true});
    vt::Button* close = ui::MakeButton(prize, "btnClose", "", {72, 72}, {}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    // 24 larger than the picture in both directions, which leaves a border of 12 on each side. The
    // picture is a child of the frame, so Layout moves the two together.
    vt::Image* frame = ui::MakeImage(prize, "PictureFrame", ui::SpriteOr("QuitScreen", "prize_frame"),
                                     kPicture + vt::Vec2{24, 24});
    frame->SetType(vt::Image::Type::Sliced);
    vt::Image* picture = ui::MakeImage(frame->GetNode(), "Picture", nullptr, kPicture);
    vt::Image* icon = ui::MakeImage(prize, "Icon", nullptr, {kIcon, kIcon});
    vt::Text* name = ui::MakeText(prize, "Name", "", 34, {380, 48}, {}, ui::Palette::Title,
                                  vt::TextAnchor::MiddleLeft, true);
    vt::Text* desc =
        ui::MakeText(prize, "Desc", "", 24, {380, 80}, {}, ui::Palette::Body, vt::TextAnchor::UpperLeft);
    desc->SetWrap(true);
    for (vt::Text* t : {name, desc}) t->SetBestFit(true);
    vt::Button* get = ui::KeyButton(prize, "btnGet", "Quit.Get", "Get It Free", {520, 90}, {}, "btn_green",
                                    {.fontSize = 34});
    vt::Button* stay = ui::KeyButton(prize, "btnStay", "Quit.Stay", "Keep Playing", {250, 80}, {}, "btn_grey",
                                     {.fontSize = 28});
    ui::DarkLabel(stay);
    vt::Button* quit =
        ui::KeyButton(prize, "btnQuit", "Quit.Quit", "Quit", {250, 80}, {}, "btn_red", {.fontSize = 28});

    auto* p = root->AddComponent<QuitPanel>();
    p->Mask = mask->GetComponent<vt::Image>();
    p->ad = ad;
    p->prize = prize;
    p->Picture = picture;
    p->Icon = icon;
    p->NameText = name;
    p->DescText = desc;
    close->onClick.Add([p] { p->OnClick(0); });
    stay->onClick.Add([p] { p->OnClick(0); });
    get->onClick.Add([p] { p->OnClick(1); });
    quit->onClick.Add([p] { p->OnClick(2); });
    // The picture acts as a second store button, with the same index as btnGet.
    if (auto* b = frame->GetNode()->AddComponent<vt::Button>()) b->onClick.Add([p] { p->OnClick(1); });
    return root;
}

// Sizes and moves a direct part of the card by its name. A name that is not found is passed over
// silently, so a misspelt one shows up only as a part left where it was built.
void Place(vt::Node* parent, const char* name, vt::Vec2 size, vt::Vec2 at) {
    if (vt::Node* n = parent->Find(name)) {
        n->SetSize(size);
        n->SetAnchoredPosition(at);
    }
}

}  // namespace

void QuitPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildQuitPanel); }

// The table shows it as soon as it is made; made some other way, it shows in its first frame.
void QuitPanel::Start() { Show(); }

void QuitPanel::Show() {
    // Start and the table may both call this; the first call wins. A panel already sliding away,
    // or one that is not the current instance, is not opened again.
    if (shown_ || closing || Instance() != this) return;
    shown_ = true;
    GetNode()->SetLocalScale({1, 1});
    if (ad) ad->SetActive(false);
    Fill();
    Layout();
    RegisterBackKey();
    RegisterScreenChangeAction();
    // Unscaled, like the other tweens here, so the panel still moves while game time is slowed or
    // stopped.
    if (Mask) vt::DoFade(Mask, kMaskAlpha, kMaskSeconds).SetUnscaled();
    if (prize) {
        prize->SetActive(true);
        prize->SetAnchoredPosition({0, kHiddenY});
        vt::DoAnchorPosY(prize, kShownY, kShowSeconds).SetEase(vt::Ease::OutBack).SetUnscaled();
    }
}

// Chooses the promoted game and fills in its picture, icon and words. A built-in game takes its
// words from the language file, under its name and its name plus "Desc" (a game "Abc" uses "Abc"
// and "AbcDesc"); a missing name falls back to the key and a missing description to nothing.
void QuitPanel::Fill() {
    Item = MoreGameManager::Pick(1, true);
    const LanguageService& texts = LanguageService::Instance();
    vt::SpritePtr picture, icon;
    std::string name, desc;
    if (Item.BuiltIn()) {
        icon = ui::SpriteOr(look::kMoregame, Item.Icon);
        picture = ui::SpriteOr(look::kRecommendGame, Item.DescIcon);
        name = texts.GetFromFile("UI", Item.Name, Item.Name);
        desc = texts.GetFromFile("UI", Item.Name + "Desc", "");
    } else if (MoreGameManager* m = MoreGameManager::Instance()) {
        picture = m->GetMoreGameItemAdSprite(Item);
        // The picture decides whether the served game is used at all, so its icon and words are
        // fetched only when there is one.
        if (picture) {
            icon = m->GetMoreGameItemIconSprite(Item);
            name = m->GetMoreGameItemNameText(Item);
            desc = m->GetMoreGameItemDescText(Item);
        }
    }
    // Also reached when a served game was picked but there is no manager to ask. Item itself is
    // replaced, not just the artwork, so the store button opens the game that is shown. The
    // built-in list must not be empty.
    if (!picture) {
        // A served game whose picture is not on the device yet: the first built-in one instead.
        Item = MoreGameManager::MoreGameAds().front();
        icon = ui::SpriteOr(look::kMoregame, Item.Icon);
        picture = ui::SpriteOr(look::kRecommendGame, Item.DescIcon);
        name = texts.GetFromFile("UI", Item.Name, Item.Name);
        desc = texts.GetFromFile("UI", Item.Name + "Desc", "");
    }
    if (Picture) Picture->SetSprite(picture);
    if (Icon) Icon->SetSprite(icon ? icon : ui::SpriteOr(look::kMoregame, "icon_tiles"));
    if (NameText) NameText->SetText(name);
    if (DescText) DescText->SetText(desc);
}

// Recomputes every place from the card's size, with the origin at the card's middle. Nothing
// builds on the previous layout, so it can run again after any screen change.
void QuitPanel::Layout() {
    if (!prize) return;
    const bool landscape = PhoneScreenChange::IsLandscape();
    const vt::Vec2 card = landscape ? kLandscapeCard : kPortraitCard;
    prize->SetSize(card);
    const float top = card.y / 2, left = -card.x / 2;
    Place(prize, "btnClose", {72, 72}, {card.x / 2 - 48, top - 48});
    if (!landscape) {
        Place(prize, "Title", {480, 60}, {0, top - 56});
        Place(prize, "PictureFrame", kPicture + vt::Vec2{24, 24}, {0, top - 110 - kPicture.y / 2});
        // Centre of the icon's row, counted down from the top edge: 440 - 110 - 306 - 24 - 70 =
        // -70. The name stands 26 above that line and the description 44 below it.
        const float rowY = top - 110 - kPicture.y - 24 - 70;
        Place(prize, "Icon", {kIcon, kIcon}, {left + 50 + kIcon / 2, rowY});
        Place(prize, "Name", {410, 48}, {left + 170 + 205, rowY + 26});
        Place(prize, "Desc", {410, 100}, {left + 170 + 205, rowY - 44});
        Place(prize, "btnGet", {540, 90}, {0, -top + 160});
        // Each is 260 wide and centred 140 off the middle, so the pair spans -270 to 270 with 20
        // between them, the same 540 as the picture and the store button.
        Place(prize, "btnStay", {260, 80}, {-140, -top + 62});
        Place(prize, "btnQuit", {260, 80}, {140, -top + 62});
    } else {
        const float pictureX = left + 40 + kPicture.x / 2 + 12;
        // The 100 is the margin of 40 left of the frame, the gap of 30 after it and 30 at the
        // right edge. That gives 1080 - 540 - 24 - 100 = 416.
        const float column = card.x - kPicture.x - 24 - 100;  // width right of the picture
        // With the picture's centre at -218 this is -218 + 270 + 12 + 30 + 208 = 302, so the
        // column runs from 94 to 510 on a card that ends at 540.
        const float columnX = pictureX + kPicture.x / 2 + 12 + 30 + column / 2;
        Place(prize, "Title", {card.x - 200, 60}, {0, top - 56});
        Place(prize, "PictureFrame", kPicture + vt::Vec2{24, 24}, {pictureX, 40});
        Place(prize, "Icon", {kIcon, kIcon}, {columnX - column / 2 + kIcon / 2, top - 160});
        // The name takes what the icon and a gap of 16 leave, 416 - 96 - 16 = 304, and moves right
        // by half of what was taken, 56.
        Place(prize, "Name", {column - kIcon - 16, 48}, {columnX + (kIcon + 16) / 2, top - 160});
        Place(prize, "Desc", {column, 220}, {columnX, top - 340});
        Place(prize, "btnGet", {column, 90}, {columnX, -top + 70});
        // The way back and the quit under the picture, as wide as in portrait.
        Place(prize, "btnStay", {260, 80}, {pictureX - 140, -top + 62});
        Place(prize, "btnQuit", {260, 80}, {pictureX + 140, -top + 62});
    }
    // The two buttons of the foot share one size of words, the largest at which both fit.
    vt::Node* stay = prize->Find("btnStay");
    vt::Node* quit = prize->Find("btnQuit");
    vt::Button* stayButton = stay ? stay->GetComponent<vt::Button>() : nullptr;
    vt::Button* quitButton = quit ? quit->GetComponent<vt::Button>() : nullptr;
    vt::Text* stayLabel = stayButton ? ui::ButtonLabel(stayButton) : nullptr;
    vt::Text* quitLabel = quitButton ? ui::ButtonLabel(quitButton) : nullptr;
    // Both labels get the size that suits the longer one, starting from 28 and not going below 14.
    const int foot = std::max(kLeastFont, ui::SharedFontSize({stayLabel, quitLabel}, kFootFont, 0.9f));
    for (vt::Text* label : {stayLabel, quitLabel})
        if (label) label->SetFontSize(foot);
    // Small screens (a wide tablet in landscape, a short phone) get the card smaller, clear of the
    // banner and the top bar.
    const vt::Vec2 screen = landscape ? vt::Vec2{1280, 720} : vt::Vec2{720, 1280};
    // Measured against the fixed canvas sizes above. Upright both ratios exceed 1 (1060 / 880 and
    // 680 / 640), so the card keeps its size; in landscape the height decides, 500 / 600 = 0.83,
    // and the card shows about 900 by 500. The cap of 1 keeps it from being enlarged.
    const float scale = std::min({1.f, (screen.y - 2 * kScreenMargin) / card.y, (screen.x - 40) / card.x});
    prize->SetLocalScale({scale, scale});
}

void QuitPanel::DeviceChangeOnOnScreenChange() {
    BasePanel::DeviceChangeOnOnScreenChange();
    Layout();
}

bool QuitPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void QuitPanel::OnClick(int index) {
    // Once quitting has begun, each further press is dropped, including the back key, so the save
    // and the delayed quit run once.
    if (quitting) return;
    PlayBtnClick();
    if (index == 1) {
        // The panel stays open behind the store page, so the player comes back to the same
        // question.
        MoreGameManager::OnClick(&Item, Utm);
        return;
    }
    if (index == 2) {
        quitting = true;
        vt::Log::Info("quit panel: the player quits");
        // Saved at once, before the delay starts, so progress does not depend on the quit running
        // to its end.
        if (AppGameRoot* root = AppGameRoot::Instance()) root->DataSave();
        if (MoreGameManager* m = MoreGameManager::Instance()) m->OnClose();
        // The tween changes nothing and serves only as a timer. Its callbacks capture nothing, so
        // the quit goes ahead even if the panel is destroyed meanwhile.
        vt::TweenValue(0, 1, kQuitDelay, [](float) {}).SetUnscaled().OnComplete([] {
            if (vt::Engine* engine = vt::Engine::Instance()) engine->RequestQuit();
            AndroidPackageManager::QuitGame();
        });
        return;
    }
    if (closing) {
        // A second press ends the slide now; its end destroys the panel.
        if (!prize || vt::TweenManager::Instance().Complete(prize) == 0) DestroySelfGo();
        return;
    }
    closing = true;
    // Undone when the slide starts, not when it ends, so the back key and screen changes no longer
    // reach a panel on its way out.
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    if (Mask) {
        // The fade-in may still be running; left alive, it would pull the alpha up while the new
        // fade pulls it down.
        vt::TweenManager::Instance().Kill(Mask);
        vt::DoFade(Mask, 0, kMaskSeconds).SetUnscaled();
    }
    // Slides whichever of the two is visible, the card first. With neither there is nothing to
    // wait for and the panel goes at once.
    vt::Node* moving = prize && prize->ActiveSelf() ? prize : (ad && ad->ActiveSelf() ? ad : nullptr);
    if (!moving) {
        DestroySelfGo();
        return;
    }
    // Stops an unfinished slide in, which would otherwise fight over the same height. The slide
    // out starts from wherever the card has got to.
    vt::TweenManager::Instance().Kill(moving);
    // Held weakly, because the panel may be destroyed some other way before the slide ends; the
    // callback then finds null and does nothing.
    vt::Weak<QuitPanel> self(this);
    vt::DoAnchorPosY(moving, kHiddenY, kHideSeconds)
        .SetEase(vt::Ease::OutBack)
        .SetUnscaled()
        .OnComplete([self] {
            if (QuitPanel* p = self.Get()) p->DestroySelfGo();
        });
}

}  // namespace vantile
