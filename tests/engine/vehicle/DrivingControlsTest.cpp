/*
 * Drives the on-screen driving controls with injected pointer, key, axis and tilt input, and
 * checks what reaches the truck's gas, brake and steer inputs. A test injects an event, steps the
 * world with seconds() so the input can pass through the controls to the controller, then reads
 * the controller's fields. The fixture builds the truck and a canvas of controls, and counts the
 * pedal and wheel events they raise. The steering method comes from the world's shared settings,
 * which tests change while the world is running, so a step must follow a change before its effect
 * can be read.
 */
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleSettings.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace th::testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Control positions are offsets from this centre, so one constant both places a control and aims
// the pointer at it: kGasAt {500, -250} is the screen point {1140, 110}.
const Vector2 kScreenCentre{kWidth / 2.0f, kHeight / 2.0f};
const Vector2 kGasAt{500, -250}, kBrakeAt{350, -250}, kLeftAt{-550, -250}, kRightAt{-400, -250};
// The wheel covers y -100 to 100 and the buttons below it end at y -200, so a press can land on
// only one of them.
const Vector2 kWheelAt{-450, 0};
constexpr float kWheelSize = 200;
// Pointer distance from the wheel's centre while turning it, pixels.
constexpr float kGrip = 80;

/// The truck scene with a canvas of driving controls driven by injected pointer events.
class DrivingControlsTest : public VehicleTest {
protected:
  // The initialisers run in member order, input before events, after the TruckScene base has made
  // the world they are added to.
  DrivingControlsTest()
      : input(world.addSystem<Input>()), events(world.addSystem<EventSystem>(world)), settings(VehicleSettings::of(world)) {
    // This size must match the one screen() takes its centre from, or the injected presses would
    // miss the controls.
    events.setScreen(ScreenInfo::full(kWidth, kHeight));
    build();
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    controls = &canvas.addComponent<DrivingControls>();
    controls->gasPedal = &control<TouchPedal>("Gas", canvas, kGasAt);
    controls->brakePedal = &control<TouchPedal>("Brake", canvas, kBrakeAt);
    controls->leftButton = &control<TouchPedal>("Left", canvas, kLeftAt);
    controls->rightButton = &control<TouchPedal>("Right", canvas, kRightAt);
    controls->steeringWheel = &control<SteeringWheelControl>("Wheel", canvas, kWheelAt, kWheelSize);
    controls->onPedalPressed.addListener([this] { ++pedalPresses; });
    controls->onSteeringWheelRead.addListener([this] { ++wheelReads; });
  }

  template <class T>
  T& control(const char* name, GameObject& canvas, Vector2 at, float size = 100) {
    GameObject& object = world.createObject(name, &canvas.transform());
    auto& box = object.addComponent<RectBox>();
    box.setSizeDelta({size, size});
    box.setAnchoredPosition(at);
    object.addComponent<Image>();
    return object.addComponent<T>();
  }

  // Sets steeringChosen too, because the two flags count for nothing without it. Tests that need
  // it false set the fields themselves.
  void chooseSteering(bool wheel, bool tilt) {
    settings.steeringChosen = true;
    settings.useSteeringWheelForSteering = wheel;
    settings.useAccelerometerForSteering = tilt;
  }
  static Vector2 screen(Vector2 fromCentre) { return kScreenCentre + fromCentre; }
  void down(Vector2 at) { input.injectPointerDown(0, screen(at)); }
  void moveTo(Vector2 at) { input.injectPointerMove(0, screen(at)); }
  void up(Vector2 at) { input.injectPointerUp(0, screen(at)); }
  // A point on the wheel at kGrip from its centre, inside the 100-pixel radius. 0 degrees is
  // {-370, 0} and 90 degrees, the top, is {-450, 80}.
  static Vector2 onWheel(float degrees) {
    float r = degrees * mathf::Deg2Rad;
    return kWheelAt + Vector2{std::cos(r), std::sin(r)} * kGrip;
  }
  /// Drags the held pointer around the wheel from `fromDegrees` to `toDegrees` (counter-clockwise
  /// from the right), a frame per step.
  void dragRound(float fromDegrees, float toDegrees) {
    // Twelve steps keep each move small, 7.5 degrees for a quarter turn and 15 for a half. A
    // single jump of 180 degrees would have no clear direction.
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      moveTo(onWheel(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / kSteps));
      // Exactly one step, so each move is handled before the next one is injected.
      seconds(Time::kFixedStep);
    }
  }
  bool shown(const Ref<SteeringWheelControl>& c) const { return c->gameObject().activeSelf(); }
  bool shown(const Ref<TouchPedal>& c) const { return c->gameObject().activeSelf(); }

  Input& input;
  EventSystem& events;
  VehicleSettings& settings;
  DrivingControls* controls = nullptr;
  int pedalPresses = 0;
  int wheelReads = 0;
};

TEST_F(DrivingControlsTest, PedalsRiseWhileHeldFallWhenReleasedAndReportEachPress) {
  VehicleController& car = *truck.controller;
  // Both pedals go through the same sequence, and the press count is compared with its value at
  // the start of the pass.
  for (bool gas : {true, false}) {
    SCOPED_TRACE(gas ? "gas" : "brake");
    Vector2 at = gas ? kGasAt : kBrakeAt;
    float& pedal = gas ? car.gasInput : car.brakeInput;
    int pressesBefore = pedalPresses;
    down(at);
    // Five steps are enough to leave zero but too few to reach full, which shows that the pedal
    // ramps up instead of jumping.
    seconds(0.1f);
    EXPECT_GT(pedal, 0.2f);
    EXPECT_LT(pedal, 1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(pedal, 1);
    EXPECT_EQ(pedalPresses, pressesBefore + 1);
    up(at);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(pedal, 0);
  }
  // The brake's pass must not have moved the gas.
  EXPECT_FLOAT_EQ(car.gasInput, 0);
  // A press outside every control presses nothing.
  down({0, 0});
  seconds(0.2f);
  up({0, 0});
  seconds(0.1f);
  EXPECT_EQ(pedalPresses, 2);
  EXPECT_FLOAT_EQ(car.gasInput, 0);
}

TEST_F(DrivingControlsTest, SteeringWheelTurnsWithADragAndSpringsBack) {
  chooseSteering(true, false);
  VehicleController& car = *truck.controller;
  // The wheel appears only once the world has stepped with the new setting.
  seconds(0.1f);
  ASSERT_TRUE(shown(controls->steeringWheel));
  // From the top of the wheel round to its right side: a quarter turn clockwise steers right.
  down(onWheel(90));
  dragRound(90, 0);
  seconds(0.02f);  // the truck reads the controls at its next physics step
  SteeringWheelControl& wheel = *controls->steeringWheel;
  // The wheel's angle is positive clockwise, opposite to the angles given to dragRound().
  EXPECT_NEAR(wheel.wheelAngle(), 90, 1);
  EXPECT_NEAR(car.steerInput, 90 / wheel.maximumSteeringAngle, 0.01f);
  // Rotation about z is positive counter-clockwise, so 90 degrees clockwise is -90, which reads as
  // 270.
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270, 1);
  // Held still, it stays turned.
  seconds(0.5f);
  EXPECT_NEAR(car.steerInput, 90 / wheel.maximumSteeringAngle, 0.01f);
  // A turn and a quarter back the other way stops at the left lock.
  dragRound(0, 180);
  dragRound(180, 360);
  // 360 and 0 are the same point, so this continues the drag. The three parts add up to 450
  // degrees, which would take the wheel from +90 to -360 if there were no lock.
  dragRound(0, 90);
  seconds(0.02f);
  EXPECT_FLOAT_EQ(car.steerInput, -1);
  up(onWheel(90));
  // The wheel springs back over time: half a second only has to bring it off the lock, and two
  // seconds in all must bring it exactly to zero.
  seconds(0.5f);
  EXPECT_GT(car.steerInput, -1);
  seconds(1.5f);
  EXPECT_FLOAT_EQ(car.steerInput, 0);
  EXPECT_FLOAT_EQ(wheel.wheelAngle(), 0);
  // Read once a frame while it is the method, never once it is not.
  int reads = wheelReads;
  seconds(1);
  // One second is 50 frames of 0.02 s, so this is one read a frame.
  EXPECT_EQ(wheelReads - reads, 50);
  chooseSteering(false, false);
  // Two frames let the new method take over before the count is taken again.
  seconds(0.04f);
  reads = wheelReads;
  seconds(0.2f);
  EXPECT_EQ(wheelReads, reads);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct MethodCase {
  const char* name;
  bool chosen, wheel, tilt;
  SteeringMethod method;
};

class SteeringMethods : public DrivingControlsTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(SteeringMethods, ShowOnlyTheControlsOfTheChosenMethod) {
  const MethodCase& c = GetParam();
  settings.steeringChosen = c.chosen;
  settings.useSteeringWheelForSteering = c.wheel;
  settings.useAccelerometerForSteering = c.tilt;
  seconds(0.1f);
  EXPECT_EQ(controls->method(), c.method);
  EXPECT_EQ(shown(controls->steeringWheel), c.method == SteeringMethod::SteeringWheel);
  EXPECT_EQ(shown(controls->leftButton), c.method == SteeringMethod::Buttons);
  EXPECT_EQ(shown(controls->rightButton), c.method == SteeringMethod::Buttons);
  EXPECT_TRUE(shown(controls->gasPedal));
  EXPECT_TRUE(shown(controls->brakePedal));
}

// The first two rows set a flag while steeringChosen is false and still expect the buttons.
INSTANTIATE_TEST_SUITE_P(
    Settings, SteeringMethods,
    ::testing::Values(MethodCase{"NotChosenYetShowsButtons", false, true, false, SteeringMethod::Buttons},
                      MethodCase{"NotChosenEvenWithTilt", false, false, true, SteeringMethod::Buttons},
                      MethodCase{"Wheel", true, true, false, SteeringMethod::SteeringWheel},
                      MethodCase{"Buttons", true, false, false, SteeringMethod::Buttons},
                      MethodCase{"Tilt", true, false, true, SteeringMethod::Tilt}),
    [](const auto& info) { return info.param.name; });

// Leaves the settings as they start, so it relies on buttons being the method in a new world.
TEST_F(DrivingControlsTest, ButtonsSteerLeftAndRight) {
  VehicleController& car = *truck.controller;
  for (auto [at, expected] : {std::pair{kRightAt, 1.0f}, std::pair{kLeftAt, -1.0f}}) {
    down(at);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(car.steerInput, expected);
    up(at);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(car.steerInput, 0);
  }
  // The buttons are TouchPedals like the gas and brake, but pressing them must not raise the pedal
  // event.
  EXPECT_EQ(pedalPresses, 0);
}

TEST_F(DrivingControlsTest, TiltSteersInProportionUpToFullLock) {
  chooseSteering(false, true);
  VehicleController& car = *truck.controller;
  float full = settings.tiltForFullSteer;
  // Half the full angle gives half steer to either side, and twice the full angle stays at 1.
  for (auto [degrees, expected] : {std::pair{full / 2, 0.5f}, std::pair{-full / 2, -0.5f}, std::pair{full * 2, 1.0f}}) {
    float r = degrees * mathf::Deg2Rad;
    // A level device reads {0, 0, -1}. A positive angle moves the vector towards +x, which steers
    // right.
    input.setTilt({std::sin(r), 0, -std::cos(r)});
    seconds(0.04f);
    EXPECT_NEAR(car.steerInput, expected, 1e-4f) << degrees;
  }
}

TEST_F(DrivingControlsTest, KeysAndPadAxesDriveBesideTheScreenControls) {
  VehicleController& car = *truck.controller;
  struct Case {
    const char* key;
    float gas, brake, steer;
  };
  for (const Case& c : {Case{"w", 1, 0, 0}, Case{"up", 1, 0, 0}, Case{"s", 0, 1, 0}, Case{"down", 0, 1, 0},
                        Case{"d", 0, 0, 1}, Case{"right", 0, 0, 1}, Case{"a", 0, 0, -1}, Case{"left", 0, 0, -1}}) {
    input.injectKeyDown(c.key);
    // Keys act at full strength within two frames, with no ramp like that of the touch pedals.
    seconds(0.04f);
    EXPECT_FLOAT_EQ(car.gasInput, c.gas) << c.key;
    EXPECT_FLOAT_EQ(car.brakeInput, c.brake) << c.key;
    EXPECT_FLOAT_EQ(car.steerInput, c.steer) << c.key;
    input.injectKeyUp(c.key);
    // Lets the released key's input fall back to zero, so the next case starts clean.
    seconds(0.04f);
  }
  // With a tilt modifier held the arrows tilt the device and do not steer.
  input.injectKeyDown("left ctrl");
  input.injectKeyDown("left");
  seconds(0.04f);
  EXPECT_FLOAT_EQ(car.steerInput, 0);
  // The arrow is released before the modifier, so it is never held alone, when it would steer.
  input.injectKeyUp("left");
  input.injectKeyUp("left ctrl");

  // Axis values pass through in proportion, sign included.
  input.setAxis(kGasAxis, 0.6f);
  input.setAxis(kSteerAxis, -0.3f);
  seconds(0.04f);
  EXPECT_FLOAT_EQ(car.gasInput, 0.6f);
  EXPECT_FLOAT_EQ(car.steerInput, -0.3f);
}

TEST_F(DrivingControlsTest, LeavesTheInputsAloneWithoutControl) {
  VehicleController& car = *truck.controller;
  car.canControl = false;
  // Neither a released nor a fully pressed pedal gives 0.25, so a write to the field would show.
  car.gasInput = 0.25f;
  down(kGasAt);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(car.gasInput, 0.25f);
  // The press itself still counts for the game.
  EXPECT_EQ(pedalPresses, 1);
  car.canControl = true;
  // The pointer is still down and the pedal went on rising while control was off, so two frames
  // are enough to read full gas.
  seconds(0.04f);
  EXPECT_FLOAT_EQ(car.gasInput, 1);
}

}  // namespace
}  // namespace th::testing
