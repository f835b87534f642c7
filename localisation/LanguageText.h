#pragma once
// A text label bound to a group and key of the language files. When the label becomes active it
// is filled from them, with the text its template carries as the fallback; SetText fills it at
// once with arguments and remembers them, and Refresh fills it again (after a language change).
// Every live instance, shown or hidden, is in one registry so that all labels can be refreshed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "localisation/TextFormat.h"

namespace vantile {

class LanguageText : public vt::Component {
public:
    LanguageText() = default;
    LanguageText(std::string file, std::string key) : File(std::move(file)), Key(std::move(key)) {}
    ~LanguageText() override;

    std::string File;  // group
    std::string Key;

    // The label filled: the one set here, else the text component of this node.
    vt::Text* Label() const;
    void SetLabel(vt::Text* label) { label_ = label; }

    // Fills the label with the key's text formatted with `args` (the label's current text when
    // the key is missing), remembers group, key and arguments, and returns the text shown.
    std::string SetText(std::string file, std::string key, FormatArgs args = {});
    // Fills the label again from its group and key with the remembered arguments.
    void Refresh();
    bool AlreadySet() const { return alreadySet_; }
    const FormatArgs& Params() const { return param_; }

    // Every live LanguageText, in creation order.
    static std::vector<LanguageText*> All();
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    void Fill();

    FormatArgs param_;
    vt::Weak<vt::Text> label_;
    bool alreadySet_ = false;
    bool registered_ = false;
};

}  // namespace vantile
