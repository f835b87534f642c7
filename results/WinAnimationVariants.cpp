// The fifteen shows: where each card goes and when.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/effects/ScaleEffects.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "results/BezierLine.h"
#include "results/WinAnimation.h"
#include "table/PokerCard.h"
#include "table/TableAccess.h"

namespace vantile {

namespace {

constexpr float kPi = 3.14159265358979f;
float Rad(float degrees) { return degrees * kPi / 180; }
// Angles run counterclockwise from the right: 0 degrees gives (radius, 0) and 90 gives (0,
// radius), the top. The spiral and the tracks below swap sine and cosine instead, so they start at
// the top and run clockwise.
vt::Vec2 OnCircle(float degrees, float radius) {
    return {std::cos(Rad(degrees)) * radius, std::sin(Rad(degrees)) * radius};
}
// A screen exactly as high as it is wide counts as portrait.
bool Portrait(vt::Vec2 screen) { return screen.y >= screen.x; }

}  // namespace

// ---- The square ---------------------------------------------------------------------------------

void SquareWinAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    // Foundation 4's 4, 3, 2 and ace sit out: 48 cards make the four sides.
    for (int i = 0; i < 4 && !AnimationCardsList.empty(); ++i) {
        // With 52 cards these are indices 51 down to 48. They are hidden before they leave the
        // list, because the loops below and AnimationEnd go through the list and no longer reach
        // them.
        AnimationCardsList.back()->mTransform->SetActive(false);
        AnimationCardsList.pop_back();
    }
    vt::Node* side[4];
    for (vt::Node*& layer : side) {
        layer = CreateParentTransform();
        // The card positions below are in layer space, so giving all four layers the same tilt
        // tilts the square as a whole.
        layer->SetRotation(20);
    }
    const int n = static_cast<int>(AnimationCardsList.size());
    // The list is dealt clockwise: 11 cards down the right side (y from 120 to -180), 12 along the
    // bottom (x from 192 to -154.5), 12 up the left (y from -180 to 150) and 13 along the top (x
    // from -187 to 191). That makes the 48 cards, so the index limits and the number of cards
    // taken out above must change together.
    for (int i = 0; i < n; ++i) {
        PokerCard* card = AnimationCardsList[i];
        vt::Vec2 to;
        float angle;
        int layer;
        if (i <= 10) {
            to = {169, 120 - 30.f * i}, angle = 270, layer = 0;
        } else if (i <= 22) {
            to = {192 - 31.5f * (i - 11), -157}, angle = 180, layer = 1;
        } else if (i <= 34) {
            // movetime is a member and keeps its new value for the cards that follow, so the
            // flights get shorter side by side: 0.2 s for the right and bottom, 0.15 s for the
            // left, 0.1 s for the top.
            movetime = 0.15f;
            to = {-164, -180 + 30.f * (i - 23)}, angle = 90, layer = 2;
        } else {
            movetime = 0.1f;
            to = {-187 + 31.5f * (i - 35), 163}, angle = 360, layer = 3;
        }
        Fly(card, side[layer], to, movetime, delay * i);
        Turn(card, angle, movetime, delay * i);
    }
    // The moment the last card lands, with movetime now at the top side's value: 0.1 * 47 + 0.1 =
    // 4.8 s. It has to be computed after the loop for that reason.
    DelayTime = delay * (n - 1) + movetime;
    counting_ = true;
}

// DelayTime serves as the countdown for every phase. It first runs out when the square is complete
// and starts a wave, runs out 1.2 s later and starts a second one, and the third time EffectCount
// is 2 and the show ends, about 4.8 + 1.2 + 1.2 = 7.2 s after the start.
void SquareWinAnimation::Step(float dt) {
    if (!counting_) return;
    DelayTime -= dt;
    if (DelayTime >= 0) return;
    if (EffectCount > 1) {
        counting_ = false;
        AnimationEnd();
        return;
    }
    // Longer than one wave, which takes 0.02 * 47 + 0.1 = 1.04 s for 48 cards, so a card's
    // swelling is over before the next wave or the end.
    DelayTime = 1.2f;
    ++EffectCount;
    for (size_t i = 0; i < AnimationCardsList.size(); ++i) {
        vt::Node* card = AnimationCardsList[i]->mTransform;
        // The card grows to 1.5 and drops back to 1 at once when the tween completes. The growing
        // delay along the list makes the swelling travel around the square.
        vt::DoScale(card, 1.5f, 0.1f)
            .SetDelay(0.02f * static_cast<float>(i))
            .SetUnscaled()
            .OnComplete([card] { card->SetLocalScale(1); });
    }
}

void SquareWinAnimation::AnimationEnd() {
    if (effectEnd) return;
    counting_ = false;
    for (PokerCard* card : AnimationCardsList) {
        vt::TweenManager::Instance().Kill(card->mTransform);
        card->mTransform->SetActive(false);
    }
    for (vt::Node* layer : layers_) layer->SetActive(false);
    if (vt::Node* animation = FiguresLayer()) {
        // The callback captures nothing and asks for the current table when it runs. The base part
        // is called right below, without waiting for the move, so the callback must not lean on
        // this component or on a table remembered from before.
        vt::DoWorldMoveX(animation, -1000, 0.3f).SetUnscaled().OnComplete([] {
            if (const TableAccess* t = TableAccess::Current()) ResetAnimationTransform(*t);
        });
    }
    BaseWinAnimation::AnimationEnd();
}

// ---- Rings --------------------------------------------------------------------------------------

void CircleAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    // Replaces the default radius of 90 before any position is computed from it.
    R = 180;
    vt::Node* layer = CreateParentTransform();
    for (size_t i = 0; i < AnimationCardsList.size(); ++i) {
        // 52 cards 7 degrees apart nearly close the ring: the last one stands at 357 degrees. It
        // starts after 0.08 * 51 = 4.08 s and arrives at 4.23 s.
        const float a = 7.f * static_cast<float>(i);
        // The reverse ring is the mirror image across the diagonal: it starts at the top.
        const vt::Vec2 p = Reverse() ? vt::Vec2{std::sin(Rad(a)), std::cos(Rad(a))} * R : OnCircle(a, R);
        Fly(AnimationCardsList[i], layer, p, 0.15f, 0.08f * static_cast<float>(i));
        Turn(AnimationCardsList[i], Reverse() ? -a : a + 90, 0.15f, 0.08f * static_cast<float>(i));
    }
    // One full turn is added to the random part, so the ring turns by at least 540 degrees and by
    // no more than 1080. The turn starts at once and carries the layer along while cards are still
    // flying into it.
    const float turn = static_cast<float>(vt::Random::Range(180, 720) + 360);
    const float direction = vt::Random::Value() < 0.5f ? -1.f : 1.f;
    vt::DoRotate(layer, turn * direction, 8, vt::RotateMode::FastBeyond360)
        .SetEase(vt::Ease::InOutBack)
        .SetUnscaled();
    const bool grow = Reverse();
    // The turn takes 8 s, so the scaling begins when it is over. The layer then shrinks to
    // nothing, or grows to 8 times its size for the reverse ring, and the completed tween ends the
    // show at about 9 s.
    At(8, [this, layer, grow] {
        vt::DoScale(layer, grow ? 8.f : 0.f, 1).SetEase(vt::Ease::InBack).SetUnscaled().OnComplete([this] {
            AnimationEnd();
        });
    });
}

void DollCircleAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    // 13 cards 27 degrees apart span 324 degrees, which leaves a gap of 36 before the ring's first
    // card. The random start angles put that gap somewhere else in each ring.
    constexpr float kAngle = 27, kDelay = 0.08f, kMoveTime = 0.1f;
    vt::Node* upper = CreateParentTransform();
    vt::Node* lower = CreateParentTransform();
    const float starts[4] = {
        static_cast<float>(vt::Random::Range(0, 360)), static_cast<float>(vt::Random::Range(0, 360)),
        static_cast<float>(vt::Random::Range(0, 100)), static_cast<float>(vt::Random::Range(0, 360))};
    // On a landscape screen the two figures, one above the other, are drawn smaller.
    const float fit = FitRatio(2 * R, 230 + 2 * R);
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i) {
        const int ring = i / 13;  // upper inner, upper outer, lower inner, lower outer
        const float a = starts[ring] + kAngle * static_cast<float>(i % 13);
        // With R at its default of 90 the rings have radii of 90 and 180 around centres 230 above
        // and below the middle. The outer rings so stay 50 units away from the middle line. All
        // these lengths take the same factor, which keeps the proportions on a smaller figure.
        const float radius = (ring % 2 == 0 ? R : 2 * R) * fit;
        const vt::Vec2 centre{0, (ring < 2 ? 230.f : -230.f) * fit};
        const float d = kDelay * static_cast<float>(i + 1);
        Fly(AnimationCardsList[i], ring < 2 ? upper : lower, centre + OnCircle(a, radius), kMoveTime, d);
        Turn(AnimationCardsList[i], a + 90, kMoveTime, d);
    }
    const float spinAt = kDelay * static_cast<float>(n);
    // The spin is planned for 0.08 * 52 = 4.16 s, when the last card starts its 0.1 s flight.
    At(spinAt, [this, upper, lower] {
        if (vt::Node* animation = FiguresLayer()) {
            const float turns = vt::Random::Range(2.f, 5.f);
            vt::DoRotate(animation, 360 * turns, 2.5f, vt::RotateMode::FastBeyond360)
                .SetEase(vt::Ease::InOutQuint)
                .SetUnscaled();
        }
        // At counts from the start of the show, so a step planned from inside another one needs
        // Elapsed() added. The 2.6 s cover the 2.5 s spin.
        At(Elapsed() + 2.6f, [this, upper, lower] {
            // The spin may stop at any angle, and the two figures part along the x axis of the
            // turned animation layer. After 2.25 turns, for instance, they leave up and down on
            // the screen instead of sideways.
            vt::DoLocalMoveX(upper, -1500, 0.5f).SetUnscaled();
            vt::DoLocalMoveX(lower, 1500, 0.5f).SetUnscaled();
            // The timer is filled and switched on here and not at the start, so it counts from the
            // parting: 0.6 s outlast the two slides of 0.5 s.
            AnimationTime = 0.6f;
            StartShowEffect = true;
        });
    });
}

void OlympicCircleAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    R = 100;
    constexpr float kDelay = 0.08f, kMoveTime = 0.15f, kPosY = 80;
    // Neighbours in the upper row are 202 apart with a radius of 100, so their circles just miss
    // each other, while the lower two cut into the rings above them.
    const vt::Vec2 centres[5] = {{-202, kPosY}, {0, kPosY}, {202, kPosY}, {-96, -71}, {96, -71}};
    // The index of each ring's first card, with the end of the list as the last entry. The three
    // upper rings get 10 cards, 36 degrees apart, and the lower two get 11, so that 10 + 10 + 10 +
    // 11 + 11 uses all 52.
    const int first[6] = {0, 10, 20, 30, 41, 52};
    for (int ring = 0; ring < 5; ++ring) {
        vt::Node* layer = CreateParentTransform();
        const int count = first[ring + 1] - first[ring];
        for (int k = 0; k < count; ++k) {
            const int i = first[ring] + k;
            if (i >= static_cast<int>(AnimationCardsList.size())) break;
            const float a = 360.f / static_cast<float>(count) * static_cast<float>(k);
            const float d = kDelay * static_cast<float>(i + 1);
            Fly(AnimationCardsList[i], layer, centres[ring] + OnCircle(a, R), kMoveTime, d);
            Turn(AnimationCardsList[i], a, kMoveTime, d);
        }
    }
    vt::Node* animation = FiguresLayer();
    // The last card lands at 0.08 * 52 + 0.15 = 4.31 s, before the whole figure swells. The
    // swelling is over at 5.0 s, before the shrinking at 5.1 s takes hold of the same scale.
    At(4.5f, [animation] {
        if (animation) vt::DoScale(animation, 1.5f, 0.5f).SetUnscaled();
    });
    At(5.1f, [animation] {
        if (animation) vt::DoScale(animation, 0.f, 0.8f).SetUnscaled();
    });
    AnimationTime = 5.8f;
    StartShowEffect = true;
}

// ---- Scattered cards ----------------------------------------------------------------------------

void AllCardDownAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    constexpr float kDelay = 0.05f, kDeltaX = 50;
    vt::Node* layer = CreateParentTransform();
    const vt::Vec2 half = ScreenSize() * 0.5f;
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i) {
        PokerCard* card = AnimationCardsList[i];
        // The margin of 50 keeps card centres away from the edges: a screen of 720 by 1280 gives x
        // from -310 to 310 and y from -590 to 590.
        const vt::Vec2 to{vt::Random::Range(-(half.x - kDeltaX), half.x - kDeltaX),
                          vt::Random::Range(-(half.y - kDeltaX), half.y - kDeltaX)};
        // Each card lies behind the ones before it.
        Fly(card, layer, to, 0.05f, kDelay * static_cast<float>(i + 1), vt::Ease::OutQuad, true);
    }
    // The last card starts its flight at 0.05 * 52 = 2.6 s, so the scaling effects begin as the
    // throwing ends. Each card draws its own limits and time, which keeps them out of step. Cards
    // without the effect component just lie still.
    At(2.6f, [this] {
        for (PokerCard* card : AnimationCardsList) {
            if (!card->CardScaleEff) continue;
            const float max = vt::Random::Range(0.8f, 1.6f);
            // The lower limit is drawn up to the card's own upper one, so min never exceeds max.
            // With max = 0.8 it lies between 0.6 and 0.8.
            const float min = vt::Random::Range(std::min(0.6f, max), max);
            card->CardScaleEff->Init(max, min, vt::Random::Range(0.5f, 1.5f), true);
        }
    });
    // For 52 cards 2.6 + 3 = 5.6 s, which leaves the scaling effects 3 s.
    AnimationTime = kDelay * static_cast<float>(n) + 3;
    StartShowEffect = true;
}

void AllCardDownAnimation::AnimationEnd() {
    if (effectEnd) return;
    // The effects can leave a card at any scale when the show stops, so the scales go back to 1
    // before the common end. The check above spares the cards when the show has already ended.
    for (PokerCard* card : AnimationCardsList)
        if (card->mTransform) card->mTransform->SetLocalScale(1);
    EndShow();
}

// ---- Gatherings and tracks ----------------------------------------------------------------------

namespace {

// Group k starts gathering at 0.35·k s, its cards 0.02 s apart, king first, each moving 1 s; the
// time the last card arrives.
float Gather(const std::vector<PokerCard*>& cards, const std::function<vt::Vec2(int group)>& where,
             const std::function<void(PokerCard*, vt::Vec2, float)>& fly) {
    // Stays 0 for an empty list. With 52 cards the last start is at 0.35 * 3 + 0.02 * 12 = 1.29 s
    // and the result is 2.29 s.
    float last = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const int k = static_cast<int>(i) / 13, j = static_cast<int>(i) % 13;
        const float d = 0.35f * static_cast<float>(k) + 0.02f * static_cast<float>(j);
        fly(cards[i], where(k), d);
        // The 1 is the flight time that the callers use in their fly functions. If one of them
        // changes its time, this must follow, or the next phase starts too early or too late.
        last = std::max(last, d + 1);
    }
    return last;
}

}  // namespace

void CardPigAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    const float gathered = Gather(
        AnimationCardsList, [](int) { return vt::Vec2{}; },
        [this, layer](PokerCard* c, vt::Vec2 to, float d) { Fly(c, layer, to, 1, d); });
    At(gathered, [this] {
        // Half the screen width plus 50, so a card whose centre gets there is beyond the side
        // edge.
        const float side = ScreenSize().x / 2 + 50;
        Spiral.clear();
        float r = 100;
        // The radius grows by 7 percent every 40 degrees. The point that passes the edge is still
        // added, so the path leads off the screen: at a width of 720 the limit is 410 and the
        // spiral ends at 960 degrees with x near -439. On wider screens it can run to 1040
        // degrees, which gives 27 points.
        for (float theta = 0; theta <= 1040; theta += 40) {
            const vt::Vec2 p{r * std::sin(Rad(theta)), r * std::cos(Rad(theta))};
            Spiral.push_back(p);
            if (std::abs(p.x) > side) break;
            r *= 1.07f;
        }
        const int n = static_cast<int>(AnimationCardsList.size());
        for (int i = 0; i < n; ++i) {
            const int k = Group(i), j = InGroup(i);
            // Group 3 first, each group 1.2 s after the one before, from its last card to its first.
            const float d = 1.2f * static_cast<float>(3 - k) + 0.1f * static_cast<float>(12 - j);
            // Foundation 4's ace leaves first, with no delay, and foundation 1's king last, after
            // 1.2 * 3 + 0.1 * 12 = 4.8 s. With 4 s on the path it is done at 8.8 s, inside the 9.6
            // s set below.
            vt::DoLocalPath(AnimationCardsList[i]->mTransform, Spiral, 4, {vt::SplineType::CatmullRom, false})
                .SetDelay(d)
                .SetUnscaled();
        }
        AnimationTime = 9.6f;
        StartShowEffect = true;
    });
}

namespace {

// The card's path in straight segments at constant speed, `laps` times.
vt::Tween Track(PokerCard* card, const std::vector<vt::Vec2>& points, float lapTime, int laps, float delay) {
    // The last point of the tracks passed in is the place where the card already stands, so one
    // lap joins the next without a jump. A card is done after delay + lapTime * laps.
    return vt::DoLocalPath(card->mTransform, points, lapTime)
        .SetEase(vt::Ease::Linear)
        .SetLoops(laps)
        .SetDelay(delay)
        .SetUnscaled();
}

}  // namespace

void CardRandomPositionAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    const float radius = 300 * FitRatio(300, 300);
    const float gathered = Gather(
        AnimationCardsList,
        [radius](int k) {
            // Even groups gather at the top of the circle, odd ones at the bottom, matching the
            // choice of track below.
            return vt::Vec2{0, k % 2 == 1 ? -radius : radius};
        },
        [this, layer](PokerCard* c, vt::Vec2 to, float d) { Fly(c, layer, to, 1, d); });
    At(gathered, [this, layer, radius] {
        std::vector<vt::Vec2> top, bottom;
        // Starts at 20 degrees, since the cards already stand at 0, and step 18 closes the circle
        // at 360. The bottom track is the same one shifted by half a turn, so both run in the same
        // direction.
        for (int step = 1; step <= 18; ++step) {
            const float a = 20.f * static_cast<float>(step);
            top.push_back({radius * std::sin(Rad(a)), radius * std::cos(Rad(a))});
            bottom.push_back({radius * std::sin(Rad(a + 180)), radius * std::cos(Rad(a + 180))});
        }
        const int n = static_cast<int>(AnimationCardsList.size());
        float lastEnd = 0;
        for (int i = 0; i < n; ++i) {
            const int k = Group(i), j = InGroup(i);
            // Groups 2 and 3 wait 1.2 s, which is when the last cards of groups 0 and 1 start (0.1
            // * 12), so the stream does not break. The latest card ends at 1.2 + 1.2 + 3 = 5.4 s,
            // where 3 is two laps of 1.5 s.
            const float d = (k >= 2 ? 1.2f : 0.f) + 0.1f * static_cast<float>(j);
            Track(AnimationCardsList[i], k % 2 == 0 ? top : bottom, 1.5f, 2, d);
            lastEnd = std::max(lastEnd, d + 3);
        }
        At(Elapsed() + lastEnd, [this, layer] {
            const vt::Vec2 deck = DeckMarker(layer);
            const int count = static_cast<int>(AnimationCardsList.size());
            for (int i = 0; i < count; ++i) {
                vt::Tween t =
                    Fly(AnimationCardsList[i], layer, deck, 1, 0.02f * static_cast<float>(InGroup(i)));
                // The last card of the list has the longest delay, 0.24 s, so when it lands the
                // others have landed too and the show can end.
                if (i == count - 1) t.OnComplete([this] { AnimationEnd(); });
            }
        });
    });
}

void CardRhombusAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    // Corners clockwise from the top; group 0 at the top, 1 right, 2 bottom, 3 left.
    const float ratio = FitRatio(310, 310);
    auto corner = [ratio](int c, float d) {
        static const vt::Vec2 unit[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // The modulo lets callers count on past the last corner: group 3's next corner is c = 4,
        // which is the top again.
        return unit[c % 4] * (d * ratio);
    };
    float gathered = 0;
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i) {
        // The delay depends on the place within the group alone, so all four groups gather at the
        // same time and are complete after 0.24 + 1 = 1.24 s.
        const float d = 0.02f * static_cast<float>(InGroup(i));
        Fly(AnimationCardsList[i], layer, corner(Group(i), 310), 1, d);
        gathered = std::max(gathered, d + 1);
    }
    At(gathered, [this, layer, corner] {
        const int count = static_cast<int>(AnimationCardsList.size());
        for (int i = 0; i < count; ++i) {
            const int k = Group(i);
            // The track starts with the next corner and ends at the group's own, so the second lap
            // can follow. Group 1, on the right, runs to the bottom, the left, the top and back to
            // the right.
            std::vector<vt::Vec2> run{corner(k + 1, 300), corner(k + 2, 300), corner(k + 3, 300),
                                      corner(k, 300)};
            Track(AnimationCardsList[i], run, 1.5f, 2, 0.1f * static_cast<float>(12 - InGroup(i)));
        }
        // Foundation 4's ace starts first; when it has run twice every card stops and goes home.
        At(Elapsed() + 3, [this, layer] {
            const vt::Vec2 deck = DeckMarker(layer);
            const int m = static_cast<int>(AnimationCardsList.size());
            float last = 0;
            vt::Tween lastTween;
            for (int i = 0; i < m; ++i) {
                // The kings start 1.2 s after the aces and are still on their tracks now. Without
                // the kill, the track and the flight to the deck would both move the card.
                vt::TweenManager::Instance().Kill(AnimationCardsList[i]->mTransform);
                const float d = 0.02f * static_cast<float>(InGroup(i));
                vt::Tween t = Fly(AnimationCardsList[i], layer, deck, 1, d);
                // Equal delays let the later card win, so lastTween ends up as the flight of the
                // last card in the list, one of those with the longest delay.
                if (d >= last) last = d, lastTween = t;
            }
            lastTween.OnComplete([this] { AnimationEnd(); });
        });
    });
}

void CardsRotateYAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    const int n = static_cast<int>(AnimationCardsList.size());
    constexpr float kStep = 360.f / 52;
    const float radius = 300 * FitRatio(300, 300);
    float moved = 0;
    for (int i = 0; i < n; ++i) {
        // Counts down, so the last card stands at the top and the first one a step before it, at
        // about 353 degrees.
        const float a = kStep * static_cast<float>(51 - i);
        const float d = 0.01f * static_cast<float>(i);
        Fly(AnimationCardsList[i], layer, {radius * std::sin(Rad(a)), radius * std::cos(Rad(a))}, 0.5f, d);
        moved = std::max(moved, d + 0.5f);
    }
    // All cards stand on the circle after 0.01 * 51 + 0.5 = 1.01 s. Then they narrow one after the
    // other to a tenth of their width, the last one finishing after 0.36 * 3 + 0.03 * 12 + 0.1 =
    // 1.54 s, well before the 2.44 s of the next step.
    At(moved, [this, layer] {
        const int count = static_cast<int>(AnimationCardsList.size());
        for (int i = 0; i < count; ++i)
            vt::DoScaleX(AnimationCardsList[i]->mTransform, 0.1f, 0.1f)
                .SetDelay(0.36f * static_cast<float>(Group(i)) + 0.03f * static_cast<float>(InGroup(i)))
                .SetUnscaled();
        At(Elapsed() + 2.44f, [this, layer] {
            const vt::Vec2 deck = DeckMarker(layer);
            const int m = static_cast<int>(AnimationCardsList.size());
            for (int i = 0; i < m; ++i) {
                PokerCard* card = AnimationCardsList[i];
                const float d =
                    0.65f * static_cast<float>(3 - Group(i)) + 0.05f * static_cast<float>(InGroup(i));
                vt::Tween t = Fly(card, layer, deck, 1, d);
                // The card widens again during its flight, from 0.3 s to 0.6 s after take-off, so
                // it reaches the deck at full width.
                vt::DoScaleX(card->mTransform, 1, 0.3f).SetDelay(d + 0.3f).SetUnscaled();
                // Group 0's last card lands last.
                if (i == 12) t.OnComplete([this] { AnimationEnd(); });
            }
        });
    });
}

void CardsMoveOutsiteAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    // The path below is in the layer's space and is built from the first card's local position, so
    // the cards must have joined the layer before that is read.
    for (PokerCard* card : AnimationCardsList) Join(card, layer);
    if (AnimationCardsList.empty()) return;
    PokerCard* first = AnimationCardsList[0];
    const vt::Vec2 screen = ScreenSize();
    const float w = screen.x, s = screen.y;
    const float c = first->CardBgTransform ? first->CardBgTransform->Size().y : PokerCard::SmallFaceSize.y;
    // The height of a card's centre when its lower edge touches the bottom of the screen: a card
    // 100 high on a screen 1280 high gives 50 - 640 = -590.
    const float floorY = c / 2 - s / 2;
    const vt::Vec2 p0 = first->mTransform->LocalPosition();
    const float h = p0.y - floorY;
    // Cards that start right of the middle run to the left and the others to the right. The first
    // card decides for all, as they share one path.
    const bool left = p0.x > 0;
    Path.clear();
    // Twenty samples of a bouncing curve over almost one and a half screen widths. The height
    // above the floor follows the absolute value of a sine or cosine, 36 degrees further per
    // sample, and each sample loses 5 percent, so the bounces get lower.
    for (int k = 0; k < 20; ++k) {
        const float fk = static_cast<float>(k);
        if (left)
            Path.push_back({p0.x - 1.5f * w * fk / 20,
                            floorY + h * std::pow(0.95f, fk) * std::abs(std::sin(4 * kPi - fk * kPi / 5))});
        else
            Path.push_back({p0.x + 1.5f * w * fk / 20,
                            floorY + h * std::pow(0.95f, fk) * std::abs(std::cos(fk * kPi / 5))});
    }
    // In the run to the right the cosine is zero at k = 2.5, 7.5 and 12.5, between the samples,
    // which is at 1/8, 3/8 and 5/8 of the way. These extra points put the touches of the floor
    // into the path.
    for (int j = 0; j < 3; ++j) {
        const float x = p0.x + 1.5f * w * (1.f / 8 + static_cast<float>(j) / 4);
        Path.push_back({left ? -x : x, floorY});
    }
    // The floor points were appended at the end, so the path has to be put back into running
    // order. Without it the cards would jump back at the end of their run.
    std::sort(Path.begin(), Path.end(),
              [left](vt::Vec2 a, vt::Vec2 b) { return left ? a.x > b.x : a.x < b.x; });
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i)
        vt::DoLocalPath(AnimationCardsList[i]->mTransform, Path, 3)
            .SetEase(vt::Ease::Linear)
            .SetDelay(1.2f * static_cast<float>(Group(i)) + 0.05f * static_cast<float>(InGroup(i)))
            .SetUnscaled();
    // A tween that changes nothing and serves as a clock. The last card starts at 1.2 * 3 + 0.05 *
    // 12 = 4.2 s and is done at 7.2 s, before the show ends at 7.9 s.
    vt::TweenValue(0, 1, 7.9f, [](float) {}).SetTarget(layer).SetUnscaled().OnComplete([this] {
        AnimationEnd();
    });
}

// ---- Roses and the heart ------------------------------------------------------------------------

std::vector<vt::Vec2> FourCloverAnimation::Rose() const {
    // The petals reach as far as a both across and up, hence the same limit in both directions.
    const float a = 320 * FitRatio(320, 320);
    std::vector<vt::Vec2> points;
    for (int step = 0; step <= 80; ++step) {
        const float theta = kPi / 40 * static_cast<float>(step);
        // A negative r puts the point on the opposite side of the centre, which draws two of the
        // four petals: at 90 degrees r is -a and the point lies at the bottom. A full turn in
        // steps of 4.5 degrees closes the curve.
        const float r = a * std::cos(2 * theta);
        points.push_back({r * std::cos(theta), r * std::sin(theta)});
    }
    return points;
}

std::vector<vt::Vec2> TrefoilAnimation::Rose() const {
    const float a = Portrait(ScreenSize()) ? 400.f : 320.f;
    std::vector<vt::Vec2> points;
    for (int step = 0; step <= 80; ++step) {
        // With three petals half a turn already closes the curve, as r is -a at 180 degrees and
        // leads back to the first point.
        const float theta = kPi / 80 * static_cast<float>(step);
        const float r = a * std::cos(3 * theta);
        // The curve reaches further to the right than to the left, and the shift evens that out:
        // with a = 320 the petal tips lie at 240 and -240.
        points.push_back({-80 + r * std::cos(theta), r * std::sin(theta)});
    }
    return points;
}

void FourCloverAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    std::vector<vt::Vec2> path = Rose();
    // The deck comes last, so a card leaves the figure for the deck within the same tween. It is
    // added here and not in Rose, so that a variant can replace the figure alone.
    path.push_back(DeckMarker(layer));
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i) {
        PokerCard* card = AnimationCardsList[i];
        Join(card, layer);
        vt::DoLocalPath(card->mTransform, path, 5, {vt::SplineType::CatmullRom, false})
            .SetDelay(0.1f * static_cast<float>(i))
            .SetUnscaled()
            .OnStart([card] { card->mTransform->SetAsLastSibling(); });
    }
    // The last card starts at 5.1 s and needs 5 s, so it is done at 10.1 s, before the 10.5 s
    // computed here.
    AnimationTime = 0.1f * 52 + 5.1f + 0.2f;
    StartShowEffect = true;
}

void HeartAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    vt::Node* layer = CreateParentTransform();
    const BezierLine& heart = BezierLine::Heart();
    points_.clear();
    // The points are stored in falling order of the curve's parameter, from 51/52 down to 0, so
    // raising a card's index moves it backwards along the curve.
    for (int m = 0; m < 52; ++m) points_.push_back(heart.Point(static_cast<float>(51 - m) / 52));
    const int n = static_cast<int>(AnimationCardsList.size());
    at_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        // Every card gets a point of its own, and as all indices later rise together, no two cards
        // ever share one.
        at_[i] = 51 - i;
        Fly(AnimationCardsList[i], layer, points_[at_[i]], 1, 0);
    }
    // 52 steps bring each card once around the heart. The last of them starts at 6.2 s and lands
    // at 6.3 s, just before the timer's 6.4 s.
    AnimationTime = 1 + 0.1f * 52 + 0.2f;
    StartShowEffect = true;
}

void HeartAnimation::Step(float dt) {
    // From 1.1 s every card steps on to the next point every 0.1 s.
    while (Elapsed() + 1e-4f >= 1.1f + 0.1f * static_cast<float>(steps_)) {
        ++steps_;
        vt::Node* layer = layers_.empty() ? nullptr : layers_[0];
        for (size_t i = 0; i < AnimationCardsList.size(); ++i) {
            at_[i] = (at_[i] + 1) % static_cast<int>(points_.size());
            PokerCard* card = AnimationCardsList[i];
            if (at_[i] == 0) card->mTransform->SetAsFirstSibling();
            // The move before takes just as long as the gap between steps and may not be quite
            // finished. Completing it puts the card on its point before the next move starts.
            vt::TweenManager::Instance().Complete(card->mTransform);
            Fly(card, layer, points_[at_[i]], 0.1f, 0);
        }
    }
    TimerStep(dt);
}

// ---- The waterfall ------------------------------------------------------------------------------

void WaterFallAnimation::AnimationStart() {
    BaseWinAnimation::AnimationStart();
    // The copies get a layer of their own, so they do not mix with the sibling order of the
    // falling cards.
    vt::Node* trail = CreateParentTransform();
    vt::Node* layer = CreateParentTransform();
    const TableAccess* table = Table();
    const vt::Vec2 screen = ScreenSize();
    const bool portrait = Portrait(screen);
    vt::Vec2 start{};
    if (table) {
        // All 13 falling cards start from this one place, whichever foundation they came from.
        // Without a table, or without the place, they start from the layer's origin.
        vt::Node* place = table->WinStage().foundations[portrait ? 3 : 0];
        if (place) start = layer->WorldToLocal(place->WorldPosition());
    }
    const int n = static_cast<int>(AnimationCardsList.size());
    for (int i = 0; i < n; ++i) {
        PokerCard* card = AnimationCardsList[i];
        if (i >= 13) {
            card->mTransform->SetActive(false);
            continue;
        }
        Join(card, layer);
        card->mTransform->SetLocalPosition(start);
        // Each card goes behind those before it, so the king is in front and is also the first to
        // fall.
        card->mTransform->SetAsFirstSibling();
        const float cardHeight =
            card->CardBgTransform ? card->CardBgTransform->Size().y : PokerCard::SmallFaceSize.y;
        const float d = 0.5f * static_cast<float>(i);
        // The tween moves y alone and CardFallAndCreate moves x; together they make a bouncing
        // slide. The card comes to rest with its lower edge 120 units above the bottom of the
        // screen.
        vt::DoLocalMoveY(card->mTransform, 120 - screen.y / 2 + cardHeight / 2, 4)
            .SetEase(vt::Ease::OutBounce)
            .SetDelay(d)
            .SetUnscaled();
        auto* fall = card->mTransform->GetComponent<CardFallAndCreate>();
        // A card that still has the component from an earlier show keeps it, as a second one would
        // move the card twice per frame. Init resets its state.
        if (!fall) fall = card->mTransform->AddComponent<CardFallAndCreate>();
        fall->Init(4, d, trail, screen.x / 2);
    }
}

// Looks once a second whether all falling cards are through, then waits another 0.5 s and ends the
// show. The fallback of 100 s comes before both and ends the show even if some card never reports.
void WaterFallAnimation::Step(float dt) {
    fallback_ -= dt;
    if (fallback_ < 0) {
        AnimationEnd();
        return;
    }
    if (endIn_ >= 0) {
        endIn_ -= dt;
        if (endIn_ < 0) AnimationEnd();
        return;
    }
    check_ -= dt;
    if (check_ >= 0) return;
    check_ += 1;
    const size_t count = std::min<size_t>(13, AnimationCardsList.size());
    for (size_t i = 0; i < count; ++i) {
        auto* fall = AnimationCardsList[i]->mTransform->GetComponent<CardFallAndCreate>();
        // One card still under way is enough to put the decision off to the next second. A card
        // without the component does not hold up the end.
        if (fall && !fall->GameOver) return;
    }
    endIn_ = 0.5f;
}

void CardFallAndCreate::Init(float, float delay, vt::Node* parent, float halfWidth) {
    speed_ = vt::Random::Range(MinSpeed, MaxSpeed);
    delay_ = delay;
    trail_ = parent;
    halfWidth_ = halfWidth;
    gathered_ = 0;
    GameOver = false;
}

// Runs on the second argument, the unscaled time, like the fall's tween, so that slide and fall
// stay together when the game's time is scaled.
void CardFallAndCreate::Update(float, float dt) {
    if (GameOver || !trail_) return;
    // The same delay as the fall's tween, so a card starts to slide when it starts to drop.
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    vt::Node* n = GetNode();
    vt::Vec2 p = n->LocalPosition();
    // Done when the card's centre is 50 units beyond the edge. At the lowest speed of 50 a card
    // starting at x = 300 on a screen 720 wide needs 710 / 50 = 14.2 s for that.
    if (std::abs(p.x) > halfWidth_ + 50) {
        GameOver = true;
        return;
    }
    p.x -= speed_ * dt;
    n->SetLocalPosition(p);
    gathered_ += dt;
    if (gathered_ < 0.06f) return;
    // Subtracts instead of setting to zero, so the remainder counts towards the next copy and the
    // average spacing holds. At most one copy is made per frame.
    gathered_ -= 0.06f;
    // A copy of the face where the card is now: the trail.
    auto* card = n->GetComponent<PokerCard>();
    vt::Node* copy = vt::Node::Create("Trail", trail_);
    copy->SetSize(card && card->CardBgTransform ? card->CardBgTransform->Size() : PokerCard::SmallFaceSize);
    // Goes through world space, because the card and the copy have different parents.
    copy->SetLocalPosition(trail_->WorldToLocal(n->WorldPosition()));
    copy->SetLocalScale(n->LocalScale());
    copy->SetRotation(n->Rotation());
    copy->AddComponent<vt::Image>(card && card->CardBgSprite ? card->CardBgSprite->GetSprite() : nullptr);
}

}  // namespace vantile
