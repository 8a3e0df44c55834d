/*
 * Checks how engine heat rises, raises the warning, fails the stage and falls again, by running
 * game time and reading the controller's heat, the danger text, the hint object and the recorder's
 * failure count. The base fixture hands the warning objects to the car controller and waits for
 * the engine, so a test begins with a running truck and the warning off. Heat warns above 450 and
 * fails above 500, while park and a cooling zone bring it down. Several tests write EngineHeat
 * directly to skip the long climb.
 */
#include "engine/ui/Graphic.h"
#include "game/truck/Pulse.h"
#include "game/truck/SoundPlayer.h"
#include "tests/game/truck/TruckFixture.h"

namespace game::testing {
namespace {

class Heat : public TruckWorld {
protected:
  void SetUp() override {
    ground();
    truck();
    th::GameObject& danger = tw->createObject("DangerText");
    dangerText = &danger.addComponent<th::Text>();
    blink = &danger.addComponent<buttondikkat>();
    blink->setEnabled(false);
    car().dangerText = th::Ref<th::Text>(*dangerText);
    hint = &tw->createObject("Hint");
    hint->setActive(false);
    car().DikkatHandle = th::Ref<th::GameObject>(*hint);
    settle();
  }

  uint64_t steps() { return tw->system<th::PhysicsWorld>().stepCount(); }

  th::Text* dangerText = nullptr;
  buttondikkat* blink = nullptr;
  th::GameObject* hint = nullptr;
};

struct HeatRun {
  int drive;
  // Game seconds from zero heat to crossing 450 and 500. In 4x 450 / 112.5 is 4 heat per second,
  // in 2x 450 / 450 is 1.
  double warnAt, failAt;
};

class HeatRuns : public Heat, public ::testing::WithParamInterface<HeatRun> {};

TEST_P(HeatRuns, FullThrottleWarnsThenFailsOnce) {
  const HeatRun run = GetParam();
  constexpr double kMargin = 0.25;
  constexpr float kFrame = 0.1f;
  car().ChangeWheel(run.drive);
  car().GearKnob(TRK_CarControllerV3::kLeverDrive);
  settle();
  // In 2x the gearbox then shifts down to first at a standstill; the throttle is cut meanwhile.
  tw.frames(5);
  settle();
  // Creeping below the gear's reach keeps the rev limiter from cutting the throttle.
  car().def.maxspeed = 6;
  // Heat gathered while settling is discarded, so the times in the run count from this point.
  car().EngineHeat = 0;
  car().gasInput = 1;

  // Each threshold is bracketed by a quarter second on both sides. For 4x the checks fall at
  // 112.25, 112.75, 124.75 and 125.25 seconds.
  tw.gameSeconds(run.warnAt - kMargin, kFrame);
  EXPECT_EQ(dangerText->text, "");
  EXPECT_FALSE(hint->activeSelf());
  tw.gameSeconds(2 * kMargin, kFrame);
  EXPECT_EQ(dangerText->text, "Danger") << "heat " << car().EngineHeat << " at " << tw->time().time;
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(blink->enabled());

  tw.gameSeconds(run.failAt - run.warnAt - 2 * kMargin, kFrame);
  EXPECT_EQ(stage->failed, 0);
  EXPECT_TRUE(car().engineRunning);
  tw.gameSeconds(2 * kMargin, kFrame);
  EXPECT_EQ(stage->failed, 1);
  EXPECT_FALSE(car().engineRunning);
  EXPECT_EQ(car().fuelInput, 0);
  tw.gameSeconds(1, kFrame);
  EXPECT_EQ(stage->failed, 1) << "the overheat fails the stage once per engine start";
}

INSTANTIATE_TEST_SUITE_P(DriveModes, HeatRuns,
                         ::testing::Values(HeatRun{TRK_CarControllerV3::kDrive4x, 112.5, 125.0},
                                           HeatRun{0, 450.0, 500.0}));

// Exactly 450 and exactly 500 must do nothing, while 450.01 and 500.01 trigger. The engine is
// stopped first so that running does not move the heat off the values under test.
TEST_F(Heat, ThresholdsAreStrict) {
  car().KillEngine();
  car().EngineHeat = 450;
  tw.frames(2);
  EXPECT_EQ(dangerText->text, "");
  car().EngineHeat = 450.01f;
  tw.frames(1);
  EXPECT_EQ(dangerText->text, "Danger");
  car().EngineHeat = 500;
  tw.frames(2);
  EXPECT_EQ(stage->failed, 0);
  car().EngineHeat = 500.01f;
  tw.frames(1);
  EXPECT_EQ(stage->failed, 1);
  EXPECT_EQ(car().EngineHeat, 500.01f) << "the heat stays where it was";
  car().EngineHeat = 300;
  tw.frames(1);
  EXPECT_EQ(dangerText->text, "") << "cooling below the warning clears the text";
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Heat, RestartWithHotEngineFailsAgain) {
  car().EngineHeat = 600;
  tw.frames(1);
  EXPECT_EQ(stage->failed, 1);
  // Starting the engine rearms the failure, and the heat is still over 500, so the next frame
  // reports it a second time.
  car().StartEngine();
  tw.frames(1);
  EXPECT_EQ(stage->failed, 2);
}

struct Cooling {
  int drive;
  float gas;
  float perSecond;
};

class ParkCooling : public Heat, public ::testing::WithParamInterface<Cooling> {};

TEST_P(ParkCooling, FallsByCoolingLessThrottle) {
  const Cooling c = GetParam();
  car().ChangeWheel(c.drive);
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  car().EngineHeat = 200;
  car().gasInput = c.gas;
  uint64_t before = steps();
  tw.gameSeconds(2);
  // The expected drop uses the physics steps that really ran, since two game seconds need not be a
  // whole number of steps.
  float stepped = static_cast<float>(steps() - before) * th::Time::kFixedStep;
  EXPECT_NEAR(car().EngineHeat, 200 - c.perSecond * stepped, 0.01f);
}

// Park cools by 40 per second, less what full throttle adds: 4 in 4x leaves 36, 1 in 2x leaves 39.
INSTANTIATE_TEST_SUITE_P(Rates, ParkCooling,
                         ::testing::Values(Cooling{TRK_CarControllerV3::kDrive4x, 1, 36}, Cooling{0, 1, 39},
                                           Cooling{0, 0, 40}));

TEST_F(Heat, ParkCoolingStopsAtZeroAndNoHeatWithEngineOff) {
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  car().EngineHeat = 10;
  tw.gameSeconds(1);
  EXPECT_EQ(car().EngineHeat, 0);

  // Neutral is chosen because the cooling in park would hide any heat the throttle added.
  car().GearKnob(TRK_CarControllerV3::kLeverNeutral);
  car().KillEngine();
  car().gasInput = 1;
  tw.gameSeconds(1);
  EXPECT_EQ(car().EngineHeat, 0);
}

TEST_F(Heat, CoolingZoneCoolsTheTruckInsideDownToForty) {
  th::GameObject& zone = tw->createObject("Cooler");
  auto& box = zone.addComponent<th::BoxCollider>();
  box.isTrigger = true;
  box.size = {20, 10, 20};
  auto& cooler = zone.addComponent<EngineCooler>();
  car().KillEngine();
  car().EngineHeat = 100;
  tw.gameSeconds(1);
  EXPECT_TRUE(cooler.once);
  EXPECT_NEAR(car().EngineHeat, 80, 1.0f);
  // At about 20 per second four more seconds would take 80 down to 0, so the exact match shows
  // that the floor stops it.
  tw.gameSeconds(4);
  EXPECT_EQ(car().EngineHeat, EngineCooler::kFloor);

  // The box reaches 10 units from its centre along z, so at 100 it is clear of the truck. The
  // short run lets the exit register before the heat is set again.
  zone.transform().setPosition({0, 0, 100});
  tw.gameSeconds(0.2);
  EXPECT_FALSE(cooler.once);
  car().EngineHeat = 100;
  tw.gameSeconds(0.5);
  EXPECT_EQ(car().EngineHeat, 100);
}

}  // namespace
}  // namespace game::testing
