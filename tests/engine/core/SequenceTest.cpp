/*
 * Pins down when coroutine sequences start, resume and end. Runner's sequences append words to
 * marks as they get past their waits, so the list shows how far they came and in what order. The
 * tests start them through startSequence, advance game or real time with the TestWorld helpers and
 * read the list back. Stopping a sequence, deactivating or destroying its owner and throwing
 * inside it are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using th::testing::TestWorld;

class Runner : public th::Behaviour<Runner> {
public:
  std::vector<std::string> marks;

  th::Sequence gameWait(double seconds) {
    marks.push_back("begin");
    co_await th::waitSeconds(seconds);
    marks.push_back("game");
  }
  th::Sequence realWait(double seconds) {
    co_await th::waitRealSeconds(seconds);
    marks.push_back("real");
  }
  // Takes a pointer so that a test can flip the flag while the sequence waits; the flag must stay
  // alive until then.
  th::Sequence frameThenCondition(const bool* flag) {
    co_await th::nextFrame();
    marks.push_back("frame");
    co_await th::waitUntil([flag] { return *flag; });
    marks.push_back("condition");
  }
  th::Sequence child() {
    co_await th::nextFrame();
    marks.push_back("child");
  }
  th::Sequence parent() {
    co_await child();
    marks.push_back("parent");
  }
};

struct SequenceFixture : ::testing::Test {
  TestWorld tw;
  // Initialised from tw, so it must stay declared after it: members are initialised in declaration
  // order.
  Runner& runner = tw->createObject("runner").addComponent<Runner>();
};

TEST_F(SequenceFixture, BodyRunsAtOnceUpToItsFirstWait) {
  runner.startSequence(runner.gameWait(0.5));
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceFixture, GameWaitHoldsWhilePausedAndRealWaitRunsOn) {
  runner.startSequence(runner.gameWait(0.5));
  runner.startSequence(runner.realWait(0.5));
  tw->time().timeScale = 0;
  tw.realSeconds(1.0, 0.1f);
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"begin", "real"}));
  tw->time().timeScale = 1;
  tw.frames(4, 0.1f);
  EXPECT_EQ(runner.marks.size(), 2u) << "0.4 s of game time is not yet 0.5";
  tw.frames(1, 0.1f);
  EXPECT_EQ(runner.marks.back(), "game");
}

TEST_F(SequenceFixture, NextFrameConditionAndNestedSequences) {
  bool flag = false;
  runner.startSequence(runner.frameThenCondition(&flag));
  runner.startSequence(runner.parent());
  EXPECT_TRUE(runner.marks.empty());
  tw.frames(1);
  // One frame is enough for all three marks: the parent resumes in the same frame in which its
  // child ends.
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"frame", "child", "parent"}));
  tw.frames(3);
  EXPECT_EQ(runner.marks.size(), 3u);
  flag = true;
  tw.frames(1);
  EXPECT_EQ(runner.marks.back(), "condition");
}

TEST_F(SequenceFixture, DeactivationStopsSequencesButDisablingDoesNot) {
  runner.startSequence(runner.realWait(0.1));
  runner.setEnabled(false);
  tw.realSeconds(0.2);
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"real"}));

  runner.setEnabled(true);
  runner.startSequence(runner.realWait(0.1));
  // Reactivating does not revive the sequence, so marks stays at the one entry from the first
  // half.
  runner.gameObject().setActive(false);
  runner.gameObject().setActive(true);
  tw.realSeconds(0.2);
  EXPECT_EQ(runner.marks.size(), 1u);
  EXPECT_EQ(tw->runningSequenceCount(), 0u);
}

TEST_F(SequenceFixture, StopOneAndDestroyOwner) {
  auto id = runner.startSequence(runner.realWait(0.1));
  runner.startSequence(runner.gameWait(0.1));
  // The id ends just the real wait; the game wait of the same owner runs on.
  runner.stopSequence(id);
  tw.realSeconds(0.2);
  EXPECT_EQ(runner.marks, (std::vector<std::string>{"begin", "game"}));

  runner.startSequence(runner.realWait(0.1));
  tw->destroy(runner.gameObject());
  tw.realSeconds(0.2);
  EXPECT_EQ(tw->runningSequenceCount(), 0u);
}

TEST_F(SequenceFixture, ExceptionInsideSequenceIsLogged) {
  struct Thrower : th::Behaviour<Thrower> {
    th::Sequence boom() {
      // Waiting first moves the throw out of startSequence and into a later frame, where the world
      // resumes the sequence.
      co_await th::nextFrame();
      throw std::runtime_error("sequence failed");
    }
  };
  auto& t = tw->createObject("thrower").addComponent<Thrower>();
  t.startSequence(t.boom());
  tw.frames(2);
  EXPECT_TRUE(tw->log().contains("thrower/"));
  EXPECT_TRUE(tw->log().contains("sequence failed"));
}

}  // namespace
