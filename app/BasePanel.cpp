#include "app/BasePanel.h"

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/ResourceLoadHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace vantile {

vt::Node* BasePanel::OpenPanel(const std::string& path, std::shared_ptr<OpenPanelData> data) {
    if (path.empty()) return nullptr;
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
        UIScaler->referenceResolution = PhoneScreenChange::IsLandscape() ? vt::Vec2{1280, 720} : vt::Vec2{720, 1280};
    if (showpanel) GetNode()->SetActive(true);
    showpanel = false;
}

bool BasePanel::RegisterBackKey() { return RegisterBackKey(GetNode()->Name()); }

bool BasePanel::RegisterBackKey(const std::string& key) {
    backKeyName = key;
    const std::string got =
        BackKeyManager::Init().Register(key, [this](const std::string& k) { return OnBackKeyPressed(k); }, false, 1);
    backKeyRegistered_ = !got.empty();
    return backKeyRegistered_;
}

void BasePanel::UnRegisterBackKey() {
    if (!backKeyRegistered_) return;
    backKeyRegistered_ = false;
    if (BackKeyManager* m = BackKeyManager::Instance()) m->UnRegister(backKeyName);
}

void BasePanel::RegisterScreenChangeAction() {
    showpanel = true;
    GetNode()->SetActive(false);
    CancelScreenChangeEvent();
    orientationSubscription_ = PhoneScreenChange::OnOrientationChange().Add([this] { DeviceChangeOnOnScreenChange(); });
    DeviceChangeOnOnScreenChange();
}

void BasePanel::CancelScreenChangeEvent() {
    if (orientationSubscription_) PhoneScreenChange::OnOrientationChange().Remove(orientationSubscription_);
    orientationSubscription_ = 0;
}

bool BasePanel::OnBackKeyPressed(const std::string&) { return false; }

void BasePanel::PlayBtnClick() { PlayOnShot("button_click"); }

void BasePanel::PlayOnShot(const std::string& sound) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(sound);
}

void BasePanel::DestroySelfGo() { vt::Node::Destroy(GetNode()); }

void BasePanel::OnDestroy() {
    // A panel destroyed without hiding must not leave a dead entry or a dangling subscription.
    CancelScreenChangeEvent();
    UnRegisterBackKey();
}

}  // namespace vantile
