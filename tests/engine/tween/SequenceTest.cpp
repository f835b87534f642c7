/*
 * Builds sequences of tweens, intervals and callbacks and checks when each part runs. Most tests
 * have callbacks write their names into the fixture's log, advance time with Run or Frame, and
 * compare the log with the expected order. One large frame often covers several events, so a
 * sequence has to play them in turn and not jump to its final state. The later tests cover
 * ownership and early ends: nesting, refused members, Complete, Kill and destroyed targets.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vt;

namespace {

struct SequenceTest : vt::testing::TweenFixture {
    Node* node = Node::Create("card");
    Node* other = Node::Create("other");
};

}  // namespace

// However the time is cut into frames, every callback fires once, in time order, and items at
// the same time in the order they were added.
TEST_F(SequenceTest, CallbacksFireInTimeOrderWhateverTheFrameLength) {
    // By time: a at 0, the move from 0 to 1, d at 0.25, b at 1, c at 1.5, the scale from 1.25 to
    // 1.75.
    const std::vector<std::string> expected = {"seq start", "a", "move start", "d",       "move done",
                                               "b",         "c", "scale done", "seq done"};
    // 0.375 does not divide the event times, and 10 passes the whole sequence in one frame.
    for (float dt : {1.f / 64, 0.25f, 0.375f, 10.f}) {
        SCOPED_TRACE(dt);
        // The passes share the nodes and the log, so what the last one left is cleared first.
        tweens.Reset();
        log.clear();
        node->SetLocalPosition({0, 0});
        other->SetLocalScale(1);
        Sequence s = NewSequence();
        s.AppendCallback(Note("a"))
            .Append(DoLocalMoveX(node, 100, 1).OnStart(Note("move start")).OnComplete(Note("move done")))
            .AppendCallback(Note("b"))
            .AppendInterval(0.5f)
            .AppendCallback(Note("c"))
            .InsertCallback(0.25f, Note("d"))
            .Insert(1.25f, DoScale(other, 2, 0.5f).OnComplete(Note("scale done")))
            .OnStart(Note("seq start"))
            .OnComplete(Note("seq done"));
        // The appended items end at 1.5; the inserted scale ends at 1.25 + 0.5 and sets the
        // length.
        EXPECT_EQ(s.Duration(), 1.75f);
        Run(2, dt);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(node->LocalPosition().x, 100);
        EXPECT_EQ(other->LocalScale(), Vec2(2, 2));
        Run(1, dt);
        EXPECT_EQ(log.size(), expected.size());
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, AppendJoinInsertDelayAndPrependPlaceItems) {
    Sequence s = NewSequence();
    s.Append(DoLocalMoveX(node, 100, 1).SetEase(Ease::Linear))
        .Join(DoScale(other, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(DoLocalMoveX(node, 0, 1).SetEase(Ease::Linear).SetDelay(0.25f))
        .PrependInterval(0.25f);
    // 1 + 0.5 + (0.25 + 1) + 0.25 = 3. Prepending shifts the rest by 0.25: the first move runs
    // from 0.25 to 1.25, the scale from 0.25 to 0.75, and the second move, after its delay, from 2
    // to 3.
    EXPECT_EQ(s.Duration(), 3.f);
    const struct {
        float at, x, scale;
    } checks[] = {{0.25f, 0, 1}, {0.75f, 50, 2}, {1.25f, 100, 2}, {2, 100, 2}, {2.5f, 50, 2}, {3, 0, 2}};
    float done = 0;
    for (const auto& c : checks) {
        Run(c.at - done);
        done = c.at;
        EXPECT_FLOAT_EQ(node->LocalPosition().x, c.x) << c.at;
        EXPECT_FLOAT_EQ(other->LocalScale().x, c.scale) << c.at;
    }
}

TEST_F(SequenceTest, LoopsRunEveryCallbackOncePerLoopInOneFrame) {
    Sequence s = NewSequence();
    s.InsertCallback(0, Note("start"))
        .Append(DoLocalMoveX(node, 100, 0.5f))
        .AppendCallback(Note("end"))
        .SetLoops(3)
        .OnStepComplete(Note("loop"))
        .OnComplete(Note("done"));
    // Three loops of 0.5 fit into this one frame and have to be played one after another.
    Frame(10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "loop", "start", "end", "loop", "start", "end",
                                             "loop", "done"}));
    EXPECT_EQ(node->LocalPosition().x, 100);
}

// On the way back a yoyo loop passes its callbacks again, and its members run backwards.
TEST_F(SequenceTest, YoyoLoopsRunBackwards) {
    Sequence s = NewSequence();
    s.InsertCallback(0, Note("start"))
        .Append(DoLocalMoveX(node, 100, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(Note("loop"));
    // This is 0.25 into the way back: 100 - 25 = 75.
    Run(1.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 75);
    Run(0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "loop", "middle", "start", "loop"}));
    EXPECT_EQ(node->LocalPosition().x, 0);
}

TEST_F(SequenceTest, EndlessLoopsTickUntilKilledAndCompleteEndsTheLoop) {
    int ticks = 0;
    Sequence blink = NewSequence();
    blink.AppendInterval(0.25f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    // One frame holds four loops of 0.25. The next 0.125 stops in the middle of the fifth, which
    // Complete then finishes for the fifth tick.
    Frame(1);
    EXPECT_EQ(ticks, 4);
    Run(0.125f);
    blink.Complete();  // finishes the loop it is in
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(blink.IsActive());
    Run(1);
    EXPECT_EQ(ticks, 5);
}

TEST_F(SequenceTest, NestedSequencesRunOnTheOuterTimeline) {
    Sequence inner = NewSequence();
    inner.AppendCallback(Note("i1")).AppendInterval(0.5f).AppendCallback(Note("i2"));
    Sequence outer = NewSequence();
    outer.AppendCallback(Note("o1")).AppendInterval(0.25f).Append(inner).AppendCallback(Note("o2"));
    {
        LogCapture capture;
        inner.AppendCallback(Note("late"));  // a nested sequence is frozen
        EXPECT_TRUE(capture.Contains("sequence", LogLevel::Warning));
    }
    inner.Kill();  // members are driven by their sequence
    EXPECT_TRUE(inner.IsActive());
    // The inner sequence runs from 0.25 to 0.75. i2 and o2 share the time 0.75 and keep the order
    // they were added in; the refused callback adds nothing.
    EXPECT_EQ(outer.Duration(), 0.75f);
    Frame(5);
    EXPECT_EQ(log, (std::vector<std::string>{"o1", "i1", "i2", "o2"}));
}

TEST_F(SequenceTest, RefusesStartedOrNestedTweens) {
    Tween running = DoLocalMoveX(node, 100, 1);
    // One short frame is enough to start the tween, which makes it unfit for a sequence.
    Frame(1.f / 64);
    Tween fresh = DoScale(other, 2, 1);
    Sequence first = NewSequence();
    first.Append(fresh);
    LogCapture capture;
    Sequence second = NewSequence();
    // The first is already running, the next belongs to another sequence and the last is the
    // sequence itself. Each is refused with a warning, and the chain goes on.
    second.Append(running).Append(fresh).Append(second);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
    EXPECT_EQ(second.Duration(), 0.f);
    EXPECT_EQ(first.Duration(), 1.f);
}

TEST_F(SequenceTest, CompleteFiresTheRestInOrderOnce) {
    Sequence s = NewSequence();
    s.AppendCallback(Note("0"))
        .Append(DoLocalMoveX(node, 100, 1))
        .AppendCallback(Note("1"))
        .AppendInterval(1)
        .AppendCallback(Note("2"))
        .OnComplete(Note("done"));
    Run(0.5f);
    // 0 has fired by now, so Complete adds the callbacks at 1 and 2 and then done.
    s.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "done"}));
    EXPECT_EQ(node->LocalPosition().x, 100);
    s.Complete();
    Run(3);
    EXPECT_EQ(log.size(), 4u);

    // Without callbacks: the values still jump to the end.
    log.clear();
    Sequence quiet = NewSequence();
    quiet.Append(DoLocalMoveX(other, 50, 1)).AppendCallback(Note("never")).OnComplete(Note("never"));
    // Passing false silences the callbacks, OnComplete included.
    quiet.Complete(false);
    EXPECT_EQ(other->LocalPosition().x, 50);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, DestroyedMemberTargetKillsTheWholeSequence) {
    Sequence s = NewSequence();
    s.Append(DoLocalMoveX(node, 100, 1))
        .AppendCallback(Note("after"))
        .Append(DoLocalMoveX(other, 100, 1))
        .OnKill(Note("killed"));
    Run(0.5f);
    Node::DestroyImmediate(node);
    // No frame runs in between: the kill happens inside DestroyImmediate. The second move does not
    // start, although its own target still exists.
    EXPECT_EQ(log, std::vector<std::string>{"killed"});
    EXPECT_FALSE(s.IsActive());
    Run(3);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(other->LocalPosition().x, 0);
}

TEST_F(SequenceTest, ACallbackKillingItsSequenceStopsTheRest) {
    Sequence s = NewSequence();
    s.InsertCallback(0.25f,
                     [&] {
                         log.push_back("first");
                         s.Kill();
                     })
        .InsertCallback(0.5f, Note("second"))
        .OnComplete(Note("done"))
        .OnKill(Note("killed"));
    // The frame spans both callbacks, so the sequence has to notice its own end between them.
    Frame(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "killed"}));
}

TEST_F(SequenceTest, KillByTargetReachesSequencesGivenATarget) {
    Sequence s = NewSequence();
    s.AppendInterval(1).AppendCallback(Note("late")).SetTarget(other);
    // An interval and a callback move no node, so SetTarget is what lets the sequence be found by
    // one.
    EXPECT_EQ(tweens.Kill(other), 1);
    Run(2);
    EXPECT_TRUE(log.empty());
}
