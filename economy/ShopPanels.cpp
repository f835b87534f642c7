/*
 * Builds and runs three store panels: the coin shop, the magic shop and the magic introduction.
 * Each build function assembles a node tree, adds the panel component to its root, hands it the
 * nodes it needs and routes the buttons to OnClick by number, with 0 for the close button. Start
 * claims what the panel holds while open (back key, screen-change action and, depending on the
 * panel, the coin counter and the banner), and the closing path gives those back before
 * DestroySelfGo. The two must stay mirror images, so whatever is added to Start needs its
 * counterpart there. The back key goes through OnClick(0) as well.
 */
#include "economy/ShopPanels.h"

#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/effects/Clips.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// Also places the coin counter: half the height less 120 puts it at y 190, so a change of height
// moves the counter with the top edge.
constexpr vt::Vec2 kMagicFrame{660, 620};

// The free-coin entry, the list's one: a row with the coin pack, its amount and the video button,
// in the middle of the content it fills.
vt::Button* FreeCoinEntry(vt::Node* content, vt::Node*& icon) {
    // The row is 20 shorter than its entry, which leaves a gap of 10 above and below it.
    vt::Image* row = ui::MakeImage(content, "FreeCoin", ui::SpriteOr("Setting", "row_bg"),
                                   {640, ShopPanel::EntryHeight - 20}, {}, vt::Color::White());
    row->SetType(vt::Image::Type::Sliced);
    vt::Node* r = row->GetNode();
    vt::Image* pack = ui::MakeImage(r, "icon", ui::SpriteOr("Setting", "coin_pack3"), {150, 120}, {-218, 4});
    // Decoration is kept out of hit testing throughout these builders, so that art and labels do
    // not catch touches meant for the controls around or under them.
    pack->SetRaycastTarget(false);
    // Handed back through the reference because the caller puts the clip player on the icon, after
    // the panel exists.
    icon = pack->GetNode();
    ui::FitText(r, "Title", "Shop.FreeCoins", "Free Coins", 34, {220, 50}, {-25, 36}, ui::Palette::Title,
                {.bold = true});
    vt::Text* amount = ui::MakeText(r, "Amount", "x" + std::to_string(AppConfig::VideoCoin()), 36, {220, 50},
                                    {-25, -24}, ui::Palette::Orange, vt::TextAnchor::MiddleCenter, true);
    amount->SetRaycastTarget(false);
    vt::Button* watch = ui::KeyButton(r, "btnFreeCoin", "Shop.FreeCoinsDesc", "Watch a video", {220, 84},
                                      {200, 0}, "btn_green", {.fontSize = 22});
    return watch;
}

// The sizes here are provisional: the frame starts at 170 + 220 + 30 = 420 with no room for the
// note, and the note and list get no position. DeviceChangeOnOnScreenChange works out the final
// layout from the panel's fields.
vt::Node* BuildShopPanel(vt::Node* parent) {
    const vt::Vec2 frame{ShopPanel::FrameWidth,
                         ShopPanel::HeaderHeight + ShopPanel::EntryHeight + ShopPanel::FootHeight};
    ui::PanelFrame f = ui::MakePanelFrame(parent, "ShopPanel", PanelOrder::Shop, frame, "Shop.Title", "Shop");
    UserCoinElement* coins = MakeUserCoin(f.frame, {0, frame.y / 2 - 120});
    // The player is already in the shop, so a tap on this counter must not open another one.
    coins->ClickOpensShop = false;
    vt::Text* note = ui::FitText(f.frame, "NotEnoughCoins", "Shop.NotEnoughCoins", "Not enough coins", 30,
                                 {560, 46}, {}, ui::Palette::Red, {.bold = true});
    // Hidden by default; Start turns it on when the opening data asks for it, and the layout
    // reserves height only while it is active.
    note->GetNode()->SetActive(false);

    const vt::Vec2 listSize{ShopPanel::ListWidth, ShopPanel::EntryHeight};
    vt::Node* list = ui::MakeNode(f.frame, "List", listSize);
    vt::Node* viewport = ui::MakeNode(list, "Viewport", listSize);
    viewport->SetStretch();
    vt::Node* content = ui::MakeNode(viewport, "Content", {ShopPanel::ListWidth, ShopPanel::EntryHeight});
    // Anchors and pivot all sit at the top centre, so position 0 lines the content up with the
    // viewport's top and extra height would extend downwards.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = list->AddComponent<vt::ScrollView>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    // Only for the opening; Start puts the elastic movement back.
    scroll->movementType = vt::ScrollView::Movement::Unrestricted;
    vt::Node* icon = nullptr;
    vt::Button* freeCoin = FreeCoinEntry(content, icon);

    // Start uses List, Scroll and FreeCoinAnimation without null checks, so every one of these
    // fields must be filled in before it runs.
    auto* panel = f.root->AddComponent<ShopPanel>();
    panel->UserCoinElement_ = coins;
    panel->List = list;
    panel->Scroll = scroll;
    panel->NotEnoughCoins = note->GetNode();
    panel->FreeCoinAnimation = icon->AddComponent<vt::ClipPlayer>(Clips::FreeCoinEntry());
    f.close->onClick.Add([panel] { panel->OnClick(0); });
    // 5 is the free-coin entry's number in ShopPanel::OnClick; the two have to be changed
    // together.
    freeCoin->onClick.Add([panel] { panel->OnClick(5); });
    return f.root;
}

// One offer of the magic shop: the charges and the price button.
vt::Button* MagicOffer(vt::Node* frame, int index, float x) {
    // The index goes unchecked into both lists, so each needs an entry for every offer the builder
    // creates, three at present.
    const int count = AppConfig::MagicCount()[static_cast<size_t>(index)];
    const int price = AppConfig::MagicPrice()[static_cast<size_t>(index)];
    vt::Image* card =
        ui::MakeImage(frame, "Offer" + std::to_string(index + 1), ui::SpriteOr("Setting", "row_bg"),
                      {190, 270}, {x, -120}, vt::Color::White());
    card->SetType(vt::Image::Type::Sliced);
    vt::Node* c = card->GetNode();
    vt::Image* magic = ui::MakeImage(c, "icon", ui::SpriteOr("GameScreen", "btn_magic"), {110, 110}, {0, 60});
    magic->SetRaycastTarget(false);
    vt::Text* amount = ui::MakeText(c, "Count", "x" + std::to_string(count), 36, {170, 50}, {0, -18},
                                    ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    amount->SetRaycastTarget(false);
    vt::Button* buy = ui::KeyButton(c, "btnBuy", nullptr, "", {170, 74}, {0, -88}, "btn_orange");
    vt::Image* coin =
        ui::MakeImage(buy->GetNode(), "coin", ui::SpriteOr("Setting", "coin0"), {40, 40}, {-52, 2});
    // The coin and the price lie on top of the buy button, so both are taken out of hit testing to
    // leave the whole button pressable.
    coin->SetRaycastTarget(false);
    vt::Text* priceText = ui::MakeText(buy->GetNode(), "Price", std::to_string(price), 30, {100, 50}, {22, 2},
                                       vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    priceText->SetRaycastTarget(false);
    return buy;
}

// Unlike the coin shop, this card is laid out once, here: the panel has no layout override of its
// own, so the positions below are final.
vt::Node* BuildBuyMagicPanel(vt::Node* parent) {
    ui::PanelFrame f = ui::MakePanelFrame(parent, "BuyMagicPanel", PanelOrder::BuyMagic, kMagicFrame,
                                          "BuyMagic.Title", "Magic Cards");
    UserCoinElement* coins = MakeUserCoin(f.frame, {0, kMagicFrame.y / 2 - 120});
    ui::FitText(f.frame, "Desc", "BuyMagic.Desc",
                "A magic card sends the next card the foundations need straight up, wherever it is.", 26,
                {580, 110}, {0, 98}, ui::Palette::Body, {.wrap = true});
    auto* panel = f.root->AddComponent<BuyMagicPanel>();
    panel->UserCoinElement_ = coins;
    for (int i = 0; i < 3; ++i) {
        // The offers are centred at x -210, 0 and 210. With cards 190 wide that leaves gaps of 20
        // and spans 610 of the frame's 660.
        vt::Button* buy = MagicOffer(f.frame, i, -210.f + 210.f * static_cast<float>(i));
        // The number is shifted by one because 0 already means close; OnClick subtracts it again
        // to index the price and count lists.
        buy->onClick.Add([panel, i] { panel->OnClick(i + 1); });
    }
    f.close->onClick.Add([panel] { panel->OnClick(0); });
    return f.root;
}

// The amount shown comes from the same MagicInitCount that Start grants, so text and gift agree.
vt::Node* BuildUnlockMagicPanel(vt::Node* parent) {
    ui::PanelFrame f = ui::MakePanelFrame(parent, "UnlockMagicPanel", PanelOrder::UnlockMagic, {620, 600},
                                          "UnlockMagic.Title", "Magic Unlocked!");
    vt::Image* magic =
        ui::MakeImage(f.frame, "icon", ui::SpriteOr("GameScreen", "btn_magic"), {140, 140}, {-50, 130});
    magic->SetRaycastTarget(false);
    vt::Text* amount =
        ui::MakeText(f.frame, "Count", "x" + std::to_string(AppConfig::MagicInitCount()), 44, {120, 60},
                     {92, 110}, ui::Palette::Orange, vt::TextAnchor::MiddleLeft, true);
    amount->SetRaycastTarget(false);
    ui::FitText(f.frame, "Desc", "UnlockMagic.Desc",
                "Tap the magic button to send the next card the foundations need straight up.", 26,
                {540, 170}, {0, -40}, ui::Palette::Body, {.wrap = true});
    vt::Button* ok = ui::KeyButton(f.frame, "btnOK", "UnlockMagic.OK", "Got It", {260, 90}, {0, -210},
                                   "btn_green", {.fontSize = 32});
    auto* panel = f.root->AddComponent<UnlockMagicPanel>();
    f.close->onClick.Add([panel] { panel->OnClick(0); });
    // OK sends 1 and close sends 0, but the panel's OnClick ignores the number: both simply
    // dismiss it.
    ok->onClick.Add([panel] { panel->OnClick(1); });
    return f.root;
}

}  // namespace

// Coin shop.

void ShopPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildShopPanel); }

// Shows the note if asked, takes over the coin counter and the back key, and picks the icon's
// clip. The note is switched on before the screen-change action is registered because the layout
// reads its active state to size the card.
void ShopPanel::Start() {
    // The cast yields null both when no data was passed and when it is of another type; the shop
    // then opens without the note.
    if (auto* data = dynamic_cast<ShopPanelData*>(OpenPanelData_.get()); data && data->NotEnoughCoins)
        NotEnoughCoins->SetActive(true);
    // Paired with PopUserCoin in Close.
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PushUserCoin(UserCoinElement_);
    RegisterBackKey();
    RegisterScreenChangeAction();
    AppGameRoot* root = AppGameRoot::Instance();
    // Availability is read once, as the panel starts; without a root the icon stays idle.
    FreeCoinAnimation->Play(root && root->CanPlayLimitVideoAd() ? "play" : "idle");
    // The list may overshoot while the panel pops in; after that it springs back at its ends.
    vt::ScrollView* scroll = Scroll;
    // Captures the scroll view itself rather than the panel, since that is all the callback
    // touches.
    auto restore = [scroll] { scroll->movementType = vt::ScrollView::Movement::Elastic; };
    // The pop effect is looked up on the card, which is the list's parent. If there is none,
    // nothing would ever call back, so the movement is restored at once instead of staying
    // unrestricted.
    if (auto* pop = List->Parent()->GetComponent<OpenPanelEffect>())
        pop->callback = restore;
    else
        restore();
}

// Stacks header, optional note, list and foot downwards from the card's top edge. Everything is
// placed relative to that edge, so the parts keep their distances when the note changes the
// height.
void ShopPanel::DeviceChangeOnOnScreenChange() {
    // One layout for both orientations: the card is no taller than its entries need.
    const bool note = NotEnoughCoins && NotEnoughCoins->ActiveSelf();
    // With one entry the list is 220 high, which makes the card 420 without the note and 476 with
    // it.
    const float listHeight = EntryHeight * static_cast<float>(EntryCount);
    const vt::Vec2 frame{FrameWidth, HeaderHeight + (note ? NoteHeight : 0.f) + listHeight + FootHeight};
    vt::Node* panel = List->Parent();
    panel->SetSize(frame);
    const float top = frame.y / 2;
    if (vt::Node* title = panel->Find("Title")) title->SetAnchoredPosition({0, top - 52});
    if (vt::Node* close = panel->Find("btnClose")) close->SetAnchoredPosition({frame.x / 2 - 48, top - 48});
    UserCoinElement_->GetNode()->SetAnchoredPosition({0, top - 120});
    // The note is centred in its band and then raised by 6: at a height of 476 the top is 238,
    // giving 238 - 170 - 28 + 6 = 46.
    if (NotEnoughCoins) NotEnoughCoins->SetAnchoredPosition({0, top - HeaderHeight - NoteHeight / 2 + 6});
    List->SetSize({ListWidth, listHeight});
    // The list's centre lies half its height below header and note. With the note that is 238 -
    // 170 - 56 - 110 = -98, so the list ends at -208, exactly FootHeight above the card's bottom
    // at -238.
    List->SetAnchoredPosition({0, top - HeaderHeight - (note ? NoteHeight : 0.f) - listHeight / 2});
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Answers to 0 (close) and 5 (the free-coin entry); any other number gets no further than the
// click feedback.
void ShopPanel::OnClick(int index) {
    PlayBtnClick();
    if (index == 0) {
        Close();
    } else if (index == 5) {
        if (AppGameRoot* root = AppGameRoot::Instance()) root->ShowNoVideoPanel();
    }
}

void ShopPanel::Close() {
    // The counter has to come off the root before DestroySelfGo, because it belongs to the panel
    // about to go.
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PopUserCoin(UserCoinElement_);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

bool ShopPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

// Magic shop.

void BuyMagicPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildBuyMagicPanel); }

// The banner is requested for as long as this panel is open; Close withdraws it.
void BuyMagicPanel::Start() {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PushUserCoin(UserCoinElement_);
    RegisterScreenChangeAction();
    RegisterBackKey();
    TableServices::Get().BannerShow(true);
}

// Buys offer index - 1, or closes on 0. A purchase ends with the panel closing, while a lack of
// coins leaves it open beneath the coin shop.
void BuyMagicPanel::OnClick(int index) {
    PlayBtnClick();
    if (index == 0) {
        Close();
        return;
    }
    const size_t i = static_cast<size_t>(index - 1);
    // The unsigned index makes this one test cover both ends: a negative number wraps to a huge
    // value and is turned away as well.
    if (i >= AppConfig::MagicPrice().size()) return;
    const int price = AppConfig::MagicPrice()[i];
    // A balance equal to the price is enough; only a smaller one leads to the shop.
    if (CommonSetting::Instance().Coin < price) {
        auto data = std::make_shared<ShopPanelData>();
        // This flag is what makes ShopPanel::Start show its note.
        data->NotEnoughCoins = true;
        OpenPanel(ShopPanel::TemplatePath, data);
        return;
    }
    AppGameRoot* root = AppGameRoot::Instance();
    // Checked before anything is spent, so coins are not taken without the charges being added.
    if (!root) return;
    root->ResourceReduce(price, RewardType::Gold, DataPlace::Magic_Buy);
    root->ResourceAdd(AppConfig::MagicCount()[i], RewardType::Magic, DataPlace::Magic_Buy, true);
    Close();
}

// Reverses Start: counter, banner, back key and screen-change action are released while the
// panel's nodes still exist.
void BuyMagicPanel::Close() {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PopUserCoin(UserCoinElement_);
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

bool BuyMagicPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

// Magic introduction.

void UnlockMagicPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildUnlockMagicPanel); }

// The charges are granted as the panel opens, not on OK, so dismissing it in any way keeps them.
// The panel keeps no record of the gift and each opening grants it again; showing it once is up to
// the caller.
void UnlockMagicPanel::Start() {
    RegisterScreenChangeAction();
    if (AppGameRoot* root = AppGameRoot::Instance())
        root->ResourceAdd(AppConfig::MagicInitCount(), RewardType::Magic, DataPlace::Guide, true);
    RegisterBackKey();
    TableServices::Get().BannerShow(true);
}

// There is no counter to pop here, because Start pushes none.
void UnlockMagicPanel::OnClick(int) {
    PlayBtnClick();
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

bool UnlockMagicPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

}  // namespace vantile
