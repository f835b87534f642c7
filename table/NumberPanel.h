#pragma once
// Choosing a deal by number: an input proposing a random deal, suggestions by difficulty, and a
// check that the number is a deal from 1 to 1000000. Made from "Prefabs/NumberPanel" when
// needed and destroyed when closed.
#include <optional>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class InputField;
class Text;
}  // namespace vt

namespace vantile {

class NumberPanel : public SinglePanel<NumberPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Number;
    static void RegisterTemplate();

    static constexpr int MinDeal = 1;
    static constexpr int MaxDeal = 1000000;
    // The deal number typed, when it is one the panel accepts.
    static std::optional<int> ParseDeal(const std::string& text);

    vt::Text* ErrorText = nullptr;
    vt::InputField* NumberText = nullptr;
    int lastAction = 0;  // the suggestion used last: 0 random, 1 easy, 2 normal, 3 hard

    void Show() override;
    void Hide() override;
    // 0 close, 1 OK, 2 random, 3 easy, 4 normal, 5 hard.
    void OnClick(int index);
    void OnInputChange();
    bool OnBackKeyPressed(const std::string& args) override;

private:
    bool shown_ = false;
    bool hidden_ = false;
};

}  // namespace vantile
