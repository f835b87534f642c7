/*
 * Builds the node tree of the table scene in code and connects its input to NewGamePage.
 * BuildTableScene makes the root, then one builder after another fills a local TableView with
 * pointers to the parts; the filled view is handed to the page, and only then is input bound and
 * the table started. Siblings are drawn in the order they are created, so the sequence of calls
 * matters. Parts that must leave that order have a canvas of their own with a PanelOrder value.
 * Pieces shown only at certain moments are built at once but left inactive.
 */
#include "table/TableScene.h"

#include <string>

#include "app/PanelOrder.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/AutoCompeltePanel.h"
#include "table/CardInput.h"
#include "table/KeyboardPlay.h"
#include "table/MagicEffect.h"
#include "table/NewGamePage.h"
#include "table/NewGamePanel.h"
#include "table/NumberPanel.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr vt::Color kCounterColor{1, 1, 1, 1};
constexpr vt::Color kTextShadow{0, 0, 0, 0.35f};

// A node without size or graphic: it draws nothing itself and only gives its children a parent and
// a place in the drawing order.
vt::Node* Container(vt::Node* parent, const std::string& name) {
    vt::Node* n = vt::Node::Create(name, parent);
    n->SetSize({0, 0});
    return n;
}

// Made the size of a small card face and left at the parent's origin; the table's layout moves it
// to its real place.
vt::Node* Place(vt::Node* parent, const std::string& name, const char* sprite) {
    vt::Image* img = ui::MakeImage(parent, name, ui::SpriteOr("GameScreen", sprite), PokerCard::SmallFaceSize,
                                   {}, vt::Color::White());
    img->SetType(vt::Image::Type::Simple);
    return img->GetNode();
}

// A counter of the top bar: an icon and a number beside it.
vt::Text* Counter(vt::Node* top, const char* name, const char* icon) {
    // Offsets count from the group's middle: the icon ends at -54 + 17 = -37 and the number begins
    // at 22 - 55 = -33, which leaves a gap of 4. The number is left-aligned, so it grows away from
    // the icon.
    vt::Node* group = ui::MakeNode(top, name, {150, 44});
    ui::MakeImage(group, "Icon", ui::SpriteOr("GameScreen", icon), {34, 34}, {-54, 0},
                  vt::Color(1, 1, 1, 0.92f));
    vt::Text* value = ui::MakeText(group, "Value", "0", 30, {110, 44}, {22, 0}, kCounterColor,
                                   vt::TextAnchor::MiddleLeft, true);
    value->SetShadow(true, kTextShadow, {0, -2});
    return value;
}

// A button of the bottom bar: its label first, then its icon over a hit area.
vt::Button* BarButton(vt::Node* bottom, const char* name, const char* icon, const char* key,
                      const char* fallback) {
    // White with alpha 0: it cannot be seen but gives the button a touch area of 112 by 112,
    // larger than the icon of 64.
    vt::Image* hit = ui::MakeImage(bottom, name, ui::WhiteSprite(), {112, 112}, {}, vt::Color(1, 1, 1, 0));
    vt::Node* n = hit->GetNode();
    // The label has to stay the first child, since BuildBottomBar fetches the undo label with
    // Child(0).
    vt::Text* label = ui::MakeKeyText(n, "Text", key, fallback, 20, {116, 28}, {0, -36}, vt::Color::White(),
                                      vt::TextAnchor::MiddleCenter, true);
    label->SetShadow(true, kTextShadow, {0, -1.5f});
    vt::Image* image =
        ui::MakeImage(n, "Icon", ui::SpriteOr("GameScreen", icon), {64, 64}, {0, 12}, vt::Color::White());
    auto* button = n->AddComponent<vt::Button>();
    // The icon is the button's target graphic because the hit area is transparent and could show
    // no change of state.
    button->SetTargetGraphic(image);
    return button;
}

vt::ParticleBurst* CollectEffect(vt::Node* parent, int index) {
    vt::Node* n = vt::Node::Create("CollectEffect" + std::to_string(index), parent);
    n->SetSize({0, 0});
    // Its own canvas draws the sparks over the foundation's cards.
    auto* canvas = n->AddComponent<vt::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = PanelOrder::TableSparks;
    auto* burst = n->AddComponent<vt::ParticleBurst>();
    burst->SetSprite(ResourceLoadHelper::GetSpriteByName("GameScreen", "spark"));
    // The sparks lie above the cards, so they must not take the touches meant for what is under
    // them.
    burst->SetRaycastTarget(false);
    burst->settings.count = 22;
    burst->settings.sizeStart = 18;
    burst->settings.sizeEnd = 5;
    burst->settings.speedMin = 90;
    burst->settings.speedMax = 240;
    burst->settings.gravity = -260;
    return burst;
}

// A transparent image that catches touches while its node is active and so shuts off what lies
// beneath it. It starts inactive and is switched on through the view's pointer.
vt::Node* InputBlocker(vt::Node* parent, const char* name) {
    vt::Node* n = vt::Node::Create(name, parent);
    n->SetStretch();
    // Oversized: it also covers the bars' margins and the screen during a rotation.
    n->SetSizeDelta({800, 800});
    n->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    n->SetActive(false);
    return n;
}

}  // namespace

void RegisterTableTemplates() {
    PokerCard::RegisterTemplate();
    NumberPanel::RegisterTemplate();
    AutoCompeltePanel::RegisterTemplate();
    MagicEffect::RegisterTemplate();
}

void RegisterTableContent(vt::SceneManager& scenes) {
    RegisterTableTemplates();
    // The page that BuildTableScene returns can be dropped here, since it is a component of the
    // scene's root node and is reached from there.
    scenes.Register("NewMain", [](vt::Scene&) { BuildTableScene(); });
}

namespace {

// Top bar: the counters and the status area. Its origin is the lower edge of the bar.
void BuildTopBar(vt::Node* root, TableView& v) {
    vt::Node* top = vt::Node::Create("Top", root);
    // Anchored along the whole upper edge with no height, 70 below it. Children measure from that
    // line, so the status group at y 45 has its middle 25 under the canvas's edge.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetSizeDelta({0, 0});
    top->SetAnchoredPosition({0, -70});
    // Its own canvas, above the foundations' sparks (order 1): the counters stay readable while
    // cards fly up, and still under every panel.
    auto* topCanvas = top->AddComponent<vt::Canvas>();
    topCanvas->overrideSorting = true;
    topCanvas->sortingOrder = PanelOrder::TableTopBar;
    v.TopUI = top;
    v.stepCountsNumber = Counter(top, "Moves", "icon_moves");
    v.clockValueNumber = Counter(top, "Time", "icon_time");
    v.clockValueNumber->SetText("00:00");
    v.scoreValueNumber = Counter(top, "Score", "icon_score");
    vt::Node* status = ui::MakeNode(top, "BatteryBg", {60, 24}, {296, 45});
    vt::Text* timeOfDay = ui::MakeText(status, "Time", "", 22, {90, 30}, {0, -23}, vt::Color(1, 1, 1, 0.85f),
                                       vt::TextAnchor::MiddleCenter, true);
    timeOfDay->SetShadow(true, kTextShadow, {0, -1.5f});
    v.BatteryBgTransform = status;
    v.currentTimeText = timeOfDay;
    vt::Image* mark = ui::MakeImage(status, "WinnableMark", ui::RoundedSprite(), {16, 16}, {-58, -23},
                                    vt::Color(1, 1, 1, 0.35f));
    mark->SetRaycastTarget(false);
    mark->GetNode()->SetActive(false);
    v.WinnableMark = mark;
}

// The places' backgrounds, then the card containers in drawing order and the arrival sparks.
void BuildPlaces(vt::Node* middle, TableView& v) {
    // The backgrounds come before the containers so that cards, which are children of the
    // containers, are drawn over them. Moving one of these loops changes what covers what.
    for (int i = 0; i < rules::kColumnCount; ++i)
        v.dealcardbgground[i] = Place(middle, "CardBg" + std::to_string(i), "place_column");
    for (int i = 0; i < rules::kFoundationCount; ++i)
        v.cardCollectionbgground[i] = Place(middle, "CollectBg" + std::to_string(i), "place_foundation");
    for (int i = 0; i < rules::kTempCellCount; ++i)
        v.cardTempbgground[i] = Place(middle, "TempBg" + std::to_string(i), "place_tempcell");

    for (int i = 0; i < rules::kColumnCount; ++i)
        v.DealAreaStorageTransforms[i] = Container(middle, "DealArea" + std::to_string(i));
    for (int i = 0; i < rules::kFoundationCount; ++i)
        v.CollectAreaStorageTransforms[i] = Container(middle, "CollectArea" + std::to_string(i));
    for (int i = 0; i < rules::kTempCellCount; ++i)
        v.TempAreaStorageTransforms[i] = Container(middle, "TempArea" + std::to_string(i));
    // These follow the places' own containers, so a card put under one of them is drawn over the
    // cards lying in columns, foundations and cells.
    v.WashCardsStorageTransform = Container(middle, "WashCards");
    v.DealCardsStorageTransform = Container(middle, "DealCards");
    v.SelectListStorageTransform = Container(middle, "SelectList");
    v.CheckStorageTransform = Container(middle, "CheckStorage");
    v.AnimationTransform = Container(middle, "Animation");
    v.OpenListAreaTransform = Container(middle, "OpenListArea");
    for (int i = 0; i < rules::kFoundationCount; ++i) v.CollectEffectList[i] = CollectEffect(middle, i);
}

// The deal-number label over the foundations.
void BuildDealNumber(vt::Node* middle, TableView& v) {
    vt::Text* deal = ui::MakeText(middle, "DealNumber", "", 22, {300, 30}, {0, 435}, vt::Color(1, 1, 1, 0.9f),
                                  vt::TextAnchor::MiddleCenter, true);
    deal->SetShadow(true, kTextShadow, {0, -1.5f});
    deal->GetNode()->AddComponent<LanguageText>("UI", "Play.DealNumber");
    // Hidden until the table has a number to show; the text itself is still empty here.
    deal->GetNode()->SetActive(false);
    v.DealNumberText = deal;
}

// The hint caption, the empty-place toast and the win text.
void BuildPlayMessages(vt::Node* middle, TableView& v) {
    vt::Text* hint = ui::MakeText(middle, "HintDesc", "", 28, {560, 44}, {0, -470}, vt::Color::White(),
                                  vt::TextAnchor::MiddleCenter, true);
    hint->SetShadow(true, kTextShadow, {0, -2});
    v.HintDescText = hint;

    vt::Image* errorBg = ui::MakeImage(middle, "EmptyError", ui::SpriteOr("GameScreen", "toast_bg"),
                                       {620, 76}, {0, -40}, vt::Color(0, 0, 0, 0.72f));
    // The text sits on the background's own node, not on a child, so switching that one node shows
    // or hides the whole toast. EmptyErrorText therefore also leads to the background.
    vt::Text* error = errorBg->GetNode()->AddComponent<vt::Text>();
    error->SetFontSize(26);
    error->SetFont("Bold");
    error->SetRaycastTarget(false);
    // Lets the text shrink from 26, so that a longer translation still fits the strip of 620 by
    // 76.
    error->SetBestFit(true, 14);
    errorBg->SetRaycastTarget(false);
    errorBg->GetNode()->AddComponent<LanguageText>("UI", "Play.EmptyError");
    errorBg->GetNode()->SetActive(false);
    v.EmptyErrorText = error;

    vt::Text* win = ui::MakeKeyText(middle, "WinText", "Play.Win", "You Win!", 84, {640, 120}, {0, 40},
                                    ui::Palette::Gold, vt::TextAnchor::MiddleCenter, true);
    win->SetShadow(true, vt::Color(0, 0, 0, 0.5f), {0, -4});
    win->GetNode()->SetActive(false);
    v.WinText = win;
}

// The bottom bar's buttons bound to the table, as they come in the row.
struct BarButtons {
    // Only the buttons that TableView does not get from the bottom bar are carried here, from
    // BuildBottomBar to BindTableInput. The pointers own nothing: the buttons belong to their
    // nodes.
    vt::Button* settings = nullptr;
    vt::Button* themes = nullptr;
    vt::Button* daily = nullptr;
    vt::Button* newGame = nullptr;
    vt::Button* hint = nullptr;
    vt::Button* magic = nullptr;
};

// Bottom bar: the buttons in one row at its middle, over its background in portrait.
BarButtons BuildBottomBar(vt::Node* root, TableView& v) {
    vt::Node* bottom = vt::Node::Create("Bottom", root);
    bottom->SetAnchors({0, 0}, {1, 0});
    // With a height of 124 and its middle at 62, the bar stands exactly on the lower edge of the
    // canvas.
    bottom->SetSizeDelta({0, 124});
    bottom->SetAnchoredPosition({0, 62});
    vt::Image* barBg = ui::MakeImage(bottom, "BottomBg", ui::SpriteOr("GameScreen", "bottom_bar"), {0, 0}, {},
                                     vt::Color(1, 1, 1, 0.96f));
    barBg->GetNode()->SetAnchors({0, 0}, {1, 1});
    // The background is 60 taller than the bar and shifted down by 30, so their upper edges meet
    // and the extra 60 hangs below the bar; at each side it reaches 20 further.
    barBg->GetNode()->SetSizeDelta({40, 60});
    barBg->GetNode()->SetAnchoredPosition({0, -30});
    v.BottomUI = bottom;
    v.BottomUIBg = barBg;

    BarButtons b;
    b.settings = BarButton(bottom, "btnSetting", "icon_setting", "Play.Settings", "Settings");
    b.themes = BarButton(bottom, "btnMoreGame", "icon_theme", "Play.Themes", "Themes");
    b.daily = BarButton(bottom, "btnDailyChallenge", "icon_daily", "Play.Daily", "Daily");
    b.newGame = BarButton(bottom, "btnStartGame", "icon_newgame", "Play.NewGame", "New Game");
    b.hint = BarButton(bottom, "btnHint", "icon_hint", "Play.Hint", "Hint");
    vt::Button* undo = BarButton(bottom, "btnPopStep", "icon_undo", "Play.Undo", "Undo");
    v.btnPopStep = undo;
    v.btnPopStepText = undo->GetNode()->Child(0)->GetComponent<vt::Text>();
    // The pulse is put on the icon alone, so the label and the touch area keep their size while it
    // runs. Find depends on the name BarButton gives the icon.
    vt::Node* newGameIcon = b.newGame->GetNode()->Find("Icon");
    auto* pulse = newGameIcon->AddComponent<ScaleEff>();
    pulse->Init(1.12f, 0.96f, 0.42f, false);
    pulse->HoldWhenCovered = true;
    v.btnNewGameEffect = pulse;

    // Not made by BarButton: its visible image is its own touch area, and it has no label. It
    // begins hidden, like the other parts shown on demand.
    vt::Image* magicImage = ui::MakeImage(bottom, "btnMagic", ui::SpriteOr("GameScreen", "btn_magic"),
                                          {104, 104}, {275, -191}, vt::Color::White());
    b.magic = magicImage->GetNode()->AddComponent<vt::Button>();
    // The charges left, on a badge at the upper right inside the button's square.
    vt::Image* badge =
        ui::MakeImage(magicImage->GetNode(), "Count", ui::SpriteOr("GameScreen", "badge_count"), {40, 40},
                      {32, 32}, vt::Color::White());
    // The offset of 32 plus half the badge's 40 is 52, half the button's 104, so the badge ends
    // flush with the button's corner. Without a raycast target, a touch on it reaches the button.
    badge->SetRaycastTarget(false);
    vt::Text* count = ui::MakeText(badge->GetNode(), "Text", "", 22, {34, 30}, {0, 1}, vt::Color::White(),
                                   vt::TextAnchor::MiddleCenter, true);
    count->SetRaycastTarget(false);
    count->SetBestFit(true, 12);
    count->SetShadow(true, kTextShadow, {0, -1});
    v.magicCountText = count;
    magicImage->GetNode()->SetActive(false);
    return b;
}

// The solved-position caption and the finish button above the bottom bar.
void BuildAutoComplete(vt::Node* bottom, TableView& v) {
    vt::Node* autoComplete = ui::MakeNode(bottom, "AutoComplete", {400, 180}, {0, 150});
    v.AutoCompleteGroup = autoComplete->AddComponent<vt::CanvasGroup>();
    // The caption is made invisible through its group's alpha while the node stays active, so it
    // can be faded in as a whole.
    v.AutoCompleteGroup->SetAlpha(0);
    vt::Text* caption = ui::MakeKeyText(autoComplete, "Caption", "Play.AutoCompleteTip", "", 28, {600, 44},
                                        {0, 60}, vt::Color::White(), vt::TextAnchor::MiddleCenter, true);
    caption->SetShadow(true, kTextShadow, {0, -2});
    // A child of the bar and not of the group above, so fading the caption leaves the button
    // alone. It shares the group's position and, being created later, is drawn over it.
    vt::Button* finish = ui::MakeButton(bottom, "btnAutoComplete", "Finish", {220, 76}, {0, 150},
                                        ui::Palette::Green, ui::SpriteOr("Setting", "btn_green"), 30);
    if (vt::Text* label = ui::ButtonLabel(finish))
        label->GetNode()->AddComponent<LanguageText>("UI", "Play.AutoComplete");
    v.btnAutoComplete = finish;
}

// Moves: releases on the places' backgrounds, the background's double tap, undo, finish, and
// the bar's buttons.
void BindTableInput(NewGamePage* table, const BarButtons& b) {
    // A reference to the page's own view, so the view must have been assigned before this runs;
    // otherwise the pointers read below would not be the parts just built.
    TableView& v = table->View();
    for (int i = 0; i < rules::kColumnCount; ++i) {
        auto* release = v.dealcardbgground[i]->AddComponent<ButtonRelease>();
        // The backgrounds are places to put cards, not buttons to look at, so they keep their size
        // under a press.
        release->IsAutoScale = false;
        release->OnPointerUpEvent = [table, i] { table->OnCardAreaRelease(i); };
    }
    for (int i = 0; i < rules::kFoundationCount; ++i) {
        auto* release = v.cardCollectionbgground[i]->AddComponent<ButtonRelease>();
        release->IsAutoScale = false;
        // Foundations and free cells share one handler and one numbering that starts at 1: the
        // four foundations send 1 to 4, and the first free cell sends 5. Columns have their own
        // handler and count from 0.
        release->OnPointerUpEvent = [table, i] { table->OnCollectAreaRelease(1 + i); };
    }
    for (int i = 0; i < rules::kTempCellCount; ++i) {
        auto* release = v.cardTempbgground[i]->AddComponent<ButtonRelease>();
        release->IsAutoScale = false;
        release->OnPointerUpEvent = [table, i] { table->OnCollectAreaRelease(5 + i); };
    }
    // The double tap listens on the backdrop, which works only because BuildTableScene makes that
    // image a raycast target.
    v.bgDoubleClickButton = v.GameBg->GetNode();
    v.bgDoubleClickButton->AddComponent<DoubleClickButton>()->OnDoubleClick.push_back(
        [table] { table->OnBgDoubleClick(); });
    v.btnPopStep->onClick.Add([table] { table->OnPopStepRelease(); });
    v.btnAutoComplete->onClick.Add([table] { table->OnAutoCompleteRelease(); });

    b.settings->onClick.Add([table] { table->OnSettingRelease(); });
    b.themes->onClick.Add([table] { table->OnMoreGameRelease(); });
    b.daily->onClick.Add([table] { table->OnChallengeRelease(); });
    b.newGame->onClick.Add([table] { table->OnStartGameRelease(); });
    b.hint->onClick.Add([table] { table->OnHintRelease(); });
    b.magic->onClick.Add([table] { table->OnMagicRelease(); });

    auto* keys = table->GetNode()->AddComponent<KeyboardPlay>();
    // KeyboardPlay gets the very buttons bound above, so keys and touches can end in the same
    // handlers.
    keys->newGame = b.newGame;
    keys->hint = b.hint;
    keys->undo = v.btnPopStep;
}

}  // namespace

NewGamePage* BuildTableScene() {
    vt::Node* root = vt::Node::Create("UIParent");
    root->AddComponent<vt::Canvas>();
    auto* scaler = root->AddComponent<vt::CanvasScaler>();
    // Chosen once from the screen's shape at build time; the scaler is kept in the view so that it
    // can be changed later.
    scaler->referenceResolution =
        vt::Screen::Instance().IsPortraitShape() ? vt::Vec2{720, 1280} : vt::Vec2{1280, 720};

    // The first child of the root, so the bars and the play area are drawn over it. Without a
    // sprite it is plain white.
    vt::Image* bg = ui::MakeImage(root, "GameBg", nullptr, {720, 1280}, {}, vt::Color::White());
    bg->SetRaycastTarget(true);

    TableView v;
    v.UIParent = root;
    v.BackgroundRect = root;
    v.UIScaler = scaler;
    v.GameBg = bg;
    BuildTopBar(root, v);

    // Play area: the places, the card containers in drawing order, texts and the input blocker.
    vt::Node* middle = vt::Node::Create("Middle", root);
    // Hung from the middle of the upper edge: with a height of 1280, a centre 640 below that edge
    // puts the area's top on the canvas's top.
    middle->SetAnchors({0.5f, 1}, {0.5f, 1});
    middle->SetSize({720, 1280});
    middle->SetAnchoredPosition({0, -640});
    v.MiddleUI = middle;

    // The page exists before its view is filled, so nothing may use its parts until the assignment
    // further down.
    auto* table = root->AddComponent<NewGamePage>();
    // The deal number comes before the places, so cards are drawn over it; the messages come after
    // them and stay readable above the cards. The blocker is last and covers them all.
    BuildDealNumber(middle, v);
    BuildPlaces(middle, v);
    BuildPlayMessages(middle, v);
    v.maskForDealCard = InputBlocker(middle, "maskForDealCard");

    const BarButtons buttons = BuildBottomBar(root, v);
    // Needs BottomUI, which BuildBottomBar has just set.
    BuildAutoComplete(v.BottomUI, v);
    // On the root and after the bottom bar, so it also covers the bar's buttons, which the blocker
    // inside Middle leaves free.
    v.maskForWin = InputBlocker(root, "maskForWin");
    table->View() = v;
    BindTableInput(table, buttons);

    NewGamePanel::Build();
    // The scene is drawn before its first update: start the table now, not from Start, or that
    // frame shows every part unplaced at the canvas's middle on a white background.
    table->BeginTable();
    return table;
}

}  // namespace vantile
