/*
 * Builds the common pieces of the game's panels in code: sprites, texts, buttons, framed panels
 * and scrolling lists. The larger builders are stacked on the smaller ones, so a button is an
 * image with a text child named "Text", and that name is how later helpers find the label again.
 * The row helpers then choose one font size for several labels, measuring them in the places they
 * already have. MakeListPage and LayListColumns belong together: the first creates the list with
 * its content node, the second places rows and sets the content's height.
 */
#include "app/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ResourceLoadHelper.h"
#include "app/effects/PanelEffects.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "localisation/LanguageText.h"

namespace vantile::ui {
namespace {

// Each pixel centre is clamped into the square inset by the radius, and its distance to that point
// decides the alpha. With size 128 and radius 48, the corner pixel is about 67 away, 19 beyond the
// radius, so it is clear; a pixel midway along the top edge is 47.5 away and fully opaque. The
// radius must not exceed half the size, or the clamp's limits cross.
vt::Bitmap RoundedBitmap(int size, int radius) {
    vt::Bitmap bm(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded corner, antialiased over one pixel.
            const float cx =
                std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
            const float cy =
                std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            const float a = std::clamp(0.5f - d, 0.f, 1.f);
            uint8_t* p = bm.At(x, y);
            // White even where alpha is 0, so filtering blends no dark colour into the edge and a
            // tint gives the final colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
    return bm;
}

}  // namespace

vt::SpritePtr WhiteSprite() {
    auto& reg = vt::SpriteRegistry::Instance();
    // Whatever is already registered under this name wins; the bitmap is built only on the first
    // call.
    if (auto s = reg.Get("Common", "white")) return s;
    vt::Bitmap bm(4, 4);
    std::fill(bm.pixels.begin(), bm.pixels.end(), 255);
    return reg.Add("Common", "white", bm);
}

vt::SpritePtr RoundedSprite() {
    auto& reg = vt::SpriteRegistry::Instance();
    // The border of 50 takes in the whole 48-pixel corner, so slicing stretches only the straight
    // parts between.
    if (auto s = reg.Get("Common", "rounded")) return s;
    // Drawn at 2x: 24 design units of corner radius.
    return reg.Add("Common", "rounded", RoundedBitmap(128, 48), 2, vt::SpriteBorder{50, 50, 50, 50});
}

// Tries the resource helper, then the registry, then a generated shape, so missing art still
// leaves something visible.
vt::SpritePtr SpriteOr(const std::string& dir, const std::string& name, bool fallbackRounded) {
    if (auto s = ResourceLoadHelper::GetSpriteByName(dir, name)) return s;
    if (auto s = vt::SpriteRegistry::Instance().Get(dir, name)) return s;
    return fallbackRounded ? RoundedSprite() : WhiteSprite();
}

vt::Node* MakePanelRoot(const std::string& name, int sortingOrder) {
    vt::Node* root = vt::Node::Create(name);
    root->AddComponent<vt::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<vt::CanvasScaler>();
    // The orientation is read once, when the root is made; a later turn does not change the
    // resolution here.
    scaler->referenceResolution =
        PhoneScreenChange::IsLandscape() ? vt::Vec2{1280, 720} : vt::Vec2{720, 1280};
    return root;
}

vt::Node* MakeNode(vt::Node* parent, const std::string& name, vt::Vec2 size, vt::Vec2 position) {
    vt::Node* n = vt::Node::Create(name, parent);
    n->SetSize(size);
    n->SetAnchoredPosition(position);
    return n;
}

vt::Node* MakeDim(vt::Node* parent, vt::Color color) {
    vt::Node* n = vt::Node::Create("Dim", parent);
    n->SetStretch();
    // Oversized so it also covers letterbox margins and rotations mid-animation.
    n->SetSizeDelta({400, 400});
    n->AddComponent<vt::Image>(WhiteSprite())->SetColor(color);
    return n;
}

vt::Image* MakeImage(vt::Node* parent, const std::string& name, vt::SpritePtr sprite, vt::Vec2 size,
                     vt::Vec2 position, vt::Color color) {
    vt::Node* n = MakeNode(parent, name, size, position);
    auto* img = n->AddComponent<vt::Image>(std::move(sprite));
    img->SetColor(color);
    // A sprite with a border is sliced so its corners keep their shape at any size; the others
    // keep the image's default type. The sprite is read back from the image because the parameter
    // has been moved from.
    if (img->GetSprite() && img->GetSprite()->Border().Any()) img->SetType(vt::Image::Type::Sliced);
    return img;
}

vt::Image* MakeFrame(vt::Node* parent, const std::string& name, vt::Vec2 size, vt::Vec2 position,
                     vt::Color color) {
    vt::Image* img = MakeImage(parent, name, RoundedSprite(), size, position, color);
    img->SetType(vt::Image::Type::Sliced);
    return img;
}

vt::Text* MakeText(vt::Node* parent, const std::string& name, const std::string& text, int fontSize,
                   vt::Vec2 size, vt::Vec2 position, vt::Color color, vt::TextAnchor align, bool bold) {
    vt::Node* n = MakeNode(parent, name, size, position);
    auto* t = n->AddComponent<vt::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetFont(bold ? "Bold" : "Regular");
    // Text takes no touches itself, so a label does not stand between a finger and its button.
    t->SetRaycastTarget(false);
    // Best fit may shrink to half the size but not below 10: 38 allows 19, while 16 stops at 10
    // instead of 8.
    t->SetBestFit(true, std::max(10, fontSize / 2));
    return t;
}

vt::Text* MakeKeyText(vt::Node* parent, const std::string& name, const std::string& key,
                      const std::string& fallback, int fontSize, vt::Vec2 size, vt::Vec2 position,
                      vt::Color color, vt::TextAnchor align, bool bold) {
    vt::Text* t = MakeText(parent, name, fallback, fontSize, size, position, color, align, bold);
    // The fallback is already in place as the text when the language component is attached.
    t->GetNode()->AddComponent<LanguageText>("UI", key);
    return t;
}

vt::Button* MakeButton(vt::Node* parent, const std::string& name, const std::string& label, vt::Vec2 size,
                       vt::Vec2 position, vt::Color face, vt::SpritePtr sprite, int fontSize) {
    // Without a sprite the button is a rounded shape tinted with face; with one, face is ignored
    // and the art keeps its own colours.
    const bool plain = !sprite;
    vt::Image* img = MakeImage(parent, name, plain ? RoundedSprite() : sprite, size, position,
                               plain ? face : vt::Color::White());
    if (plain) img->SetType(vt::Image::Type::Sliced);
    auto* b = img->GetNode()->AddComponent<vt::Button>();
    if (!label.empty()) {
        vt::Text* t = MakeText(img->GetNode(), "Text", label, fontSize, size - vt::Vec2{16, 8}, {},
                               Palette::White, vt::TextAnchor::MiddleCenter, true);
        // Stretched with the same 16 by 8 margin as the size given above, so the label follows the
        // button when it is resized.
        t->GetNode()->SetStretch();
        t->GetNode()->SetSizeDelta({-16, -8});
        t->SetShadow(true, vt::Color(0, 0, 0, 0.25f), {0, -2});
    }
    return b;
}

// Gives null for a null button and for one made with an empty label, which has no "Text" child;
// callers must check.
vt::Text* ButtonLabel(vt::Button* button) {
    vt::Node* t = button ? button->GetNode()->Find("Text") : nullptr;
    return t ? t->GetComponent<vt::Text>() : nullptr;
}

// The key and fallback become strings on the way, so neither may be null. The smallest size given
// in fit replaces the limit MakeText derived from the font size.
vt::Text* FitText(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                  int fontSize, vt::Vec2 size, vt::Vec2 position, vt::Color color, const LabelFit& fit) {
    vt::Text* t =
        MakeKeyText(parent, name, key, fallback, fontSize, size, position, color, fit.align, fit.bold);
    t->SetWrap(fit.wrap);
    t->SetBestFit(true, fit.smallest);
    return t;
}

vt::Button* KeyButton(vt::Node* parent, const std::string& name, const char* key, const char* fallback,
                      vt::Vec2 size, vt::Vec2 position, const char* sprite, const CaptionFit& fit) {
    vt::Button* b = MakeButton(parent, name, fallback, size, position, fit.face,
                               SpriteOr(fit.directory, sprite), fit.fontSize);
    // An empty fallback creates no label, and then the key and all the fitting below are skipped.
    // A null key is allowed and leaves the fallback as fixed text.
    if (vt::Text* label = ButtonLabel(b)) {
        if (fit.oneLine) label->SetWrap(false);
        if (fit.smallest > 0) label->SetBestFit(true, fit.smallest);
        // The rim is the total taken off each dimension, not per side: a 200 by 80 button with a
        // rim of 40 by 20 leaves 160 by 60.
        if (fit.rim.x > 0 || fit.rim.y > 0) label->GetNode()->SetSize(size - fit.rim);
        if (key) label->GetNode()->AddComponent<LanguageText>("UI", key);
    }
    return b;
}

// The dim and the panel are separate children of the root. The title and close button hang under
// the panel, so they move and grow with it as it pops in. With a null parent the root is left
// unattached.
PanelFrame MakePanelFrame(vt::Node* parent, const std::string& name, int sortingOrder, vt::Vec2 size,
                          const char* titleKey, const char* titleFallback) {
    constexpr float kPopTime = 0.3f;
    PanelFrame f;
    f.root = MakePanelRoot(name, sortingOrder);
    if (parent) f.root->SetParent(parent, false);
    f.mask = MakeDim(f.root);
    f.mask->SetName("Mask");
    vt::Image* frame =
        MakeImage(f.root, "Panel", SpriteOr("Setting", "panel_bg"), size, {}, vt::Color::White());
    frame->SetType(vt::Image::Type::Sliced);
    f.frame = frame->GetNode();
    f.frame->AddComponent<OpenPanelEffect>()->StayTime = kPopTime;
    // The 200 taken off the width clears the close button: in a 600-wide panel the title ends at x
    // = 200 and the button begins at 220.
    FitText(f.frame, "Title", titleKey, titleFallback, 38, {size.x - 200, 60}, {0, size.y / 2 - 52},
            Palette::Title, {.bold = true});
    f.close = MakeButton(f.frame, "btnClose", "", {64, 64}, {size.x / 2 - 48, size.y / 2 - 48}, Palette::Red,
                         SpriteOr("Setting", "btn_close"));
    return f;
}

// Only returns the size; the texts are left at full, so the caller has to apply it. Widths are
// taken to grow in proportion to the font size: at full 30, a text needing 240 where 180 is
// allowed gives a scale of 0.75, and 22.5 is cut to 22. The tightest text decides for all.
int SharedFontSize(std::initializer_list<vt::Text*> texts, int full, float room) {
    float scale = 1;
    for (vt::Text* t : texts) {
        if (!t) continue;
        t->SetFontSize(full);
        const float need = t->PreferredWidth(), fits = t->GetNode()->Size().x * room;
        if (need > fits) scale = std::min(scale, fits / need);
    }
    return static_cast<int>(full * scale);
}

namespace {

// Whether a label fits its place at a size (design units): its lines within the place, and
// each word on one line.
bool FitsAt(vt::Text* t, int size, float room, vt::Text* probe) {
    // The tried size stays on the text afterwards; ShareRow sets the final one once its search
    // ends.
    t->SetFontSize(size);
    const vt::Vec2 place = t->GetNode()->Size() * room;
    if (!t->Wrap()) return t->PreferredWidth() <= place.x && t->PreferredHeight() <= place.y;
    // A wrapped text's width is its place's; its height and its words tell whether it fits,
    // wrapped at the narrower width too, as rounding to pixels may narrow it.
    const vt::Vec2 own = t->GetNode()->Size();
    // Narrowed only for the measurement and restored before any return, since the next size tried
    // reads the node's size again.
    t->GetNode()->SetSize({place.x, own.y});
    const float height = t->PreferredHeight();
    t->GetNode()->SetSize(own);
    if (height > place.y) return false;
    // The wrapped height does not reveal a word wider than the place, so each word is measured
    // alone on the unwrapped probe, in the same font and size.
    probe->SetFont(t->Font());
    probe->SetFontSize(size);
    const std::string& text = t->GetText();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        // Neighbouring separators give empty pieces, which are skipped.
        if (end > start) {
            probe->SetText(text.substr(start, end - start));
            if (probe->PreferredWidth() > place.x) return false;
        }
        start = end + 1;
    }
    return true;
}

// Steps down one size at a time, since line breaks make a wrapped text's height change in jumps
// that a ratio cannot predict. The loop stops at 10 without testing it, so 10 is used even where a
// text still does not fit. With nothing to measure, full is kept.
int ShareRow(const std::vector<vt::Text*>& texts, int full, float room) {
    vt::Node* probeNode = vt::Node::Create("SizeProbe");
    auto* probe = probeNode->AddComponent<vt::Text>();
    probe->SetWrap(false);
    int size = full;
    for (; size > 10; --size) {
        bool all = true;
        for (vt::Text* t : texts)
            if (t && !t->GetText().empty() && !FitsAt(t, size, room, probe)) {
                all = false;
                break;
            }
        if (all) break;
    }
    vt::Node::Destroy(probeNode);
    // Empty texts were left out of the search but get the size too, so they match the row if
    // filled later.
    for (vt::Text* t : texts)
        if (t) t->SetFontSize(size);
    return size;
}

}  // namespace

int ShareRowFontSize(std::initializer_list<vt::Text*> texts, int full, float room) {
    return ShareRow(std::vector<vt::Text*>(texts), full, room);
}

int ShareButtonRow(std::initializer_list<vt::Node*> buttons, int full) {
    std::vector<vt::Text*> labels;
    for (vt::Node* b : buttons) {
        vt::Node* n = b ? b->Find("Text") : nullptr;
        vt::Text* t = n ? n->GetComponent<vt::Text>() : nullptr;
        if (!t) continue;
        // Two lines where the place is tall enough for them at the full size.
        t->SetWrap(n->Size().y >= 1.9f * static_cast<float>(full));
        labels.push_back(t);
    }
    return ShareRow(labels, full, 0.9f);
}

void DarkLabel(vt::Button* button) {
    if (vt::Text* label = ButtonLabel(button)) {
        label->SetColor(Palette::Title);
        label->SetShadow(false);
    }
}

ListPage MakeListPage(vt::Node* parent, vt::Vec2 frameSize, const std::string& titleKey,
                      const std::string& titleFallback, float listWidth, float listTop, float listBottom,
                      float headerY) {
    ListPage page;
    vt::Image* frame =
        MakeImage(parent, "Panel", SpriteOr("Setting", "panel_bg"), frameSize, {}, vt::Color::White());
    page.frame = frame->GetNode();
    page.title = MakeKeyText(page.frame, "Title", titleKey, titleFallback, 40, {460, 64}, {}, Palette::Title,
                             vt::TextAnchor::MiddleCenter, true);
    page.title->SetWrap(false);
    page.title->SetBestFit(true, 22);
    // Anchored across the frame's top edge, so the width set below is relative to the frame and
    // replaces the 460 given above. A 640-wide frame leaves the title 436.
    page.title->GetNode()->SetAnchors({0, 1}, {1, 1});
    // As wide as the close button allows, with a little air beside it: long titles (Russian,
    // German) shrink less.
    page.title->GetNode()->SetSizeDelta({-204, 64});
    page.title->GetNode()->SetAnchoredPosition({0, headerY});
    page.close =
        MakeButton(page.frame, "btnClose", "", {64, 64}, {}, Palette::Red, SpriteOr("Setting", "btn_close"));
    page.close->GetNode()->SetAnchors({1, 1}, {1, 1});
    // The button's 64 units reach from 26 to 90 in from the right edge, while the title ends 102
    // in, leaving 12 between them.
    page.close->GetNode()->SetAnchoredPosition({-58, headerY});

    page.list = vt::Node::Create("List", page.frame);
    // Stretched vertically, so the size delta removes both margins and the offset evens out their
    // difference. In a 1000-high frame with 120 above and 40 below, the list is 840 high and its
    // centre sits 40 below the middle.
    page.list->SetAnchors({0.5f, 0}, {0.5f, 1});
    page.list->SetSizeDelta({listWidth, -(listTop + listBottom)});
    page.list->SetAnchoredPosition({0, (listBottom - listTop) / 2});
    page.list->AddComponent<vt::Image>(WhiteSprite())->SetColor(vt::Color::Clear());
    page.list->AddComponent<vt::RectMask>();
    page.content = vt::Node::Create("Content", page.list);
    // Anchor and pivot both at the top: position 0 shows the first row, and a growing height
    // extends downwards.
    page.content->SetAnchors({0.5f, 1}, {0.5f, 1});
    page.content->SetPivot({0.5f, 1});
    auto* scroll = page.list->AddComponent<vt::ScrollView>();
    scroll->SetContent(page.content);
    scroll->movementType = vt::ScrollView::Movement::Clamped;
    return page;
}

// Stacks each row under the previous one in its own column, keeping a running depth per column.
// Needs at least one column, as the count divides the width and bounds the clamp. For width 600,
// two columns and a gap of 20, each column is 290 wide with centres at -155 and 155.
void LayListColumns(vt::Node* list, const std::vector<ListRow>& rows, float width, int columns,
                    float columnGap, float rowGap, const std::function<void(const ListRow&)>& sized) {
    list->SetSizeDelta({width, list->SizeDelta().y});
    const float columnWidth = (width - columnGap * (columns - 1)) / columns;
    std::vector<float> y(static_cast<size_t>(columns), 0);
    for (const ListRow& row : rows) {
        // A column number out of range lands in the nearest column instead of indexing past the
        // depths.
        const int column = std::clamp(row.column, 0, columns - 1);
        row.node->SetSize({columnWidth, row.height});
        // Called once the row has its final width, so its contents can be laid out to it before
        // the row is placed.
        if (sized) sized(row);
        // Rows are placed by their centres, downwards from 0: heights 80 and 60 with a gap of 10
        // give -40 and -120.
        row.node->SetAnchoredPosition({-width / 2 + columnWidth / 2 + column * (columnWidth + columnGap),
                                       -(y[column] + row.height / 2)});
        y[column] += row.height + rowGap;
    }
    // The first child is expected to be the content node, as MakeListPage creates it.
    if (vt::Node* content = list->Child(0)) {
        // The deepest column sets the height, less the gap added after its last row. The reset
        // below also scrolls the list back to its top on every new layout.
        content->SetSize({width, *std::max_element(y.begin(), y.end()) - rowGap});
        content->SetAnchoredPosition({0, 0});
    }
}

}  // namespace vantile::ui
