/*
 * Shows a scrolling list of promoted games, one row per item, and passes clicks on to
 * MoreGameManager. The template builds the window, and Start calls Show, which fetches the list,
 * makes a row for each item with MakeRow and fills it through MoreGameElement::Init. The rows are
 * built once per panel; a screen change only resizes and moves the frame around them. Hide drops
 * the registrations and destroys the panel.
 */
#include "panels/MoreGamePanel.h"

#include "app/MoreGameManager.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::MoreGames;
constexpr vt::Vec2 kPortraitFrame{680, 1000};
constexpr vt::Vec2 kLandscapeFrame{1000, 560};
// Landscape: raised clear of the banner at the foot of the screen.
constexpr float kLandscapeLift = 38;
constexpr float kListTop = 112, kListBottom = 24;
// One width serves both orientations, as 640 fits inside the 680 and the 1000 wide frame; Layout
// can therefore leave the rows alone.
constexpr float kRowWidth = 640;
constexpr vt::Color kOddRow{0.019607844f, 0.78431374f, 0.1882353f, 1};
constexpr vt::Color kEvenRow{0.93f, 0.95f, 0.97f, 1};

// Makes an unfilled row whose child names are the keys Init looks up with Find, so a renamed child
// would silently stay unfilled. The band is 10 shorter than RowHeight, which leaves a gap between
// neighbouring rows.
vt::Node* MakeRow(vt::Node* content) {
    vt::Image* band = ui::MakeFrame(content, "Row", {kRowWidth, MoreGamePanel::RowHeight - 10}, {}, kEvenRow);
    vt::Node* row = band->GetNode();
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->AddComponent<vt::Button>();
    vt::Image* icon = ui::MakeImage(row, "Icon", nullptr, {92, 92}, {-kRowWidth / 2 + 60, 0});
    icon->SetRaycastTarget(false);
    vt::Image* badge = ui::MakeImage(row, "New", ui::SpriteOr(look::kMoregame, "badge_new"), {44, 44},
                                     {-kRowWidth / 2 + 96, 32});
    badge->SetRaycastTarget(false);
    // Offsets run from the row's centre, with its edges at -320 and 320. The icon covers -306 to
    // -214, the texts -195 to 135 and the button 150 to 300, so a wider text box would soon run
    // under the button.
    vt::Text* name = ui::MakeText(row, "Name", "", 30, {330, 44}, {-kRowWidth / 2 + 290, 20},
                                  ui::Palette::Title, vt::TextAnchor::MiddleLeft, true);
    vt::Text* desc = ui::MakeText(row, "Desc", "", 22, {330, 36}, {-kRowWidth / 2 + 290, -22},
                                  ui::Palette::Body, vt::TextAnchor::MiddleLeft);
    for (vt::Text* t : {name, desc}) t->SetBestFit(true);
    vt::Button* get = ui::KeyButton(row, "btnGet", "MoreGame.Get", "Get", {150, 70}, {kRowWidth / 2 - 95, 0},
                                    "btn_green", {.fontSize = 28});
    (void)get;
    return row;
}

vt::Node* BuildMoreGamePanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("MoreGamePanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root)->SetName("Mask");
    ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, "MoreGame.Title", "More Games", kRowWidth,
                                         kListTop, kListBottom);
    auto* p = root->AddComponent<MoreGamePanel>();
    p->PanelFrame = page.frame;
    p->Content = page.content;
    // This row never goes through Init, so it has no click handlers, and Show hides it.
    p->Template = MakeRow(page.content);
    p->Template->SetName("Template");
    page.close->onClick.Add([p] {
        p->PlayBtnClick();
        p->Hide();
    });
    return root;
}

}  // namespace

// Fills a row fresh from MakeRow. It must run once per row, because each call adds further click
// handlers to the same buttons.
void MoreGameElement::Init(vt::Node* row, const MoreGameItem& item, int index) {
    const bool odd = index % 2 == 1;
    if (auto* band = row->GetComponent<vt::Image>()) band->SetColor(odd ? kOddRow : kEvenRow);
    MoreGameManager* manager = MoreGameManager::Instance();
    vt::SpritePtr icon;
    std::string name, desc;
    const LanguageService& texts = LanguageService::Instance();
    // Built-in items take their icon and texts from the app's own resources, and so does any item
    // when there is no manager to ask.
    if (item.BuiltIn() || !manager) {
        icon = ui::SpriteOr(look::kMoregame, item.Icon);
        name = texts.GetFromFile("UI", item.Name, item.Name);
        desc = texts.GetFromFile("UI", item.Name + "ShortDesc", "");
    } else {
        icon = manager->GetMoreGameItemIconSprite(item);
        name = manager->GetMoreGameItemNameText(item);
        desc = manager->GetMoreGameItemShortDescText(item);
    }
    // A null icon is replaced by the plain rounded sprite.
    if (vt::Node* n = row->Find("Icon"))
        n->GetComponent<vt::Image>()->SetSprite(icon ? icon : ui::RoundedSprite());
    if (vt::Node* n = row->Find("Name")) n->GetComponent<vt::Text>()->SetText(name);
    if (vt::Node* n = row->Find("Desc")) {
        auto* t = n->GetComponent<vt::Text>();
        t->SetText(desc);
        // White reads better on the green rows.
        t->SetColor(odd ? vt::Color::White() : ui::Palette::Body);
    }
    if (vt::Node* n = row->Find("Name"))
        n->GetComponent<vt::Text>()->SetColor(odd ? vt::Color::White() : ui::Palette::Title);
    if (vt::Node* n = row->Find("New")) n->SetActive(item.IsHot);
    if (vt::Node* b = row->Find("btnGet")) {
        // Odd rows have a green band, so their button changes from green to blue to stand out.
        if (auto* img = b->GetComponent<vt::Image>())
            img->SetSprite(ui::SpriteOr(odd ? "GameOver" : "Setting", odd ? "btn_blue" : "btn_green"));
        // The handler holds its own copy of the item, so the pointer it passes does not depend on
        // Items or on the caller's reference. The row's own button below does the same, so a click
        // on either opens the item.
        if (auto* button = b->GetComponent<vt::Button>())
            button->onClick.Add([item] { MoreGameManager::OnClick(&item, MoreGamePanel::Utm); });
    }
    if (auto* button = row->GetComponent<vt::Button>())
        button->onClick.Add([item] { MoreGameManager::OnClick(&item, MoreGamePanel::Utm); });
}

void MoreGamePanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildMoreGamePanel); }

void MoreGamePanel::Start() { Show(); }

void MoreGamePanel::Show() {
    // Start calls Show too, so without this guard an earlier explicit call would lead to every row
    // being added twice. A panel that is not the current instance stays empty.
    if (shown_ || Instance() != this) return;
    shown_ = true;
    RegisterScreenChangeAction();
    RegisterBackKey();
    Items = MoreGameManager::ShownList();
    for (size_t i = 0; i < Items.size(); ++i) {
        vt::Node* row = MakeRow(Content);
        row->SetName(Items[i].Name);
        row->SetLocalScale({1, 1});
        // Positions are row centres measured down from the content's top: row 0 sits half a
        // RowHeight below it, and each later row one RowHeight further.
        row->SetAnchoredPosition({0, -RowHeight / 2 - RowHeight * static_cast<float>(i)});
        MoreGameElement::Init(row, Items[i], static_cast<int>(i));
    }
    // Hidden so that it does not show among the real rows.
    if (Template) Template->SetActive(false);
    // The height follows the item count, so an empty list gives a content of height 0.
    if (Content) Content->SetSize({kRowWidth, RowHeight * static_cast<float>(Items.size())});
    Layout();
}

void MoreGamePanel::Layout() {
    if (!PanelFrame) return;
    const bool landscape = PhoneScreenChange::IsLandscape();
    PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
    PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : 0});
}

void MoreGamePanel::DeviceChangeOnOnScreenChange() {
    BasePanel::DeviceChangeOnOnScreenChange();
    Layout();
}

bool MoreGamePanel::OnBackKeyPressed(const std::string&) {
    Hide();
    return false;
}

// The registrations go before the node is destroyed, so no screen or back-key event is left aimed
// at it.
void MoreGamePanel::Hide() {
    CancelScreenChangeEvent();
    UnRegisterBackKey();
    DestroySelfGo();
}

}  // namespace vantile
