#pragma once
// Gives its label the game's font. The font resource every label asks for is
// "Fonts/MuseoSans_700", our bold interface font; the name is resolved once for the whole run.
// Chinese glyphs need no font of their own: the engine falls back to its CJK font by itself.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace vt {
class Text;
}

namespace vantile {

class TextFontHelper : public vt::Component {
public:
    static constexpr std::string_view kFontResource = "Fonts/MuseoSans_700";

    // The engine font name of the game's font ("Bold"), resolved once and cached.
    static const std::string& GameFont();
    // The engine font name for a font resource path; "Regular" for one we do not ship.
    static std::string EngineFontFor(std::string_view resource);

    // Sets the game font on a label now.
    static void Apply(vt::Text* label);

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    bool applied_ = false;
};

}  // namespace vantile
