#pragma once
// What the table controller keeps while it runs a game, besides the model and the scene objects:
// its start-up steps, the running tweens of its buttons and texts, the helpers it owns (the hint
// show, the collection loops, the deal), how the next move's cards land, and the solver's
// question and answer.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "rules/Hint.h"
#include "rules/Position.h"
#include "table/CardsFollower.h"
#include "table/CollectionLoops.h"
#include "table/DealAnimation.h"
#include "table/HintShow.h"
#include "table/SolverWorker.h"

namespace vantile {

class MagicEffect;
class NewGamePage;

// The table's side of its helpers' narrow interfaces.
class TableServicesForHelpers final : public CollectionTable, public DealTable, public HintBoard {
public:
    explicit TableServicesForHelpers(NewGamePage& table) : t_(table) {}
    void SendUp(const rules::CollectMove& step) override;
    void ShowCollectMask(bool shown) override;
    void CollectedOne() override;
    const TableView& Scene() const override;
    vt::Vec3 DealSlot(int column, int row) const override;
    void PlaceDealt(PokerCard* card, int column) override;
    std::vector<PokerCard*> CardsAt(int place) const override;
    vt::Vec3 SlotBelow(int column) const override;
    void HideEmptyError() override;

private:
    NewGamePage& t_;
};

struct TableRun {
    explicit TableRun(NewGamePage& table);

    // Deal n asked for on the command line, laid out once the table is.
    static inline int requestedDeal_ = 0;
    static inline bool dealRequested_ = false;
    CardsFollower follower_;
    TableServicesForHelpers services_;

    bool duplicate_ = false;
    bool begun_ = false;
    vt::Subscription orientationSubscription_;
    vt::Subscription sizeSubscription_;
    vt::Subscription backKeySubscription_;
    bool layoutPending_ = false;
    bool openingDone_ = false;
    bool guidePending_ = false;
    bool newDealPending_ = false;
    float statusClock_ = 0;
    vt::Sequence winBlink_;
    vt::Tween magicSlide_;
    vt::Tween magicShake_;
    vt::Sequence magicMask_;
    vt::Weak<MagicEffect> magicEffect_;
    vt::Subscription magicChargesSubscription_;
    HintShow hintShow_;
    CollectAllLoop collectAll_;
    SafeCollectLoop safeCollect_;
    DealAnimation deal_;
    vt::Tween emptyErrorHide_;
    vt::Sequence autoCompleteCaption_;
    bool autoCompleteWaiting_ = false;
    // A won deal lies on the table, its foundations in these suits, until the table is cleared.
    bool finishedDeal_ = false;
    std::array<rules::Suit, rules::kFoundationCount> wonSuits_{};
    std::unique_ptr<SolverWorker> solver_;
    rules::Position askedPosition_;
    bool asked_ = false;
    std::uint64_t answered_ = 0;
    rules::SolveVerdict winnable_ = rules::SolveVerdict::Unknown;
    double winnableSeconds_ = 0;
    std::optional<rules::HintCardInfo> winningMove_;
};

}  // namespace vantile
