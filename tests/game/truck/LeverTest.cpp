/*
 * Drives the gear lever through its positions and checks what reaches the controller, the wheels,
 * the slider and the gear letter. The fixture builds ground and truck, waits for the engine, and
 * then tests move the lever with GearKnob, usually letting the gear change finish before they read
 * direction, torque or position. Holding tests save a position and measure the drift from it after
 * some game time. The slider tests go one level up and reach the same controller through the
 * lever's own component.
 */
#include <cmath>

#include "engine/ui/Slider.h"
#include "game/truck/GearScript.h"
#include "tests/game/truck/TruckFixture.h"

namespace game::testing {
namespace {

class Lever : public TruckWorld {
protected:
  // The ground comes first so that the truck has something to stand on, and settling comes last
  // because it reads the built controller.
  void build(float slope = 0, bool extraAxle = false) {
    ground(slope);
    TruckDef def;
    def.extraRearAxle = extraAxle;
    truck(def);
    settle();
  }

  /// Runs frames until the running gear change has finished.
  void finishChange() {
    // The cap of 600 frames ends the wait when a change never finishes, so the test goes on to its
    // checks instead of hanging.
    for (int i = 0; i < 600 && car().changingGear; ++i) tw.frames(1);
  }

  // Straight-line distance from a saved position, not the length of the path driven.
  float travelled(th::Vector3 from) { return th::Vector3::distance(from, car().transform().position()); }
};

TEST_F(Lever, DriveIn4xFallsBackToFirstGearBeforeAnyStepDrivesInIt) {
  build();
  car().ChangeWheel(TRK_CarControllerV3::kDrive4x);
  car().GearKnob(TRK_CarControllerV3::kLeverDrive);
  EXPECT_TRUE(car().def.semiAutomaticGear);
  finishChange();
  EXPECT_EQ(car().direction, 1);
  // Gears count from zero, so 0 is first gear.
  EXPECT_EQ(car().currentGear, 0);
}

TEST_F(Lever, DriveIn2xKeepsTheRequestedGear) {
  build();
  car().ChangeWheel(0);
  car().GearKnob(TRK_CarControllerV3::kLeverDrive);
  // Waits for second gear, index 1, to be engaged. The extra frame after the loop shows that it is
  // still held and was not dropped at once.
  for (int i = 0; i < 60 && car().currentGear != 1; ++i) tw.frames(1);
  tw.frames(1);
  EXPECT_EQ(car().currentGear, 1) << "the gearbox shifts down by speed only after its own delay";
}

TEST_F(Lever, ParkFromReverseKeepsReverseAndHoldsOnASlope) {
  constexpr float kSlope = 2;
  build(kSlope);
  car().GearKnob(TRK_CarControllerV3::kLeverReverse);
  EXPECT_FALSE(car().def.semiAutomaticGear);
  finishChange();
  EXPECT_EQ(car().direction, -1);
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  EXPECT_TRUE(car().ParkPos);
  EXPECT_FALSE(car().changingGear) << "P starts no gear change";
  // The truck may still be rolling when park is selected, so it gets three seconds to come to rest
  // before its position is saved.
  tw.gameSeconds(3);
  th::Vector3 parked = car().transform().position();
  tw.gameSeconds(5);
  EXPECT_EQ(car().direction, -1);
  EXPECT_LT(travelled(parked), 0.2f);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(wheel(i).brakeTorque, TRK_WheelCollider::kParkBrakeTorque) << i;

  // The same slope lets the truck roll away in neutral, so it was the park brake that held it.
  car().GearKnob(TRK_CarControllerV3::kLeverNeutral);
  th::Vector3 released = car().transform().position();
  tw.gameSeconds(5);
  EXPECT_GT(travelled(released), 0.5f);
}

TEST_F(Lever, ParkWithHandbrakeHoldsOnlyTheRearPair) {
  build();
  car().brakeInput = 1;
  tw.frames(2);
  // The pedal's brake torque is saved before park is selected, as the value the front wheels must
  // still hold afterwards.
  float frontBrake = wheel(0).brakeTorque;
  EXPECT_FLOAT_EQ(frontBrake, car().def.brakeTorque);
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  car().handbrakeInput = 1;
  tw.frames(2);
  EXPECT_FLOAT_EQ(wheel(0).brakeTorque, frontBrake) << "the front pair keeps its last brake";
  EXPECT_FLOAT_EQ(wheel(2).brakeTorque, TRK_WheelCollider::kParkBrakeTorque);
  EXPECT_FLOAT_EQ(wheel(3).brakeTorque, TRK_WheelCollider::kParkBrakeTorque);
}

TEST_F(Lever, NeutralSendsTokenTorqueToEveryWheelAndBrakesStillWork) {
  build(0, true);
  car().ChangeWheel(TRK_CarControllerV3::kDrive4x);
  car().GearKnob(TRK_CarControllerV3::kLeverNeutral);
  finishChange();
  car().gasInput = 1;
  car().brakeInput = 1;
  tw.frames(2);
  ASSERT_EQ(built.wheels.size(), 6u);
  // Wheels 0 and 1 are the front pair, 2 and 3 the rear pair, and 4 and 5 the extra axle. Full
  // throttle must not raise the torque of any of them above the neutral value.
  for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(wheel(i).motorTorque, TRK_WheelCollider::kNeutralTorque) << i;
  EXPECT_FLOAT_EQ(wheel(0).brakeTorque, car().def.brakeTorque);
  EXPECT_FLOAT_EQ(wheel(2).brakeTorque, car().def.brakeTorque * TRK_WheelCollider::kRearBrakeShare);
  EXPECT_EQ(wheel(4).brakeTorque, 0) << "the extra axles get no brake";
}

TEST_F(Lever, DriveTorqueFollowsTheDriveMode) {
  build(0, true);
  car().ChangeWheel(TRK_CarControllerV3::kDrive4x);
  car().GearKnob(TRK_CarControllerV3::kLeverDrive);
  finishChange();
  car().gasInput = 1;
  tw.frames(3);
  for (size_t i = 0; i < 6; ++i) EXPECT_GT(wheel(i).motorTorque, 0) << "4x drives every wheel, " << i;
  // The mode is switched while driving with the pedal still down, so wheels that had torque a
  // moment ago must lose it.
  car().ChangeWheel(0);
  tw.frames(3);
  EXPECT_EQ(wheel(0).motorTorque, 0) << "2x drives the rear pair only";
  EXPECT_GT(wheel(2).motorTorque, 0);
  EXPECT_EQ(wheel(4).motorTorque, 0);
}

TEST_F(Lever, MiddleAxleSteersWithHalfTheFrontAngle) {
  ground();
  TruckDef def;
  def.extraRearAxle = true;
  def.extraAxleSteers = true;
  truck(def);
  car().steerInput = 1;
  // There is no wait for the engine here, because only the steering angles are read.
  tw.frames(3);
  EXPECT_GT(wheel(0).steerAngle, 0);
  EXPECT_FLOAT_EQ(wheel(4).steerAngle, wheel(0).steerAngle * TRK_WheelCollider::kMiddleAxleSteer);
  EXPECT_EQ(wheel(2).steerAngle, 0);
}

/// Park with the pedal down, on level ground and on slopes steeper than the stages' routes, in
/// both drive modes: the truck stays put and the engine cools at P's rate less the throttle's heat.
struct ParkCase {
  float slope;
  int driveMode;
  // Net rate at full throttle: 40 from park less 4 in 4x gives 36, less 1 in 2x gives 39.
  float coolingPerSecond;
};
class ParkWithThePedalDown : public Lever, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(ParkWithThePedalDown, HoldsTheTruckAndCools) {
  const ParkCase c = GetParam();
  ground(c.slope);
  TruckDef def;
  def.extraRearAxle = true;
  truck(def);
  car().ChangeWheel(c.driveMode);
  car().GearKnob(TRK_CarControllerV3::kLeverPark);
  settle();
  // Lets the truck sink onto its brakes before the position is saved, so that this movement is not
  // counted as creep.
  tw.gameSeconds(2);
  constexpr float kStartHeat = 400, kSeconds = 10;
  car().EngineHeat = kStartHeat;
  car().gasInput = 1;
  const th::Vector3 parked = car().transform().position();
  tw.gameSeconds(kSeconds);
  // The tyres' grip gives a creep of a few millimetres a second on the steepest slope.
  EXPECT_LT(travelled(parked), 0.2f) << "slope " << c.slope;
  EXPECT_LT(car().speed, 0.5f);
  // Starting from 400 keeps the result above zero, where cooling stops and would hide the rate:
  // ten seconds leave 40 in 4x and 10 in 2x.
  EXPECT_NEAR(car().EngineHeat, kStartHeat - c.coolingPerSecond * kSeconds, 0.5f);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(wheel(i).motorTorque, 0) << "no drive in park, wheel " << i;
}

// A positive slope rises ahead of the truck and a negative one falls away, so the brakes are tried
// against rolling backwards and forwards.
INSTANTIATE_TEST_SUITE_P(Slopes, ParkWithThePedalDown,
                         ::testing::Values(ParkCase{0, TRK_CarControllerV3::kDrive4x, 36},
                                           ParkCase{0, 0, 39},
                                           ParkCase{5, TRK_CarControllerV3::kDrive4x, 36},
                                           ParkCase{-5, 0, 39},
                                           ParkCase{8, TRK_CarControllerV3::kDrive4x, 36}));

/// A stopped engine in drive on a slope steeper than the stages' routes, either overheated (the
/// player still at the controls, pedal down) or broken down by a stage event (controls taken):
/// the brakes hold the truck all the same.
struct StoppedCase {
  // Used in the failure messages and, with its spaces replaced, as the name of the test case.
  const char* how;
  bool controlsTaken;
  int lever;
};
class StoppedEngine : public Lever, public ::testing::WithParamInterface<StoppedCase> {};

TEST_P(StoppedEngine, StillBrakesAndHoldsOnASlope) {
  const StoppedCase c = GetParam();
  constexpr float kSlope = 8;
  build(kSlope);
  car().GearKnob(c.lever);
  finishChange();
  car().gasInput = 1;
  // Gives the truck time to pick up speed, so that the brakes have to stop it and not merely keep
  // it still.
  tw.gameSeconds(3);
  car().KillEngine();
  car().gasInput = 0;
  car().canControl = !c.controlsTaken;
  // The player stamps on the brake; with the controls taken the controller brakes by itself.
  if (!c.controlsTaken) car().brakeInput = 1;
  // Braking time. Drift is measured only from the position reached after it.
  tw.gameSeconds(4);
  const th::Vector3 stopped = car().transform().position();
  tw.gameSeconds(8);
  EXPECT_FALSE(car().engineRunning);
  EXPECT_LT(travelled(stopped), 0.2f) << c.how;
  EXPECT_LT(car().speed, 0.5f) << c.how;
}

INSTANTIATE_TEST_SUITE_P(
    Breakdowns, StoppedEngine,
    ::testing::Values(StoppedCase{"overheated in drive", false, TRK_CarControllerV3::kLeverDrive},
                      StoppedCase{"overheated in neutral", false, TRK_CarControllerV3::kLeverNeutral},
                      StoppedCase{"broken down in drive", true, TRK_CarControllerV3::kLeverDrive},
                      StoppedCase{"broken down in reverse", true, TRK_CarControllerV3::kLeverReverse}),
    [](const ::testing::TestParamInfo<StoppedCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "overheated in
      // drive" becomes "overheated_in_drive".
      std::string name = info.param.how;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

class LeverSlider : public Lever {
protected:
  // Puts a slider over the range 0 to 3, one whole number for each lever position, on the same
  // object as the gear script, and forwards each value change to the script.
  void SetUp() override {
    build();
    th::GameObject& lever = tw->createObject("GearLever");
    slider = &lever.addComponent<th::Slider>();
    slider->setRange(0, 3);
    gear = &lever.addComponent<GearScript>();
    gear->GearSlider = th::Ref<th::Slider>(*slider);
    th::Ref<GearScript> ref(*gear);
    // The listener captures its own reference and tests it before each call, so it does not depend
    // on the fixture's raw pointer.
    slider->onValueChanged.addListener([ref](float) {
      if (ref) ref->ChangeGear();
    });
    // Runs the lever's first frame before a test body starts. The tests rely on that first update
    // having happened.
    tw.frames(1);
  }

  th::Slider* slider = nullptr;
  GearScript* gear = nullptr;
};

TEST_F(LeverSlider, IntegerPartOfTheValueIsThePosition) {
  EXPECT_TRUE(car().ParkPos) << "the lever applies its value on its first frame";
  // The value is cut, not rounded: 2.7 gives 2, neutral, where rounding would give 3, drive. In
  // the same way 1.2 gives 1, reverse.
  slider->setValue(2.7f);
  EXPECT_TRUE(car().NullPos);
  EXPECT_FALSE(car().ParkPos);
  slider->setValue(3.0f);
  EXPECT_FALSE(car().NullPos);
  EXPECT_TRUE(car().def.semiAutomaticGear);
  slider->setValue(1.2f);
  EXPECT_TRUE(car().reversele);
}

TEST_F(LeverSlider, DriverFigureMovesItsHandWhenOneExists) {
  // The driver object does not exist yet, so this change covers the case without a figure. It is
  // created only afterwards, and its counter sees just the second change.
  slider->setValue(3);
  finishChange();
  EXPECT_EQ(car().direction, 1) << "without a figure the change still runs";

  th::GameObject& figure = tw->createObject("Driver");
  figure.setTag("Driver");
  auto& hooks = figure.addComponent<FigureRecorder>();
  slider->setValue(1);
  EXPECT_EQ(hooks.changeGear, 2) << "the lever and the controller's gear change each ask once";
  EXPECT_EQ(tw.host().count("ADShowNative"), 0) << "moving the value is not a press";
}

TEST_F(LeverSlider, PressingTheLeverAsksForThePauseAd) {
  gear->onPointerDown({});
  auto calls = tw.host().callsTo("ADShowNative");
  // The count is asserted first because the next line indexes the list, and it also shows that one
  // press makes one call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"109"});
}

struct LetterCase {
  const char* name;
  int lever;
  bool fourByFour;
  // Zero-based like the controller's own gear, so 2 is shown as "D3".
  int gear;
  const char* letter;
};

class GearLetters : public Lever, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(GearLetters, ShowsLeverAndGear) {
  const LetterCase c = GetParam();
  ground();
  truck();
  car().ChangeWheel(c.fourByFour ? TRK_CarControllerV3::kDrive4x : 0);
  car().GearKnob(c.lever);
  // Written after the lever has moved and with no frame run before the letter is read, so the
  // gearbox cannot change the gear in between.
  car().currentGear = c.gear;
  EXPECT_EQ(GearInfo::letter(car()), c.letter);
}

// In 4x neutral and drive both show "H". Only in 2x do they differ, as "N" and as "D" with the
// gear number.
INSTANTIATE_TEST_SUITE_P(States, GearLetters,
                         ::testing::Values(LetterCase{"Park4x", 0, true, 0, "P"}, LetterCase{"Reverse4x", 1, true, 0, "R"},
                                           LetterCase{"Neutral4x", 2, true, 0, "H"}, LetterCase{"Drive4x", 3, true, 0, "H"},
                                           LetterCase{"Neutral2x", 2, false, 0, "N"},
                                           LetterCase{"Drive2xThird", 3, false, 2, "D3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
