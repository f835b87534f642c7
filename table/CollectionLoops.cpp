/*
 * Each step drops its loop's flag, asks the rules for one card and sets the flag again only if the
 * model's record count changed. A loop thus ends by itself at the first step that adds no record.
 * Both loops count down the same delay, and the frame that uses it up still returns, so the card
 * goes on a later frame.
 */
#include "table/CollectionLoops.h"

#include "table/TableModel.h"

namespace vantile {
namespace {

constexpr float kSafeStepDelay = 0.1f;
constexpr float kCollectAllStepDelay = 0.08f;

}  // namespace

void CollectAllLoop::Step(float dt) {
    if (!state_.tagForCheckCollection) return;
    if (state_.checkCollectionDelay > 0) {
        state_.checkCollectionDelay -= dt;
        return;
    }
    state_.tagForCheckCollection = false;
    const size_t before = model_.Records().size();
    table_.ShowCollectMask(true);
    if (const auto step = rules::CollectAllStep(model_.Position())) table_.SendUp(*step);
    table_.ShowCollectMask(false);
    state_.checkCollectionDelay = kCollectAllStepDelay;
    if (model_.Records().size() != before) {
        state_.tagForCheckCollection = true;
        table_.ShowCollectMask(true);
        table_.CollectedOne();
    }
}

void SafeCollectLoop::Step(float dt, bool playing) {
    if (!state_.tagForAutoCollection || !playing) return;
    if (state_.checkCollectionDelay > 0) {
        state_.checkCollectionDelay -= dt;
        return;
    }
    state_.tagForAutoCollection = false;
    const size_t before = model_.Records().size();
    if (const auto step = rules::AutoCollectStep(model_.Position())) table_.SendUp(*step);
    state_.checkCollectionDelay = kSafeStepDelay;
    // The mask is taken off here and put back below only if a card went up.
    table_.ShowCollectMask(false);
    if (model_.Records().size() != before) {
        state_.tagForAutoCollection = true;
        table_.ShowCollectMask(true);
        table_.CollectedOne();
    }
}

}  // namespace vantile
