/*
 * Builds and runs the settings page: switches, a three-way screen choice and a list of links to
 * other pages. The builder creates the nodes and records each header and row in Entries with its
 * two heights and its landscape column, and Layout later places them from that list. Row presses
 * carry a number into OnClick, which changes CommonSetting first and then calls Refresh, since
 * Refresh redraws the switches from the stored values. Show loads the switch pictures before the
 * first Refresh, and Hide saves the records. The shown_ flag pairs the two, so that repeated calls
 * do not register or release the back key and the screen listener twice.
 */
#include "panels/SettingPanel.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/RecordStore.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
#include "device/AppGameHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::Settings;
constexpr vt::Vec2 kPortraitFrame{716, 1040};
constexpr vt::Vec2 kLandscapeFrame{1100, 600};
// Clear of the banner along the bottom edge, which is up while the page is.
constexpr float kPortraitLift = 40;
constexpr float kLandscapeLift = 38;
// The list is narrower than its frame, by 36 in portrait and by 100 in landscape. Change a frame's
// width and its list's width together.
constexpr float kPortraitListWidth = 680;
constexpr float kLandscapeListWidth = 1000;
constexpr float kListTop = 112;
constexpr float kListBottom = 24;
constexpr float kColumnGap = 24;
constexpr float kRowGap = 8;
// These pairs give the height of one sort of row in portrait and in landscape. Both go into the
// row's Entry when it is built, and Layout picks one each time the screen turns.
constexpr float kHeaderHeight = 52, kHeaderHeightLandscape = 40;
constexpr float kSwitchRow = 96, kSwitchRowLandscape = 76;
// The screen row has to hold the segments, which end 82 above its foot (10 + 72), a gap of 8 and
// the caption's band. At 150 the band is 60 high, at 130 it is 40.
constexpr float kScreenRow = 150, kScreenRowLandscape = 130;
constexpr float kLinkRow = 84, kLinkRowLandscape = 62;
// The screen row's three segments along its foot; its icon and caption in the band above.
constexpr float kSegmentsBottom = 10, kSegmentsHeight = 72;
constexpr float kIconSize = 60;
constexpr float kTextLeft = 92;  // the captions start right of the row's icon
constexpr vt::Vec2 kSwitchSize{104, 56};
constexpr vt::Color kRowFill{0.93f, 0.95f, 0.98f, 1};
constexpr vt::Color kHeaderColor{0.38f, 0.45f, 0.58f, 1};
constexpr vt::Color kHint{0.45f, 0.49f, 0.56f, 1};
constexpr vt::Color kSegmentText{0.16f, 0.47f, 0.86f, 1};
constexpr int kSegmentFont = 24;
// The descriptions start from the first size and are set no smaller than the second by
// FitDescriptions, which turns on best fit when even that is too large.
constexpr int kDescFont = 20, kDescFontLeast = 14;
// Narrower segments (the landscape column) show their words without the pictures.
constexpr float kSegmentWithIcon = 190;

// A missing picture is logged and comes back null, so the caller still gets a result and the page
// is built without it.
vt::SpritePtr SettingSprite(const char* name) {
    vt::SpritePtr s = ResourceLoadHelper::GetSpriteByName("Setting", name);
    if (!s) vt::Log::Warning(std::string("settings: the picture Setting/") + name + " is missing");
    return s;
}

vt::Text* Caption(vt::Node* row, const std::string& name, const char* key, const char* fallback, int size,
                  vt::Color color, bool bold) {
    // The width of 10 is only a start: callers replace the anchors and size, mostly through
    // PlaceCaption, so that the text stretches with its row.
    vt::Text* t = ui::MakeKeyText(row, name, key, fallback, size, {10, 40}, {}, color,
                                  vt::TextAnchor::MiddleLeft, bold);
    // One line that shrinks to fit is the default. The assists turn wrapping back on, and the
    // descriptions and segment words turn best fit off because the layout gives them a shared
    // size.
    t->SetWrap(false);
    t->SetBestFit(true, 15);
    // The words must not catch the touch, which belongs to the row or segment behind them, where
    // the button is.
    t->SetRaycastTarget(false);
    return t;
}

// Keeps a caption between the row's left edge (after the icon) and `rightRoom` from its right.
void PlaceCaption(vt::Node* caption, float y, float height, float rightRoom) {
    caption->SetAnchors({0, 0.5f}, {1, 0.5f});
    caption->SetPivot({0, 0.5f});
    // With the anchors at both sides of the row, the size is a difference from the row's width. In
    // a row 680 wide with 140 kept free at the right, the caption is 680 - (92 + 140) = 448 wide,
    // and it follows the row when its width changes.
    caption->SetSizeDelta({-(kTextLeft + rightRoom), height});
    caption->SetAnchoredPosition({kTextLeft, y});
}

// A row's band, its button and its icon.
vt::Node* MakeRow(vt::Node* content, const std::string& name, const char* icon, float height) {
    // The portrait width is a starting value; Layout hands the width and height for the current
    // screen to LayListColumns. The band's image also serves as the target graphic of the buttons
    // added to the row.
    vt::Image* band = ui::MakeFrame(content, name, {kPortraitListWidth, height}, {}, kRowFill);
    vt::Node* row = band->GetNode();
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    vt::Image* picture = ui::MakeImage(row, "Icon", ui::SpriteOr("Setting", icon), {kIconSize, kIconSize});
    picture->SetRaycastTarget(false);
    picture->GetNode()->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The icon's centre is 46 from the left, so at full size it covers 16 to 76 and leaves 16
    // before the captions at 92. Layout keeps this centre when it makes the icon smaller.
    picture->GetNode()->SetAnchoredPosition({16 + kIconSize / 2, 0});
    return row;
}

}  // namespace

// The order here is the order of the rows. The first value is the number that a press hands to
// OnClick, so a new link needs its own case there as well as an entry here. An entry without a
// path, such as Contact, opens no page and is handled by its case alone.
const std::vector<SettingPanel::Link>& SettingPanel::Links() {
    static const std::vector<Link> links = {
        {1, Panels::Statistics, "Statistics", "Settings.Statistics", "Statistics", "row_statistics"},
        {11, Panels::Rules, "Rules", "Settings.Rules", "How to Play", "row_rules"},
        {9, Panels::BackGround, "Background", "Settings.Background", "Background", "row_background"},
        {10, Panels::CardFace, "CardFace", "Settings.CardFace", "Card Faces", "row_card_face"},
        {18, Panels::MoreGame, "MoreGames", "Settings.MoreGames", "More Games", "row_more_games"},
        {13, Panels::PrivacyPolicy, "Privacy", "Settings.Privacy", "Privacy Policy", "row_privacy"},
        {12, std::nullopt, "Contact", "Settings.Contact", "Contact Us", "row_feedback"},
    };
    return links;
}

namespace {

vt::Node* BuildSettingPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("SettingPanelWSA", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root)->SetName("Mask");
    ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, "Settings.Title", "Settings",
                                         kPortraitListWidth, kListTop, kListBottom);
    vt::Node* panel = page.frame;
    vt::Node* list = page.list;
    vt::Node* content = page.content;
    vt::Button* close = page.close;
    panel->AddComponent<OpenPanelEffect>()->StayTime = 0.3f;

    // The click handlers below keep this plain pointer. Their buttons sit under the same root as
    // the component, so the handlers belong to the tree that holds the panel.
    auto* p = root->AddComponent<SettingPanel>();
    p->PanelFrame = panel;
    p->ScrollView = list;

    auto header = [&](const char* name, const char* key, const char* fallback, int column) {
        vt::Node* h = vt::Node::Create(name, content);
        h->SetAnchors({0.5f, 1}, {0.5f, 1});
        h->SetSize({kPortraitListWidth, kHeaderHeight});
        vt::Text* t = Caption(h, "Text", key, fallback, 26, kHeaderColor, true);
        // The text fills the header's node and is 24 narrower, so it follows whichever header
        // height Layout chooses.
        t->GetNode()->SetAnchors({0, 0}, {1, 1});
        t->GetNode()->SetSizeDelta({-24, 0});
        t->GetNode()->SetAnchoredPosition({0, -4});
        t->SetAlignment(vt::TextAnchor::LowerLeft);
        // The order of these calls is the order in which Layout hands over the rows. A node that
        // is made but not added here is not passed to the layout at all.
        p->Entries.push_back({h, kHeaderHeight, kHeaderHeightLandscape, column});
    };

    // A switch: the whole row flips it; the picture at its right shows the state.
    auto toggle = [&](vt::Node*& field, const char* name, const char* icon, const char* key,
                      const char* fallback, const char* descKey, const char* descFallback, int index) {
        vt::Node* row = MakeRow(content, name, icon, kSwitchRow);
        // The room kept at the right is 104 + 36 = 140: a margin of 20, the switch itself, and 16
        // between the switch and the caption.
        const float room = kSwitchSize.x + 36;
        vt::Text* caption = Caption(row, "Caption", key, fallback, 30, ui::Palette::Title, true);
        if (descKey) {
            PlaceCaption(caption->GetNode(), 14, 38, room);
            // Sized with the other descriptions by the layout.
            vt::Text* desc = Caption(row, "Desc", descKey, descFallback, kDescFont, kHint, false);
            PlaceCaption(desc->GetNode(), -19, 32, room);
            // FitDescriptions needs a fixed font size here, because three texts that each shrink
            // on their own would end up at different sizes.
            desc->SetBestFit(false);
        } else {
            PlaceCaption(caption->GetNode(), 0, 44, room);
        }
        // Every switch starts with the off picture. Show calls Refresh for each of them, which
        // puts in the picture for the stored value. RefreshSwitch finds this node by the name
        // "Switch".
        vt::Image* sw = ui::MakeImage(row, "Switch", SettingSprite("btn_off"), kSwitchSize);
        sw->SetRaycastTarget(false);
        sw->GetNode()->SetAnchors({1, 0.5f}, {1, 0.5f});
        sw->GetNode()->SetAnchoredPosition({-20 - kSwitchSize.x / 2, 0});
        auto* button = row->AddComponent<vt::Button>();
        button->SetTargetGraphic(row->GetComponent<vt::Image>());
        button->pressScale = 0.98f;
        button->onClick.Add([p, index] { p->OnClick(index); });
        // The field is a reference to one of the panel's own members, so the row just made becomes
        // the node that Refresh and the fitting methods use later.
        field = row;
        p->Entries.push_back({row, kSwitchRow, kSwitchRowLandscape, 0});
    };

    header("Gameplay", "Settings.Gameplay", "Gameplay", 0);
    toggle(p->BtnSound, "BtnSound", "row_sound", "Settings.Sound", "Sound", nullptr, nullptr, 3);
    toggle(p->BtnWinAnimation, "BtnWinAnimation", "row_win_animation", "Settings.WinAnimation",
           "Win Animation", nullptr, nullptr, 2);
    toggle(p->BtnTapToMove, "BtnTapToMove", "row_tap_move", "Settings.TapToMove", "Tap to Move",
           "Settings.TapToMoveDesc", "Tap a card to send it to the best place", 4);
    toggle(p->BtnQuickPlay, "BtnQuickPlay", "row_quick_play", "Settings.QuickPlay", "Auto Collect",
           "Settings.QuickPlayDesc", "Safe cards go to the foundations by themselves", 17);
    toggle(p->BtnLeftHand, "BtnLeftHand", "row_left_hand", "Settings.LeftHand", "Left-Handed",
           "Settings.LeftHandDesc", "Mirror the table layout", 14);

    // The screen: a caption over three joined segments, each with its picture and word.
    {
        // Layout recognises this row by the name "Screen" and treats it apart from the others, so
        // the two must be changed together.
        vt::Node* row = MakeRow(content, "Screen", "row_orientation", kScreenRow);
        row->Find("Icon")->SetAnchoredPosition({16 + kIconSize / 2, 36});
        vt::Text* caption =
            Caption(row, "Caption", "Settings.Orientation", "Screen", 30, ui::Palette::Title, true);
        PlaceCaption(caption->GetNode(), 36, 44, 20);
        vt::Node* bar = vt::Node::Create("Segments", row);
        bar->SetAnchors({0, 0}, {1, 0});
        bar->SetPivot({0.5f, 0});
        // The bar is 32 narrower than its row, 16 at each side, and keeps its fixed height at the
        // foot whatever the row's height.
        bar->SetSizeDelta({-32, kSegmentsHeight});
        bar->SetAnchoredPosition({0, kSegmentsBottom});
        struct Segment {
            // The address of the panel's member, so that one loop can build all three segments and
            // still fill three separate fields.
            vt::Node** field;
            const char* name;
            const char* icon;
            const char* key;
            const char* fallback;
            int index;
        };
        const Segment segments[] = {
            {&p->BtnPortrait, "BtnPortrait", "icon_portrait", "Settings.Portrait", "Portrait", 19},
            {&p->BtnLandscape, "BtnLandscape", "icon_landscape", "Settings.Landscape", "Landscape", 20},
            {&p->BtnScreenAuto, "BtnScreenAuto", "icon_auto_rotate", "Settings.Auto", "Auto", 21},
        };
        for (size_t i = 0; i < 3; ++i) {
            const Segment& s = segments[i];
            vt::Image* face = ui::MakeImage(bar, s.name, SettingSprite("btn_middle_white"), {10, 72});
            face->SetType(vt::Image::Type::Sliced);
            vt::Node* n = face->GetNode();
            // Each segment takes a third of the bar through its anchors, and the zero size
            // difference below makes it fill that third exactly. The size of 10 by 72 given at
            // creation no longer matters after this.
            n->SetAnchors({i / 3.f, 0}, {(i + 1) / 3.f, 1});
            n->SetSizeDelta({0, 0});
            n->SetAnchoredPosition({0, 0});
            vt::Image* glyph = ui::MakeImage(n, "Icon", ui::SpriteOr("Setting", s.icon), {40, 40});
            glyph->SetRaycastTarget(false);
            glyph->GetNode()->SetAnchors({0, 0.5f}, {0, 0.5f});
            glyph->GetNode()->SetAnchoredPosition({34, 0});
            // Placed and sized together with the other two by the layout.
            vt::Text* word = Caption(n, "Text", s.key, s.fallback, kSegmentFont, kSegmentText, true);
            word->SetBestFit(false);
            word->GetNode()->SetAnchors({0, 0.5f}, {1, 0.5f});
            auto* button = n->AddComponent<vt::Button>();
            button->SetTargetGraphic(face);
            // The number is copied into the handler because the segment table is local and is gone
            // once the builder returns.
            button->onClick.Add([p, index = s.index] { p->OnClick(index); });
            *s.field = n;
        }
        // The screen row belongs to the right-hand landscape column, where it stands above the
        // About header because it is added first.
        p->Entries.push_back({row, kScreenRow, kScreenRowLandscape, 1});
    }

    header("About", "Settings.About", "About", 1);
    for (const SettingPanel::Link& link : SettingPanel::Links()) {
        // Whether a link gets a row is decided once, while the page is built, so the templates of
        // the other pages have to be registered before that. A link without a path skips the test
        // and always has its row.
        if (link.path && !vt::Templates::Has(*link.path)) {
            vt::Log::Info("settings: no row for " + std::string(*link.path) + ", which is not in this build");
            continue;
        }
        vt::Node* row = MakeRow(content, link.row, link.icon, kLinkRow);
        vt::Text* caption = Caption(row, "Caption", link.key, link.fallback, 30, ui::Palette::Title, true);
        // The 64 kept free holds the arrow, which covers 18 to 54 from the right edge, and leaves
        // 10 between it and the caption.
        PlaceCaption(caption->GetNode(), 0, 44, 64);
        vt::Image* chevron =
            ui::MakeImage(row, "Arrow", ui::SpriteOr("Setting", "icon_arrow_right"), {36, 36}, {}, kHint);
        chevron->SetRaycastTarget(false);
        chevron->GetNode()->SetAnchors({1, 0.5f}, {1, 0.5f});
        chevron->GetNode()->SetAnchoredPosition({-36, 0});
        auto* button = row->AddComponent<vt::Button>();
        button->SetTargetGraphic(row->GetComponent<vt::Image>());
        button->pressScale = 0.98f;
        button->onClick.Add([p, index = link.index] { p->OnClick(index); });
        p->Entries.push_back({row, kLinkRow, kLinkRowLandscape, 1});
    }

    // The solver's aids, last so that the rows above keep their places; in landscape they close
    // the switches' column, which the list scrolls to.
    header("Assists", "Settings.Assists", "Assists", 0);
    toggle(p->BtnWinnableDealsOnly, "BtnWinnableDealsOnly", "row_quick_play", "Settings.WinnableDealsOnly",
           "Winnable Deals Only", nullptr, nullptr, 22);
    toggle(p->BtnWinnableMark, "BtnWinnableMark", "row_quick_play", "Settings.WinnableMark",
           "Show If Winnable", nullptr, nullptr, 23);
    toggle(p->BtnWinningMoveHint, "BtnWinningMoveHint", "row_tap_move", "Settings.WinningMoveHint",
           "Hint a Winning Move", nullptr, nullptr, 24);
    // Their captions are long in some languages: in the narrow landscape column they take two
    // lines rather than shrink below the least size.
    for (vt::Node* row : {p->BtnWinnableDealsOnly, p->BtnWinnableMark, p->BtnWinningMoveHint})
        row->Find("Caption")->GetComponent<vt::Text>()->SetWrap(true);

    close->onClick.Add([p] { p->OnClick(0); });
    // The page is built hidden, and Show switches it on.
    root->SetActive(false);
    return root;
}

}  // namespace

// Only the builder is handed over here, under the path by which the panel is opened.
void SettingPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildSettingPanel); }

// Can be called while the page is already up: the switches and segments are then drawn again from
// the stored values, but the listener, the back key and the opening effect are left as they are.
void SettingPanel::Show() {
    GetNode()->SetActive(true);
    onSprite = SettingSprite("btn_on");
    offSprite = SettingSprite("btn_off");
    const bool again = shown_;
    // Set before the screen listener is registered, because DeviceChangeOnOnScreenChange shows the
    // banner only when this flag is true.
    shown_ = true;
    if (!again) RegisterScreenChangeAction();
    Refresh(SettingType::WinAnimation);
    Refresh(SettingType::Sound);
    Refresh(SettingType::QuickPlay);
    Refresh(SettingType::TapToMove);
    Refresh(SettingType::LeftHand);
    Refresh(SettingType::WinnableDealsOnly);
    Refresh(SettingType::WinnableMark);
    Refresh(SettingType::WinningMoveHint);
    // The stored choice is 1 for portrait and 2 for landscape, and any other value counts as
    // automatic. These refreshes also call into PhoneScreenChange, so opening the page applies the
    // choice again as well as drawing it.
    switch (CommonSetting::Instance().ScreenOrientation) {
        case 1:
            Refresh(SettingType::Portrait);
            break;
        case 2:
            Refresh(SettingType::Landscape);
            break;
        default:
            Refresh(SettingType::ScreenAuto);
            break;
    }
    if (again) return;
    RegisterBackKey();
    if (auto* pop = PanelFrame ? PanelFrame->GetComponent<OpenPanelEffect>() : nullptr) pop->StartEffect();
}

// Changes only the picture, never the setting. A row that was not built, or has no switch, is
// passed over.
void SettingPanel::RefreshSwitch(vt::Node* button, bool on) {
    vt::Node* sw = button ? button->Find("Switch") : nullptr;
    if (auto* image = sw ? sw->GetComponent<vt::Image>() : nullptr)
        image->SetSprite(on ? onSprite : offSprite);
}

// The chosen segment is blue with white words; the others white with blue words.
void SettingPanel::RefreshOrientation(int selected) {
    static constexpr const char* kBlue[] = {"btn_left_blue", "btn_middle_blue", "btn_right_blue"};
    static constexpr const char* kWhite[] = {"btn_left_white", "btn_middle_white", "btn_right_white"};
    // The order must match the picture names above, since the left and right pictures belong to
    // the outer segments, and the numbers 0, 1 and 2 that Refresh passes in. These are positions,
    // not the stored values: portrait is position 0 but is stored as 1.
    vt::Node* segments[] = {BtnPortrait, BtnLandscape, BtnScreenAuto};
    for (int i = 0; i < 3; ++i) {
        vt::Node* n = segments[i];
        if (!n) continue;
        const bool chosen = i == selected;
        if (auto* face = n->GetComponent<vt::Image>())
            face->SetSprite(SettingSprite(chosen ? kBlue[i] : kWhite[i]));
        const vt::Color ink = chosen ? vt::Color::White() : kSegmentText;
        if (vt::Node* t = n->Find("Text"))
            if (auto* text = t->GetComponent<vt::Text>()) text->SetColor(ink);
        if (vt::Node* g = n->Find("Icon"))
            if (auto* glyph = g->GetComponent<vt::Image>()) glyph->SetColor(ink);
    }
}

// Switches are drawn from CommonSetting, so a caller must change the value first. The three screen
// types do not read it here: the type itself says which segment is chosen, and PhoneScreenChange
// is called as well.
void SettingPanel::Refresh(SettingType type) {
    const CommonSetting& s = CommonSetting::Instance();
    switch (type) {
        case SettingType::Sound:
            RefreshSwitch(BtnSound, s.IsSound);
            break;
        case SettingType::LeftHand:
            RefreshSwitch(BtnLeftHand, s.LeftHand);
            break;
        case SettingType::WinAnimation:
            RefreshSwitch(BtnWinAnimation, s.WinAnimation);
            break;
        case SettingType::TapToMove:
            RefreshSwitch(BtnTapToMove, s.TapToMove);
            break;
        case SettingType::QuickPlay:
            RefreshSwitch(BtnQuickPlay, s.QuickPlay);
            break;
        case SettingType::WinnableDealsOnly:
            RefreshSwitch(BtnWinnableDealsOnly, s.WinnableDealsOnly);
            break;
        case SettingType::WinnableMark:
            RefreshSwitch(BtnWinnableMark, s.WinnableMark);
            break;
        case SettingType::WinningMoveHint:
            RefreshSwitch(BtnWinningMoveHint, s.WinningMoveHint);
            break;
        case SettingType::Portrait:
            RefreshOrientation(0);
            // Orientations up to 2 are taken as matching portrait and those above 2 as matching
            // landscape. The screen is set up again only when the current one does not match the
            // choice, while auto-rotation is set up in either case.
            if (PhoneScreenChange::DeviceOrientation > 2) PhoneScreenChange::InitScreenSetting();
            PhoneScreenChange::InitAutoRotate();
            break;
        case SettingType::Landscape:
            RefreshOrientation(1);
            if (PhoneScreenChange::DeviceOrientation <= 2) PhoneScreenChange::InitScreenSetting();
            PhoneScreenChange::InitAutoRotate();
            break;
        case SettingType::ScreenAuto:
            RefreshOrientation(2);
            PhoneScreenChange::InitAutoRotate();
            break;
        // These two have no switch on this page, so there is nothing to redraw.
        case SettingType::Background:
        case SettingType::CardFace:
            break;
    }
}

// The one entry for all presses on the page. The numbers come from the builder and from Links, and
// one that has no case does nothing beyond the click sound. Changes stay in memory until Hide
// saves them.
void SettingPanel::OnClick(int index) {
    PlayBtnClick();
    CommonSetting& s = CommonSetting::Instance();
    // Finds the page by its number in Links, so the path is written in one place only. A number
    // that is not in the list opens nothing.
    auto open = [](int i) {
        for (const Link& link : Links())
            if (link.index == i) {
                // The guide and the more-games list are made anew each time; the others are kept.
                if (!link.path) return;
                if (i == 11 || i == 18)
                    BasePanel::OpenPanel(*link.path);
                else
                    TableAccess::ShowPanel(*link.path);
                return;
            }
    };
    switch (index) {
        case 0:
            Hide();
            break;
        case 1:
        case 9:
        case 10:
        case 11:
        case 13:
        case 18:
            open(index);
            break;
        case 2:
            s.WinAnimation = !s.WinAnimation;
            Refresh(SettingType::WinAnimation);
            break;
        case 3:
            s.IsSound = !s.IsSound;
            Refresh(SettingType::Sound);
            break;
        case 4:
            s.TapToMove = !s.TapToMove;
            Refresh(SettingType::TapToMove);
            break;
        case 12:
            AppGameHelper::ContactUs(AppConfig::SupportEmail());
            break;
        case 14:
            s.LeftHand = !s.LeftHand;
            Refresh(SettingType::LeftHand);
            // The table is told after the value is flipped, so that it can follow the new hand at
            // once. The settings can also be open with no table present.
            if (TableAccess* table = TableAccess::Current()) table->FollowHandSetting();
            break;
        case 17:
            s.QuickPlay = !s.QuickPlay;
            Refresh(SettingType::QuickPlay);
            break;
        case 22:
            s.WinnableDealsOnly = !s.WinnableDealsOnly;
            Refresh(SettingType::WinnableDealsOnly);
            break;
        case 23:
            s.WinnableMark = !s.WinnableMark;
            Refresh(SettingType::WinnableMark);
            break;
        case 24:
            s.WinningMoveHint = !s.WinningMoveHint;
            Refresh(SettingType::WinningMoveHint);
            break;
        case 19:
            // Stored before the refresh, as with the switches, so the new choice is already in
            // CommonSetting when PhoneScreenChange is called.
            s.ScreenOrientation = 1;
            Refresh(SettingType::Portrait);
            break;
        case 20:
            s.ScreenOrientation = 2;
            Refresh(SettingType::Landscape);
            break;
        case 21:
            s.ScreenOrientation = 0;
            Refresh(SettingType::ScreenAuto);
            break;
        default:
            break;
    }
}

bool SettingPanel::OnBackKeyPressed(const std::string&) {
    // The back key takes the same way out as the close button, so the options are saved here too.
    Hide();
    return false;
}

// Does nothing when the page is not up, so a second call neither saves again nor releases the back
// key and the listener twice. A failed save is logged and the page still closes.
void SettingPanel::Hide() {
    if (!shown_) return;
    shown_ = false;
    // Stored on disk now, not at the next flush: a game killed after closing the page keeps the
    // choices the player saw saved.
    if (!records::SaveAll()) vt::Log::Error("## settings: the options could not be stored");
    GetNode()->SetActive(false);
    TableServices::Get().BannerShow(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
}

void SettingPanel::DeviceChangeOnOnScreenChange() {
    // The rows are placed before the base class has its turn. The banner is asked for only while
    // the page is up, so a turn of the screen after Hide does not bring it back.
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
    if (shown_) TableServices::Get().BannerShow(true);
}

// Portrait: one column. Landscape: the switches at the left, the screen and the pages at the
// right, each column as high as its blocks.
void SettingPanel::Layout() {
    // Everything is worked out from the current orientation and the recorded entries, not from the
    // previous layout, so it can run any number of times.
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (PanelFrame) {
        PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
        PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : kPortraitLift});
    }
    if (!ScrollView) return;
    const float width = landscape ? kLandscapeListWidth : kPortraitListWidth;
    std::vector<ui::ListRow> rows;
    // Portrait ignores the recorded columns and puts every row in column 0, in the order of
    // building. A link row, for example, is 84 high there, and 62 high in column 1 in landscape.
    for (const Entry& e : Entries)
        rows.push_back(
            {e.node, landscape ? e.landscapeColumn : 0, landscape ? e.landscapeHeight : e.portraitHeight});
    ui::LayListColumns(ScrollView, rows, width, landscape ? 2 : 1, kColumnGap, kRowGap,
                       [&](const ui::ListRow& row) {
                           // Icons keep a margin in the lower landscape rows.
                           if (vt::Node* icon = row.node->Find("Icon")) {
                               // A link row of 62 gives an icon of 50, leaving 6 above and below;
                               // a switch row of 76 would allow 64 and so stays at 60.
                               const float side = std::min(kIconSize, row.height - 12);
                               icon->SetSize({side, side});
                               icon->SetAnchoredPosition({16 + kIconSize / 2, icon->AnchoredPosition().y});
                           }
                           if (row.node->Name() == "Screen") {
                               const float segmentsTop = kSegmentsBottom + kSegmentsHeight;
                               // The band is what remains above the segments, and the middle is
                               // measured from the row's centre. For a row of 150 they are 60 and
                               // 116 - 75 = 41; for 130 they are 40 and 106 - 65 = 41. The icon, 4
                               // less than the band, becomes 56 and 36.
                               const float band = row.height - segmentsTop - 8,
                                           middle = (segmentsTop + row.height) / 2 - row.height / 2;
                               if (vt::Node* icon = row.node->Find("Icon")) {
                                   const float side = std::min(kIconSize, band - 4);
                                   icon->SetSize({side, side});
                                   icon->SetAnchoredPosition({16 + kIconSize / 2, middle});
                               }
                               if (vt::Node* caption = row.node->Find("Caption")) {
                                   caption->SetSizeDelta({caption->SizeDelta().x, band});
                                   caption->SetAnchoredPosition({kTextLeft, middle});
                               }
                           }
                       });
    // Both fittings come after the rows are laid out, as FitSegments reads the width of the bar,
    // which stretches with its row.
    FitSegments();
    FitDescriptions(landscape);
}

// The switches' explanations share one size on one line. The landscape columns have no room
// for them: the captions say enough there and sit in the middle of their rows.
void SettingPanel::FitDescriptions(bool landscape) {
    auto desc = [](vt::Node* row) {
        vt::Node* d = row ? row->Find("Desc") : nullptr;
        return d ? d->GetComponent<vt::Text>() : nullptr;
    };
    // One long description brings all three down to its size. If the shared size is 17, all are
    // set to 17 with best fit off; if it is 12, they are set to 14 with best fit on, so each may
    // shrink by itself.
    const int size =
        ui::SharedFontSize({desc(BtnTapToMove), desc(BtnQuickPlay), desc(BtnLeftHand)}, kDescFont);
    const bool shown = !landscape;
    for (vt::Node* row : {BtnTapToMove, BtnQuickPlay, BtnLeftHand}) {
        vt::Text* text = desc(row);
        if (!text) continue;
        text->GetNode()->SetActive(shown);
        text->SetFontSize(std::max(size, kDescFontLeast));
        // Too long even at the least size: it shrinks on its own rather than run under the switch.
        text->SetBestFit(size < kDescFontLeast, 12);
        // With its description hidden the caption moves to the middle of the row, and in portrait
        // it goes back to the 14 that the builder gave it.
        if (vt::Node* caption = row->Find("Caption"))
            caption->SetAnchoredPosition({kTextLeft, shown ? 14.f : 0.f});
    }
}

// The three words share one size, the largest at which the longest fits its segment.
void SettingPanel::FitSegments() {
    vt::Node* segments[] = {BtnPortrait, BtnLandscape, BtnScreenAuto};
    if (!BtnPortrait || !BtnPortrait->Parent()) return;
    // Pictures need a bar at least 570 wide. In a row of 680 the bar is 648 and a segment 216, so
    // they are shown.
    const bool icons = BtnPortrait->Parent()->Size().x / 3 >= kSegmentWithIcon;
    // The word starts at 58 because the picture is 40 wide around a centre at 34 and so ends at
    // 54. Without pictures it has 8 free at each side and is centred.
    const float left = icons ? 58 : 8;
    vt::Text* words[3] = {};
    for (int i = 0; i < 3; ++i) {
        vt::Node* n = segments[i];
        if (vt::Node* icon = n->Find("Icon")) icon->SetActive(icons);
        vt::Node* t = n->Find("Text");
        // A segment without a text leaves a null in its place, which the last loop skips.
        if (!t || !(words[i] = t->GetComponent<vt::Text>())) continue;
        words[i]->SetAlignment(icons ? vt::TextAnchor::MiddleLeft : vt::TextAnchor::MiddleCenter);
        t->SetPivot({0, 0.5f});
        t->SetSizeDelta({-(left + 8), 40});
        t->SetAnchoredPosition({left, 0});
    }
    // The words are measured only after their boxes have the new width. In a segment of 216 with
    // its picture that is 216 - 66 = 150. The size is never set below 12.
    const int size = std::max(12, ui::SharedFontSize({words[0], words[1], words[2]}, kSegmentFont));
    for (vt::Text* w : words)
        if (w) w->SetFontSize(size);
}

}  // namespace vantile
