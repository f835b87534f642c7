/*
 * Shows a long localised text in a scrolling frame, with a second button for the consent choices
 * where they are required. Show decides whether that button is visible, and Layout reads the
 * result to reserve room for it, then measures the wrapped text to size the scrolled content. Both
 * buttons and the back key go through OnClick, which hides the page before doing anything else;
 * Hide undoes the registrations made in Show and destroys the page once.
 */
#include "panels/PrivacyPolicyPanel.h"

#include "ads/AdmobHelper.h"
#include "ads/ConsentInformation.h"
#include "app/PanelOrder.h"
#include "app/effects/PanelEffects.h"
#include "app/ui/UiKit.h"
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

namespace vantile {
namespace {

constexpr int kSortingOrder = PanelOrder::PrivacyPolicy;
constexpr vt::Vec2 kPortraitFrame{716, 1000};
constexpr vt::Vec2 kLandscapeFrame{1100, 600};
// Clear of the banner along the bottom edge, up while the settings under this page are.
constexpr float kPortraitLift = 40;
// Raised by 38, the 600-high frame reaches from -262 to 338 on a canvas 720 high, which leaves 98
// units free below it and 22 above.
constexpr float kLandscapeLift = 38;
constexpr float kPortraitListWidth = 680;
constexpr float kLandscapeListWidth = 1000;
constexpr float kListTop = 112;
constexpr float kListBottom = 24;
// The button is 84 high with its centre 74 above the frame's foot, so it covers 32 to 116; ending
// the list at 140 keeps 24 units between them.
constexpr float kListBottomWithButton = 140;  // room for the button under the text
constexpr float kTextInset = 24;

vt::Node* BuildPrivacyPanel(vt::Node* parent) {
    vt::Node* root = ui::MakePanelRoot("PrivacyPolicyPanel", kSortingOrder);
    if (parent) root->SetParent(parent, false);
    ui::MakeDim(root)->SetName("Mask");
    ui::ListPage page = ui::MakeListPage(root, kPortraitFrame, "Privacy.Title", "Privacy Policy",
                                         kPortraitListWidth, kListTop, kListBottom);
    vt::Node* panel = page.frame;
    vt::Node* list = page.list;
    vt::Node* content = page.content;
    vt::Button* close = page.close;
    panel->AddComponent<OpenPanelEffect>()->StayTime = 0.3f;
    // The heights of 100 here are placeholders: Layout replaces them once the text can be measured
    // at its real width.
    content->SetSize({kPortraitListWidth, 100});
    vt::Text* text = ui::MakeKeyText(content, "Text", "Privacy.Text", "", 26, {kPortraitListWidth, 100}, {},
                                     ui::Palette::Body, vt::TextAnchor::UpperLeft);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    text->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});
    text->GetNode()->SetPivot({0.5f, 1});

    vt::Button* options = ui::MakeButton(panel, "btnOptions", "Privacy options", {360, 84}, {},
                                         ui::Palette::Blue, ui::SpriteOr("Setting", "btn_green"), 30);
    if (vt::Text* label = ui::ButtonLabel(options)) {
        label->GetNode()->AddComponent<LanguageText>("UI", "CmpAlert.Options");
        // Kept on one line, so a long translation shrinks from 30 towards 16 instead of breaking.
        label->SetWrap(false);
        label->SetBestFit(true, 16);
    }
    options->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
    options->GetNode()->SetAnchoredPosition({0, 74});

    auto* p = root->AddComponent<PrivacyPolicyPanel>();
    p->PanelFrame = panel;
    p->ScrollView = list;
    p->OptionsButton = options->GetNode();
    close->onClick.Add([p] { p->OnClick(0); });
    options->onClick.Add([p] { p->OnClick(1); });
    return root;
}

}  // namespace

void PrivacyPolicyPanel::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildPrivacyPanel); }

// The button's visibility is settled before the shown_ test, so a repeated call refreshes it while
// the registrations still happen once.
void PrivacyPolicyPanel::Show() {
    // The choices can be changed only where the consent form applies.
    if (OptionsButton)
        OptionsButton->SetActive(ConsentInformation::Instance().GetPrivacyOptionsRequirementStatus() ==
                                 ConsentInformation::PrivacyOptionsRequirementStatus::Required);
    if (shown_) return;
    shown_ = true;
    RegisterBackKey();
    RegisterScreenChangeAction();
}

void PrivacyPolicyPanel::OnClick(int index) {
    PlayBtnClick();
    // The page goes first, so it does not stay under the consent form, and it closes even when the
    // form cannot be opened. The rest of the method uses no members.
    Hide();
    if (index != 1) return;
    if (AdmobHelper* ads = AdmobHelper::Init())
        ads->ShowPrivacyOptionsForm();
    else
        vt::Log::Warning("privacy: the consent choices cannot open before the ads have started");
}

bool PrivacyPolicyPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void PrivacyPolicyPanel::Hide() {
    // A second close, for instance the back key after the close button, must not unregister or
    // destroy again.
    if (hidden_) return;
    hidden_ = true;
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

void PrivacyPolicyPanel::DeviceChangeOnOnScreenChange() {
    Layout();
    BasePanel::DeviceChangeOnOnScreenChange();
}

void PrivacyPolicyPanel::Layout() {
    const bool landscape = PhoneScreenChange::IsLandscape();
    if (PanelFrame) {
        PanelFrame->SetSize(landscape ? kLandscapeFrame : kPortraitFrame);
        PanelFrame->SetAnchoredPosition({0, landscape ? kLandscapeLift : kPortraitLift});
    }
    if (!ScrollView) return;
    const float width = landscape ? kLandscapeListWidth : kPortraitListWidth;
    // ActiveSelf stands for the consent requirement here, so hiding the button by other means also
    // gives its room back to the text.
    const float bottom = OptionsButton && OptionsButton->ActiveSelf() ? kListBottomWithButton : kListBottom;
    // A negative height is taken off the frame's own: upright without the button, 1000 - (112 +
    // 24) = 864. The margins are unequal, so the centre shifts by (24 - 112) / 2 = -44; with the
    // button it shifts by 14.
    ScrollView->SetSizeDelta({width, -(kListTop + bottom)});
    ScrollView->SetAnchoredPosition({0, (bottom - kListTop) / 2});
    vt::Node* content = ScrollView->Child(0);
    vt::Node* textNode = content ? content->Find("Text") : nullptr;
    auto* text = textNode ? textNode->GetComponent<vt::Text>() : nullptr;
    if (!text) return;
    // The text wraps to the list's width less its margins; the content is as tall as the text.
    textNode->SetSize({width - 2 * kTextInset, 100});
    // Measured only after the width is set, because the number of wrapped lines depends on it: 680
    // - 48 = 632 upright, 952 in landscape.
    const float height = text->PreferredHeight();
    textNode->SetSize({width - 2 * kTextInset, height});
    // Half the inset goes above the text and half stays below: a text 2000 high starts 12 down in
    // a content 2024 high.
    textNode->SetAnchoredPosition({0, -kTextInset / 2});
    content->SetSize({width, height + kTextInset});
    // Back to the start of the text, since an old scroll offset would not match the newly wrapped
    // lines.
    content->SetAnchoredPosition({0, 0});
}

}  // namespace vantile
