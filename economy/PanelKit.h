#pragma once
// The common frame of the economy's panels: a dimmed screen, a framed card with its title and a
// close button, each label bound to its language key.
#include <string>

#include "app/ui/UiKit.h"

namespace vt {
class Button;
class Node;
}  // namespace vt

namespace vantile::economy {

struct PanelFrame {
    vt::Node* root = nullptr;
    vt::Node* mask = nullptr;
    vt::Node* frame = nullptr;
    vt::Button* close = nullptr;
};

// A panel root (under parent when given) with its dim, a frame of `size` that pops in, and its
// title.
PanelFrame MakePanelFrame(vt::Node* parent, const std::string& name, int sortingOrder, vt::Vec2 size,
                          const char* titleKey, const char* titleFallback);
// A button whose label follows a language key; a sprite of the look by name.
vt::Button* KeyButton(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* sprite, int fontSize = 30);
// A label that shrinks to fit long words (German, Russian) rather than run out of its box.
vt::Text* FitText(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                  int fontSize, vt::Vec2 size, vt::Vec2 position, vt::Color color, bool bold = false,
                  bool wrap = false);

}  // namespace vantile::economy
