/*
 * Builds a playing card's nodes, ties a card's value to them and animates the card over the table.
 * Create copies the registered template, and Initialize must follow before the card is dealt,
 * moved or shaken, since those need mTransform. An animated deal or move leaves the stored
 * positions alone until it lands; then SetPosition writes both, and the card can join the
 * container of the place it has at that moment. Presses travel the other way, from the face's
 * press reporter through OnSeclected to the table and the selection callback.
 */
#include "table/PokerCard.h"

#include <cctype>

#include "app/CommonSetting.h"
#include "app/ResourceLoadHelper.h"
#include "app/effects/ScaleEffects.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The result is used as an index into CardFaceHead and CardSources, so it must stay in range: 0 to
// 4 pass, while -1 or 5 gives set 1. The warning is logged once per run, as each card asks again
// whenever its face is refreshed.
int PokerCard::ShownFaceSet() {
    const int face = CommonSetting::Instance().CardFace;
    if (face >= 0 && face < static_cast<int>(std::size(CardFaceHead))) return face;
    static bool warned = false;
    if (!warned) {
        warned = true;
        vt::Log::Warning("card face set " + std::to_string(face) + " is unknown; the default set is shown");
    }
    return 1;
}

// The order of creation matters: Initialize finds the parts by child index, so Content must be the
// card's first child, and Shadow must come before Face inside it.
void PokerCard::RegisterTemplate() {
    vt::Templates::Register(TemplatePath, [](vt::Node* parent) {
        vt::Node* card = vt::Node::Create("NewPokerCard", parent);
        card->SetSize(SmallFaceSize);
        vt::Node* content = vt::Node::Create("Content", card);
        content->SetSize(SmallFaceSize);
        vt::Node* shadow = vt::Node::Create("Shadow", content);
        shadow->SetSize(SmallShadowSize);
        auto* shadowImage =
            shadow->AddComponent<vt::Image>(ResourceLoadHelper::GetSpriteByName("GameScreen", "card_shadow"));
        shadowImage->SetRaycastTarget(false);
        shadow->SetActive(false);
        vt::Node* face = vt::Node::Create("Face", content);
        face->SetSize(SmallFaceSize);
        face->AddComponent<vt::Image>();
        // A card does not grow under the finger: the held run follows it as it is.
        face->AddComponent<ButtonPress>()->IsAutoScale = false;
        face->AddComponent<CardDrag>();
        card->AddComponent<ScaleEff>()->SetEnabled(false);
        card->AddComponent<CardSpecialScale>();
        card->AddComponent<PokerCard>();
        return card;
    });
}

PokerCard* PokerCard::Create(vt::Node* parent) {
    vt::Node* n = vt::Templates::Instantiate(TemplatePath, parent);
    return n ? n->GetComponent<PokerCard>() : nullptr;
}

void PokerCard::SetCurrentPosition(vt::Vec3 p) {
    currentPosition_ = p;
    if (mTransform) mTransform->SetLocalPosition(p);
}

// The node supplies only x and y; the depth comes from the last stored position. Before Initialize
// has set mTransform, the component's own node is read.
vt::Vec3 PokerCard::ViewPosition() const {
    const vt::Node* n = mTransform ? mTransform : GetNode();
    const vt::Vec2 p = n->LocalPosition();
    return {p.x, p.y, currentPosition_.z};
}

// Records the place only; the node stays in its old container until JoinPlaceContainer or
// SetParent moves it.
void PokerCard::SetCardColumn(int place) {
    cardColumn_ = place;
    ShowShadow(false);
}

void PokerCard::Initialize(rules::Suit cardSuit, int cardNumber) {
    CardSuit = cardSuit;
    CardNumber = cardNumber;
    mTransform = GetNode();
    mTransform->SetLocalScale(1);
    mTransform->SetName(std::string(rules::SuitName(cardSuit)) + std::to_string(cardNumber));
    CardSpecialScale_ = mTransform->GetComponent<CardSpecialScale>();
    if (CardSpecialScale_) CardSpecialScale_->localScale = {1, 1};
    CardScaleEff = mTransform->GetComponent<ScaleEff>();
    if (CardScaleEff) CardScaleEff->Init(0.8f, 0.7f, 0.2f, false);
    Content = mTransform->Child(0);
    if (Content) {
        if (vt::Node* shadow = Content->Child(0)) CardShadowSprite = shadow->GetComponent<vt::Image>();
        CardBgTransform = Content->Child(1);
    }
    if (CardBgTransform) {
        CardBgSprite = CardBgTransform->GetComponent<vt::Image>();
        CardBgBtn = CardBgTransform->GetComponent<ButtonPress>();
        DragController = CardBgTransform->GetComponent<CardDrag>();
    }
    if (DragController) DragController->Card = this;
    // The press handler sits on the face, so clearing CardBgBtn->IsEnable, as MoveTo does during a
    // flight, is what holds presses off.
    if (CardBgBtn) CardBgBtn->OnPointerDownEvent = [this] { OnSeclected(); };
    RefreshCardFace();
    ShowShadow(false);
    // The card starts where its node already stands, so both stored positions agree with the view
    // before the first move.
    const vt::Vec3 here = ViewPosition();
    TargetPosition = here;
    currentPosition_ = here;
    SetCardColumn(rules::kDeckPlace);
    SetCardSize(false);
    IsBack = false;
}

void PokerCard::RefreshCardFace() {
    SuitColor = rules::ColorOf(CardSuit);
    if (!CardBgSprite) return;
    vt::SpritePtr sprite;
    // A ThemeIndex of -1 means no theme. With a theme, its picture is tried first under the suit
    // name as spelled plus the number; if there is no theme source or it has no such picture, the
    // face set below is used.
    if (CommonSetting::Instance().ThemeIndex != -1) {
        if (auto& theme = TableServices::Get().themeCardFace)
            sprite = theme(std::string(rules::SuitName(CardSuit)) + std::to_string(CardNumber));
    }
    if (!sprite) {
        const int set = ShownFaceSet();
        // The set's names have the suit in lower case: number 12 in set 1 is "bigcard_", the suit,
        // then "12".
        const std::string name = std::string(CardFaceHead[set]) + "_" + Lower(rules::SuitName(CardSuit)) +
                                 std::to_string(CardNumber);
        sprite = ResourceLoadHelper::GetSpriteByName(CardSources[set], name);
    }
    CardBgSprite->SetSprite(std::move(sprite));
    // Must follow SetSprite, because a big card takes its size from the new picture.
    ApplySize();
}

void PokerCard::SetPosition(vt::Vec3 position) {
    TargetPosition = position;
    SetCurrentPosition(position);
}

// Reparents without keeping the world position; as the card containers share one coordinate space,
// the local position stays valid. A card already in the container is left alone, which keeps its
// sibling order.
void PokerCard::SetParent(vt::Node* container) {
    if (container && mTransform && mTransform->Parent() != container) mTransform->SetParent(container, false);
}

void PokerCard::SetCardSize(bool big) {
    big_ = big;
    ApplySize();
}

void PokerCard::ApplySize() {
    vt::Vec2 face = SmallFaceSize;
    if (big_) {
        face = BigFaceFallbackSize;
        // A missing picture or one of zero width would collapse the card, so the fallback of 96 by
        // 142 stays in that case.
        if (CardBgSprite && CardBgSprite->GetSprite() && CardBgSprite->GetSprite()->Size().x > 0)
            face = CardBgSprite->GetSprite()->Size();
    }
    if (CardBgTransform) CardBgTransform->SetSize(face);
    if (Content) Content->SetSize(face);
    if (mTransform) mTransform->SetSize(face);
    if (CardShadowSprite) CardShadowSprite->GetNode()->SetSize(big_ ? BigShadowSize : SmallShadowSize);
}

void PokerCard::ShowMask(bool show) {
    masked_ = show;
    if (CardBgSprite) CardBgSprite->SetColor(show ? CardGray : vt::Color::White());
}

void PokerCard::ShowShadow(bool) {
    if (CardShadowSprite) CardShadowSprite->GetNode()->SetActive(false);
}

// The returned 0.03 s lets a caller add up delays: with a first delay of 0, the third card starts
// at 0.06 s, just as the second lands.
float PokerCard::DealCard(vt::Vec3 target, float delay, bool refreshMask) {
    DealCard(target, DealFlightTime, delay, refreshMask);
    return DealFlightTime;
}

void PokerCard::DealCard(vt::Vec3 target, float time, float delay, bool refreshMask) {
    if (Content) Content->SetLocalScale(1);
    if (CardBgTransform) CardBgTransform->SetActive(true);
    ShowShadow(false);
    move_ = vt::DoLocalMove(mTransform, target, time)
                .SetEase(vt::Ease::Linear)
                .SetDelay(delay)
                .SetUnscaled()
                .OnComplete([this, target, refreshMask] {
                    SetPosition(target);
                    if (Content) Content->SetLocalScale(1);
                    if (CardSpecialScale_) CardSpecialScale_->SetScaleToScale();
                    // With -1 the card goes on as the last child, so cards landing in deal order
                    // end up stacked in that order.
                    JoinPlaceContainer(-1);
                    if (refreshMask)
                        if (NewGamePage* table = NewGamePage::Instance()) table->RefreshAllColumnMask();
                });
}

void PokerCard::MoveTo(vt::Vec3 target, float, float time, float delay, bool resetParent, int index) {
    // Finishing the running move first lets its completion put IsEnable back. Were the flag read
    // before this, it could be the false set for that flight, and the card would stay unpressable
    // after landing.
    vt::TweenManager::Instance().Complete(mTransform);
    const bool pressEnabled = CardBgBtn && CardBgBtn->IsEnable;
    if (CardBgBtn) CardBgBtn->IsEnable = false;
    move_ = vt::DoLocalMove(mTransform, target, time)
                .SetEase(vt::Ease::OutQuad)
                .SetDelay(delay)
                .SetUnscaled()
                .OnComplete([this, target, pressEnabled, resetParent, index] {
                    if (CardBgBtn) CardBgBtn->IsEnable = pressEnabled;
                    SetPosition(target);
                    if (CardSpecialScale_) CardSpecialScale_->SetScaleToScale();
                    if (resetParent) JoinPlaceContainer(index);
                });
}

// Covers the deal, MoveTo and the hint glide, which keep their tween in move_; a shake is not
// counted.
bool PokerCard::IsMoving() const { return move_.IsActive(); }

// Reads the place on arrival, so SetCardColumn has to be called before the card lands. Without a
// table or a container for the place, the card stays under its present parent.
void PokerCard::JoinPlaceContainer(int index) {
    NewGamePage* table = NewGamePage::Instance();
    if (!table) return;
    vt::Node* container = table->PlaceContainer(cardColumn_);
    if (!container) return;
    SetParent(container);
    // The index is applied after SetParent, since it counts among the new container's children.
    // Foundations and free cells ignore it and put the card last.
    if (rules::IsColumnPlace(cardColumn_) && index != -1) {
        mTransform->SetSiblingIndex(index);
    } else {
        mTransform->SetAsLastSibling();
    }
}

// Swings the view only and leaves the stored positions as they are: from x 300 it goes to 310,
// 290, 310 and back to 300 in 0.2 s. A second call during the shake is ignored, as it would take a
// displaced x for the origin.
void PokerCard::ShakeCard() {
    if (shakeornot) return;
    shakeornot = true;
    const vt::Vec2 origin = mTransform->LocalPosition();
    constexpr float kLeg = 0.05f;
    vt::Sequence shake = vt::NewSequence();
    shake.Append(vt::DoLocalMoveX(mTransform, origin.x + 10, kLeg))
        .Append(vt::DoLocalMoveX(mTransform, origin.x - 10, kLeg))
        .Append(vt::DoLocalMoveX(mTransform, origin.x + 10, kLeg))
        .Append(vt::DoLocalMoveX(mTransform, origin.x, kLeg))
        .SetTarget(mTransform)
        .SetUnscaled()
        .OnComplete([this, origin] {
            mTransform->SetLocalPosition(origin);
            shakeornot = false;
        })
        .OnKill([self = vt::Weak<PokerCard>(this)] {
            if (PokerCard* card = self.Get()) card->shakeornot = false;
        });
}

// The table's selection is written before the callback runs, so the callback can already read it
// there.
void PokerCard::OnSeclected() {
    if (NewGamePage* table = NewGamePage::Instance()) {
        table->SelectedCardColumn = cardColumn_;
        table->SelectedCardTransform = mTransform;
    }
    if (OnCardSelectedAction) OnCardSelectedAction(this);
}

void PokerCard::OnCardClick() {
    if (OnCardReleaseAction) OnCardReleaseAction(this);
}

}  // namespace vantile
