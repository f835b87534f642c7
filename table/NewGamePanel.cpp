/*
 * Builds the sheet of ways to start a game, slides it in and out, and turns each button into a
 * call on the table. Build makes the nodes once and leaves them hidden; Show and Hide then switch
 * the same nodes on and off and move the sheet. Every choice passes through OnClick, which hides
 * the menu first and then acts on the index bound in Build. The slide_ tween and the shown_ flag
 * are shared by Show and Hide, so that a quick reopening neither hides the sheet again nor
 * registers the back key twice.
 */
#include "table/NewGamePanel.h"

#include <algorithm>

#include "app/MoreGameManager.h"

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/GameData.h"
#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/PlayerData.h"
#include "app/effects/Clips.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/BtnVideoElement.h"
#include "table/DealSharing.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr vt::Vec2 kSheetSize{600, 516};
constexpr vt::Vec2 kOptionSize{500, 76};
// The foot row's two buttons, side by side, a little wider together than an option.
constexpr vt::Vec2 kShareSize{266, 66};
// Two buttons of 266 and this gap take 540 of the sheet's 600, which leaves 30 at either side.
constexpr float kShareGap = 8;

vt::Button* Option(vt::Node* sheet, const char* name, const char* key, const char* fallback, vt::Vec2 at,
                   const char* directory, const char* sprite, vt::Vec2 size = kOptionSize,
                   int fontSize = 32) {
    vt::Button* b = ui::MakeButton(sheet, name, fallback, size, at, ui::Palette::Blue,
                                   ui::SpriteOr(directory, sprite), fontSize);
    // The fallback words are set first; the LanguageText component holds the key under which the
    // label is looked up in the UI table.
    if (vt::Text* label = ui::ButtonLabel(b)) label->GetNode()->AddComponent<LanguageText>("UI", key);
    return b;
}

// The foot row's two labels on one line at one size, smaller where the words are long.
void FitShareLabels(vt::Node* sheet) {
    if (!sheet) return;
    // Looks the label up by node names, so the button names here must match those given in Build.
    // A missing button or label gives null, which the loop below skips.
    auto label = [sheet](const char* name) -> vt::Text* {
        vt::Node* button = sheet->Find(name);
        vt::Node* text = button ? button->Find("Text") : nullptr;
        return text ? text->GetComponent<vt::Text>() : nullptr;
    };
    vt::Text* copy = label("btnCopyDeal");
    vt::Text* paste = label("btnPasteDeal");
    // The floor of 14 wins over fitting: if the shared size came out as 12, both labels would
    // still be set to 14.
    const int size = std::max(14, ui::SharedFontSize({copy, paste}, 26));
    for (vt::Text* t : {copy, paste})
        if (t) t->SetFontSize(size);
}

}  // namespace

NewGamePanel* NewGamePanel::Build() {
    vt::Node* root = ui::MakePanelRoot("NewGamePanel", PanelOrder::NewGameMenu);
    vt::Node* mask = ui::MakeDim(root);
    mask->SetName("UIMask");
    auto* maskButton = mask->AddComponent<vt::Button>();
    // The mask covers the background and should not shrink like a button when it is pressed.
    maskButton->pressScale = 1;

    vt::Image* sheetImage =
        ui::MakeImage(root, "Menu", ui::SpriteOr("Setting", "panel_bg"), kSheetSize, {}, vt::Color::White());
    vt::Node* sheet = sheetImage->GetNode();
    // Anchors and pivot both lie on the lower edge, so the anchored height is that of the sheet's
    // bottom. At HiddenY, -523, a sheet 516 high has its top at -7, just below the edge it is
    // anchored to.
    sheet->SetAnchors({0.5f, 0}, {0.5f, 0});
    sheet->SetPivot({0.5f, 0});
    sheet->SetAnchoredPosition({0, HiddenY});
    // Narrow enough to leave the top corners' two pairs of round buttons clear.
    vt::Text* title =
        ui::MakeKeyText(sheet, "Title", "NewGame.Title", "New Game", 36, {236, 56}, {0, CornerY - 4},
                        ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    title->SetBestFit(true, 14);
    vt::Button* close = ui::MakeButton(sheet, "btnClose", "", {64, 64}, {256, CornerY}, ui::Palette::Red,
                                       ui::SpriteOr("Setting", "btn_close"));
    // The four options stand 84 apart (138, 54, -30, -114) and are 76 high, so 8 is left between
    // them. A further row needs the foot row or the sheet's height changed as well.
    vt::Button* random =
        Option(sheet, "btnRandom", "NewGame.Random", "Random Deal", {0, 138}, "Setting", "btn_green");
    vt::Button* restart =
        Option(sheet, "btnRestart", "NewGame.Restart", "Replay This Deal", {0, 54}, "Setting", "btn_orange");
    vt::Button* choose =
        Option(sheet, "btnChoose", "NewGame.Choose", "Choose a Deal", {0, -30}, "GameOver", "btn_blue");
    vt::Button* daily =
        Option(sheet, "btnDaily", "NewGame.Daily", "Daily Challenge", {0, -114}, "Setting", "btn_purple");
    // Sharing a deal as a line of text (Ctrl+C and Ctrl+V on a keyboard), at the foot: the
    // sheet is where a player looks for what to play, and a pasted line is a deal to play.
    const float shareX = (kShareSize.x + kShareGap) / 2;
    // shareX is (266 + 8) / 2 = 137, so each button's inner edge lies 137 - 133 = 4 from the
    // middle and the two together keep the gap of 8.
    vt::Button* copy = Option(sheet, "btnCopyDeal", "Share.Copy", "Copy Deal", {-shareX, -202}, "GameOver",
                              "btn_blue", kShareSize, 26);
    vt::Button* paste = Option(sheet, "btnPasteDeal", "Share.Paste", "Paste Deal", {shareX, -202}, "GameOver",
                               "btn_blue", kShareSize, 26);
    for (vt::Button* b : {copy, paste})
        if (vt::Text* label = ui::ButtonLabel(b)) {
            // Wrapping and best fit go off because FitShareLabels sets one size for both labels;
            // best fit would let each label choose its own again. The label box is 238 by 50,
            // which leaves a margin inside the button.
            label->SetWrap(false);
            label->SetBestFit(false);
            label->GetNode()->SetSize(kShareSize - vt::Vec2{28, 16});
        }

    // The coin video in the sheet's other top corner, with its red point while a video is ready.
    vt::Button* video = ui::MakeButton(sheet, "btnVideo", "", {84, 84}, {-256, CornerY}, ui::Palette::Green,
                                       ui::SpriteOr("Setting", "btn_round"));
    vt::Image* videoIcon = ui::MakeImage(video->GetNode(), "Icon", ui::SpriteOr("Setting", "icon_video"),
                                         {52, 52}, {0, 2}, ui::Palette::Green);
    // The icon and the red point lie over the button and must not take the taps meant for it.
    videoIcon->SetRaycastTarget(false);
    vt::Image* redPoint =
        ui::MakeImage(video->GetNode(), "RedPoint", ui::SpriteOr("Setting", "red_point"), {26, 26}, {30, 30});
    redPoint->SetRaycastTarget(false);
    auto* videoElement = video->GetNode()->AddComponent<BtnVideoElement>();
    videoElement->RedPointGo = redPoint->GetNode();
    videoElement->IconAnimation = videoIcon->GetNode()->AddComponent<vt::ClipPlayer>(Clips::VideoButton());
    video->onClick.Add([videoElement] { videoElement->OnClick(); });

    // The promoted game's row above the sheet; the promotion fills it in.
    vt::Node* promotion = ui::MakeNode(sheet, "PromotionElement", {560, 120}, {0, kSheetSize.y / 2 + 76});
    vt::Image* pictureFrame = ui::MakeFrame(promotion, "PromotionPicture", {560, 120});
    vt::Node* picture = pictureFrame->GetNode();
    ui::MakeImage(picture, "Icon", nullptr, {92, 92}, {-280 + 60, 0})->SetRaycastTarget(false);
    for (vt::Text* t : {ui::MakeText(picture, "Name", "", 30, {400, 44}, {-280 + 320, 20}, ui::Palette::Title,
                                     vt::TextAnchor::MiddleLeft, true),
                        ui::MakeText(picture, "Desc", "", 22, {400, 36}, {-280 + 320, -22}, ui::Palette::Body,
                                     vt::TextAnchor::MiddleLeft)}) {
        t->SetBestFit(true);
        t->SetRaycastTarget(false);
    }
    promotion->SetActive(false);

    // The hook is optional. It runs after the menu's own children exist and gets the sheet as the
    // parent for what it adds.
    if (auto& entries = TableServices::Get().addMenuEntries) entries(sheet);

    auto* panel = root->AddComponent<NewGamePanel>();
    panel->UIMask = mask;
    panel->UIMaskImage = mask->GetComponent<vt::Image>();
    panel->PanelTransform = sheet;
    panel->PromotionElement = promotion;
    panel->PromotionPicture = picture;
    mask->SetActive(false);
    sheet->SetActive(false);

    // The mask's tap is bound once here, but counts only while maskTappable_ is on, which Show
    // decides afresh each time.
    maskButton->onClick.Add([panel] {
        if (panel->maskTappable_) panel->OnClick(0);
    });
    close->onClick.Add([panel] { panel->OnClick(0); });
    random->onClick.Add([panel] { panel->OnClick(1); });
    restart->onClick.Add([panel] { panel->OnClick(2); });
    choose->onClick.Add([panel] { panel->OnClick(3); });
    daily->onClick.Add([panel] { panel->OnClick(4); });
    copy->onClick.Add([panel] { panel->OnClick(5); });
    paste->onClick.Add([panel] { panel->OnClick(6); });
    if (auto* promoted = promotion->AddComponent<vt::Button>())
        promoted->onClick.Add([panel] { panel->OnNativeClick(); });
    return panel;
}

void NewGamePanel::Start() {
    // The menu lives with the scene and follows every rotation, shown or not.
    RegisterScreenChangeAction();
}

void NewGamePanel::Show() {
    // A slide out that is still running would switch the sheet off when it completes, even after
    // this call has switched it on, so it is stopped first.
    slide_.Kill();
    if (UIMask) UIMask->SetActive(true);
    if (!PanelTransform) return;
    PanelTransform->SetActive(true);
    // The labels are measured on each Show and not just in Build, so words that have changed since
    // the last time get a size that suits them.
    FitShareLabels(PanelTransform);
    maskTappable_ = false;
    // Until the player has reached this number of games, the mask does not close the menu and no
    // promoted game is offered.
    if (PlayerData::Instance().GetPlayGameCount() >= AppConfig::NoAdsGameCount()) {
        maskTappable_ = true;
        const int draw = vt::Random::Range(1, 50);
        // A draw of 6 or more shows no promotion. With 1 to 5 it can appear, provided the screen
        // is upright and the service reports a promoted game.
        if (draw > 5) {
            if (PromotionElement) PromotionElement->SetActive(false);
            if (PromotionPicture) PromotionPicture->SetActive(false);
        } else if (!PhoneScreenChange::IsLandscape()) {
            const auto& has = TableServices::Get().hasPromotedGame;
            if (PromotionElement && has && has()) {
                PromotionElement->SetActive(true);
                if (PromotionPicture) {
                    // An earlier Show may have switched the picture off by itself, so switching on
                    // the element around it is not enough.
                    PromotionPicture->SetActive(true);
                    const MoreGameItem& item = MoreGameManager::PickPromoted();
                    if (vt::Node* n = PromotionPicture->Find("Icon"))
                        n->GetComponent<vt::Image>()->SetSprite(MoreGameManager::IconOf(item));
                    if (vt::Node* n = PromotionPicture->Find("Name"))
                        n->GetComponent<vt::Text>()->SetText(MoreGameManager::NameOf(item));
                    if (vt::Node* n = PromotionPicture->Find("Desc"))
                        n->GetComponent<vt::Text>()->SetText(MoreGameManager::ShortDescOf(item));
                }
            }
        } else if (PromotionPicture) {
            PromotionPicture->SetActive(false);
        }
    }
    // Only the end height is given, so a sheet caught halfway out turns back from where it is.
    slide_ = vt::DoAnchorPosY(PanelTransform, ShownY, 0.5f).SetEase(vt::Ease::OutQuad).SetUnscaled();
    // Show may be called while the menu is open; the flag keeps it to one back-key entry, which
    // Hide removes once.
    if (!shown_) RegisterBackKey();
    shown_ = true;
    DispatcherHelper::Instance().SendEvent(EventKey::Event_NewGamePanel_Show);
}

void NewGamePanel::Hide() {
    if (UIMask) UIMask->SetActive(false);
    // The promotion goes at once and does not wait for the slide. Its top is 136 above the
    // sheet's, so at HiddenY it would still stand 129 above the edge.
    if (PromotionElement && PromotionElement->ActiveSelf()) PromotionElement->SetActive(false);
    slide_.Kill();
    if (PanelTransform) {
        vt::Node* sheet = PanelTransform;
        // The sheet stays active until the slide ends, otherwise it would vanish at once. The
        // callback holds the sheet's node and not the panel.
        slide_ = vt::DoAnchorPosY(sheet, HiddenY, 0.5f)
                     .SetEase(vt::Ease::OutQuad)
                     .SetUnscaled()
                     .OnComplete([sheet] { sheet->SetActive(false); });
    }
    if (shown_) UnRegisterBackKey();
    shown_ = false;
}

void NewGamePanel::OnClick(int index) {
    // Hiding comes before the choice is carried out, so a panel opened below does not share the
    // screen with a menu that is still open.
    Hide();
    NewGamePage* table = NewGamePage::Instance();
    if (!table) return;
    switch (index) {
        case 0:
            // Only an empty table invites a new game: a deal being laid out is a game already,
            // and a pulse switched on then would run through all of it.
            if (GameData::Instance().state == GameState::LevelClear) table->SetNewGameEffect(true);
            break;
        case 1:
            table->StartNewRandomGame();
            break;
        case 2:
            table->StartRestartGame();
            break;
        case 3:
            NewGamePage::ShowPanel(Panels::Number);
            break;
        case 4:
            // The daily challenge opens only once network time is valid; in any other state the
            // player gets the network alert instead.
            if (TableServices::Get().NetworkTime() != NetworkTimeStatus::Valid) {
                if (AlertPanel* alert = AlertPanel::Instance()) alert->Show(AlertStatus::NetFailAlert);
            } else {
                NewGamePage::ShowPanel(Panels::DailyChallenge);
            }
            break;
        case 5: {
            std::string why;
            CopyDeal(*table, why);
            break;
        }
        case 6: {
            std::string why;
            // The clipboard is read at the moment of the tap, so the line copied last is the one
            // that counts.
            PasteDeal(*table, vt::Platform::Instance().ClipboardText(), why);
            break;
        }
        default:
            break;
    }
}

bool NewGamePanel::OnBackKeyPressed(const std::string&) {
    // The back key takes the same path as the close button, including the new-game pulse on an
    // empty table.
    OnClick(0);
    return false;
}

void NewGamePanel::OnNativeClick() {
    // The text passed along names this menu as the place the tap came from. The menu stays open,
    // as Hide is not called here.
    if (auto& open = TableServices::Get().openPromotedGame) open("_NewGamePanel");
}

}  // namespace vantile
