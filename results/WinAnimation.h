#pragma once
// The card shows of a won deal: the 52 foundation cards fly into a figure, move and vanish, then
// the table's win handling runs. One family of components on the table's interface root; each
// variant only decides where the cards go and when. A touch ends any show at once.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace vt {
class Node;
}

namespace vantile {

class PokerCard;
class TableAccess;

class BaseWinAnimation : public vt::Component {
public:
    // Foundation 1's cards from king to ace, then foundation 2's, 3's and 4's.
    std::vector<PokerCard*> AnimationCardsList;
    float AnimationTime = 0;  // countdown of the variants that end on a timer
    bool StartShowEffect = false;
    bool effectEnd = false;
    bool gameover = false;  // the player touched the screen during the show
    float destoryDelay = 12;
    float R = 90;

    // The table's win handling, run once when the show ends.
    std::function<void()> winGame;

    virtual void Initialize();
    virtual void AnimationStart();
    virtual void DestroyAll() {}
    virtual void AnimationEnd();
    // A new layer under the table's animation layer, at its origin.
    vt::Node* CreateParentTransform();

    // Seconds since AnimationStart.
    float Elapsed() const { return elapsed_; }
    const std::vector<vt::Node*>& Layers() const { return layers_; }

protected:
    void Update(float dt, float unscaledDt) final;
    // The variant's own part of the frame, before the base part.
    virtual void Step(float dt) { (void)dt; }
    // The countdown of the variants that end on a timer.
    void TimerStep(float dt);
    // Runs fn once the show has run `seconds` (in the frame that passes it).
    void At(float seconds, std::function<void()> fn) { pending_.emplace_back(seconds, std::move(fn)); }

    TableAccess* Table() const;
    // The table's layer the figures are drawn in, or none without a table.
    vt::Node* FiguresLayer() const;
    // The size of the screen in layer units, and the table's deck marker in a layer's space.
    vt::Vec2 ScreenSize() const;
    vt::Vec2 DeckMarker(const vt::Node* layer) const;
    // The factor (at most 1) that keeps a figure reaching halfX across and halfY up and down
    // from the centre on the screen with its cards whole: the shows' "·ratio" sizes.
    float FitRatio(float halfX, float halfY) const;
    static int Group(int i) { return i / 13; }
    static int InGroup(int i) { return i % 13; }

    // The card's animated move to a point of `layer`, which it joins when the move starts (drawn
    // behind the cards there when `behind`).
    vt::Tween Fly(PokerCard* card, vt::Node* layer, vt::Vec2 to, float time, float delay,
                  vt::Ease ease = vt::Ease::OutQuad, bool behind = false);
    // The card's rotation to `degrees` over the same kind of move.
    static vt::Tween Turn(PokerCard* card, float degrees, float time, float delay);
    // Moves the card into a layer at once, where it is on the screen.
    static void Join(PokerCard* card, vt::Node* layer);

    // The common end of a variant: the cards' tweens stopped, cards and layers hidden, the
    // animation layer reset; then the base part. Nothing when the show has ended.
    void EndShow();
    // Layers and component go.
    void DestroyLayersAndSelf();

    std::vector<vt::Node*> layers_;

private:
    float elapsed_ = 0;
    bool removed_ = false;
    std::vector<std::pair<float, std::function<void()>>> pending_;
};

// The table's animation layer back at rest: its tweens finished, at the screen's centre, scale 1,
// no rotation.
void ResetAnimationTransform(const TableAccess& table);

// ---- The fifteen variants (r is the number a show is drawn by) ----------------------------------

class WinShow : public BaseWinAnimation {
public:
    void AnimationEnd() override { EndShow(); }
    void DestroyAll() override { DestroyLayersAndSelf(); }
};

class SquareWinAnimation : public WinShow {  // r 0
public:
    float delay = 0.1f;
    float movetime = 0.2f;
    float DelayTime = 1;
    int EffectCount = 0;
    void AnimationStart() override;
    void AnimationEnd() override;

protected:
    void Step(float dt) override;

private:
    bool counting_ = false;
};

class OlympicCircleAnimation : public WinShow {  // r 1
public:
    void AnimationStart() override;

protected:
    void Step(float dt) override { TimerStep(dt); }
};

class CircleAnimation : public WinShow {  // r 2
public:
    void AnimationStart() override;

protected:
    // The reverse ring starts at the top, runs the other way and ends growing.
    virtual bool Reverse() const { return false; }
};

class DollCircleAnimation : public WinShow {  // r 3
public:
    void AnimationStart() override;

protected:
    void Step(float dt) override { TimerStep(dt); }
};

class AllCardDownAnimation : public WinShow {  // r 4
public:
    void AnimationStart() override;
    void AnimationEnd() override;

protected:
    void Step(float dt) override { TimerStep(dt); }
};

class CircleReverseAnimation : public CircleAnimation {  // r 5
protected:
    bool Reverse() const override { return true; }
};

class WaterFallAnimation : public WinShow {  // r 6
public:
    void AnimationStart() override;

protected:
    void Step(float dt) override;

private:
    float check_ = 1;
    float endIn_ = -1;
    float fallback_ = 100;
};

class FourCloverAnimation : public WinShow {  // r 8
public:
    void AnimationStart() override;

protected:
    void Step(float dt) override { TimerStep(dt); }
    // The rose's points, centred in the layer.
    virtual std::vector<vt::Vec2> Rose() const;
};

class TrefoilAnimation : public FourCloverAnimation {  // r 7
protected:
    std::vector<vt::Vec2> Rose() const override;
};

class HeartAnimation : public WinShow {  // r 9
public:
    void AnimationStart() override;

protected:
    void Step(float dt) override;

private:
    std::vector<vt::Vec2> points_;
    std::vector<int> at_;  // each card's point
    int steps_ = 0;
};

class CardRandomPositionAnimation : public WinShow {  // r 10
public:
    void AnimationStart() override;
};

class CardRhombusAnimation : public WinShow {  // r 11
public:
    void AnimationStart() override;
};

class CardsMoveOutsiteAnimation : public WinShow {  // r 12
public:
    void AnimationStart() override;
    // The path every card runs, in its layer (set by AnimationStart).
    std::vector<vt::Vec2> Path;
};

class CardsRotateYAnimation : public WinShow {  // r 13
public:
    void AnimationStart() override;
};

class CardPigAnimation : public WinShow {  // r 14
public:
    void AnimationStart() override;
    // The spiral's points (set when the cards have gathered).
    std::vector<vt::Vec2> Spiral;

protected:
    void Step(float dt) override { TimerStep(dt); }
};

// Slides a falling card of the waterfall to the left and leaves copies of it behind.
class CardFallAndCreate : public vt::Component {
public:
    float MinSpeed = 50;
    float MaxSpeed = 600;
    bool GameOver = false;
    void Init(float time, float delay, vt::Node* parent, float halfWidth);
    float Speed() const { return speed_; }

protected:
    void Update(float dt, float unscaledDt) override;

private:
    float speed_ = 0;
    float delay_ = 0;
    float halfWidth_ = 360;
    float gathered_ = 0;
    vt::Node* trail_ = nullptr;
};

// ---- Choosing and starting a show ---------------------------------------------------------------

inline constexpr int kWinAnimationCount = 15;
// A new, not yet started component of variant r (0-14) on node.
BaseWinAnimation* AddWinAnimation(vt::Node* node, int r);
// The next win plays variant k (0-14) instead of a random one; -1 forgets it.
void SetNextWinShow(int k);
int NextWinShow();
// The table's OnTestAnimation: resets the animation layer, draws r (or takes the one asked for),
// adds its variant to the interface root and starts it; `done` runs when it ends.
BaseWinAnimation* StartWinAnimation(TableAccess& table, std::function<void()> done);
// Fills the table's hook with StartWinAnimation.
void InstallWinAnimations();

}  // namespace vantile
