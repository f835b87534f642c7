#include "app/ui/PanelRoom.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "app/effects/PanelEffects.h"
#include "device/AppGameHelper.h"
#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace vantile::ui {

float TopBarRoom(bool landscape) {
    // The counters' row with its margin; a long phone's bar sits lower, clear of the notch.
    if (landscape) return 48;
    return AppGameHelper::ScreenLong() ? 130 : 72;
}

float BannerRoom(bool landscape) { return landscape ? 80 : 110; }

namespace {

struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -std::numeric_limits<float>::max(), y1 = x1;
    bool Empty() const { return x0 > x1; }
    void Add(const vt::Rect& r) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
};

vt::Rect OnScreen(const vt::Node* n) {
    const vt::Rect r = n->LocalRect();
    const vt::Vec2 a = vt::UiSystem::LocalToScreen(n, r.Min()), b = vt::UiSystem::LocalToScreen(n, r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Stretched(const vt::Node* n) { return n->AnchorMin() != n->AnchorMax(); }

// What the card draws, in screen pixels: what a mask clips stays within the mask.
void Measure(const vt::Node* n, Box& box) {
    if (!n->ActiveSelf() || Stretched(n)) return;
    if (n->GetComponent<vt::Graphic>()) box.Add(OnScreen(n));
    if (n->GetComponent<vt::RectMask>()) {
        box.Add(OnScreen(n));
        return;
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) Measure(n->Child(i), box);
}

// The cards of one layer move and scale as one, so parts laid out apart (a title strip, the
// card, its buttons) keep their places to each other.
void FitCardsOf(vt::Node* root, bool landscape) {
    const float ppu = vt::UiSystem::PixelsPerUnit(root);
    const vt::Vec2 screen = vt::Screen::Instance().Size();
    const float top = TopBarRoom(landscape) * ppu, bottom = screen.y - BannerRoom(landscape) * ppu;
    if (ppu <= 0 || bottom <= top) return;
    std::vector<vt::Node*> cards;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        vt::Node* card = root->Child(i);
        if (!card->ActiveSelf() || card->GetComponent<OutsideTheRoom>()) continue;
        // A layer over the whole screen: its dim stays; what it holds are cards.
        if (Stretched(card)) {
            if (!card->GetComponent<vt::Graphic>()) FitCardsOf(card, landscape);
            continue;
        }
        auto* fit = card->GetComponent<CardFit>();
        auto* pop = card->GetComponent<OpenPanelEffect>();
        if (!fit) {
            fit = card->AddComponent<CardFit>();
            fit->laidOut = card->AnchoredPosition();
            fit->laidOutScale = pop ? pop->TargetScale : card->LocalScale().x;
        } else {
            // Laid out again since the last fit (a turn): that place and size are the layout's.
            if (card->AnchoredPosition() != fit->place) fit->laidOut = card->AnchoredPosition();
            const float now = pop ? pop->TargetScale : card->LocalScale().x;
            if (now != fit->scale && now > 0 && !(pop && pop->Playing())) fit->laidOutScale = now;
        }
        // Measured as laid out.
        card->SetAnchoredPosition(fit->laidOut);
        card->SetLocalScale(fit->laidOutScale);
        fit->place = fit->laidOut;
        fit->scale = fit->laidOutScale;
        if (pop) pop->TargetScale = fit->scale;
        cards.push_back(card);
    }
    Box box;
    for (vt::Node* card : cards) {
        Box own;
        Measure(card, own);
        // A sheet parked off the screen until it slides in is left where it waits.
        if (own.Empty() || own.y0 >= screen.y || own.y1 <= 0 || own.x0 >= screen.x || own.x1 <= 0) continue;
        box.Add({own.x0, own.y0, own.x1 - own.x0, own.y1 - own.y0});
    }
    if (box.Empty()) return;
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    const float k = std::min({1.f, w > 0 ? screen.x / w : 1.f, h > 0 ? (bottom - top) / h : 1.f});
    const vt::Vec2 middle{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    const float x0 = middle.x - w * k / 2, x1 = middle.x + w * k / 2;
    const float y0 = middle.y - h * k / 2, y1 = middle.y + h * k / 2;
    vt::Vec2 shift{};
    if (x0 < 0) shift.x = -x0;
    if (x1 > screen.x) shift.x = screen.x - x1;
    if (y0 < top) shift.y = top - y0;
    if (y1 > bottom) shift.y = bottom - y1;
    if (k >= 1 && shift.x == 0 && shift.y == 0) return;
    // The layer's own units on the screen (it may be scaled itself).
    const vt::Vec2 o = vt::UiSystem::LocalToScreen(root, {0, 0}),
                   e = vt::UiSystem::LocalToScreen(root, {1, 0});
    const float unit = std::max(1e-3f, std::abs(e.x - o.x));
    for (vt::Node* card : cards) {
        auto* fit = card->GetComponent<CardFit>();
        const vt::Vec2 pivot = vt::UiSystem::LocalToScreen(card, {0, 0});
        const vt::Vec2 moved{middle.x + (pivot.x - middle.x) * k + shift.x,
                             middle.y + (pivot.y - middle.y) * k + shift.y};
        fit->scale = fit->laidOutScale * k;
        fit->place = fit->laidOut + vt::Vec2{(moved.x - pivot.x) / unit, -(moved.y - pivot.y) / unit};
        card->SetAnchoredPosition(fit->place);
        card->SetLocalScale(fit->scale);
        // A card that pops in grows to its fitted size.
        if (auto* pop = card->GetComponent<OpenPanelEffect>()) {
            pop->TargetScale = fit->scale;
            if (pop->Playing()) pop->StartEffect();
        }
    }
}

}  // namespace

void FitCards(vt::Node* root, bool landscape) {
    if (!root) return;
    vt::UiSystem::LayoutRootCanvases();
    FitCardsOf(root, landscape);
}

vt::Vec2 RestingPlace(const vt::Node* card) {
    if (const auto* fit = card->GetComponent<CardFit>()) return fit->place;
    return card->AnchoredPosition();
}

}  // namespace vantile::ui
