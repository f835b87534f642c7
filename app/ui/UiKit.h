#pragma once
// Building blocks for templates: panel canvases, images, texts and buttons with the game's look.
// Sprites come from the generated art; a plain rounded shape stands in when one is missing, so a
// template always builds.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/PanelOrder.h"
#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Text.h"

namespace vt {
class Node;
class Button;
class Image;
}  // namespace vt

namespace vantile::ui {

// Palette shared by every panel.
struct Palette {
    static constexpr vt::Color Dim{0, 0, 0, 0.55f};
    static constexpr vt::Color PanelFill{0.98f, 0.97f, 0.94f, 1};
    static constexpr vt::Color Title{0.16f, 0.22f, 0.32f, 1};
    static constexpr vt::Color Body{0.25f, 0.28f, 0.34f, 1};
    static constexpr vt::Color Blue{0.16f, 0.47f, 0.86f, 1};
    static constexpr vt::Color Green{0.22f, 0.66f, 0.36f, 1};
    static constexpr vt::Color Orange{0.96f, 0.58f, 0.16f, 1};
    static constexpr vt::Color Red{0.86f, 0.27f, 0.24f, 1};
    static constexpr vt::Color White{1, 1, 1, 1};
    static constexpr vt::Color Gold{1, 0.84f, 0.3f, 1};
};

// A plain white sprite (tinted by the image colour) and a nine-slice rounded rectangle.
vt::SpritePtr WhiteSprite();
vt::SpritePtr RoundedSprite();
// A sprite of the generated art by directory and name, or the rounded stand-in.
vt::SpritePtr SpriteOr(const std::string& directory, const std::string& name, bool fallbackRounded = true);

// A root canvas for a panel: Canvas (sorting order), CanvasScaler (reference by the current
// orientation), a full-screen node.
vt::Node* MakePanelRoot(const std::string& name, int sortingOrder = PanelOrder::Default);
// A full-screen translucent layer that swallows presses.
vt::Node* MakeDim(vt::Node* parent, vt::Color color = Palette::Dim);
vt::Node* MakeNode(vt::Node* parent, const std::string& name, vt::Vec2 size, vt::Vec2 position = {});
vt::Image* MakeImage(vt::Node* parent, const std::string& name, vt::SpritePtr sprite, vt::Vec2 size,
                     vt::Vec2 position = {}, vt::Color color = vt::Color::White());
// A sliced rounded frame.
vt::Image* MakeFrame(vt::Node* parent, const std::string& name, vt::Vec2 size, vt::Vec2 position = {},
                     vt::Color color = Palette::PanelFill);
vt::Text* MakeText(vt::Node* parent, const std::string& name, const std::string& text, int fontSize,
                   vt::Vec2 size, vt::Vec2 position = {}, vt::Color color = Palette::Body,
                   vt::TextAnchor align = vt::TextAnchor::MiddleCenter, bool bold = false);
// A button: a sliced rounded face (or the given sprite) with a centred label.
vt::Button* MakeButton(vt::Node* parent, const std::string& name, const std::string& label, vt::Vec2 size,
                       vt::Vec2 position = {}, vt::Color face = Palette::Blue, vt::SpritePtr sprite = nullptr,
                       int fontSize = 30);
// A label bound to a language key (filled in the current language; `fallback` when missing).
vt::Text* MakeKeyText(vt::Node* parent, const std::string& name, const std::string& key,
                      const std::string& fallback, int fontSize, vt::Vec2 size, vt::Vec2 position = {},
                      vt::Color color = Palette::Body, vt::TextAnchor align = vt::TextAnchor::MiddleCenter,
                      bool bold = false);
// The label of a button made by MakeButton.
vt::Text* ButtonLabel(vt::Button* button);

// How a label bound to a language key keeps to its box: it shrinks down to `smallest` rather than
// run out of it, on one line unless it may wrap.
struct LabelFit {
    vt::TextAnchor align = vt::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;
    int smallest = 14;
};
vt::Text* FitText(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                  int fontSize, vt::Vec2 size, vt::Vec2 position, vt::Color color, const LabelFit& fit = {});

// How the caption of a button bound to a language key sits: the face colour (the picture's
// stand-in) and the directory of its picture, its size, how small it may shrink (0: as any
// label), whether a long caption keeps to one line (a wrapped one would leave the button), and
// the room its box keeps clear of the button's rim.
struct CaptionFit {
    vt::Color face = Palette::Blue;
    const char* directory = "Setting";
    int fontSize = 30;
    int smallest = 14;
    bool oneLine = false;
    vt::Vec2 rim{};
};
// A button with a caption bound to `key` (none when null); `sprite` a picture of the look.
vt::Button* KeyButton(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* sprite, const CaptionFit& fit = {});

// A panel's common frame: its root (under parent when given) over a dim, and a framed card of
// `size` that pops in, with its title and a close button at its top right.
struct PanelFrame {
    vt::Node* root = nullptr;
    vt::Node* mask = nullptr;
    vt::Node* frame = nullptr;
    vt::Button* close = nullptr;
};
PanelFrame MakePanelFrame(vt::Node* parent, const std::string& name, int sortingOrder, vt::Vec2 size,
                          const char* titleKey, const char* titleFallback);
// The one size a row of labels shares: the largest up to `full` at which each fits `room` times
// its place's width on one line (a row of words of different sizes reads as a fault). Measures
// them at `full`; sets nothing else. Null entries are skipped.
int SharedFontSize(std::initializer_list<vt::Text*> texts, int full, float room = 1);
// The one size a row of button labels shares, where a label may take two lines: the largest up
// to `full` at which every label fits its place (`room` of it), none with a word broken across
// lines. Sets that size on each (each keeps its own fitting as a last resort) and returns it.
int ShareRowFontSize(std::initializer_list<vt::Text*> texts, int full, float room = 0.95f);
// ShareRowFontSize over the labels of a row of buttons (made by MakeButton), each allowed a
// second line where its place holds one. Null or unlabelled buttons are skipped.
int ShareButtonRow(std::initializer_list<vt::Node*> buttons, int full);
// Dark letters without a shadow, for a button on a light face (grey, white), where white reads
// poorly.
void DarkLabel(vt::Button* button);

// A framed page: its title (a language key, one line that shrinks to fit beside the close
// button), the close button at its top right, and a clipped list that scrolls up and down,
// stretched from `listTop` below the frame's top to `listBottom` above its foot.
struct ListPage {
    vt::Node* frame = nullptr;
    vt::Text* title = nullptr;
    vt::Button* close = nullptr;
    vt::Node* list = nullptr;     // the viewport, with the scroll view
    vt::Node* content = nullptr;  // what scrolls, anchored at the list's top
};
ListPage MakeListPage(vt::Node* parent, vt::Vec2 frameSize, const std::string& titleKey,
                      const std::string& titleFallback, float listWidth, float listTop, float listBottom,
                      float headerY = -58);

// One row of a list page laid out in columns: its node, its column (0 at the left) and height.
struct ListRow {
    vt::Node* node = nullptr;
    int column = 0;
    float height = 0;
};
// Sets the list's width, stacks the rows top down in their columns (each row as wide as its
// column; `sized` runs on each row once it has its size) and makes the list's content as tall
// as the tallest column.
void LayListColumns(vt::Node* list, const std::vector<ListRow>& rows, float width, int columns,
                    float columnGap, float rowGap, const std::function<void(const ListRow&)>& sized = {});

}  // namespace vantile::ui
