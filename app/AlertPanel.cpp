/*
 * Builds and runs the alert box, a message with an OK button. Showing by status looks up the
 * localised text and, for a network failure, arms a retry; it then goes through the same path as
 * plain text. OK and the back key both end in OnClick, which hides the box and runs the callback
 * given to SetTimeRetry if a retry was armed. Instance finds the live panel through instance_ or
 * opens one.
 */
#include "app/AlertPanel.h"

#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {
// Kept outside the panel, so the callback can be set before a panel exists and outlasts its
// destruction.
std::function<void()>& TimeRetry() {
    static std::function<void()> f;
    return f;
}
// Wired again by each run's time check.
const vt::ResetWith kReset([] { TimeRetry() = nullptr; });
}  // namespace

std::string AlertMessageKey(AlertStatus status) {
    switch (status) {
        case AlertStatus::VegasErrorAlert:
            return "Alert.VegasAlert";
        case AlertStatus::NetFailAlert:
            return "Alert.DailyNetFailAlert";
        case AlertStatus::DailyGetDataError:
            return "Alert.DailyDataErrorAlert";
        case AlertStatus::DailyNetCheckTimeAlert:
            return "Alert.DailyNetCheckTimeAlert";
        case AlertStatus::NoVideoAlert:
            return "Alert.NoVideoAlert";
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new status is left out.
    return "Alert.VegasAlert";
}

void AlertPanel::SetTimeRetry(std::function<void()> retry) { TimeRetry() = std::move(retry); }

void AlertPanel::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, [](vt::Node* parent) -> vt::Node* {
        // Given a parent, the panel stretches inside it; without one it gets a root of its own at
        // the alert order.
        vt::Node* root = parent ? vt::Node::Create("AlertPanel", parent)
                                : ui::MakePanelRoot("AlertPanel", PanelOrder::Alert);
        if (parent) root->SetStretch();
        ui::MakeDim(root);
        vt::Image* frame = ui::MakeFrame(root, "Frame", {560, 360});
        vt::Node* f = frame->GetNode();
        vt::Text* text = ui::MakeText(f, "TitleText", "", 32, {500, 200}, {0, 50}, ui::Palette::Body,
                                      vt::TextAnchor::MiddleCenter);
        text->SetWrap(true);
        text->SetBestFit(true, 16);
        vt::Button* ok = ui::MakeButton(f, "BtnOk", "OK", {220, 86}, {0, -110}, ui::Palette::Blue);
        if (vt::Text* label = ui::ButtonLabel(ok))
            label->GetNode()->AddComponent<LanguageText>("UI", "UI.OK");
        auto* panel = root->AddComponent<AlertPanel>();
        panel->TitleText = text;
        ok->onClick.Add([panel] { panel->OnClick(0); });
        root->SetActive(false);
        return root;
    });
}

AlertPanel* AlertPanel::Instance() {
    if (AlertPanel* p = instance_.Get()) return p;
    vt::Node* n = OpenPanel(TemplatePath);
    return n ? n->GetComponent<AlertPanel>() : nullptr;
}

void AlertPanel::Awake() { instance_ = this; }

void AlertPanel::OnDestroy() {
    // Another panel may have taken the slot in its Awake; clearing without this check would lose
    // it.
    if (instance_.Get() == this) instance_.Reset();
    BasePanel::OnDestroy();
}

void AlertPanel::Show(AlertStatus status) {
    // Cleared first, so a retry armed by an earlier network failure does not carry over to another
    // status.
    needTimeTry = false;
    const std::string text = LanguageService::Instance().GetTextFromFile("UI", AlertMessageKey(status));
    if (status == AlertStatus::NetFailAlert) needTimeTry = true;
    Show(text);
}

void AlertPanel::Show(const std::string& text) {
    if (TitleText) {
        TitleText->SetText(text);
        // A message of given lines (the cups' days, each number with its cup) keeps each on one
        // line and shrinks to fit; running text wraps.
        TitleText->SetWrap(text.find('\n') == std::string::npos);
    }
    // Shown again while open: keep the one back-key entry.
    UnRegisterBackKey();
    RegisterScreenChangeAction();
    RegisterBackKey();
}

void AlertPanel::OnClick(int) {
    PlayBtnClick();
    // Hidden before the retry, which may show this panel again; hiding afterwards would close the
    // new message.
    Hide();
    if (needTimeTry) {
        // Cleared before the call for the same reason: a fresh network failure inside it can arm
        // the next retry.
        needTimeTry = false;
        if (TimeRetry()) TimeRetry()();
    }
}

bool AlertPanel::OnBackKeyPressed(const std::string&) {
    OnClick(0);
    return false;
}

void AlertPanel::Hide() {
    GetNode()->SetActive(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
}

}  // namespace vantile
