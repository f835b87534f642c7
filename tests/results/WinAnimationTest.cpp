// The win shows on the real table: which variant a number draws, when each ends (stepped frame by
// frame), the touch that ends a show at once, the removal 12 s after the end, the square's
// ripples, and the table with the setting off. The pictures are made through the game binary
// (WinShowRunTest).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "results/WinAnimation.h"
#include "table/TableAccess.h"
#include "tests/support/PanelProbe.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class WinAnimationTest : public testsupport::TableFixture {
protected:
    explicit WinAnimationTest(int width = 720, int height = 1280) : TableFixture(width, height) {}
    ~WinAnimationTest() override {
        SetNextWinShow(-1);
        TableServices::Reset();
    }

    // A won table: four full foundations.
    void WonTable() {
        SettleStart();
        DealAndWait(1);
        table->ClearLists();
        for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    }
    BaseWinAnimation* Start(int r) {
        SetNextWinShow(r);
        show = StartWinAnimation(*TableAccess::Current(), [this] { ++wins; });
        return show;
    }
    // Frames until the show hands over (at most `limit` seconds); the seconds it ran.
    float RunToEnd(float limit = 20) {
        for (int i = 0; i < static_cast<int>(limit * 60) && wins == 0; ++i) Frame();
        return show->Elapsed();
    }
    int ShownCards() const {
        int n = 0;
        for (PokerCard* card : show->AnimationCardsList) n += card->mTransform->ActiveInHierarchy();
        return n;
    }
    void Touch() { Press(vt::Vec2{360, 900}); }

    BaseWinAnimation* show = nullptr;
    int wins = 0;
};

template <class T>
bool Is(const BaseWinAnimation* show) {
    return show && typeid(*show) == typeid(T);
}

TEST_F(WinAnimationTest, EveryNumberDrawsItsVariantAndWinShowPicksTheNextOne) {
    const std::function<bool(const BaseWinAnimation*)> expected[kWinAnimationCount] = {
        Is<SquareWinAnimation>,
        Is<OlympicCircleAnimation>,
        Is<CircleAnimation>,
        Is<DollCircleAnimation>,
        Is<AllCardDownAnimation>,
        Is<CircleReverseAnimation>,
        Is<WaterFallAnimation>,
        Is<TrefoilAnimation>,
        Is<FourCloverAnimation>,
        Is<HeartAnimation>,
        Is<CardRandomPositionAnimation>,
        Is<CardRhombusAnimation>,
        Is<CardsMoveOutsiteAnimation>,
        Is<CardsRotateYAnimation>,
        Is<CardPigAnimation>};
    vt::Node* node = vt::Node::Create("Shows");
    for (int r = 0; r < kWinAnimationCount; ++r) EXPECT_TRUE(expected[r](AddWinAnimation(node, r))) << r;
    EXPECT_EQ(AddWinAnimation(node, 15), nullptr);
    EXPECT_EQ(AddWinAnimation(node, -1), nullptr);
    vt::Node::DestroyImmediate(node);

    // Asked for once: the next show is that one, the one after is drawn again.
    SetNextWinShow(9);
    EXPECT_EQ(NextWinShow(), 9);
    SetNextWinShow(15);
    EXPECT_EQ(NextWinShow(), -1) << "a number out of range is forgotten";
    WonTable();
    EXPECT_TRUE(Is<HeartAnimation>(Start(9)));
    EXPECT_EQ(NextWinShow(), -1);
    // Drawn shows cover every variant.
    vt::Node* draws = vt::Node::Create("Draws");
    std::array<int, kWinAnimationCount> seen{};
    for (int i = 0; i < 600; ++i) {
        const int r = vt::Random::Range(0, kWinAnimationCount);
        ASSERT_TRUE(expected[r](AddWinAnimation(draws, r)));
        ++seen[r];
    }
    for (int r = 0; r < kWinAnimationCount; ++r) EXPECT_GT(seen[r], 15) << r;
    vt::Node::DestroyImmediate(draws);
}

struct EndCase {
    int r;
    float ends;  // seconds from the start, from the variant's timings
};

// Each end from its timings: the square 4.8 + 1.2 + 1.2; the rings' 8 s spin and 1 s shrink; the
// double rings' spin at 0.08·52, slides 2.6 s later, 0.6 s more; the five rings' 5.8 s timer;
// the scattered cards' last delay + 3; the roses' 0.1·52 + 5.1 + 0.2; the heart's 1 + 0.1·52 +
// 0.2; the tracks' gathering (2.29) + 1.2 + 1.2 + 3 + the flight home 0.24 + 1; the rhombus's
// gathering 1.24 + 3 + 1.24; the bouncing path's 7.9 s tween; the flipping ring's moves 1.01 +
// 2.44 + 3·0.65 + 12·0.05 + 1; the spiral's gathering 2.29 + 9.6.
const EndCase kEnds[] = {{0, 7.2f},   {1, 5.8f},  {2, 9.0f},  {3, 7.36f},  {4, 5.6f},
                         {5, 9.0f},   {7, 10.5f}, {8, 10.5f}, {9, 6.4f},   {10, 8.93f},
                         {11, 5.48f}, {12, 7.9f}, {13, 7.0f}, {14, 11.89f}};

TEST_F(WinAnimationTest, EachShowEndsWhenItsTimingsSayAndIsRemoved12SecondsLater) {
    WonTable();
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE("show " + std::to_string(c.r));
        wins = 0;
        Start(c.r);
        Frame();
        EXPECT_GT(ShownCards(), 0);
        const float ran = RunToEnd();
        EXPECT_EQ(wins, 1);
        EXPECT_NEAR(ran, c.ends, 0.05f);
        EXPECT_TRUE(show->effectEnd);
        EXPECT_FALSE(show->gameover);
        EXPECT_EQ(ShownCards(), 0) << "every card is hidden at the end";
        for (vt::Node* layer : show->Layers()) EXPECT_FALSE(layer->ActiveSelf());
        // Removed 12 s on; the cards go with the layers, the win is not told again.
        std::vector<vt::Weak<vt::Node>> layers;
        for (vt::Node* layer : show->Layers()) layers.emplace_back(layer);
        vt::Weak<BaseWinAnimation> alive(show);
        Seconds(11.9f);
        EXPECT_TRUE(alive);
        Seconds(0.2f);
        EXPECT_FALSE(alive);
        for (auto& layer : layers) EXPECT_FALSE(layer);
        EXPECT_EQ(wins, 1);
        table->View().AnimationTransform->SetLocalScale(1);
        for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    }
}

TEST_F(WinAnimationTest, TheWaterfallShowsThirteenCardsAndEndsHalfASecondAfterTheyAreOut) {
    WonTable();
    Start(6);
    Frame();
    EXPECT_EQ(ShownCards(), 13);
    for (size_t i = 13; i < show->AnimationCardsList.size(); ++i)
        EXPECT_FALSE(show->AnimationCardsList[i]->mTransform->ActiveSelf());
    // The slowest card (50 units a second) needs at most 15 s to leave the screen.
    float slowest = 1e9f;
    for (int i = 0; i < 13; ++i)
        slowest = std::min(
            slowest, show->AnimationCardsList[i]->mTransform->GetComponent<CardFallAndCreate>()->Speed());
    Seconds(2);
    EXPECT_GT(show->Layers()[0]->ChildCount(), 10u) << "the falling cards leave a trail";
    const float ran = RunToEnd(30);
    EXPECT_EQ(wins, 1);
    EXPECT_GE(slowest, 50.f);
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(show->AnimationCardsList[i]->mTransform->GetComponent<CardFallAndCreate>()->GameOver);
    EXPECT_LT(ran, 30.f);
    EXPECT_GT(ran, 6.f) << "the last card starts falling at 6 s";
}

// A win with nothing on the foundations (a broken table) must not leave the player waiting for a
// show that can never end.
TEST_F(WinAnimationTest, WithNoCardsOnTheFoundationsEveryShowHandsOverAtOnce) {
    SettleStart();
    DealAndWait(1);
    table->ClearLists();
    for (int r = 0; r < kWinAnimationCount; ++r) {
        SCOPED_TRACE("show " + std::to_string(r));
        wins = 0;
        vt::LogCapture log;
        Start(r);
        Seconds(0.1f);
        EXPECT_EQ(wins, 1);
        EXPECT_TRUE(log.Contains("nothing to show"));
        Seconds(20);
        EXPECT_EQ(wins, 1);
    }
}

struct TouchCase {
    int r;
    float at;  // seconds into the show
};

TEST_F(WinAnimationTest, ATouchEndsAnyShowAtOnceAndTheWinIsToldOnce) {
    WonTable();
    const TouchCase touches[] = {{0, 2.0f}, {2, 4.0f}, {6, 3.0f}, {9, 1.5f}, {14, 5.0f}, {11, 0.1f}};
    for (const TouchCase& c : touches) {
        SCOPED_TRACE("show " + std::to_string(c.r));
        wins = 0;
        Start(c.r);
        Seconds(c.at);
        EXPECT_EQ(wins, 0);
        Touch();
        Frame();
        EXPECT_EQ(wins, 1);
        EXPECT_TRUE(show->gameover);
        EXPECT_EQ(ShownCards(), 0);
        Release(vt::Vec2{360, 900});
        vt::Weak<BaseWinAnimation> alive(show);
        // The variant's own end passes without a second win; a second touch does nothing.
        Seconds(4);
        Touch();
        Frame();
        Release(vt::Vec2{360, 900});
        Seconds(8.1f);
        EXPECT_EQ(wins, 1);
        EXPECT_FALSE(alive) << "removed 12 s after the touch";
        Frame();
        for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    }
}

TEST_F(WinAnimationTest, ATouchInTheFrameTheShowEndsTellsTheWinOnce) {
    WonTable();
    Start(9);  // the heart: a 6.4 s timer
    for (int i = 0; i < 1000 && show->Elapsed() + 1.f / 60 < 6.4f; ++i) Frame();
    EXPECT_EQ(wins, 0);
    Touch();
    Frame();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(show->effectEnd);
    Release(vt::Vec2{360, 900});
    vt::Weak<BaseWinAnimation> alive(show);
    Seconds(11.9f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(wins, 1);
}

TEST_F(WinAnimationTest, TheSquareTakes48CardsAndRipplesAt4_8And6Seconds) {
    WonTable();
    const std::vector<PokerCard*> diamonds = table->CollectionCardsTotalList[3];
    auto* square = static_cast<SquareWinAnimation*>(Start(0));
    ASSERT_EQ(square->AnimationCardsList.size(), 48u);
    Frame();
    // Foundation 4's four lowest cards sit out, hidden.
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(diamonds[n]->mTransform->ActiveSelf()) << n;
    for (int n = 4; n < 13; ++n) EXPECT_TRUE(diamonds[n]->mTransform->ActiveSelf()) << n;
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_TRUE(foundation.empty());
    // The sides are tilted layers of their own.
    ASSERT_EQ(square->Layers().size(), 4u);
    for (vt::Node* layer : square->Layers()) EXPECT_FLOAT_EQ(layer->Rotation(), 20.f);
    auto rippled = [&] {
        for (PokerCard* card : square->AnimationCardsList)
            if (card->mTransform->LocalScale().x > 1.01f) return true;
        return false;
    };
    auto until = [&](float t) {
        for (int i = 0; i < 1000 && !square->effectEnd && square->Elapsed() + 1e-3f < t; ++i) Frame();
    };
    until(4.75f);
    EXPECT_EQ(square->EffectCount, 0);
    // The right side's first card is in its place (169, 120); the top's last lands at 4.8 s.
    EXPECT_NEAR(square->AnimationCardsList[0]->mTransform->LocalPosition().x, 169, 0.5f);
    EXPECT_NEAR(square->AnimationCardsList[0]->mTransform->LocalPosition().y, 120, 0.5f);
    EXPECT_FALSE(rippled());
    until(4.85f);
    EXPECT_EQ(square->EffectCount, 1);
    EXPECT_NEAR(square->AnimationCardsList[47]->mTransform->LocalPosition().x, -187 + 31.5f * 12, 0.5f);
    EXPECT_NEAR(square->AnimationCardsList[47]->mTransform->LocalPosition().y, 163, 0.5f);
    Frame(3);
    EXPECT_TRUE(rippled());
    until(5.95f);
    EXPECT_EQ(square->EffectCount, 1);
    EXPECT_FALSE(rippled()) << "each card snaps back after its growth";
    until(6.05f);
    EXPECT_EQ(square->EffectCount, 2);
    EXPECT_EQ(wins, 0);
    until(7.15f);
    EXPECT_EQ(wins, 0);
    until(7.25f);
    EXPECT_EQ(wins, 1);
    EXPECT_NEAR(square->Elapsed(), 7.2f, 0.05f);  // each countdown ends in the frame it falls below 0
    for (vt::Node* layer : square->Layers()) EXPECT_FALSE(layer->ActiveSelf());
}

TEST_F(WinAnimationTest, TheTableStartsAShowASecondAfterTheWinOrWithTheSettingOffOpensThePanel) {
    InstallWinAnimations();
    WonTable();
    auto shows = [&] {
        std::vector<BaseWinAnimation*> out;
        table->View().UIParent->GetComponentsInChildren(out);
        return out;
    };
    testsupport::PanelProbe panels{Panels::Win};
    CommonSetting::Instance().WinAnimation = false;
    {
        ASSERT_TRUE(table->CheckIsWin());
        Seconds(1.45f);
        EXPECT_EQ(panels.Shown(Panels::Win), 0);
        Seconds(0.1f);
        EXPECT_EQ(panels.Shown(Panels::Win), 1);
        EXPECT_TRUE(shows().empty());
    }
    table->GameOver = false;
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    CommonSetting::Instance().WinAnimation = true;
    SetNextWinShow(2);
    ASSERT_TRUE(table->CheckIsWin());
    Seconds(0.95f);
    EXPECT_TRUE(shows().empty());
    Seconds(0.1f);
    ASSERT_EQ(shows().size(), 1u);
    EXPECT_TRUE(Is<CircleAnimation>(shows()[0]));
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    // A touch: the table's win handling, and the panel 0.3 s later.
    Seconds(1);
    Touch();
    Frame();
    Release(vt::Vec2{360, 900});
    EXPECT_EQ(GameData::Instance().state, GameState::LevelClear);
    Seconds(0.35f);
    EXPECT_EQ(panels.Shown(Panels::Win), 2);
}

}  // namespace
