#pragma once
// The room a panel's card has on the screen: below the table's top bar and above the banner's
// strip, which stays free whether the banner shows or not (another panel beneath may have turned
// it on). A card laid out for a tall screen is scaled down and moved in until it fits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {
class Node;
}

namespace vantile::ui {

// Design units the table's top bar takes from the top edge, and the banner from the bottom.
float TopBarRoom(bool landscape);
float BannerRoom(bool landscape);

// The fitted place of a card: the place and scale its panel's layout gave it, and where the fit
// put it, so a slide ends there and a later fit starts again from the layout's own.
class CardFit : public vt::Component {
public:
    vt::Vec2 laidOut{};  // anchored position as laid out
    float laidOutScale = 1;
    vt::Vec2 place{};  // anchored position after the fit
    float scale = 1;   // the fit's scale (at most the layout's)

protected:
    bool WantsUpdate() const override { return false; }
};

// Marks a layer of effects (a firework over the margins) that the fit leaves where it is.
class OutsideTheRoom : public vt::Component {
protected:
    bool WantsUpdate() const override { return false; }
};

// Fits every card of the panel root (each active child that does not stretch over the screen).
void FitCards(vt::Node* root, bool landscape);
// The anchored position a card rests at: the fit's, or its own when never fitted.
vt::Vec2 RestingPlace(const vt::Node* card);

}  // namespace vantile::ui
