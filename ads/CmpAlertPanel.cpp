/*
 * Builds the two-button privacy alert and runs it from opening to destruction. RegisterTemplate
 * must have run before Open, which makes a copy from the template and calls Show to lay out the
 * buttons and take the back key. Both buttons and the back key end in Close, where closed_ lets
 * the teardown happen once. The options button first runs the installed action, or asks
 * ConsentInformation directly when there is none.
 */
#include "ads/CmpAlertPanel.h"

#include "ads/ConsentInformation.h"
#include "app/PanelOrder.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {
// Held in a function-local static, so it is built on first use whichever caller or static
// initialiser asks first.
std::function<void()>& ShowFormAction() {
    static std::function<void()> action;
    return action;
}
// Wired again by each run's ad services.
const vt::ResetWith kReset([] { ShowFormAction() = nullptr; });
}  // namespace

void CmpAlertPanel::SetShowFormAction(std::function<void()> action) { ShowFormAction() = std::move(action); }

void CmpAlertPanel::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, [](vt::Node* parent) -> vt::Node* {
        vt::Node* root = parent ? vt::Node::Create("CmpAlertPanel", parent)
                                : ui::MakePanelRoot("CmpAlertPanel", PanelOrder::ConsentAlert);
        if (parent) root->SetStretch();
        ui::MakeDim(root);
        vt::Node* f = ui::MakeFrame(root, "Frame", {600, 520})->GetNode();
        ui::MakeKeyText(f, "TitleText", "CmpAlert.Title", "Privacy options", 36, {540, 60}, {0, 200},
                        ui::Palette::Title, vt::TextAnchor::MiddleCenter, true);
        vt::Text* message = ui::MakeKeyText(f, "MessageText", "CmpAlert.Message", "", 28, {540, 250}, {0, 35},
                                            ui::Palette::Body, vt::TextAnchor::MiddleCenter);
        message->SetWrap(true);
        vt::Button* close =
            ui::MakeButton(f, "ButtonClose", "Close", {250, 86}, {-140, -180}, ui::Palette::Blue);
        vt::Button* options =
            ui::MakeButton(f, "ButtonOptions", "Privacy options", {250, 86}, {140, -180}, ui::Palette::Green);
        if (vt::Text* label = ui::ButtonLabel(close))
            label->GetNode()->AddComponent<LanguageText>("UI", "UI.Close");
        if (vt::Text* label = ui::ButtonLabel(options))
            label->GetNode()->AddComponent<LanguageText>("UI", "CmpAlert.Options");
        auto* panel = root->AddComponent<CmpAlertPanel>();
        // The bare panel pointer is enough, because the buttons sit under the same root as the
        // panel and are destroyed with it.
        close->onClick.Add([panel] { panel->OnClick(0); });
        options->onClick.Add([panel] { panel->OnClick(1); });
        root->SetActive(false);
        return root;
    });
}

CmpAlertPanel* CmpAlertPanel::Open() {
    vt::Node* n = OpenPanel(TemplatePath);
    // A node without the component gives null just like a missing node, so callers have one
    // failure to test for.
    auto* panel = n ? n->GetComponent<CmpAlertPanel>() : nullptr;
    if (panel) panel->Show();
    return panel;
}

void CmpAlertPanel::Show() {
    if (vt::Node* frame = GetNode()->Find("Frame"))
        ui::ShareButtonRow({frame->Find("ButtonClose"), frame->Find("ButtonOptions")}, 30);
    // Unregistering first keeps a repeated Show from leaving two back-key entries for one panel.
    UnRegisterBackKey();
    RegisterScreenChangeAction();
    RegisterBackKey();
}

void CmpAlertPanel::OnClick(int index) {
    // A second press on a closing alert would otherwise play the sound and open the privacy form
    // again.
    if (closed_) return;
    PlayBtnClick();
    if (index == 1) {
        // The form is requested before the alert closes. The fallback only logs an error and
        // reloads no ads, while the installed action can do more.
        if (ShowFormAction()) {
            ShowFormAction()();
        } else {
            ConsentInformation::Instance().ShowPrivacyOptionsForm([](const std::string& error) {
                if (!error.empty())
                    vt::Log::Error("Failed to show consent privacy form with error: " + error);
            });
        }
    }
    Close();
}

bool CmpAlertPanel::OnBackKeyPressed(const std::string&) {
    Close();
    return false;
}

void CmpAlertPanel::Close() {
    if (closed_) return;
    // Set before the teardown, so a call that comes back here during it returns at once.
    closed_ = true;
    GetNode()->SetActive(false);
    UnRegisterBackKey();
    CancelScreenChangeEvent();
    DestroySelfGo();
}

}  // namespace vantile
