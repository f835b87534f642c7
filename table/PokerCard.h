#pragma once
// One playing card on the table: its value, its view (made from "Prefabs/NewPokerCard": the card
// node, its "Content", and inside that the shadow and the face with the press and drag
// reporters), its place, and its animated moves. Positions are local positions in the card's
// container; all card containers of the table share one coordinate space.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "rules/Cards.h"
#include "rules/Position.h"

namespace vt {
class Image;
class Node;
}  // namespace vt

namespace vantile {

class ButtonPress;
class CardDrag;
class CardSpecialScale;
class ScaleEff;

class PokerCard : public vt::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/NewPokerCard";
    static void RegisterTemplate();
    // A new card view from the template under parent, null when the template is missing.
    static PokerCard* Create(vt::Node* parent);

    // Card sizes in design units: the face in portrait, and the shadow in both layouts. In
    // landscape the face is shown at its picture's natural size.
    static constexpr vt::Vec2 SmallFaceSize{80, 118};
    static constexpr vt::Vec2 SmallShadowSize{90, 128};
    static constexpr vt::Vec2 BigShadowSize{102.5f, 156};
    // The landscape size when the face picture is missing.
    static constexpr vt::Vec2 BigFaceFallbackSize{96, 142};
    // The grey of cards that cannot move.
    static constexpr vt::Color CardGray{0.78039217f, 0.78039217f, 0.78039217f, 1};
    // Face sets by CommonSetting.CardFace: the sprite directory and the name's head.
    static constexpr const char* CardSources[] = {"GameScreen", "GameScreen", "StandardCard", "GameScreen",
                                                  "GameScreen"};
    static constexpr const char* CardFaceHead[] = {"card", "bigcard", "standard", "fourcolour", "largeindex"};
    // The face set the cards show: CommonSetting.CardFace, or the default set when that is not
    // one of the three.
    static int ShownFaceSet();
    // Seconds of one card's flight in the deal.
    static constexpr float DealFlightTime = 0.03f;

    // The view and its parts.
    vt::Node* mTransform = nullptr;
    vt::Node* Content = nullptr;
    vt::Node* CardBgTransform = nullptr;
    vt::Image* CardBgSprite = nullptr;
    vt::Image* CardShadowSprite = nullptr;
    ButtonPress* CardBgBtn = nullptr;
    CardDrag* DragController = nullptr;
    ScaleEff* CardScaleEff = nullptr;
    CardSpecialScale* CardSpecialScale_ = nullptr;
    vt::Image* cardEffect = nullptr;  // the hint glow, made by the hints

    // Value.
    rules::Suit CardSuit = rules::Suit::Spade;
    int CardNumber = 0;
    rules::SuitColor SuitColor = rules::SuitColor::Black;
    rules::Card Value() const { return rules::Card(CardSuit, CardNumber); }

    // Positions: where the card is, where a pending animated move takes it, where it belongs.
    vt::Vec3 CurrentPosition() const { return currentPosition_; }
    // Also moves the view there at once.
    void SetCurrentPosition(vt::Vec3 p);
    vt::Vec3 TargetPosByTween;
    vt::Vec3 TargetPosition;
    // The view's present position (differs from CurrentPosition while it flies or is dragged).
    vt::Vec3 ViewPosition() const;

    bool IsBack = true;
    bool PlayerDrag = false;
    bool shakeornot = false;

    // Place index (0-7 columns, 8-11 foundations, 12-15 free cells, -2 in the deck). Setting it
    // also hides the shadow.
    int CardColumn() const { return cardColumn_; }
    void SetCardColumn(int place);

    std::function<void(PokerCard*)> OnCardSelectedAction;
    std::function<void(PokerCard*)> OnCardReleaseAction;

    void Initialize(rules::Suit cardSuit, int cardNumber);
    // Picks the face picture for the current theme or face set.
    void RefreshCardFace();
    // Target and current position, the view moved at once.
    void SetPosition(vt::Vec3 position);
    void SetParent(vt::Node* container);
    // Landscape cards are big (the picture's natural size), portrait ones small.
    void SetCardSize(bool big);
    bool IsBig() const { return big_; }
    // Tints the face grey for a card that cannot move.
    void ShowMask(bool show);
    bool Masked() const { return masked_; }
    // Card shadows are never shown.
    void ShowShadow(bool show);

    // The deal flight: 0.03 s after `delay`; returns the 0.03 s the next card waits longer.
    float DealCard(vt::Vec3 target, float delay, bool refreshMask);
    void DealCard(vt::Vec3 target, float time, float delay, bool refreshMask);
    // The move every other animation uses: completes the running one first, flies to target
    // with a quadratic ease-out on unscaled time, and on arrival joins the container of its
    // place when resetParent (a column at child position index unless index is -1).
    void MoveTo(vt::Vec3 target, float depth, float time, float delay, bool resetParent, int index = -1);
    bool IsMoving() const;
    // Tells the player the card cannot move: +10, -10, +10 units sideways and back.
    void ShakeCard();

    void OnSeclected();
    void OnCardClick();

    // Hints (PokerCardHint.cpp), on a copy of a card: HintInit turns the copy into a ghost under
    // parent that can never be picked up, with a transparent glow ("cardEffect" on the first
    // card of a run, "cardEffect_empty" on the others); HintShow fades the glow in over 0.4 s,
    // glides the ghost to targetPos in `time` seconds from `delay` + 0.3 s, and removes it 1 s
    // after the call.
    void HintInit(vt::Node* parent, vt::Vec3 localPos, vt::Vec2 scale, bool first);
    void HintShow(vt::Vec3 targetPos, float time, float delay);

protected:
    bool WantsUpdate() const override { return false; }

private:
    void ApplySize();
    void Land(vt::Vec3 target);
    void JoinPlaceContainer(int index);

    vt::Vec3 currentPosition_;
    int cardColumn_ = rules::kDeckPlace;
    bool big_ = false;
    bool masked_ = false;
    vt::Tween move_;
};

}  // namespace vantile
