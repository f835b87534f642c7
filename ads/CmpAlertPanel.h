#pragma once
// The alert offering the privacy options to a player whose refusal keeps rewarded videos away.
// Made from "Prefabs/CmpAlertPanel"; button 1 (ButtonOptions) opens the privacy-options form,
// button 0 (ButtonClose) and the back key only close it. Closing destroys it.
#include <functional>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"

namespace vantile {

class CmpAlertPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::CmpAlert;
    static void RegisterTemplate();
    // What button 1 runs (the ad logic's privacy-options form); without one, the consent
    // component's own privacy-options form.
    static void SetShowFormAction(std::function<void()> action);
    // Made from the template and shown; null when the template is missing.
    static CmpAlertPanel* Open();

    void Show() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;

private:
    void Close();
    bool closed_ = false;
};

}  // namespace vantile
