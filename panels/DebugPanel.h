#pragma once
// The testers' page of a --debug run: numbers to type (coins, magic charges, games played), the
// deal forced won or to a dead end, the nine languages, the screen choice, the clock moved by a
// day, the log pane and the frame-rate counter, and a confirmed clear of all data. Its words are
// the testers' own (English); the language buttons name each language as its speakers do.
// Made from "Prefabs/DebugPanel" on first use and then shown and hidden.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"

namespace vt {
class InputField;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class DebugPanel : public SinglePanel<DebugPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Debug;
    static void RegisterTemplate();

    vt::Node* PanelFrame = nullptr;
    vt::Node* ScrollView = nullptr;
    vt::Node* Confirm = nullptr;  // the clear's question
    vt::Text* Status = nullptr;   // what the last action did
    vt::Text* ClockText = nullptr;
    vt::InputField *CoinsField = nullptr, *MagicField = nullptr, *GamesField = nullptr;
    std::vector<vt::Node*> LanguageButtons;
    std::vector<vt::Node*> ScreenButtons;  // portrait, landscape, auto
    vt::Node *LogButton = nullptr, *FpsButton = nullptr;

    struct Entry {
        vt::Node* node;
        float height;
        float landscapeHeight;
        int landscapeColumn;
    };
    std::vector<Entry> Entries;

    void Show() override;
    void Hide() override;
    bool Shown() const { return shown_; }
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

    // The typed number of a field applied; false (said on the page) when it is not a number in
    // range.
    bool ApplyCoins();
    bool ApplyMagic();
    bool ApplyGames();
    void SayStatus(const std::string& text, bool bad = false);
    void Refresh();
    // From the field's end of typing (Enter, or a tap elsewhere such as on Set) or from Set.
    void ApplyFromField(vt::InputField* field, bool fromEdit);
    void ForgetApplied() { justApplied_ = nullptr; }

private:
    void Layout();
    bool shown_ = false;
    // The field whose typing just ended and set its number: the Set tap that ended it sets
    // nothing again.
    vt::InputField* justApplied_ = nullptr;
};

}  // namespace vantile
