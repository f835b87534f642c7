#pragma once
// The offer to finish a solved game for the player: a sheet that slides up from the bottom with
// "Finish" and "Not now". Made from "Prefabs/AutoCompeltePanel" when first needed and kept
// hidden for the next offer.
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace vt {
class Node;
}

namespace vantile {

class AutoCompeltePanel : public SinglePanel<AutoCompeltePanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::AutoComplete;
    static void RegisterTemplate();
    // The panel, made from its template when absent; null when the template is missing.
    static AutoCompeltePanel* Open();

    // Local heights of the sheet's lower edge: shown (above the banner's strip) and slid away.
    static constexpr float ShownY = 12;
    static constexpr float HiddenY = -240;

    vt::Node* PanelTransform = nullptr;
    vt::Node* UIMask = nullptr;

    void Show() override;
    void Hide() override;
    // 0 not now, 1 finish.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    bool IsShown() const { return shown_; }

protected:
    void Start() override;

private:
    vt::Tween slide_;
    bool shown_ = false;
};

}  // namespace vantile
