#pragma once
// The shared alert: one fixed message and an OK button. Made once from "Prefabs/AlertPanel" and
// reused.
#include <functional>
#include <string>

#include "app/BasePanel.h"

namespace vt {
class Text;
}

namespace vantile {

enum class AlertStatus {
    VegasErrorAlert = 0,
    NetFailAlert = 1,
    DailyGetDataError = 2,
    DailyNetCheckTimeAlert = 3,
    NoVideoAlert = 4,
};

// The message key of a status in the "UI" table.
std::string AlertMessageKey(AlertStatus status);

class AlertPanel : public BasePanel {
public:
    // The alert, made from its template when absent (null if the template is missing).
    static constexpr PanelPath TemplatePath = Panels::Alert;
    static AlertPanel* Instance();
    static AlertPanel* Current() { return instance_.Get(); }
    // Registers "Prefabs/AlertPanel".
    static void RegisterTemplate();
    // What closing a network alert starts: a new network-time check (set by the clock service).
    static void SetTimeRetry(std::function<void()> retry);

    vt::Text* TitleText = nullptr;
    bool needTimeTry = false;

    // The panel's own Show() stays callable beside the two that say what to show.
    using BasePanel::Show;
    void Show(AlertStatus status);
    void Show(const std::string& text);
    void OnClick(int index);
    void Hide() override;
    bool OnBackKeyPressed(const std::string& args) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline vt::Weak<AlertPanel> instance_;
};

}  // namespace vantile
