#pragma once
// The contract of every pop-up: opened from a template with optional data; shown with its
// back-key entry and, for panels that follow rotation, its orientation subscription; hidden with
// both removed. A panel is hidden until its canvas scaler matches the orientation, so it never
// shows for a frame at the wrong scale.
#include <memory>
#include <string>
#include <vector>

#include "app/DataPlace.h"
#include "app/PanelPaths.h"
#include "app/Reward.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace vt {
class CanvasScaler;
class Node;
}  // namespace vt

namespace vantile {

struct OpenPanelData {
    virtual ~OpenPanelData() = default;
};

struct RewardPanelData : OpenPanelData {
    std::vector<RewardItem> RewardItems;
};

// The coin shop opened because a purchase wanted more coins than the player has: it says so.
struct ShopPanelData : OpenPanelData {
    bool NotEnoughCoins = false;
};

struct RulePanelData : OpenPanelData {
    bool ShowAd = false;
};

class BasePanel : public vt::Component {
public:
    std::shared_ptr<OpenPanelData> OpenPanelData_;
    vt::CanvasScaler* UIScaler = nullptr;
    bool showpanel = false;
    std::string backKeyName;

    // Makes a panel from its template; hands it `data` when given. Null for a template not in this
    // build.
    static vt::Node* OpenPanel(PanelPath path, std::shared_ptr<OpenPanelData> data = nullptr);

    virtual void DeviceChangeOnOnScreenChange();
    virtual void Show() {}
    virtual void Hide() {}
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    // False when the key was refused (already in the stack): the caller stops.
    virtual bool RegisterBackKey();
    virtual bool RegisterBackKey(const std::string& key);
    virtual void UnRegisterBackKey();
    virtual void RegisterScreenChangeAction();
    virtual void CancelScreenChangeEvent();
    virtual bool OnBackKeyPressed(const std::string& args);

    // The live panel whose back-key entry has this key, or null.
    static BasePanel* WithBackKey(const std::string& key);

    void PlayBtnClick();
    void PlayOnShot(const std::string& sound);
    void DestroySelfGo();

protected:
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    vt::Subscription orientationSubscription_;
    vt::Subscription backKey_;
};

// A panel of which one lives at a time (`Instance`): another made while it lives destroys itself.
// `Base` is the panel kind it is (a BasePanel).
template <class T, class Base = BasePanel>
class SinglePanel : public Base {
public:
    using Base::Base;
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        if (T* other = instance_.Get(); other && other != this) {
            vt::Node::Destroy(this->GetNode());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        Base::OnDestroy();
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    static inline vt::Weak<T> instance_;
};

}  // namespace vantile
