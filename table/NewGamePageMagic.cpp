// The magic card: one charge sends the next card the foundations need straight up, from any
// depth of its column or from a temp cell, after the wand has flown to it.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "app/AppConfig.h"
#include "app/BasePanel.h"
#include "app/DispatcherHelper.h"
#include "app/GameData.h"
#include "app/PanelPaths.h"
#include "app/PlayerData.h"
#include "app/ResourceLoadHelper.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/MagicEffect.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

// The input mask outlasts the card's flight a little.
constexpr float kMaskAfterMove = 0.3f;
// The button's shake: the same every time, from a generator of its own seeded afresh, so the
// game's random deals and draws stay random after it.
constexpr uint32_t kShakeSeed = 90;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 20;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

bool MagicUnlocked() { return PlayerData::Instance().GetPlayGameCount() >= AppConfig::NoMagicGameCount(); }

}  // namespace

// ---- The button -------------------------------------------------------------------------------

void NewGamePage::OnMagicRelease() {
    GameData& game = GameData::Instance();
    if (GameOver || game.state != GameState::Playing) return;
    // One wand at a time: a second press would take the same card twice.
    if (MagicRunning()) return;
    game.StartCalcTime = true;
    PlayerData& player = PlayerData::Instance();
    if (player.Magic <= 0) {
        BasePanel::OpenPanel(Panels::BuyMagic);
        return;
    }
    const rules::Card target = FindOnCardToCollection();
    if (target.CardNumber == -1) return;
    // Temp cells first, then the columns each from its first card; a held card is in none.
    int place = rules::kNoPlace, index = 0;
    PokerCard* card = nullptr;
    for (int i = 0; i < rules::kTempCellCount && !card; ++i)
        if (TempAreaPokerCards[i] && TempAreaPokerCards[i]->Value() == target) {
            card = TempAreaPokerCards[i];
            place = rules::TempCellPlace(i);
        }
    for (int c = 0; c < rules::kColumnCount && !card; ++c) {
        const auto& column = DealCardsTotalList[c];
        for (int k = 0; k < static_cast<int>(column.size()); ++k)
            if (column[k]->Value() == target) {
                card = column[k];
                place = c;
                index = k;
                break;
            }
    }
    if (!card) return;
    // The charge is spent by the move itself (UseMagicToCollect), so a game closed while the
    // wand flies keeps both the charge and the card where they were.
    ShowMagicEffect(card, place, index);
}

rules::Card NewGamePage::FindOnCardToCollection() const {
    const rules::Card card =
        rules::FindOnCardToCollection(HeldPosition(), [](int count) { return vt::Random::Range(0, count); });
    return card.Empty() ? rules::Card(rules::Suit::Spade, -1) : card;
}

bool NewGamePage::MagicRunning() const { return run_.magicEffect_.Get() != nullptr; }

// ---- The wand ---------------------------------------------------------------------------------

void NewGamePage::ShowMagicEffect(PokerCard* tCard, int column, int index) {
    if (!tCard) return;
    // The last move's mask timer would lift the mask in the middle of this one.
    run_.magicMask_.Kill();
    if (view_.maskForDealCard) view_.maskForDealCard->SetActive(true);
    vt::Node* made =
        view_.UIParent ? ResourceLoadHelper::GetTemplate(MagicEffect::TemplatePath, view_.UIParent) : nullptr;
    MagicEffect* effect = made ? made->GetComponent<MagicEffect>() : nullptr;
    if (!effect) {
        if (made) vt::Node::Destroy(made);
        UseMagicToCollect(tCard, column, index);
        return;
    }
    PhoneScreenChange::StopAutoRotate();
    run_.magicEffect_ = effect;
    if (view_.btnMagic) effect->PlaceAt(view_.btnMagic->GetNode()->WorldPosition());

    // The wand's tip lands on what shows of the card: the strip above the next card of its
    // column, or its middle when nothing covers it.
    vt::Vec2 aim = tCard->ViewPosition();
    if (rules::IsColumnPlace(column) && index + 1 < static_cast<int>(DealCardsTotalList[column].size()))
        aim.y += tCard->GetNode()->Size().y / 2 - DealAreaShowSpaceList[column] / 2;
    vt::Node* container = tCard->GetNode()->Parent();
    const vt::Vec2 target = container ? container->LocalToWorld(aim) : tCard->GetNode()->WorldPosition();

    auto self = vt::Weak<NewGamePage>(this);
    auto card = vt::Weak<PokerCard>(tCard);
    effect->StartMove(target, [self, card, effect = vt::Weak<MagicEffect>(effect)] {
        NewGamePage* table = self.Get();
        if (MagicEffect* e = effect.Get()) e->Hide();
        PhoneScreenChange::ResetAutoRotate();
        if (!table) return;
        table->run_.magicEffect_ = nullptr;
        // Where the card lies now: nothing else moves it meanwhile, but a table cleared by a
        // new game has no card left to take.
        PokerCard* taken = card.Get();
        int from = rules::kNoPlace, row = 0;
        for (int i = 0; taken && i < rules::kTempCellCount; ++i)
            if (table->TempAreaPokerCards[i] == taken) from = rules::TempCellPlace(i);
        for (int c = 0; taken && from == rules::kNoPlace && c < rules::kColumnCount; ++c) {
            const auto& cards = table->DealCardsTotalList[c];
            auto it = std::find(cards.begin(), cards.end(), taken);
            if (it != cards.end()) {
                from = c;
                row = static_cast<int>(it - cards.begin());
            }
        }
        if (from == rules::kNoPlace || GameData::Instance().state != GameState::Playing) {
            vt::Log::Warning("the magic card's target left the table before the wand reached it");
            if (table->View().maskForDealCard) table->View().maskForDealCard->SetActive(false);
            return;
        }
        table->UseMagicToCollect(taken, from, row);
    });
}

// ---- The move ---------------------------------------------------------------------------------

void NewGamePage::UseMagicToCollect(PokerCard* tempCard, int column, int index) {
    (void)column;
    (void)index;
    // The model finds the card where it lies and takes it up; the card follows (FollowCollect).
    if (!tempCard || !model_.Collect(tempCard->Value())) {
        if (view_.maskForDealCard) view_.maskForDealCard->SetActive(false);
    } else {
        // One step with the move: the charge goes as the card goes up, never one without the other.
        if (AppGameRoot* root = AppGameRoot::Instance()) {
            root->ResourceReduce(1, RewardType::Magic, DataPlace::Game);
        } else {
            PlayerData& player = PlayerData::Instance();
            player.Magic = std::max(0, player.Magic - 1);
            AppGameRoot::ResourceUpdateAmount(RewardType::Magic);
        }
        GameData::Instance().MagicUse += 1;
        PlayCollectionEffect(model_.Records().back().To - rules::kFirstFoundation, true);
        PlayCollectSound();
        if (view_.maskForDealCard) {
            vt::Node* mask = view_.maskForDealCard;
            run_.magicMask_ = vt::NewSequence();
            run_.magicMask_.AppendInterval(kMaskAfterMove)
                .AppendCallback([mask] { mask->SetActive(false); })
                .SetTarget(mask)
                .SetUnscaled();
        }
    }
    SetBtnPopStepEnable();
    if (!CheckIsWin()) CheckCanAutoCollect();
}

// ---- Drawing attention ------------------------------------------------------------------------

void NewGamePage::MagicBtnShowEffect() {
    if (MagicUnlocked()) MagicShowEffect();
}

void NewGamePage::MagicShowEffect() {
    if (!view_.btnMagic) return;
    vt::Node* n = view_.btnMagic->GetNode();
    run_.magicShake_.Kill();
    n->SetRotation(0);
    std::mt19937 shakeRandom(kShakeSeed);
    run_.magicShake_ =
        vt::DoShakeRotation(n, kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true, shakeRandom)
            .OnComplete([n] { n->SetRotation(0); })
            .SetTarget(n);
}

// The charges left on the button's badge; a plus sign when none is left (a press opens the shop).
void NewGamePage::RefreshMagicCount() {
    if (!view_.magicCountText) return;
    const int charges = PlayerData::Instance().Magic;
    view_.magicCountText->SetText(charges > 0 ? (charges > 99 ? "99+" : std::to_string(charges)) : "+");
}

}  // namespace vantile
