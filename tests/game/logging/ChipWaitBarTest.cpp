/*
 * Tests two timed parts of the logging stage. A chip waits a random number of whole seconds on its
 * log, then drops off as a physics body and is destroyed. A wait bar fills over ten real seconds
 * and then messages its canvas, where a recorder stands in for the receiver and counts the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/logging/ChipScript.h"
#include "game/logging/WaitBar.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

TEST(ChipScriptTest, DropsAfterFiveToNineteenWholeSecondsAndIsGoneThreeSecondsLater) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    th::testing::TestWorld tw{{.physics = true}};
    th::World& w = tw.world;
    // Seeded before the chip exists, so its wait is drawn from this seed.
    w.random().seed(seed);
    auto& log = w.createObject("Log");
    log.transform().setPosition({0, 3, 0});
    auto& chip = w.createObject("Chip", &log.transform());
    chip.transform().setLocalPosition({0.2f, 0.5f, 0});
    // Turns false once the object is destroyed. The plain references to the chip must not be used
    // after that.
    th::Ref<th::GameObject> piece = chip;
    auto& script = chip.addComponent<ChipScript>();
    tw.frames(1);
    const float wait = script.waitTimer;
    EXPECT_EQ(wait, std::floor(wait)) << "seed " << seed;
    EXPECT_GE(wait, 5) << "seed " << seed;
    EXPECT_LE(wait, 19) << "seed " << seed;

    tw.gameSeconds(wait - 0.05);
    EXPECT_EQ(chip.transform().parent(), &log.transform()) << "seed " << seed;
    tw.gameSeconds(0.1);
    EXPECT_EQ(chip.transform().parent(), nullptr) << "seed " << seed;
    // Detaching keeps the world position: the log's 3 plus the local 0.5.
    EXPECT_NEAR(chip.transform().position().y, 3.5f, 0.05f) << "seed " << seed;
    ASSERT_NE(chip.getComponent<th::Rigidbody>(), nullptr);
    tw.gameSeconds(1);
    EXPECT_LT(chip.transform().position().y, 3.0f) << "falls, seed " << seed;
    // The chip has been loose for 1.05 seconds, so this stops 0.05 short of kLieSeconds and the
    // next wait ends 0.15 past it.
    tw.gameSeconds(ChipScript::kLieSeconds - 1.1);
    EXPECT_TRUE(piece) << "seed " << seed;
    tw.gameSeconds(0.2);
    EXPECT_FALSE(piece) << "seed " << seed;
  }
}

TEST(ChipScriptTest, WaitsCoverTheWholeRange) {
  th::testing::TestWorld tw;
  th::World& w = tw.world;
  std::vector<ChipScript*> chips;
  // With 15 equally likely values, 200 draws miss a given one about once in a million runs.
  for (int i = 0; i < 200; ++i) chips.push_back(&w.createObject("Chip").addComponent<ChipScript>());
  tw.frames(1);
  float lowest = 100, highest = 0;
  for (ChipScript* chip : chips) {
    lowest = std::min(lowest, chip->waitTimer);
    highest = std::max(highest, chip->waitTimer);
  }
  EXPECT_EQ(lowest, ChipScript::kMinWait);
  // The upper bound itself is never drawn.
  EXPECT_EQ(highest, ChipScript::kMaxWait - 1);
}

/// Stands in for the stage-end gate the shell owns: counts the "DoNext" messages it answers.
class GateRecorder : public th::Behaviour<GateRecorder> {
public:
  int calls = 0;
  bool onMessage(std::string_view name, const th::MessageArg&) override {
    // Returning false leaves other messages unanswered, so they are not counted.
    if (name != WaitBar::kDoNext) return false;
    ++calls;
    return true;
  }
};

struct WaitBarScene : ::testing::Test {
  th::testing::TestWorld tw;
  th::World& w = tw.world;
  // Created through w, so both must stay declared after it.
  th::GameObject& canvas = w.createObject("Canvas");
  th::Image& fill = w.createObject("Fill", &canvas.transform()).addComponent<th::Image>();
  WaitBar* bar = nullptr;

  WaitBarScene() {
    fill.type = th::Image::Type::Filled;
    auto& holder = w.createObject("WaitPanel", &canvas.transform());
    bar = &holder.addComponent<WaitBar>();
    bar->Bar = fill;
  }
};

TEST_F(WaitBarScene, FillsInTenRealSecondsWhilePausedThenCallsTheGateEveryFrame) {
  auto& gate = canvas.addComponent<GateRecorder>();
  w.time().timeScale = 0;
  tw.realSeconds(5);
  EXPECT_NEAR(fill.fillAmount(), 0.5f, 0.01f);
  tw.realSeconds(4.9);
  // At 9.9 seconds the bar is not yet full; the next 0.2 take it past ten.
  EXPECT_LT(bar->timer, 1);
  EXPECT_EQ(gate.calls, 0);
  tw.realSeconds(0.2);
  EXPECT_EQ(fill.fillAmount(), 1);
  EXPECT_GE(gate.calls, 1);
  const int before = gate.calls;
  tw.frames(3);
  // The call repeats each frame once the bar is full, so a receiver must cope with repeats.
  EXPECT_EQ(gate.calls, before + 3);
}

TEST_F(WaitBarScene, MissingGateIsReportedOnce) {
  // The canvas has no recorder here, so every call after ten seconds goes unanswered, yet only one
  // line is logged.
  tw.realSeconds(10.5);
  tw.frames(5);
  EXPECT_EQ(w.log().count("answers \"DoNext\""), 1);
}

}  // namespace
}  // namespace game::testing
