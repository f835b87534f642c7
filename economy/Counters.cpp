/*
 * Shows the coin and charge balances as capsule counters and opens the shop when they are clicked,
 * if ClickOpensShop is set. Each counter keeps the amount shown apart from its target: a change
 * event moves only the target, and Update brings the shown amount after it, coins in steps and
 * charges at once. The builders make the nodes, attach the component and then fill in its text and
 * icon. A delayed hide is also counted down in Update.
 */
#include "economy/Counters.h"

#include <cstdio>

#include "app/BasePanel.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/PanelPaths.h"
#include "app/PlayerData.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantile {
namespace {

// Digits with a comma between each group of three, as the counters' number format writes them.
std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: with "1234567"
        // n is 7, so at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A non-negative number with `decimals` places, its whole part grouped.
std::string Fixed(float value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    std::string s = buf;
    // With no decimals there is no point; find then gives npos and substr takes the whole string.
    const size_t point = s.find('.');
    return Grouped(s.substr(0, point)) + (point == std::string::npos ? "" : s.substr(point));
}

constexpr vt::Vec2 kCapsuleSize{210, 64};

}  // namespace

// Up to 999999 the digits are plain; then 2000000 gives "2M", 1500000 "1.50M" and 1234567890
// "1.235B". Only the millions drop the places for whole amounts, so 2000000000 shows "2.000B".
std::string FormatCoinText(int64_t value) {
    if (value <= 999999) return std::to_string(value);
    if (value <= 999999999) {
        const float millions = static_cast<float>(value) / 1000000.0f;
        return Fixed(millions, value % 1000000 == 0 ? 0 : 2) + "M";
    }
    return Fixed(static_cast<float>(value) / 1000000000.0f, 3) + "B";
}

// Moves a fifth of the gap per call, so the count slows as it nears: from 0 to 100 it goes 20, 36,
// 48. At a gap of 9 or less it steps by one, as a fifth of less than 5 is 0 in whole numbers and
// would never arrive. Falling amounts work the same way.
int64_t NextShownCoin(int64_t current, int64_t target) {
    if (current == target) return current;
    const int64_t diff = target - current;
    if (diff > 9 || diff < -9) return current + diff / 5;
    return current + (diff > 0 ? 1 : -1);
}

namespace {
// Counts a pending hide down by the frame time; true once it has deactivated the counter.
bool HideIsDue(bool& hide, float& hideTime, float dt, vt::Node* node) {
    if (!hide) return false;
    hideTime -= dt;
    // A delay of 0 therefore hides at the next update, not inside Hide.
    if (hideTime > 0) return false;
    hide = false;
    node->SetActive(false);
    return true;
}
}  // namespace

// Coin counter.

void UserCoinElement::Awake() {
    // Both start at the balance, so a new counter does not roll up from zero.
    currentCoin = targetCoin = CommonSetting::Instance().Coin;
    goldChange_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_Gold_Change,
                                                         EventHandler(this, &UserCoinElement::OnGoldChange));
}

void UserCoinElement::OnDestroy() { goldChange_.Reset(); }

void UserCoinElement::OnGoldChange() { targetCoin = CommonSetting::Instance().Coin; }

void UserCoinElement::Update(float dt, float) {
    if (HideIsDue(hide, hideTime, dt, GetNode())) return;
    if (currentCoin != targetCoin) {
        currentCoin = NextShownCoin(currentCoin, targetCoin);
        Draw();
    }
}

void UserCoinElement::ShowAmount(int64_t value) {
    // Setting both stops any roll; the next gold event takes the target back to the real balance.
    currentCoin = targetCoin = value;
    Draw();
}

void UserCoinElement::Draw() {
    if (CoinText) CoinText->SetText(FormatCoinText(currentCoin));
}

vt::Vec2 UserCoinElement::GetIconPosition() const {
    return (iconTransform ? iconTransform : GetNode())->WorldPosition();
}

void UserCoinElement::Show() {
    // Cancels a pending hide, which would otherwise switch the counter off again.
    hide = false;
    GetNode()->SetActive(true);
    Draw();
}

void UserCoinElement::Hide(float delay) {
    hide = true;
    hideTime = delay;
}

void UserCoinElement::OnClick() {
    if (ClickOpensShop) BasePanel::OpenPanel(Panels::Shop);
}

// Charge counter.

void MagicElement::Awake() {
    currentCoin = targetCoin = PlayerData::Instance().Magic;
    magicChange_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_Magic_Change,
                                                          EventHandler(this, &MagicElement::OnMagicChange));
}

void MagicElement::OnDestroy() { magicChange_.Reset(); }

void MagicElement::OnMagicChange() { targetCoin = PlayerData::Instance().Magic; }

void MagicElement::Update(float dt, float) {
    if (HideIsDue(hide, hideTime, dt, GetNode())) return;
    if (currentCoin != targetCoin) {
        currentCoin = targetCoin;
        Draw();
    }
}

void MagicElement::Draw() {
    if (CoinText) CoinText->SetText(std::to_string(currentCoin));
}

vt::Vec2 MagicElement::GetIconPosition() const {
    return (iconTransform ? iconTransform : GetNode())->WorldPosition();
}

void MagicElement::Show() {
    hide = false;
    GetNode()->SetActive(true);
    Draw();
}

void MagicElement::Hide(float delay) {
    hide = true;
    hideTime = delay;
}

void MagicElement::OnClick() {
    if (ClickOpensShop) BasePanel::OpenPanel(Panels::Shop);
}

// Builders.

namespace {

// The capsule, its icon at the left end and the number beside it.
vt::Node* Capsule(vt::Node* parent, const char* name, vt::Vec2 position, vt::SpritePtr icon, vt::Text*& text,
                  vt::Node*& iconNode) {
    vt::Image* bar = ui::MakeImage(parent, name, ui::SpriteOr("Setting", "coin_bar"), kCapsuleSize, position,
                                   vt::Color(1, 1, 1, 1));
    bar->SetType(vt::Image::Type::Sliced);
    vt::Node* n = bar->GetNode();
    vt::Image* iconImage = ui::MakeImage(n, "icon", std::move(icon), {64, 64}, {-kCapsuleSize.x / 2 + 28, 0});
    // Leaves clicks on the icon to the capsule, whose node carries the button.
    iconImage->SetRaycastTarget(false);
    iconNode = iconImage->GetNode();
    text = ui::MakeText(n, "CoinText", "0", 32, {140, 56}, {22, 0}, vt::Color::White(),
                        vt::TextAnchor::MiddleCenter, true);
    text->SetBestFit(true, 18);
    text->SetShadow(true, vt::Color(0, 0, 0, 0.35f), {0, -2});
    return n;
}

}  // namespace

UserCoinElement* MakeUserCoin(vt::Node* parent, vt::Vec2 position, DataPlace place) {
    vt::Text* text = nullptr;
    vt::Node* icon = nullptr;
    vt::Node* n = Capsule(parent, "UserCoin", position, ui::SpriteOr("Setting", "coin0"), text, icon);
    auto* c = n->AddComponent<UserCoinElement>();
    c->CoinText = text;
    c->iconTransform = icon;
    c->Place = place;
    // Awake leaves shown and target equal, so Update would not draw this first amount; it is
    // written here.
    text->SetText(FormatCoinText(c->currentCoin));
    n->AddComponent<vt::Button>()->onClick.Add([c] { c->OnClick(); });
    return c;
}

MagicElement* MakeMagicCounter(vt::Node* parent, vt::Vec2 position) {
    vt::Text* text = nullptr;
    vt::Node* icon = nullptr;
    vt::Node* n =
        Capsule(parent, "MagicCount", position, ui::SpriteOr("GameScreen", "btn_magic"), text, icon);
    auto* c = n->AddComponent<MagicElement>();
    c->CoinText = text;
    c->iconTransform = icon;
    // As with the coins, the first amount has to be written here.
    text->SetText(std::to_string(c->currentCoin));
    n->AddComponent<vt::Button>()->onClick.Add([c] { c->OnClick(); });
    return c;
}

}  // namespace vantile
