#pragma once
// The consent form: a panel of the game's own in front of everything. The first view offers
// accept all, reject all and manage; the manage view has a switch per purpose and one for the
// special feature, and saves the choices. The first-start form stays until answered (the back key
// leaves the manage view, nothing more); the privacy-options form opens on the manage view with
// the answer given before, and the back key closes it keeping that answer.
//
// Node paths, for scripts: ConsentForm/Frame/Main/BtnAcceptAll, .../Main/BtnRejectAll,
// .../Main/BtnManage; ConsentForm/Frame/Manage/Purpose1/Switch ... Purpose11/Switch,
// .../Manage/SpecialFeature1/Switch, .../Manage/BtnRejectAll, .../Manage/BtnSave,
// .../Manage/BtnAcceptAll.
#include <array>

#include "ads/ConsentInformation.h"
#include "app/BasePanel.h"
#include "app/PanelPaths.h"

namespace vt {
class Button;
class Image;
class Node;
}  // namespace vt

namespace vantile {

class ConsentForm : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::ConsentForm;
    static constexpr int kSwitchCount = ConsentInformation::kPurposeCount + 1;  // the last: geolocation
    static void RegisterTemplate();
    // The form on screen now, or null.
    static ConsentForm* Current();
    // Closes any form without an answer (tests, the consent state forgotten).
    static void CloseAll();

    // The buttons' work, callable from tests as a press would.
    void AcceptAll();
    void RejectAll();
    void Manage();
    void Toggle(int index);  // 0-10 the purposes, 11 the special feature
    void SaveChoices();
    bool Switch(int index) const { return switches_[static_cast<size_t>(index)]; }
    bool ManageShown() const;
    bool PrivacyOptions() const { return privacyOptions_; }

    void Show() override;
    void Hide() override;
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

    // Parts of the template.
    vt::Node* Frame = nullptr;
    vt::Node* MainView = nullptr;
    vt::Node* ManageView = nullptr;
    std::array<vt::Node*, kSwitchCount> SwitchRows{};
    std::array<vt::Image*, kSwitchCount> SwitchTracks{};
    std::array<vt::Node*, kSwitchCount> SwitchKnobs{};
    std::array<vt::Node*, 3> MainButtons{};    // accept, reject, manage
    std::array<vt::Node*, 3> ManageButtons{};  // reject, save, accept
    vt::Node* MainTitle = nullptr;
    vt::Node* MainBody = nullptr;
    vt::Node* ManageTitle = nullptr;

protected:
    void OnDestroy() override;

private:
    friend class ConsentFormHost;
    void Open(bool privacyOptions);
    void Answer(const ConsentInformation::Choice& choice);
    void Close();
    void ShowView(bool manage);
    void Layout();
    void PaintSwitch(int index);

    bool privacyOptions_ = false;
    bool closing_ = false;
    std::array<bool, kSwitchCount> switches_{};
};

// Lives across scene loads and puts the form on screen once a scene other than the loading one
// is up; when a scene change takes a form that was not answered, it shows it again.
class ConsentFormHost : public vt::Component {
public:
    static void Ensure();
    static void Forget();

protected:
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;
};

}  // namespace vantile
