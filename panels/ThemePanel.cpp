/*
 * Builds the theme window and its grid of downloadable themes, and runs choosing, downloading and
 * buying a theme. The window creates a tab's page on its first click and keeps it; the grid then
 * makes one tile per catalogue entry, trying again each second while there is no catalogue. A tile
 * polls its own way from thumbnail to complete files, and can be chosen once it is both bought and
 * complete. The shared state is CommonSetting: a tile writes ThemeIndex there, the grid moves its
 * frame to match, and ThemePanel::Refresh makes the table follow. A choice is stored when the
 * window closes, a purchase at once.
 */
#include "panels/ThemePanel.h"

#include <algorithm>
#include <cmath>

#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/PlatformSdk.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/MotionEffects.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "economy/Counters.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"
#include "panels/LookPanels.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"
#include "themes/ThemeManager.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::Theme;
constexpr vt::Vec2 kPortraitFrame{716, 1040};
constexpr vt::Vec2 kLandscapeFrame{1100, 588};
// Clear of the banner along the bottom edge, which is up while the window is.
constexpr float kPortraitLift = 40, kLandscapeLift = 16;
// The portrait width has to hold two tile columns with the selection frame around them: 334
// between centres + 320 for a tile + 2 * 10 margin = 674, within 680.
constexpr float kPortraitPageWidth = 680, kLandscapePageWidth = 1000;
constexpr float kHeaderY = -58;
// Portrait: the coins under the title, the tabs under them. Landscape: the coins beside the title.
constexpr float kPortraitCoinY = -128, kPortraitTabsY = -206, kPortraitPageTop = 246;
constexpr float kLandscapeTabsY = -122, kLandscapePageTop = 160;
constexpr float kPageBottom = 24;
constexpr float kTabHeight = 64, kTabGap = 12;
constexpr int kTabFont = 28;
// The grid's steps are 334 by 260, so neighbours stand 14 apart sideways and 16 apart downwards. A
// larger tile, or a kSelectMargin above 14, would make the selection frame run over the next tile.
constexpr vt::Vec2 kTileSize{320, 244};
// Measured from the tile's centre, the thumbnail covers y from -53 to 113 inside a tile of -122 to
// 122. The 54-high price button at kFooterY ends at -65, so the two do not touch; change these
// sizes together.
constexpr vt::Vec2 kThumbSize{296, 166};
constexpr float kThumbY = 30;
constexpr float kFooterY = -92;
constexpr float kSelectMargin = 10;
constexpr vt::Color kLocked{0.5f, 0.5f, 0.5f, 1};

struct Tab {
    const char* name;
    const char* key;
    const char* fallback;
};
// The order matters: a row's position is the index its button passes to OnClick, the slot in
// SubPanelList and the number at the end of the page's template name.
constexpr Tab kTabs[ThemePanel::TabCount] = {
    {"TabThemes", "Theme.Themes", "Themes"},
    {"TabBackgrounds", "Theme.Backgrounds", "Backgrounds"},
    {"TabCardFaces", "Theme.CardFaces", "Card Faces"},
};

// Makes the frame, the tab buttons and an empty page area. Positions left at {} here are set by
// DeviceChangeOnOnScreenChange, which also replaces the portrait sizes when the screen is in
// landscape.
vt::Node* BuildThemePanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("ThemePanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root)->SetName("Mask");
    vt::Image* frameImage = ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), kPortraitFrame,
                                          {}, vt::Color::White());
    frameImage->SetType(vt::Image::Type::Sliced);
    vt::Node* frame = frameImage->GetNode();
    frame->AddComponent<OpenPanelEffect>()->StayTime = 0.3f;
    vt::Text* title = ui::MakeKeyText(frame, "Title", "Theme.Title", "Themes", 40, {460, 64}, {},
                                      ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    title->SetWrap(false);
    title->SetBestFit(true, 22);
    title->GetNode()->SetAnchors({0, 1}, {1, 1});
    vt::Button* close = ui::MakeButton(frame, "btnClose", "", {64, 64}, {}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    close->GetNode()->SetAnchors({1, 1}, {1, 1});
    close->GetNode()->SetAnchoredPosition({-58, kHeaderY});

    auto* p = root->AddComponent<ThemePanel>();
    p->PanelFrame = frame;
    p->UserCoinElement_ = MakeUserCoin(frame, {});
    p->UserCoinElement_->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});

    vt::Node* tabs = vt::Node::Create("Tabs", frame);
    tabs->SetAnchors({0.5f, 1}, {0.5f, 1});
    for (int i = 0; i < ThemePanel::TabCount; ++i) {
        vt::Button* b = ui::KeyButton(tabs, kTabs[i].name, kTabs[i].key, kTabs[i].fallback, {200, kTabHeight},
                                      {}, "tab_bg", {.fontSize = kTabFont});
        b->pressScale = 0.97f;
        b->onClick.Add([p, i] { p->OnClick(i); });
        // Pushed in tab order, because OnClick and the layout find a tab's button by its index in
        // this list.
        p->BtnAllList.push_back(b);
    }

    p->PageArea = vt::Node::Create("Pages", frame);
    // Stretched between the frame's bottom and top edges, so its height follows the frame and the
    // layout gives just the insets.
    p->PageArea->SetAnchors({0.5f, 0}, {0.5f, 1});
    close->onClick.Add([p] { p->OnClick(-1); });
    // Left inactive; Show switches it on.
    root->SetActive(false);
    return root;
}

// One tile: the thumbnail with its lock and download progress, the name, the price button.
vt::Node* BuildTile(vt::Node* content, ThemePanel3* grid) {
    vt::Image* face = ui::MakeImage(content, "ThemeElement", ui::SpriteOr("Setting", "row_bg"), kTileSize, {},
                                    vt::Color::White());
    face->SetType(vt::Image::Type::Sliced);
    vt::Node* tile = face->GetNode();
    tile->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* e = tile->AddComponent<ThemeElement>();
    e->Grid = grid;
    // The tile is itself a button and holds a second one for the price. Its pictures and texts are
    // taken out of raycasts so that a press on them reaches the button beneath.
    e->Btn = tile->AddComponent<vt::Button>();
    e->Btn->SetTargetGraphic(face);
    e->Btn->pressScale = 0.97f;
    e->Btn->onClick.Add([e] { e->OnClick(); });

    // Starts in the grey of kLocked and turns white in FileStep, when the theme's files are
    // complete. The grey therefore means "not ready", while the lock badge means "not bought".
    vt::Image* thumb = ui::MakeImage(tile, "BgImage", ui::SpriteOr("Setting", "panel_inset"), kThumbSize,
                                     {0, kThumbY}, kLocked);
    thumb->SetPreserveAspect(true);
    thumb->SetRaycastTarget(false);
    e->BgImage = thumb;

    // The disc sits in the thumbnail's top left corner: x = -148 + 34 = -114, y = 30 + 83 - 32 =
    // 81.
    vt::Image* lockDisc =
        ui::MakeImage(tile, "Lock", ui::RoundedSprite(), {52, 52},
                      {-kThumbSize.x / 2 + 34, kThumbY + kThumbSize.y / 2 - 32}, vt::Color(0, 0, 0, 0.55f));
    lockDisc->SetType(vt::Image::Type::Sliced);
    lockDisc->SetRaycastTarget(false);
    vt::Image* lock =
        ui::MakeImage(lockDisc->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_lock"), {36, 36});
    lock->SetRaycastTarget(false);
    // The disc is kept, not the icon inside it, so that switching this one node hides both.
    e->LockIcon = lockDisc->GetNode();

    // Parent of the spinner and the percentage, so that ShowLoading shows or hides them together.
    vt::Node* loading = ui::MakeNode(tile, "LoadingImage", {kThumbSize.x, kThumbSize.y}, {0, kThumbY});
    vt::Image* spinner =
        ui::MakeImage(loading, "Spinner", ui::SpriteOr("Setting", "loading"), {72, 72}, {0, 14});
    spinner->SetRaycastTarget(false);
    spinner->GetNode()->AddComponent<RotateXYZ>()->RotateV3 = {0, 0, -1};
    e->ProgressText = ui::MakeText(loading, "Progress", "", 24, {200, 36}, {0, -48}, vt::Color::White(),
                                   vt::TextAnchor::MiddleCenter, true);
    e->ProgressText->SetShadow(true, vt::Color(0, 0, 0, 0.6f), {0, -2});
    e->ProgressText->SetRaycastTarget(false);
    e->LoadingImage = loading;

    e->NameText = ui::MakeText(tile, "NameText", "", 26, {176, 48}, {-56, kFooterY}, ui::Palette::Title,
                               vt::TextAnchor::MiddleLeft, true);
    e->NameText->SetWrap(false);
    e->NameText->SetBestFit(true, 14);
    e->NameText->SetRaycastTarget(false);

    vt::Button* unlock = ui::MakeButton(tile, "BtnUnlock", "", {124, 54}, {90, kFooterY}, ui::Palette::Orange,
                                        ui::SpriteOr("Setting", "btn_orange"));
    vt::Image* coin =
        ui::MakeImage(unlock->GetNode(), "coin", ui::SpriteOr("Setting", "coin0"), {32, 32}, {-38, 2});
    coin->SetRaycastTarget(false);
    e->PriceText = ui::MakeText(unlock->GetNode(), "PriceText", "", 26, {76, 40}, {16, 2}, vt::Color::White(),
                                vt::TextAnchor::MiddleCenter, true);
    e->PriceText->SetWrap(false);
    e->PriceText->SetBestFit(true, 14);
    e->PriceText->SetRaycastTarget(false);
    unlock->onClick.Add([e] { e->OnUnlock(); });
    e->BtnUnlock = unlock->GetNode();
    return tile;
}

vt::Node* BuildThemeGrid(vt::Node* parent) {
    vt::Node* page = vt::Node::Create("ThemePanel0", parent);
    page->SetStretch();
    auto* grid = page->AddComponent<ThemePanel3>();
    vt::Node* list = vt::Node::Create("List", page);
    list->SetAnchors({0.5f, 0}, {0.5f, 1});
    list->SetSizeDelta({kPortraitPageWidth, 0});
    list->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    list->AddComponent<vt::RectMask>();
    vt::Node* content = vt::Node::Create("Content", list);
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, the height InitItems sets later grows downwards and the
    // first row keeps its place.
    content->SetPivot({0.5f, 1});
    content->SetSize({kPortraitPageWidth, 300});
    auto* scroll = list->AddComponent<vt::ScrollView>();
    scroll->SetContent(content);
    scroll->movementType = vt::ScrollView::Movement::Clamped;
    grid->ScrollView = list;
    grid->Content = content;

    // A pattern tile that marks where tile 0 goes: x = -334 / 2 = -167, y = -(16 + 122) = -138.
    // InitItems hides it and reads its position; the real tiles are built anew by BuildTile, not
    // copied from it.
    vt::Node* temp = BuildTile(content, grid);
    temp->SetAnchoredPosition({-ThemePanel3::ColumnStep / 2, -(16 + kTileSize.y / 2)});
    grid->TempThemeElement = temp;

    // One frame serves the whole grid and is moved onto the chosen tile. It is 340 by 264, the
    // tile plus 10 on each side, and shares the tile's centre, so offsets used inside a tile mean
    // the same place here.
    vt::Image* select = ui::MakeImage(content, "SelectBgImage", ui::SpriteOr("Setting", "select_frame"),
                                      kTileSize + vt::Vec2{2 * kSelectMargin, 2 * kSelectMargin});
    select->SetType(vt::Image::Type::Sliced);
    select->SetRaycastTarget(false);
    vt::Node* s = select->GetNode();
    s->SetAnchors({0.5f, 1}, {0.5f, 1});
    vt::Image* check = ui::MakeImage(s, "Check", ui::SpriteOr("Setting", "check_badge"), {52, 52});
    check->SetRaycastTarget(false);
    check->GetNode()->SetAnchors({1, 1}, {1, 1});
    check->GetNode()->SetAnchoredPosition({-16, -16});
    // Takes the same spot as the tile's price button, which SetButtons hides on a bought tile.
    vt::Image* badge = ui::MakeImage(s, "InUse", ui::SpriteOr("Setting", "btn_green"), {124, 50},
                                     {90, kFooterY}, vt::Color::White());
    badge->SetType(vt::Image::Type::Sliced);
    badge->SetRaycastTarget(false);
    vt::Text* inUse = ui::FitText(badge->GetNode(), "Text", "Theme.InUse", "In Use", 24, {112, 40}, {0, 2},
                                  vt::Color::White(), {.bold = true});
    inUse->SetWrap(false);
    grid->SelectBgImage = s;

    grid->WaitingText = ui::FitText(page, "WaitingText", "Theme.Waiting", "Looking for themes...", 30,
                                    {560, 120}, {}, ui::Palette::Body, {.wrap = true})
                            ->GetNode();
    return page;
}

// Both Chinese settings use the catalogue's NameCN; other languages get NameEN.
bool ChineseNames() {
    const std::string& language = LanguageService::Instance().Language().Name;
    return language == "Chinese" || language == "Traditional";
}

}  // namespace

// ---- The window ---------------------------------------------------------------------------------

void ThemePanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildThemePanel); }

void ThemePanel::Refresh() {
    // -1 means that no downloaded theme is chosen, so the loaded theme's card package and
    // background are let go.
    if (CommonSetting::Instance().ThemeIndex == -1) {
        if (ThemeManager* themes = ThemeManager::Instance()) {
            themes->ResetCardPackage();
            themes->UnloadBackground();
            themes->UnloadCardPackage();
        }
    }
    // Runs whether or not a theme is chosen, and comes last so that the table reads the manager
    // after it has been changed.
    if (TableAccess* table = TableAccess::Current()) table->FollowTheme();
}

void ThemePanel::Show() {
    if (shown_) return;
    // Set before the rest because DeviceChangeOnOnScreenChange raises the banner only while this
    // is true.
    shown_ = true;
    GetNode()->SetActive(true);
    const CommonSetting& s = CommonSetting::Instance();
    // Taken before the player can change anything; Hide compares against it to report what
    // differs.
    themeIndexList = {s.ThemeIndex, s.Background, s.CardFace};
    RegisterBackKey();
    RegisterScreenChangeAction();
    // Opens on the themes tab through the ordinary click path, which also creates that page and
    // plays the click sound.
    OnClick(0);
    // Paired with PopUserCoin in Hide; the shown_ checks in both methods keep the two calls
    // balanced.
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PushUserCoin(UserCoinElement_);
    if (auto* pop = PanelFrame ? PanelFrame->GetComponent<OpenPanelEffect>() : nullptr) pop->StartEffect();
}

void ThemePanel::OnClick(int index) {
    PlayBtnClick();
    if (index == -1) {
        Hide();
        return;
    }
    if (index < 0 || index >= TabCount) return;
    // A reference into the array, so the page created below is remembered. If the template yields
    // nothing the slot stays null, the tab is still highlighted over an empty area, and the next
    // click tries again.
    vt::Node*& slot = SubPanelList[static_cast<size_t>(index)];
    if (!slot) {
        slot = ResourceLoadHelper::GetTemplate(std::string(TemplatePath) + std::to_string(index), PageArea);
        if (slot) slot->SetLocalScale(1.f);
    }
    selected_ = index;
    // Switches the pages and recolours the tabs in one pass, which leaves at most the chosen page
    // active.
    for (int i = 0; i < TabCount; ++i) {
        if (vt::Node* page = SubPanelList[static_cast<size_t>(i)]) page->SetActive(i == index);
        vt::Button* tab = BtnAllList[static_cast<size_t>(i)];
        const bool chosen = i == index;
        if (auto* face = tab->GetNode()->GetComponent<vt::Image>())
            face->SetColor(chosen ? vt::Color::White() : blueColor);
        if (vt::Text* label = ui::ButtonLabel(tab))
            label->SetColor(chosen ? ui::Palette::Blue : vt::Color::White());
    }
    // Called on each click, even on the tab already open, so a page's Show has to bear being
    // repeated.
    if (slot)
        if (auto* page = slot->GetComponent<BasePanel>()) page->Show();
}

bool ThemePanel::OnBackKeyPressed(const std::string&) {
    OnClick(-1);
    return false;
}

void ThemePanel::Hide() {
    if (!shown_) return;
    shown_ = false;
    CommonSetting& s = CommonSetting::Instance();
    // Holds just the choices that differ from the opening ones. Opened with {2, 0, 1} and closed
    // with {3, 0, 1}, it carries "id" = 3 alone; with no difference no event is sent.
    EventParams changed;
    if (s.ThemeIndex != themeIndexList[0]) changed.emplace_back("id", s.ThemeIndex);
    if (s.Background != themeIndexList[1]) changed.emplace_back("bg", s.Background);
    if (s.CardFace != themeIndexList[2]) changed.emplace_back("face", s.CardFace);
    if (!changed.empty()) PlatformSdk::Instance().LogEventThemeUse(changed);
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PopUserCoin(UserCoinElement_);
    GetNode()->SetActive(false);
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    // The settings are written first, then the preferences; if the first fails the second is not
    // tried. A failure is logged and the window still closes.
    if (!s.Save() || !vt::Prefs::Instance().Save())
        vt::Log::Error("## themes: the choices could not be stored");
    // Pages of unselected tabs are hidden too, since each may hold a screen change registration of
    // its own, as the theme grid does. This has to come before the window is destroyed.
    for (vt::Node* page : SubPanelList)
        if (page)
            if (auto* panel = page->GetComponent<BasePanel>()) panel->Hide();
    // Kept as the last step, because nothing may use the window's members after it. The next
    // opening starts with empty page slots.
    DestroySelfGo();
}

void ThemePanel::DeviceChangeOnOnScreenChange() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    const vt::Vec2 frame = landscape ? kLandscapeFrame : kPortraitFrame;
    if (PanelFrame) {
        PanelFrame->SetSize(frame);
        PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : kPortraitLift});
        // The title stretches with the frame, so its width is the frame's less the given amount:
        // 716 - 240 = 476 in portrait, 1100 - 560 = 540 in landscape.
        if (vt::Node* title = PanelFrame->Find("Title")) {
            // Landscape: the coins sit at the title's left, so the title keeps clear of them.
            title->SetSizeDelta({landscape ? -560.f : -240.f, 64});
            title->SetAnchoredPosition({0, kHeaderY});
        }
    }
    if (UserCoinElement_) {
        vt::Node* coins = UserCoinElement_->GetNode();
        // In landscape the coins' x is -550 + 160 = -390 from the frame's centre, on the title's
        // line.
        coins->SetAnchoredPosition(landscape ? vt::Vec2{-frame.x / 2 + 160, kHeaderY}
                                             : vt::Vec2{0, kPortraitCoinY});
    }
    const float width = landscape ? kLandscapePageWidth : kPortraitPageWidth;
    if (!BtnAllList.empty()) {
        vt::Node* tabs = BtnAllList[0]->GetNode()->Parent();
        tabs->SetAnchoredPosition({0, landscape ? kLandscapeTabsY : kPortraitTabsY});
        // Three tabs and two gaps fill the page width. Portrait: (680 - 24) / 3 = 218.67, with
        // centres at -230.67, 0 and 230.67. Landscape: (1000 - 24) / 3 = 325.33.
        const float tabWidth = (width - kTabGap * (TabCount - 1)) / TabCount;
        for (int i = 0; i < TabCount; ++i) {
            vt::Node* n = BtnAllList[static_cast<size_t>(i)]->GetNode();
            n->SetSize({tabWidth, kTabHeight});
            n->SetAnchoredPosition({-width / 2 + tabWidth / 2 + i * (tabWidth + kTabGap), 0});
        }
        // The three words share one size, the largest at which the longest fits its tab.
        vt::Text* labels[TabCount] = {};
        for (int i = 0; i < TabCount; ++i) labels[i] = ui::ButtonLabel(BtnAllList[static_cast<size_t>(i)]);
        // The tabs get their new width above, before their labels are measured here. 14 is the
        // floor for the shared size.
        int size = std::max(14, ui::SharedFontSize({labels[0], labels[1], labels[2]}, kTabFont, 0.96f));
        // Widths do not shrink in proportion to the size: step down until each one fits.
        for (bool fits = false; !fits && size >= 14; size -= fits ? 0 : 1) {
            // Reset for each size, then cleared by any label wider than its node less 2. If 22
            // fails, 21 is tried; when a size fits, it is left as it is and the loop ends. Should
            // even 14 fail, the labels stay at 14.
            fits = true;
            for (vt::Text* label : labels)
                if (label) {
                    label->SetBestFit(false);
                    label->SetWrap(false);
                    label->SetFontSize(size);
                    fits = fits && label->PreferredWidth() <= label->GetNode()->Size().x - 2;
                }
        }
    }
    if (PageArea) {
        const float top = landscape ? kLandscapePageTop : kPortraitPageTop;
        // Portrait: the height is 1040 - (246 + 24) = 770 and the centre moves by (24 - 246) / 2 =
        // -111, which puts the edges 246 below the frame's top and 24 above its bottom. Both
        // values are needed, since the size alone would leave the area centred.
        PageArea->SetSizeDelta({width, -(top + kPageBottom)});
        PageArea->SetAnchoredPosition({0, (kPageBottom - top) / 2});
    }
    BasePanel::DeviceChangeOnOnScreenChange();
    // The counterpart of BannerShow(false) in Hide. The check keeps a screen change from raising
    // the banner for a window that is not open.
    if (shown_) TableServices::Get().BannerShow(true);
}

// ---- The theme grid -----------------------------------------------------------------------------

void ThemePanel3::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildThemeGrid); }

void ThemePanel3::Show() {
    // The first call registers for screen changes and fills the grid; later ones just bring the
    // selection up to date.
    if (!init) {
        init = true;
        RegisterScreenChangeAction();
        GetNode()->SetActive(true);
        if (SelectBgImage) SelectBgImage->SetActive(false);
        InitItems();
    } else {
        Refresh();
    }
    // The values 3 and 1 need only differ from each other and from the initial -1, which forces
    // the first layout.
    const int orientation = PhoneScreenChange::IsLandscape() ? 3 : 1;
    if (orientation != currentOrientation) Orientation();
}

void ThemePanel3::InitItems() {
    // Makes repeated calls harmless: Show calls this once, and Update goes on calling it until the
    // tiles exist.
    if (iteminit) return;
    ThemeManager* themes = ThemeManager::Instance();
    const ThemeConfig* config = themes ? themes->CurrenConfig() : nullptr;
    if (TempThemeElement) TempThemeElement->SetActive(false);
    if (WaitingText) WaitingText->SetActive(!config || config->ThemeItemList.empty());
    // Leaves iteminit false, which is what keeps Update trying. Refresh is still called, and hides
    // the selection frame.
    if (!config || config->ThemeItemList.empty()) {
        Refresh();
        return;
    }
    const vt::Vec2 origin = TempThemeElement->AnchoredPosition();
    const size_t count = config->ThemeItemList.size();
    for (size_t i = 0; i < count; ++i) {
        vt::Node* tile = BuildTile(Content, this);
        tile->SetName("ThemeElement" + std::to_string(i));
        // Two columns, filled row by row. From an origin of (-167, -138), tile 3 is in the second
        // column of the second row: (-167 + 334, -138 - 260) = (167, -398).
        tile->SetAnchoredPosition(origin +
                                  vt::Vec2{(i % 2) ? ColumnStep : 0.f, -RowStep * static_cast<float>(i / 2)});
        auto* e = tile->GetComponent<ThemeElement>();
        // The tile gets the entry's Id, which Init uses as a position in ThemeItemList and
        // Refresh, through ThemeIndex, as a position in ThemeElementList. The catalogue's ids must
        // therefore run 0, 1, 2 and so on in list order.
        e->Init(config->ThemeItemList[i].Id);
        ThemeElementList.push_back(e);
    }
    // The tiles were added after the frame and would be drawn over it, so it is moved to the end
    // again.
    if (SelectBgImage) SelectBgImage->SetAsLastSibling();
    // Integer division: 5 tiles give 260 * 2 + 300 = 820, and their third row ends at 138 + 520 +
    // 122 = 780.
    Content->SetSize({Content->Size().x, RowStep * static_cast<float>(count / 2) + 300});
    // Must be set before Refresh, which shows no selection without it.
    iteminit = true;
    Refresh();
}

void ThemePanel3::Refresh() {
    const int index = CommonSetting::Instance().ThemeIndex;
    // An index of -1, one past the end of the list, or a grid not yet filled leads to the hidden
    // frame, and then the table is not touched.
    if (index >= 0 && index < static_cast<int>(ThemeElementList.size()) && iteminit) {
        vt::Node* tile = ThemeElementList[static_cast<size_t>(index)]->GetNode();
        SelectBgImage->SetAnchoredPosition(tile->AnchoredPosition());
        SelectBgImage->SetActive(true);
        // The manager is given the chosen theme before the table is told to follow it.
        if (ThemeManager* themes = ThemeManager::Instance()) themes->InitCardPackage(index);
        ThemePanel::Refresh();
    } else if (SelectBgImage) {
        SelectBgImage->SetActive(false);
    }
}

void ThemePanel3::Update(float dt, float) {
    // Works only between the first Show and the moment the tiles exist; after that it costs one
    // test per frame.
    if (iteminit || !init) return;
    itemdelay += dt;
    if (itemdelay >= 1.0f) {
        itemdelay = 0;
        InitItems();
    }
}

void ThemePanel3::Orientation() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    currentOrientation = landscape ? 3 : 1;
    const float width = landscape ? kLandscapePageWidth : kPortraitPageWidth;
    // Only widths change. The tiles hang from the content's top centre, so they keep their two
    // columns in both orientations.
    if (ScrollView) ScrollView->SetSizeDelta({width, ScrollView->SizeDelta().y});
    if (Content) Content->SetSize({width, Content->Size().y});
}

void ThemePanel3::DeviceChangeOnOnScreenChange() {
    Orientation();
    BasePanel::DeviceChangeOnOnScreenChange();
}

// The node stays active and the tiles stay built; hiding the page itself is left to the window.
void ThemePanel3::Hide() { CancelScreenChangeEvent(); }

void ThemePanel3::OnClick(int index) {
    PlayBtnClick();
    if (index == -1) Hide();
}

// ---- One tile -----------------------------------------------------------------------------------

void ThemeElement::Init(int index) {
    // Kept even when the lookup below fails, because Bought uses it as an index.
    Id = index;
    BgImage->SetColor(kLocked);
    ThemeManager* themes = ThemeManager::Instance();
    const ThemeConfig* config = themes ? themes->CurrenConfig() : nullptr;
    // Without an entry the tile stays in its loading state: data is empty, so Update, OnClick and
    // OnUnlock all return early.
    if (!config || index < 0 || index >= static_cast<int>(config->ThemeItemList.size())) {
        data.reset();
        ShowLoading(true);
        return;
    }
    data = config->ThemeItemList[static_cast<size_t>(index)];
    NameText->SetText(ChineseNames() ? data->NameCN : data->NameEN);
    PriceText->SetText(std::to_string(data->Price));
    // Before the thumbnail step, so that the lock and price are right while the pictures are still
    // on their way.
    SetButtons();
    ThumbnailStep();
}

bool ThemeElement::Bought() const {
    const auto& list = CommonSetting::Instance().ThemeUnlockList;
    // No list yet, or a list shorter than the catalogue, counts as not bought.
    return list && Id >= 0 && Id < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(Id)];
}

void ThemeElement::ThumbnailStep() {
    ThemeManager* themes = ThemeManager::Instance();
    vt::SpritePtr thumb = themes && data ? themes->GetThemeBg(data->Thumb) : nullptr;
    // No thumbnail yet: showsuccess stays 0 and Update comes back here about a second later.
    if (!thumb) {
        ShowLoading(true);
        return;
    }
    BgImage->SetSprite(std::move(thumb));
    // Set before FileStep, since ShowLoading writes a percentage only in state 1. Going straight
    // on lets a theme already on the device become ready without waiting a second.
    showsuccess = 1;
    FileStep();
}

void ThemeElement::FileStep() {
    ThemeManager* themes = ThemeManager::Instance();
    const bool present = themes && data && themes->CheckResourceLoad(&*data, reloadData);
    // True for the first check of this tile and false for the later polls, whatever the first one
    // returned.
    reloadData = false;
    if (!present) {
        ShowLoading(true);
        return;
    }
    ShowLoading(false);
    // Must come before SetButtons, which reads it to decide whether the tile can be pressed.
    showsuccess = 2;
    BgImage->SetColor(vt::Color::White());
    SetButtons();
}

// Bought: no price, and the tile chooses the theme (once its files are here). Not bought: the
// price, and the lock on the thumbnail.
void ThemeElement::SetButtons() {
    const bool bought = Bought();
    BtnUnlock->SetActive(!bought);
    LockIcon->SetActive(!bought);
    Btn->SetInteractable(bought && showsuccess == 2);
}

void ThemeElement::ShowLoading(bool on) {
    LoadingImage->SetActive(on);
    if (!on) return;
    ThemeManager* themes = ThemeManager::Instance();
    // Before the thumbnail there is nothing to measure; after it, the theme's files.
    if (showsuccess == 1 && themes && data) {
        // Rounds to the nearest whole number: 0.426 gives floor(42.6 + 0.5) = 43.
        const int percent = static_cast<int>(std::floor(themes->ThemeProgress(*data) * 100 + 0.5f));
        // Capped at 99, so that 0.998, which rounds to 100, does not read as finished while
        // FileStep still finds files absent.
        ProgressText->SetText(std::to_string(std::clamp(percent, 0, 99)) + "%");
    } else {
        ProgressText->SetText("");
    }
}

void ThemeElement::Update(float dt, float) {
    // Polling ends for good once the tile is ready, and never starts for a tile without an entry.
    if (!data || showsuccess >= 2) return;
    deltaTime += dt;
    if (deltaTime <= 1.0f) return;
    deltaTime = 0;
    if (showsuccess == 0)
        ThumbnailStep();
    else
        FileStep();
}

void ThemeElement::OnClick() {
    // Repeats the conditions of SetButtons, so the choice is guarded here as well as by the
    // button's state.
    if (showsuccess != 2 || !Bought() || !data) return;
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot("button_click");
    // Written before Grid->Refresh, which reads it to move the frame and apply the theme. The
    // value is stored when the window closes.
    CommonSetting::Instance().ThemeIndex = data->Id;
    if (Grid) Grid->Refresh();
}

void ThemeElement::OnUnlock() {
    // A second press after the purchase ends here, so a theme is not paid for twice.
    if (!data || Bought()) return;
    CommonSetting& s = CommonSetting::Instance();
    AppGameRoot* root = AppGameRoot::Instance();
    // Having exactly the price is enough: 500 coins buy a theme of 500. With fewer, the shop opens
    // and nothing is taken.
    if (s.Coin < data->Price || !root) {
        if (root) root->PlayOneShot("button_click");
        BasePanel::OpenPanel(Panels::Shop);
        return;
    }
    root->ResourceReduce(data->Price, RewardType::Gold, DataPlace::Theme_Buy);
    if (!s.ThemeUnlockList) s.ThemeUnlockList.emplace();
    // The list grows just as far as needed: with 2 entries and Id 4 it becomes 5 long, and 2 and 3
    // are filled in as not bought. Id cannot be negative here, because Init sets data only after
    // checking the range.
    if (s.ThemeUnlockList->size() <= static_cast<size_t>(Id))
        s.ThemeUnlockList->resize(static_cast<size_t>(Id) + 1);
    (*s.ThemeUnlockList)[static_cast<size_t>(Id)] = true;
    // Removes the price and the lock. Buying does not choose the theme, and it is allowed before
    // the files are complete; in that case FileStep makes the tile pressable later.
    SetButtons();
    root->PlayOneShot("unlock");
    PlatformSdk::Instance().LogEventThemeUnlock({{"id", data->Id}});
    // Coins paid and the theme bought are one record: stored together now, so neither is lost.
    if (!s.Save() || !vt::Prefs::Instance().Save())
        vt::Log::Error("## themes: the purchase could not be stored");
}

// Has to run before the window is first opened, because both the window and its pages are created
// from registered templates.
void RegisterThemeContent() {
    ThemePanel::RegisterTemplate();
    ThemePanel3::RegisterTemplate();
    RegisterLookPanels();
}

}  // namespace vantile
