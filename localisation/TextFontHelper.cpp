/*
 * Sets the game's font on the text component of the same node, on waking if the label is already
 * there, otherwise at an activation that finds it. Once applied_ is set, later activations leave
 * the label's font alone.
 */
#include "localisation/TextFontHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace vantile {

// The path is compared exactly; a different one logs a warning and still gets a usable font name.
std::string TextFontHelper::EngineFontFor(std::string_view resource) {
    if (resource == kFontResource) return "Bold";
    vt::Log::Warning("Font resource not shipped : " + std::string(resource));
    return "Regular";
}

const std::string& TextFontHelper::GameFont() {
    static const std::string font = EngineFontFor(kFontResource);
    return font;
}

void TextFontHelper::Apply(vt::Text* label) {
    if (label) label->SetFont(GameFont());
}

void TextFontHelper::Awake() {
    if (vt::Text* t = GetNode()->GetComponent<vt::Text>()) {
        Apply(t);
        applied_ = true;
    }
}

// The label may be added after this helper; the first activation catches it.
void TextFontHelper::OnEnable() {
    if (applied_) return;
    if (vt::Text* t = GetNode()->GetComponent<vt::Text>()) {
        Apply(t);
        applied_ = true;
    }
}

}  // namespace vantile
