#include "app/BasePanel.h"

#include <vector>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/ResourceLoadHelper.h"
#include "app/ui/PanelRoom.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace vantile {

vt::Node* BasePanel::OpenPanel(PanelPath path, std::shared_ptr<OpenPanelData> data) {
    vt::Node* n = ResourceLoadHelper::GetTemplate(path);
    if (!n) return nullptr;
    if (data) {
        if (auto* panel = n->GetComponent<BasePanel>()) panel->OpenPanelData_ = std::move(data);
    }
    return n;
}

void BasePanel::DeviceChangeOnOnScreenChange() {
    if (!UIScaler) UIScaler = GetNode()->GetComponentInParent<vt::CanvasScaler>();
    if (UIScaler)
        UIScaler->referenceResolution =
            PhoneScreenChange::IsLandscape() ? vt::Vec2{1280, 720} : vt::Vec2{720, 1280};
    // After the panel's own layout: its card between the top bar and the banner.
    ui::FitCards(GetNode(), PhoneScreenChange::IsLandscape());
    if (showpanel) GetNode()->SetActive(true);
    showpanel = false;
}

namespace {
std::vector<BasePanel*>& Registered() {
    static std::vector<BasePanel*> panels;
    return panels;
}
void Forget(BasePanel* panel) { std::erase(Registered(), panel); }
}  // namespace

BasePanel* BasePanel::WithBackKey(const std::string& key) {
    for (BasePanel* p : Registered())
        if (p->backKeyName == key) return p;
    return nullptr;
}

bool BasePanel::RegisterBackKey() { return RegisterBackKey(GetNode()->Name()); }

bool BasePanel::RegisterBackKey(const std::string& key) {
    backKeyName = key;
    BackKeySubscription got = BackKeyManager::Init().Subscribe(
        key, [this](const std::string& k) { return OnBackKeyPressed(k); }, false, 1);
    // A refusal keeps the entry the panel already holds, so it still goes with the panel.
    if (!got.Active()) return false;
    backKey_ = std::move(got);
    Forget(this);
    Registered().push_back(this);
    return true;
}

void BasePanel::UnRegisterBackKey() {
    backKey_.Reset();
    Forget(this);
}

void BasePanel::RegisterScreenChangeAction() {
    showpanel = true;
    GetNode()->SetActive(false);
    orientationSubscription_ =
        PhoneScreenChange::OnOrientationChange().Subscribe([this] { DeviceChangeOnOnScreenChange(); });
    DeviceChangeOnOnScreenChange();
}

void BasePanel::CancelScreenChangeEvent() { orientationSubscription_.Reset(); }

bool BasePanel::OnBackKeyPressed(const std::string&) { return false; }

void BasePanel::PlayBtnClick() { PlayOnShot("button_click"); }

void BasePanel::PlayOnShot(const std::string& sound) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(sound);
}

void BasePanel::DestroySelfGo() { vt::Node::Destroy(GetNode()); }

void BasePanel::OnDestroy() {
    // A panel destroyed without hiding must not leave a dead entry or a dangling subscription:
    // the handles let go now, not when the component's memory is freed.
    CancelScreenChangeEvent();
    UnRegisterBackKey();
    Forget(this);
}

}  // namespace vantile
