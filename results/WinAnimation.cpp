/*
 * Runs the card show after a won deal and holds what the single shows share. StartWinAnimation
 * picks a show, adds it to the stage's root node and starts it; the show takes the foundation
 * cards and is then driven by Update(), which runs due waits and the show's own step. A timer, a
 * tap or an empty card list leads to AnimationEnd(), which calls winGame so the win can go on. The
 * show lives on for destoryDelay and then cleans itself up. The layers it made are kept in layers_
 * for hiding and destroying.
 */
#include "results/WinAnimation.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/effects/ScaleEffects.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "table/PokerCard.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"

namespace vantile {

namespace {

// The show chosen for the next win, or -1 to leave it to chance.
int nextWinShow = -1;
const vt::ResetWith kReset([] { nextWinShow = -1; });

// The events of the frame are searched as well, because a quick tap can go down and up within one
// frame and no longer count as held.
bool PointerDown() {
    const vt::Input& input = vt::Input::Instance();
    if (input.PointerHeld()) return true;
    for (const vt::PointerSample& s : input.PointerEvents())
        if (s.phase == vt::PointerPhase::Down) return true;
    return false;
}

}  // namespace

// ---- The base -----------------------------------------------------------------------------------

TableAccess* BaseWinAnimation::Table() const { return TableAccess::Current(); }

vt::Node* BaseWinAnimation::FiguresLayer() const {
    const TableAccess* table = Table();
    return table ? table->WinStage().figures : nullptr;
}

// Without a current table the list stays empty, which StartWinAnimation takes as nothing to show.
void BaseWinAnimation::Initialize() {
    AnimationCardsList.clear();
    // The cards now belong to the show.
    if (TableAccess* table = Table()) AnimationCardsList = table->TakeFoundationCards();
}

void BaseWinAnimation::AnimationStart() {
    elapsed_ = 0;
    Initialize();
}

// A tap, the timer and the empty-list check can all arrive here. effectEnd is set before winGame
// is called, so the callback runs once even if it leads back into this method.
void BaseWinAnimation::AnimationEnd() {
    if (effectEnd) return;
    effectEnd = true;
    StartShowEffect = false;
    if (winGame) winGame();
}

// The layer is recorded so that EndShow() can hide it and DestroyLayersAndSelf() can remove it; a
// layer made any other way would be missed by both. Without a table it hangs below the show's own
// node.
vt::Node* BaseWinAnimation::CreateParentTransform() {
    vt::Node* parent = Table() ? FiguresLayer() : GetNode();
    vt::Node* layer = vt::Node::Create("WinLayer" + std::to_string(layers_.size() + 1), parent);
    layer->SetSize({0, 0});
    layer->SetLocalPosition({0, 0});
    layer->SetLocalScale(1);
    layer->SetRotation(0);
    layers_.push_back(layer);
    return layer;
}

// Runs on unscaled time in a fixed order: due waits, the show's step, the tap test, then the
// countdown to removal. Once effectEnd is set, waits and steps stop and only the countdown goes
// on.
void BaseWinAnimation::Update(float, float unscaledDt) {
    if (removed_) return;
    const float dt = unscaledDt;
    if (!effectEnd) {
        elapsed_ += dt;
        // Each wait that has passed, in the order they were asked for.
        for (size_t i = 0; i < pending_.size() && !effectEnd;) {
            // The small tolerance lets a wait of 0.5 run when the added frame times reach only
            // 0.49995, instead of a frame later.
            if (pending_[i].first <= elapsed_ + 1e-4f) {
                // Taken out of the list before it is called, since the function may change
                // pending_ itself. The index stays put because the next entry has moved into its
                // place.
                auto fn = std::move(pending_[i].second);
                pending_.erase(pending_.begin() + static_cast<long>(i));
                fn();
            } else {
                ++i;
            }
        }
        // Tested again because one of the waits may just have ended the show.
        if (!effectEnd) Step(dt);
    }
    if (!gameover && !effectEnd && PointerDown()) {
        gameover = true;
        AnimationEnd();
    }
    if (effectEnd) {
        destoryDelay -= dt;
        if (destoryDelay < 0) {
            // Set before the clean-up, so a further Update() returns at once and nothing is
            // destroyed twice.
            removed_ = true;
            DestroyAll();
        }
    }
}

// Counts only while StartShowEffect is set, so a show can prepare its cards first without using up
// AnimationTime.
void BaseWinAnimation::TimerStep(float dt) {
    if (!StartShowEffect) return;
    AnimationTime -= dt;
    if (AnimationTime < 0) {
        StartShowEffect = false;
        AnimationEnd();
    }
}

// Dividing by the stage's scale turns the root's size into the units the shows are laid out in: a
// width of 720 at scale 0.5 gives 1440. Without a stage root a portrait size stands in.
vt::Vec2 BaseWinAnimation::ScreenSize() const {
    const TableAccess* table = Table();
    const WinShowStage stage = table ? table->WinStage() : WinShowStage{};
    if (!stage.root) return {720, 1280};
    return stage.root->Size() * (1 / stage.scale);
}

vt::Vec2 BaseWinAnimation::DeckMarker(const vt::Node* layer) const {
    const TableAccess* table = Table();
    vt::Node* deck = table ? table->WinStage().deck : nullptr;
    if (!deck || !layer) return {};
    return layer->WorldToLocal(deck->WorldPosition());
}

// Scale that keeps a figure with these half extents on the screen, allowing for half a card at the
// edge and 10 units above and below. It never enlarges: with 300 by 500 free, a figure of 400 by
// 400 gets min(1, 0.75, 1.25) = 0.75. Both arguments must be above zero, as they are divisors.
float BaseWinAnimation::FitRatio(float halfX, float halfY) const {
    vt::Vec2 card = PokerCard::SmallFaceSize;
    if (!AnimationCardsList.empty() && AnimationCardsList[0]->CardBgTransform)
        card = AnimationCardsList[0]->CardBgTransform->Size();
    const vt::Vec2 half = ScreenSize() * 0.5f - card * 0.5f - vt::Vec2{0, 10};
    return std::min({1.f, half.x / halfX, half.y / halfY});
}

void BaseWinAnimation::Join(PokerCard* card, vt::Node* layer) {
    vt::Node* n = card->mTransform;
    if (!n || !layer || n->Parent() == layer) return;
    n->SetParent(layer, true);
    n->SetActive(true);
}

// The start point is shared between the two callbacks because it is settled only when the delay is
// over: OnStart moves the card to its layer and then reads its position there. Reading it earlier
// would give coordinates of the old parent. The card's node is the tween's target, so EndShow()
// can stop the flight by that node.
vt::Tween BaseWinAnimation::Fly(PokerCard* card, vt::Node* layer, vt::Vec2 to, float time, float delay,
                                vt::Ease ease, bool behind) {
    vt::Node* n = card->mTransform;
    auto from = std::make_shared<vt::Vec2>(n->LocalPosition());
    return vt::TweenValue(0, 1, time,
                          [n, from, to](float t) { n->SetLocalPosition(*from + (to - *from) * t); })
        .SetEase(ease)
        .SetDelay(delay)
        .SetUnscaled()
        .SetTarget(n)
        .OnStart([card, n, from, layer, behind] {
            Join(card, layer);
            if (behind) n->SetAsFirstSibling();
            *from = n->LocalPosition();
        });
}

vt::Tween BaseWinAnimation::Turn(PokerCard* card, float degrees, float time, float delay) {
    return vt::DoRotate(card->mTransform, degrees, time)
        .SetEase(vt::Ease::OutQuad)
        .SetDelay(delay)
        .SetUnscaled();
}

// Ends the show with everything hidden at once. Tweens are killed before their nodes are hidden,
// so none goes on moving a card or layer afterwards.
void BaseWinAnimation::EndShow() {
    if (effectEnd) return;
    for (PokerCard* card : AnimationCardsList) {
        if (!card || !card->mTransform) continue;
        vt::TweenManager::Instance().Kill(card->mTransform);
        if (card->CardScaleEff)
            card->CardScaleEff->Init(card->CardScaleEff->MaxScale, card->CardScaleEff->MinScale,
                                     card->CardScaleEff->ScaleSpeed, false);
        card->mTransform->SetActive(false);
    }
    for (vt::Node* layer : layers_) {
        vt::TweenManager::Instance().Kill(layer);
        layer->SetActive(false);
    }
    if (const TableAccess* table = Table()) ResetAnimationTransform(*table);
    // The qualified call runs the base version even where a show overrides AnimationEnd(), so an
    // override can call EndShow() without looping.
    BaseWinAnimation::AnimationEnd();
}

// Removing the component comes last, since nothing of this object may be used after it.
void BaseWinAnimation::DestroyLayersAndSelf() {
    for (vt::Node* layer : layers_) vt::Node::Destroy(layer);
    layers_.clear();
    AnimationCardsList.clear();
    GetNode()->RemoveComponent(this);
}

void ResetAnimationTransform(const TableAccess& table) {
    const WinShowStage stage = table.WinStage();
    vt::Node* layer = stage.figures;
    if (!layer) return;
    // Running tweens are finished first, or they could move the layer again after it has been
    // reset.
    vt::TweenManager::Instance().Complete(layer);
    // The shows are laid out around the screen's centre, wherever the play area lies on a screen
    // of this shape (in landscape its middle is far below the centre).
    vt::Vec2 at{};
    // The root's centre goes through world space into the coordinates of the layer's parent, which
    // are what SetLocalPosition expects.
    if (stage.root && layer->Parent()) at = layer->Parent()->WorldToLocal(stage.root->LocalToWorld({0, 0}));
    layer->SetLocalPosition(at);
    layer->SetLocalScale(1);
    layer->SetRotation(0);
}

// ---- Choosing and starting ----------------------------------------------------------------------

BaseWinAnimation* AddWinAnimation(vt::Node* node, int r) {
    // StartWinAnimation uses the result without a null test, so every number below
    // kWinAnimationCount needs a case here.
    switch (r) {
        case 0:
            return node->AddComponent<SquareWinAnimation>();
        case 1:
            return node->AddComponent<OlympicCircleAnimation>();
        case 2:
            return node->AddComponent<CircleAnimation>();
        case 3:
            return node->AddComponent<DollCircleAnimation>();
        case 4:
            return node->AddComponent<AllCardDownAnimation>();
        case 5:
            return node->AddComponent<CircleReverseAnimation>();
        case 6:
            return node->AddComponent<WaterFallAnimation>();
        case 7:
            return node->AddComponent<TrefoilAnimation>();
        case 8:
            return node->AddComponent<FourCloverAnimation>();
        case 9:
            return node->AddComponent<HeartAnimation>();
        case 10:
            return node->AddComponent<CardRandomPositionAnimation>();
        case 11:
            return node->AddComponent<CardRhombusAnimation>();
        case 12:
            return node->AddComponent<CardsMoveOutsiteAnimation>();
        case 13:
            return node->AddComponent<CardsRotateYAnimation>();
        case 14:
            return node->AddComponent<CardPigAnimation>();
        default:
            return nullptr;
    }
}

// A number outside the range clears the choice, so -1 returns to a random show.
void SetNextWinShow(int k) { nextWinShow = k >= 0 && k < kWinAnimationCount ? k : -1; }
int NextWinShow() { return nextWinShow; }

BaseWinAnimation* StartWinAnimation(TableAccess& table, std::function<void()> done) {
    ResetAnimationTransform(table);
    int r = vt::Random::Range(0, kWinAnimationCount);
    if (nextWinShow >= 0) {
        r = nextWinShow;
        // The choice holds for one win; the next is random again.
        nextWinShow = -1;
    }
    BaseWinAnimation* show = AddWinAnimation(table.WinStage().root, r);
    vt::Log::Info("win show " + std::to_string(r) + " starts");
    // Must be set before the start, because the show may end within this very call and would then
    // have nobody to tell.
    show->winGame = std::move(done);
    show->AnimationStart();
    // Without cards on the foundations there is nothing to show: the win goes on at once.
    if (show->AnimationCardsList.empty()) {
        vt::Log::Warning("win show " + std::to_string(r) + ": no cards on the foundations, nothing to show");
        show->AnimationEnd();
    }
    return show;
}

// The table is looked up when a win happens, not when the hook is installed. With no table, done
// is called directly so the win isn't left waiting.
void InstallWinAnimations() {
    TableServices::Get().playWinAnimation = [](std::function<void()> done) {
        TableAccess* table = TableAccess::Current();
        if (!table) {
            if (done) done();
            return;
        }
        StartWinAnimation(*table, std::move(done));
    };
}

}  // namespace vantile
