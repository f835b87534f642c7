#include "table/HintShow.h"

#include <string>

#include "app/PlayerData.h"
#include "app/ResourceLoadHelper.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "table/PokerCard.h"
#include "table/TableModel.h"
#include "table/TableView.h"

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

void HintShow::Begin() { starting_ = state_.showHint; }

void HintShow::Update(float dt) {
    if (!state_.showHint) return;
    const bool starting = starting_;
    starting_ = false;
    state_.hintDelay -= dt;
    if (state_.hintDelay < 0) {
        board_.HideEmptyError();
        ++state_.currentHint;
        state_.hintDelay = kHintSeconds;
        const TableView& v = board_.Scene();
        const int count = static_cast<int>(state_.HintObjList.size());
        const int shown = state_.currentHint + 1;
        PlaceCaption(v.HintDescText, v.BottomUI);
        if (v.HintDescText)
            v.HintDescText->SetText(LanguageService::Instance().GetFromFile(
                "UI", "Play.HintDesc", std::to_string(shown) + "/" + std::to_string(count), {shown, count}));
        if (state_.currentHint < count) {
            Show(state_.HintObjList[static_cast<size_t>(state_.currentHint)]);
        } else {
            state_.showHint = false;
            if (v.HintDescText) v.HintDescText->SetText("");
        }
    }
    if (!starting && Touched()) Stop();
}

void HintShow::Stop() {
    state_.showHint = false;
    starting_ = false;
    const TableView& v = board_.Scene();
    if (v.HintDescText) v.HintDescText->SetText("");
    if (!v.CheckStorageTransform) return;
    for (const auto& child : v.CheckStorageTransform->Children()) {
        vt::TweenManager::Instance().Kill(child.get());
        vt::Node::Destroy(child.get());
    }
}

void HintShow::Show(const rules::HintCardInfo& hint) const {
    if (!board_.Scene().CheckStorageTransform) return;
    if (hint.From == rules::kNoPlace)
        ShowMarker(hint.To);
    else
        ShowGhosts(hint);
}

void HintShow::ShowMarker(int to) const {
    const TableView& v = board_.Scene();
    vt::Node* place = nullptr;
    if (rules::IsColumnPlace(to)) place = v.dealcardbgground[to];
    if (rules::IsTempCellPlace(to)) place = v.cardTempbgground[to - rules::kFirstTempCell];
    if (!place) return;
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    vt::SpritePtr sprite = ResourceLoadHelper::GetSpriteByName("GameScreen", "cardEffect");
    vt::Node* marker = vt::Node::Create("hint", v.CheckStorageTransform);
    marker->SetLocalPosition(place->LocalPosition());
    marker->SetLocalScale(1);
    marker->SetSize(landscape && sprite ? sprite->Size() : kMarkerSize);
    auto* image = marker->AddComponent<vt::Image>(std::move(sprite));
    image->SetRaycastTarget(false);
    image->SetColor(vt::Color::White());
    DestroyAfter(marker, kMarkerSeconds);
}

void HintShow::ShowGhosts(const rules::HintCardInfo& hint) const {
    const TableView& v = board_.Scene();
    // Where the cards would go: the foundation, or the slot below the column's last card.
    vt::Vec3 target;
    if (rules::IsFoundationPlace(hint.To)) {
        const vt::Node* bg = v.cardCollectionbgground[hint.To - rules::kFirstFoundation];
        if (!bg) return;
        const vt::Vec2 p = bg->LocalPosition();
        target = {p.x, p.y, 0};
    } else if (rules::IsColumnPlace(hint.To) && !model_.Position().Columns[hint.To].empty()) {
        target = board_.SlotBelow(hint.To);
    } else {
        return;
    }

    // The cards to copy: the column's cards from StartHint down, or the free cell's card.
    if (!rules::IsColumnPlace(hint.From) && !rules::IsTempCellPlace(hint.From)) return;
    const std::vector<PokerCard*> cards = board_.CardsAt(hint.From);
    const int start = rules::IsColumnPlace(hint.From) ? hint.StartHint : 0;
    if (start < 0 || start >= static_cast<int>(cards.size()) || !cards[start]) return;
    PokerCard* const* first = cards.data() + start;
    PokerCard* const* last = cards.data() + cards.size();

    // The ghosts start where the player sees the cards; the further cards ride on the first.
    PokerCard* lead = nullptr;
    const vt::Vec3 origin = (*first)->ViewPosition();
    for (PokerCard* const* it = first; it != last; ++it) {
        const PokerCard* card = *it;
        PokerCard* ghost = PokerCard::Create(v.CheckStorageTransform);
        if (!ghost) break;
        ghost->Initialize(card->CardSuit, card->CardNumber);
        ghost->SetCardSize(card->IsBig());
        if (!lead) {
            ghost->HintInit(v.CheckStorageTransform, origin, {1, 1}, true);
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
