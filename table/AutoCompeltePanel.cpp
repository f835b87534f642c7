/*
 * Builds the auto-finish offer and slides it in and out over a dimmed table. The template's
 * builder makes the dim, the sheet and its two buttons, all wired to one panel component; Open
 * finds or makes that panel, and Show then brings the sheet up. Either button, or the back key,
 * ends in OnClick, which hides the sheet and passes the answer to the current NewGamePage. The
 * shown flag pairs each back key registration with one removal, and both slides share one tween,
 * so a new slide replaces the one before.
 */
#include "table/AutoCompeltePanel.h"

#include "app/ui/PanelRoom.h"
#include "device/PhoneScreenChange.h"

#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/NewGamePage.h"

namespace vantile {
namespace {

constexpr vt::Vec2 kSheetSize{640, 300};
constexpr float kSlideSeconds = 0.5f;

vt::Button* KeyButton(vt::Node* parent, const char* name, const char* key, const char* fallback,
                      vt::Vec2 position, const char* sprite, vt::Color face) {
    vt::Button* b = ui::MakeButton(parent, name, fallback, {250, 84}, position, face,
                                   ui::SpriteOr("Setting", sprite), 32);
    if (vt::Text* label = ui::ButtonLabel(b)) label->GetNode()->AddComponent<LanguageText>("UI", key);
    return b;
}

vt::Node* BuildPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("AutoCompeltePanel", PanelOrder::AutoComplete);
    if (parent) root->SetParent(parent, false);
    vt::Node* mask = ui::MakeDim(root);
    mask->SetName("UIMask");
    vt::Image* sheetImage =
        ui::MakeImage(root, "Panel", ui::SpriteOr("Setting", "panel_bg"), kSheetSize, {}, vt::Color::White());
    vt::Node* sheet = sheetImage->GetNode();
    // Anchored and pivoted at the bottom centre, so the y position is the height of the sheet's
    // lower edge, which ShownY and HiddenY measure.
    sheet->SetAnchors({0.5f, 0}, {0.5f, 0});
    sheet->SetPivot({0.5f, 0});
    sheet->SetAnchoredPosition({0, AutoCompeltePanel::HiddenY});
    ui::MakeKeyText(sheet, "Title", "AutoComplete.Title", "Auto-Finish", 36, {560, 56}, {0, 104},
                    ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
    ui::MakeKeyText(sheet, "Desc", "AutoComplete.Desc",
                    "Every card can now go to the foundations. Finish the game for you?", 26, {560, 90},
                    {0, 28});
    vt::Button* no = KeyButton(sheet, "btnNo", "AutoComplete.No", "Not Now", {-140, -84}, "btn_orange",
                               ui::Palette::Orange);
    vt::Button* yes =
        KeyButton(sheet, "btnYes", "AutoComplete.Yes", "Finish", {140, -84}, "btn_green", ui::Palette::Green);
    auto* panel = root->AddComponent<AutoCompeltePanel>();
    panel->PanelTransform = sheet;
    panel->UIMask = mask;
    // Built switched off: opening the panel does not yet show the offer, Show does.
    mask->SetActive(false);
    sheet->SetActive(false);
    no->onClick.Add([panel] { panel->OnClick(0); });
    yes->onClick.Add([panel] { panel->OnClick(1); });
    return root;
}

}  // namespace

void AutoCompeltePanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildPanel); }

AutoCompeltePanel* AutoCompeltePanel::Open() {
    if (AutoCompeltePanel* panel = Instance()) return panel;
    vt::Node* n = OpenPanel(TemplatePath);
    return n ? n->GetComponent<AutoCompeltePanel>() : nullptr;
}

void AutoCompeltePanel::Start() {
    // Kept for the next offer, so it follows every rotation, shown or not.
    RegisterScreenChangeAction();
}

void AutoCompeltePanel::Show() {
    if (UIMask) UIMask->SetActive(true);
    if (PanelTransform) {
        PanelTransform->SetActive(true);
        // A hiding slide still under way would switch the sheet off at its end, so it is stopped
        // before the sheet comes up again.
        slide_.Kill();
        slide_ = vt::DoAnchorPosY(PanelTransform, ShownY + ui::BannerRoom(PhoneScreenChange::IsLandscape()),
                                  kSlideSeconds)
                     .SetEase(vt::Ease::OutQuad)
                     .SetUnscaled();
    }
    // Show may be called again while the sheet is up; the flag keeps the back key from being
    // registered twice.
    if (!shown_) RegisterBackKey();
    shown_ = true;
}

void AutoCompeltePanel::Hide() {
    if (UIMask) UIMask->SetActive(false);
    if (PanelTransform) {
        vt::Node* sheet = PanelTransform;
        slide_.Kill();
        // The sheet stays active until the slide ends, so that it is seen leaving. At HiddenY a
        // sheet 300 high still reaches 60 above the bottom edge, and switching it off takes that
        // rest away.
        slide_ = vt::DoAnchorPosY(sheet, HiddenY, kSlideSeconds)
                     .SetEase(vt::Ease::OutQuad)
                     .SetUnscaled()
                     .OnComplete([sheet] { sheet->SetActive(false); });
    }
    if (shown_) UnRegisterBackKey();
    shown_ = false;
}

// The sheet goes away whatever the answer, even when there is no table to act on. Finishing takes
// the same path as a double click on the table's background.
void AutoCompeltePanel::OnClick(int index) {
    PlayBtnClick();
    Hide();
    NewGamePage* table = NewGamePage::Instance();
    if (!table) return;
    if (index == 1) {
        table->OnBgDoubleClick();
    } else {
        table->AutoCompleteAction(true);
        // Declined: the finish button stays at hand until the game moves on.
        if (table->View().btnAutoComplete) table->View().btnAutoComplete->GetNode()->SetActive(true);
    }
}

// The back key counts as declining, so the table hears of it just as it does from the "Not Now"
// button.
bool AutoCompeltePanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

}  // namespace vantile
