/*
 * Builds the parts the economy panels share, so a panel's builder only adds its own content and
 * actions. MakePanelFrame returns the nodes in a PanelFrame, and the caller adds the close
 * button's action to onClick. KeyButton and FitText make the labels, tie them to a language key
 * and turn on best fit.
 */
#include "economy/PanelKit.h"

#include "app/effects/PanelEffects.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"

namespace vantile::economy {
namespace {
constexpr float kPopTime = 0.3f;
}  // namespace

PanelFrame MakePanelFrame(vt::Node* parent, const std::string& name, int sortingOrder, vt::Vec2 size,
                          const char* titleKey, const char* titleFallback) {
    PanelFrame f;
    f.root = ui::MakePanelRoot(name, sortingOrder);
    if (parent) f.root->SetParent(parent, false);
    f.mask = ui::MakeDim(f.root);
    f.mask->SetName("Mask");
    vt::Image* frame =
        ui::MakeImage(f.root, "Panel", ui::SpriteOr("Setting", "panel_bg"), size, {}, vt::Color::White());
    frame->SetType(vt::Image::Type::Sliced);
    f.frame = frame->GetNode();
    f.frame->AddComponent<OpenPanelEffect>()->StayTime = kPopTime;
    // ShopPanel looks up this label and the close button by the names "Title" and "btnClose" and
    // repeats their offsets when the screen turns, so change both places together. For a 660 x 620
    // frame the title is 460 wide at y = 258 and the button sits at (282, 262).
    FitText(f.frame, "Title", titleKey, titleFallback, 38, {size.x - 200, 60}, {0, size.y / 2 - 52},
            ui::Palette::Title, true);
    f.close = ui::MakeButton(f.frame, "btnClose", "", {64, 64}, {size.x / 2 - 48, size.y / 2 - 48},
                             ui::Palette::Red, ui::SpriteOr("Setting", "btn_close"));
    return f;
}

vt::Button* KeyButton(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* sprite, int fontSize) {
    vt::Button* b = ui::MakeButton(parent, name, fallback, size, position, ui::Palette::Blue,
                                   ui::SpriteOr("Setting", sprite), fontSize);
    if (vt::Text* label = ui::ButtonLabel(b)) {
        label->SetBestFit(true, 14);
        // With a null key the label keeps the fallback text and follows no language, as on the
        // price buttons.
        if (key) label->GetNode()->AddComponent<LanguageText>("UI", key);
    }
    return b;
}

vt::Text* FitText(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                  int fontSize, vt::Vec2 size, vt::Vec2 position, vt::Color color, bool bold, bool wrap) {
    vt::Text* t = ui::MakeKeyText(parent, name, key, fallback, fontSize, size, position, color,
                                  vt::TextAnchor::MiddleCenter, bold);
    t->SetWrap(wrap);
    t->SetBestFit(true, 14);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace vantile::economy
