#include <string>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/ResourceLoadHelper.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr float kHintSeconds = 1.25f;      // each hint is on show this long
constexpr float kGlideSeconds = 0.5f;      // a ghost's glide to the destination
constexpr float kGlowFadeSeconds = 0.4f;   // the glow of the run's further cards
constexpr float kMarkerSeconds = 1.0f;     // a marker on an empty place stays this long
constexpr vt::Vec2 kMarkerSize{120, 158};  // portrait; landscape takes the picture's own size

void DestroyAfter(vt::Node* node, float seconds) {
    vt::DelayedCall(seconds, [n = vt::Weak<vt::Node>(node)] {
        if (vt::Node* live = n.Get()) vt::Node::Destroy(live);
    }).SetTarget(node);
}

// Above the bottom bar in portrait; in landscape the columns reach down to the bar, so the caption
// takes the free middle of the bar's row, between its two groups of buttons.
void PlaceCaption(vt::Text* caption, const vt::Node* bottomBar) {
    if (!caption || !bottomBar) return;
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    caption->GetNode()->SetWorldPosition(bottomBar->LocalToWorld({0, landscape ? 0.f : 108.f}));
}

// A touch of the screen this frame: held now, or pressed and let go within the frame.
bool Touched() {
    const vt::Input& input = vt::Input::Instance();
    if (input.PointerHeld()) return true;
    for (const vt::PointerSample& s : input.PointerEvents())
        if (s.phase == vt::PointerPhase::Down) return true;
    return false;
}

}  // namespace

void NewGamePage::OnHintRelease() {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    Hint();
}

void NewGamePage::Hint() {
    if (GameData::Instance().state != GameState::Playing || showHint) return;
    CancelSelectCardList(true);
    haveCanMoveCards = false;
    OperateHint(true);
    hintDelay = -1;
    currentHint = -1;
    showHint = !HintObjList.empty();
    // The press that started the show is no touch that ends it.
    hintShowStarting_ = showHint;
    if (!haveCanMoveCards) Lose();
}

void NewGamePage::UpdateHintShow(float dt) {
    if (!showHint) return;
    const bool starting = hintShowStarting_;
    hintShowStarting_ = false;
    hintDelay -= dt;
    if (hintDelay < 0) {
        if (emptyErrorTextStatus) {
            emptyErrorHide_.Kill();
            emptyErrorTextStatus = false;
            if (view_.EmptyErrorText) view_.EmptyErrorText->GetNode()->SetActive(false);
        }
        ++currentHint;
        hintDelay = kHintSeconds;
        const int count = static_cast<int>(HintObjList.size());
        PlaceCaption(view_.HintDescText, view_.BottomUI);
        if (view_.HintDescText)
            view_.HintDescText->SetText(LanguageService::Instance().GetFromFile(
                "UI", "Play.HintDesc",
                std::to_string(currentHint + 1) + "/" + std::to_string(count),
                {currentHint + 1, count}));
        if (currentHint < count) {
            ShowHint(HintObjList[static_cast<size_t>(currentHint)]);
        } else {
            showHint = false;
            if (view_.HintDescText) view_.HintDescText->SetText("");
        }
    }
    if (!starting && Touched()) StopHintShow();
}

void NewGamePage::StopHintShow() {
    showHint = false;
    hintShowStarting_ = false;
    if (view_.HintDescText) view_.HintDescText->SetText("");
    if (!view_.CheckStorageTransform) return;
    for (const auto& child : view_.CheckStorageTransform->Children()) {
        vt::TweenManager::Instance().Kill(child.get());
        vt::Node::Destroy(child.get());
    }
}

void NewGamePage::ShowHint(const rules::HintCardInfo& hint) {
    if (!view_.CheckStorageTransform) return;
    const bool landscape = PlayerData::Instance().GameOrientation > 2;

    if (hint.From == rules::kNoPlace) {
        vt::Node* place = nullptr;
        if (rules::IsColumnPlace(hint.To)) place = view_.dealcardbgground[hint.To];
        if (rules::IsTempCellPlace(hint.To))
            place = view_.cardTempbgground[hint.To - rules::kFirstTempCell];
        if (!place) return;
        vt::SpritePtr sprite = ResourceLoadHelper::GetSpriteByName("GameScreen", "cardEffect");
        vt::Node* marker = vt::Node::Create("hint", view_.CheckStorageTransform);
        marker->SetLocalPosition(place->LocalPosition());
        marker->SetLocalScale(1);
        marker->SetSize(landscape && sprite ? sprite->Size() : kMarkerSize);
        auto* image = marker->AddComponent<vt::Image>(std::move(sprite));
        image->SetRaycastTarget(false);
        image->SetColor(vt::Color::White());
        DestroyAfter(marker, kMarkerSeconds);
        return;
    }

    // Where the cards would go: the foundation, or the slot below the column's last card.
    vt::Vec3 target;
    if (rules::IsFoundationPlace(hint.To)) {
        const vt::Node* bg = view_.cardCollectionbgground[hint.To - rules::kFirstFoundation];
        if (!bg) return;
        const vt::Vec2 p = bg->LocalPosition();
        target = {p.x, p.y, 0};
    } else if (rules::IsColumnPlace(hint.To) && !DealCardsTotalList[hint.To].empty()) {
        const float n = static_cast<float>(DealCardsTotalList[hint.To].size());
        target = {dealCardsPosition.x + dealcardAreaIntervalX * static_cast<float>(hint.To),
                  dealCardsPosition.y - DealAreaShowSpaceList[hint.To] * n, 0};
    } else {
        return;
    }

    // The cards to copy: the column's cards from StartHint down, or the free cell's card.
    PokerCard* const* first = nullptr;
    PokerCard* const* last = nullptr;
    if (rules::IsColumnPlace(hint.From)) {
        const auto& column = DealCardsTotalList[hint.From];
        if (hint.StartHint < 0 || hint.StartHint >= static_cast<int>(column.size())) return;
        first = column.data() + hint.StartHint;
        last = column.data() + column.size();
    } else if (rules::IsTempCellPlace(hint.From)) {
        first = &TempAreaPokerCards[hint.From - rules::kFirstTempCell];
        last = first + 1;
        if (!*first) return;
    } else {
        return;
    }

    // The ghosts start where the player sees the cards; the further cards ride on the first.
    PokerCard* lead = nullptr;
    const vt::Vec3 origin = (*first)->ViewPosition();
    for (PokerCard* const* it = first; it != last; ++it) {
        const PokerCard* card = *it;
        PokerCard* ghost = PokerCard::Create(view_.CheckStorageTransform);
        if (!ghost) break;
        ghost->Initialize(card->CardSuit, card->CardNumber);
        ghost->SetCardSize(card->IsBig());
        if (!lead) {
            ghost->HintInit(view_.CheckStorageTransform, origin, {1, 1}, true);
            lead = ghost;
            continue;
        }
        const vt::Vec3 offset = card->ViewPosition() - origin;
        ghost->HintInit(lead->GetNode(), {offset.x, offset.y, 0}, {1, 1}, false);
        if (ghost->cardEffect) vt::DoFade(ghost->cardEffect, 1, kGlowFadeSeconds).SetUnscaled();
    }
    if (lead) lead->HintShow(target, kGlideSeconds, 0);
}

}  // namespace vantile
