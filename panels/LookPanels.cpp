/*
 * Builds and runs two scrolling preview lists that share one base class and one builder. The
 * registered templates call BuildLookList, which wires each preview to OnClick and leaves a
 * standalone page inactive until Show. A click passes through ClickItem to the subclass's Choose,
 * which writes to the shared CommonSetting; Refresh then reads the setting back and moves the
 * frame, so the panels keep no copy of the choice. Layout sizes the previews for the orientation,
 * and has to run before Refresh because the frame takes its size and place from a preview.
 */
#include "panels/LookPanels.h"

#include <algorithm>
#include <cmath>

#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "panels/ThemePanel.h"

namespace vantile {
namespace {

// Above the settings page that opens them.
constexpr int kSortingOrder = PanelOrder::LookPages;
constexpr vt::Vec2 kPortraitFrame{716, 1040};
constexpr vt::Vec2 kLandscapeFrame{1100, 588};
constexpr float kPortraitLift = 40, kLandscapeLift = 16;
constexpr float kPortraitListWidth = 680, kLandscapeListWidth = 1000;
constexpr float kListTop = 112, kListBottom = 24;
constexpr float kGap = 22, kPad = 18;
// How far the selection frame reaches past its preview on each side. It stays below kGap and kPad,
// so the frame neither touches a neighbour nor leaves the content: a 144 x 256 preview gets a 162
// x 274 frame.
constexpr float kFrameMargin = 9;

// The embedded page's own list, stretched to its parent's height with a fixed width. The content
// hangs from the top edge by its top pivot, so a greater height extends it downwards only.
vt::Node* MakeList(vt::Node* parent, vt::Node*& content) {
    vt::Node* list = vt::Node::Create("List", parent);
    list->SetAnchors({0.5f, 0}, {0.5f, 1});
    list->SetSizeDelta({kPortraitListWidth, 0});
    list->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    list->AddComponent<vt::RectMask>();
    content = vt::Node::Create("Content", list);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* scroll = list->AddComponent<vt::ScrollView>();
    scroll->SetContent(content);
    scroll->movementType = vt::ScrollView::Movement::Clamped;
    return list;
}

// The previews and the frame on the one in use; item k's click index is k + first.
template <class Panel>
Panel* BuildLookList(vt::Node* parent, bool embedded, const char* name, const char* titleKey,
                     const char* titleFallback, const char* thumbHead, int count, int first) {
    // Panel must be the concrete class: it is what gets added to the root, and OnClick is declared
    // there, not in LookListPanel.
    vt::Node* root = nullptr;
    Panel* p = nullptr;
    vt::Node* content = nullptr;
    vt::Node* list = nullptr;
    if (embedded) {
        root = vt::Node::Create(name, parent);
        root->SetStretch();
        list = MakeList(root, content);
        list->SetAnchoredPosition({0, 0});
        // PanelFrame is left null on this path, and that null is what Embedded() tests to skip the
        // back key and the opening effect.
        p = root->AddComponent<Panel>();
    } else {
        root = ui::MakePanelRoot(name, kSortingOrder);
        if (parent) root->SetParent(parent, false);
        ui::MakeDim(root)->SetName("Mask");
        ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, titleKey, titleFallback,
                                             kPortraitListWidth, kListTop, kListBottom);
        page.frame->AddComponent<OpenPanelEffect>()->StayTime = 0.3f;
        list = page.list;
        content = page.content;
        p = root->AddComponent<Panel>();
        p->PanelFrame = page.frame;
        // The close index lies just before the first item's: -1 when items start at 0, and 0 when
        // they start at 1. Closing through OnClick shares the click handling with the previews and
        // reaches the subclass's Hide.
        page.close->onClick.Add([p, closeIndex = first == 0 ? -1 : 0] { p->OnClick(closeIndex); });
    }
    p->ScrollView = list;
    p->Content = content;
    for (int k = 0; k < count; ++k) {
        vt::Image* thumb = ui::MakeImage(content, "Item" + std::to_string(k),
                                         ui::SpriteOr("Setting", thumbHead + std::to_string(k)), {100, 100});
        thumb->SetPreserveAspect(true);
        vt::Node* item = thumb->GetNode();
        item->SetAnchors({0.5f, 1}, {0.5f, 1});
        auto* button = item->AddComponent<vt::Button>();
        button->SetTargetGraphic(thumb);
        button->pressScale = 0.96f;
        button->onClick.Add([p, index = k + first] { p->OnClick(index); });
        p->Items.push_back(item);
    }
    vt::Image* frame =
        ui::MakeImage(content, "SelectBgImage", ui::SpriteOr("Setting", "select_frame"), {100, 100});
    frame->SetType(vt::Image::Type::Sliced);
    frame->SetRaycastTarget(false);
    p->Selection = frame->GetNode();
    p->Selection->SetAnchors({0.5f, 1}, {0.5f, 1});
    vt::Image* check = ui::MakeImage(p->Selection, "Check", ui::SpriteOr("Setting", "check_badge"), {48, 48});
    check->SetRaycastTarget(false);
    check->GetNode()->SetAnchors({1, 1}, {1, 1});
    check->GetNode()->SetAnchoredPosition({-14, -14});
    // Hidden before Layout, which calls Refresh only for an active frame; building a page
    // therefore does not touch the settings or the theme window.
    p->Selection->SetActive(false);
    p->Layout();
    if (!embedded) root->SetActive(false);
    return p;
}

// The weak reference does not keep the panel alive. Only the standalone templates fill it, so
// Instance() never returns a page embedded in the theme window.
vt::Weak<BackGroundPanel>& BackgroundInstance() {
    static vt::Weak<BackGroundPanel> instance;
    return instance;
}
vt::Weak<CardFacePanel>& CardFaceInstance() {
    static vt::Weak<CardFacePanel> instance;
    return instance;
}

}  // namespace

// ---- The shared list ----------------------------------------------------------------------------

void LookListPanel::Show() {
    GetNode()->SetActive(true);
    Refresh();
    // The first Show registers for screen changes and plays the opening effect. Calling Show again
    // on a shown page only refreshes it, so the back key is not registered twice.
    if (!init) {
        init = true;
        shown_ = true;
        RegisterScreenChangeAction();
        if (!Embedded()) {
            RegisterBackKey();
            if (auto* pop = PanelFrame->GetComponent<OpenPanelEffect>()) pop->StartEffect();
        }
    } else if (!shown_) {
        shown_ = true;
        if (!Embedded()) RegisterBackKey();
    }
    // Uses the same codes as Layout, 3 for landscape and 1 for portrait. The builder has already
    // laid the page out, so this repeats the work only if the orientation changed before Show.
    const int orientation = PhoneScreenChange::IsLandscape() ? 3 : 1;
    if (orientation != currentOrientation) Layout();
}

void LookListPanel::Refresh() {
    const CommonSetting& s = CommonSetting::Instance();
    // A theme overrides the built-in choices: no built-in item is the one in use.
    if (s.ThemeIndex != -1) {
        if (Selection) Selection->SetActive(false);
        return;
    }
    // Current() is an index into Items for both panels. A stored value outside the list hides the
    // frame instead of reading past the end.
    const int current = Current();
    if (Selection && current >= 0 && current < static_cast<int>(Items.size())) {
        vt::Node* item = Items[static_cast<size_t>(current)];
        // The frame and the previews share a parent and anchors, so the preview's position can be
        // copied as it is. Moving the frame to last sibling keeps it drawn over the previews.
        Selection->SetSize(item->Size() + vt::Vec2{2 * kFrameMargin, 2 * kFrameMargin});
        Selection->SetAnchoredPosition(item->AnchoredPosition());
        Selection->SetAsLastSibling();
        Selection->SetActive(true);
    } else if (Selection) {
        Selection->SetActive(false);
    }
    ThemePanel::Refresh();
}

void LookListPanel::ClickItem(int index) {
    PlayBtnClick();
    if (index == CloseIndex()) {
        Hide();
        return;
    }
    // The theme has to be cleared before Refresh, which would otherwise take its theme branch,
    // hide the frame and return without reaching ThemePanel::Refresh.
    Choose(index);
    CommonSetting::Instance().ThemeIndex = -1;
    Refresh();
}

// Takes back the registrations made by Show before the node is destroyed, so that neither event is
// left pointing at this panel.
void LookListPanel::Hide() {
    shown_ = false;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

bool LookListPanel::OnBackKeyPressed(const std::string&) {
    Hide();
    return false;
}

void LookListPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

// Rows of previews centred in the list, as many to a row as its width holds.
void LookListPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    currentOrientation = landscape ? 3 : 1;
    if (PanelFrame) {
        PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
        PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : kPortraitLift});
    }
    if (!ScrollView || !Content) return;
    const float width = landscape ? kLandscapeListWidth : kPortraitListWidth;
    ScrollView->SetSizeDelta({width, ScrollView->SizeDelta().y});
    const vt::Vec2 size = ItemSize();
    const int count = static_cast<int>(Items.size());
    // A row of n previews needs n widths, n - 1 gaps and two pads, hence the one kGap added to the
    // width. Portrait backgrounds give (680 - 36 + 22) / (144 + 22) = 4.01, so 4 columns. The
    // inner max keeps the upper bound at 1 for an empty list, as std::clamp requires, and the
    // lower bound avoids a division by zero below.
    const int columns = std::clamp(static_cast<int>(std::floor((width - 2 * kPad + kGap) / (size.x + kGap))),
                                   1, std::max(1, count));
    const int rows = (count + columns - 1) / columns;
    for (int k = 0; k < count; ++k) {
        const int row = k / columns, column = k % columns;
        // A short last row is centred by its own width. Ten backgrounds in 4 columns make rows of
        // 4, 4 and 2; the last is 2 * 144 + 22 = 310 wide, which puts its previews at x = -83 and
        // 83.
        const int inRow = std::min(columns, count - row * columns);
        const float rowWidth = inRow * size.x + (inRow - 1) * kGap;
        vt::Node* item = Items[static_cast<size_t>(k)];
        item->SetSize(size);
        item->SetAnchoredPosition({-rowWidth / 2 + size.x / 2 + column * (size.x + kGap),
                                   -(kPad + size.y / 2 + row * (size.y + kGap))});
    }
    Content->SetSize({width, 2 * kPad + rows * size.y + (rows - 1) * kGap});
    // Returns the list to its top, since an old scroll offset may not fit the new height.
    Content->SetAnchoredPosition({0, 0});
    if (Selection && Selection->ActiveSelf()) Refresh();
}

// ---- Backgrounds --------------------------------------------------------------------------------

BackGroundPanel* BackGroundPanel::Instance() { return BackgroundInstance().Get(); }

int BackGroundPanel::Current() const { return CommonSetting::Instance().Background; }

void BackGroundPanel::Choose(int item) { CommonSetting::Instance().Background = item; }

// Portrait fits four across with 2 units to spare: 4 * 144 + 3 * 22 + 36 = 678 of 680. A slightly
// wider preview would drop the list to three columns.
vt::Vec2 BackGroundPanel::ItemSize() const {
    return PhoneScreenChange::IsLandscape() ? vt::Vec2{112, 199} : vt::Vec2{144, 256};
}

void BackGroundPanel::Hide() {
    // The qualified call runs the shared closing steps. The callback queued after it captures
    // nothing, so it does not depend on this panel still existing.
    LookListPanel::Hide();
    // The pictures of the backgrounds left behind go when nothing shows them.
    vt::World::Get().AtEndOfFrame([] { ResourceLoadHelper::ReleaseUnusedBackgrounds(); });
}

// ---- Card faces ---------------------------------------------------------------------------------

CardFacePanel* CardFacePanel::Instance() { return CardFaceInstance().Get(); }

int CardFacePanel::Current() const { return CommonSetting::Instance().CardFace; }

// Click indices start at 1 here because 0 closes. The third preview sends 3, 2 is stored, and
// Current() returns 2, the same preview's place in Items.
void CardFacePanel::Choose(int item) { CommonSetting::Instance().CardFace = item - 1; }

// Three portrait sets fill the width exactly: 3 * 200 + 2 * 22 + 36 = 680. Any increase in width,
// gap or pad leaves two columns.
vt::Vec2 CardFacePanel::ItemSize() const {
    return PhoneScreenChange::IsLandscape() ? vt::Vec2{290, 198} : vt::Vec2{200, 136};
}

// The last argument of each build is the first click index and must agree with the class's
// CloseIndex() and Choose(): 0 for backgrounds, 1 for card faces.
void RegisterLookPanels() {
    vt::Templates::Register(BackGroundPanel::TemplatePath, [](vt::Node* parent) {
        BackGroundPanel* p =
            BuildLookList<BackGroundPanel>(parent, false, "BackGroundPanel", "Settings.Background",
                                           "Background", "thumb_background_", BackGroundPanel::Count, 0);
        BackgroundInstance() = p;
        return p->GetNode();
    });
    vt::Templates::Register(CardFacePanel::TemplatePath, [](vt::Node* parent) {
        CardFacePanel* p =
            BuildLookList<CardFacePanel>(parent, false, "CardFacePanel", "Settings.CardFace", "Card Faces",
                                         "thumb_cardface_", CardFacePanel::Count, 1);
        CardFaceInstance() = p;
        return p->GetNode();
    });
    vt::Templates::Register(BackGroundPanel::PageTemplatePath, [](vt::Node* parent) {
        return BuildLookList<BackGroundPanel>(parent, true, "ThemePanel1", "", "", "thumb_background_",
                                              BackGroundPanel::Count, 0)
            ->GetNode();
    });
    vt::Templates::Register(CardFacePanel::PageTemplatePath, [](vt::Node* parent) {
        return BuildLookList<CardFacePanel>(parent, true, "ThemePanel2", "", "", "thumb_cardface_",
                                            CardFacePanel::Count, 1)
            ->GetNode();
    });
}

}  // namespace vantile
