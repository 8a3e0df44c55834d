#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using th::testing::TestWorld;

/// Writes every lifecycle call to a shared journal as "name.call".
class Journal : public th::Behaviour<Journal> {
public:
  Journal(std::vector<std::string>* journal, std::string name) : out(journal), tag(std::move(name)) {}
  std::vector<std::string>* out;
  std::string tag;
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

private:
  void note(const char* call) { out->push_back(tag + "." + call); }
};

Journal& addJournal(th::GameObject& o, std::vector<std::string>& out, std::string tag) {
  return o.addComponent<Journal>(&out, std::move(tag));
}

TEST(Lifecycle, NewHierarchyIsAwakenedBeforeCreationReturnsAndStartsBeforeFirstUpdate) {
  std::vector<std::string> calls;  // outlives the world, which disables its components on teardown
  TestWorld tw;
  {
    th::World::CreationBatch batch(*tw);
    auto& root = tw->createObject("root");
    auto& child = tw->createObject("child", &root.transform());
    // The batch defers awake until it closes, so a builder can set fields first.
    addJournal(root, calls, "root");
    addJournal(child, calls, "child");
    EXPECT_TRUE(calls.empty());
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));
  calls.clear();
  tw->step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"root.start", "child.start", "root.update", "child.update",
                                             "root.lateUpdate", "child.lateUpdate"}));
  calls.clear();
  tw->step(0.02f);
  EXPECT_EQ(calls.front(), "root.fixedUpdate");
}

TEST(Lifecycle, DestroyedComponentGetsNoFurtherCallsInItsFrame) {
  std::vector<std::string> calls;  // outlives the world, which disables its components on teardown
  TestWorld tw;

  class Killer : public th::Behaviour<Killer> {
  public:
    th::Ref<th::GameObject> victim;
    void update() override { world().destroy(*victim); }
  };
  auto& killer = tw->createObject("killer").addComponent<Killer>();
  auto& victim = tw->createObject("victim");
  addJournal(victim, calls, "victim");
  killer.victim = victim;
  tw->step(0.02f);  // both start; the killer's update destroys the victim before its update
  EXPECT_EQ(calls, (std::vector<std::string>{"victim.awake", "victim.onEnable", "victim.start", "victim.onDisable",
                                             "victim.onDestroy"}));
  EXPECT_EQ(tw->find("victim"), nullptr);
}

// An object made after the frame's start pass and destroyed in the same frame still sits in
// the start queue when its memory is freed; the next frame must not start or touch it.
TEST(Lifecycle, ObjectMadeAndDestroyedAfterTheStartPassIsNeverStarted) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
    std::vector<std::string> calls;  // outlives the world, which disables its components on teardown
    TestWorld tw;

    class Spawner : public th::Behaviour<Spawner> {
    public:
      std::vector<std::string>* out = nullptr;
      bool wholeObject = true;
      void update() override {
        if (world().time().frameCount != 2) return;
        auto& made = world().createObject("made");
        auto& journal = addJournal(made, *out, "made");
        if (wholeObject)
          world().destroy(made);
        else
          world().destroy(journal);
      }
    };
    auto& spawner = tw->createObject("spawner").addComponent<Spawner>();
    spawner.out = &calls;
    spawner.wholeObject = wholeObject;
    tw->step(0.02f);
    tw->step(0.02f);  // made, queued for start and destroyed
    tw->step(0.02f);  // the freed component must not be read here
    tw->step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"made.awake", "made.onEnable", "made.onDisable", "made.onDestroy"}));
  }
}

TEST(Lifecycle, ActivationRunsEnableDisableEveryTimeAndAwakeOnce) {
  std::vector<std::string> calls;  // outlives the world, which disables its components on teardown
  TestWorld tw;
  auto& parent = tw->createObject("parent");
  parent.setActive(false);
  auto& child = tw->createObject("child", &parent.transform());
  addJournal(child, calls, "c");
  EXPECT_TRUE(calls.empty()) << "an inactive hierarchy is not awakened";
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.onEnable", "c.onDisable", "c.onEnable"}));
  calls.clear();
  child.getComponent<Journal>()->setEnabled(false);
  tw->step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.onDisable"})) << "a disabled component neither starts nor updates";
}

TEST(Lifecycle, ExceptionIsLoggedWithNamesAndTheFrameGoesOn) {
  std::vector<std::string> calls;
  TestWorld tw;
  class Faulty : public th::Behaviour<Faulty> {
  public:
    void update() override { throw std::runtime_error("boom"); }
  };
  tw->createObject("bad").addComponent<Faulty>();
  addJournal(tw->createObject("good"), calls, "good");
  tw->step(0.02f);
  EXPECT_TRUE(tw->log().contains("Exception in bad/"));
  EXPECT_TRUE(tw->log().contains("Faulty.update: boom"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "good.update"), calls.end());
}

TEST(Lifecycle, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  TestWorld tw;
  class Stepper : public th::Behaviour<Stepper> {
  public:
    int steps = 0;
    float seenDelta = 0;
    void fixedUpdate() override {
      ++steps;
      seenDelta = time().deltaTime;
    }
  };
  auto& s = tw->createObject("s").addComponent<Stepper>();
  tw->step(0.02f);  // start
  tw.frames(10, 0.05f);
  EXPECT_EQ(s.steps, 25);
  EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
  tw->time().timeScale = 0;
  tw.frames(10, 0.05f);
  EXPECT_EQ(s.steps, 25);
}

TEST(Lifecycle, LongFrameIsCappedForGameTimeButNotRealTime) {
  TestWorld tw;
  tw->step(2.0f);
  EXPECT_NEAR(tw->time().deltaTime, 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(tw->time().unscaledDeltaTime, 2.0f, 1e-6);
}

}  // namespace
