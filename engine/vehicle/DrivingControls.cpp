/*
 * Feeds a vehicle's gas, brake and steering from on-screen pedals, a steering wheel, device tilt
 * or the keyboard and input axes. The pedals and the wheel turn pointer events into held state and
 * move their values over time in fixedUpdate; DrivingControls reads those values in its own
 * fixedUpdate and writes them to the car. Its update does the per-frame work of showing the
 * controls for the chosen steering method and reporting pedal presses. Non-zero desktop steering
 * overrides the chosen method, while gas and brake take the stronger source.
 */
#include "engine/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectBox.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

namespace th {

namespace {

constexpr int kCorners = 4;

void setShown(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

void TouchPedal::onPointerDown(const PointerEventData& event) {
  held_ = true;
  // The latest finger takes the pedal over, so lifting an earlier one does not release it.
  pointer_ = event.pointerId;
  ++presses_;
  onPressed.invoke();
}

void TouchPedal::onPointerUp(const PointerEventData& event) {
  if (event.pointerId == pointer_) held_ = false;
}

void TouchPedal::setHeld(bool held) {
  // A press counts only on the change from released to held, so code may call this every frame.
  if (held && !held_) {
    ++presses_;
    onPressed.invoke();
  }
  held_ = held;
}

void TouchPedal::fixedUpdate() {
  float dt = time().deltaTime;
  // The input ramps instead of jumping: with sensitivity 5, a held pedal goes from 0 to 1 in 0.2
  // seconds.
  input_ = mathf::clamp01(held_ ? input_ + sensitivity * dt : input_ - gravity * dt);
}

void TouchPedal::onDisable() {
  held_ = false;
  input_ = 0;
}

float SteeringWheelControl::pointerAngle(const PointerEventData& event) const {
  Vector2 centre;
  if (auto* box = gameObject().getComponent<RectBox>()) {
    Vector2 corners[kCorners];
    box->screenCorners(corners);
    // Averaging the four corners gives the centre wherever the box's pivot lies.
    for (const Vector2& c : corners) centre = centre + c * (1.0f / kCorners);
  }
  Vector2 d = event.position - centre;
  return std::atan2(d.y, d.x) * mathf::Rad2Deg;
}

void SteeringWheelControl::turnTo(float angle) {
  angle_ = mathf::clamp(angle, -maximumSteeringAngle, maximumSteeringAngle);
  // Screen rotation about +z is counter-clockwise, the opposite of a right turn.
  transform().setLocalRotation(Quaternion::euler(0, 0, -angle_));
}

void SteeringWheelControl::setTurn(float angle, bool held) {
  turnTo(angle);
  held_ = held;
}

void SteeringWheelControl::onPointerDown(const PointerEventData& event) {
  // Unlike a pedal, the wheel stays with the first finger until it is released.
  if (held_) return;
  held_ = true;
  pointer_ = event.pointerId;
  grabAngle_ = pointerAngle(event);
}

void SteeringWheelControl::onDrag(const PointerEventData& event) {
  if (!held_ || event.pointerId != pointer_) return;
  float now = pointerAngle(event);
  // deltaAngle takes the short way across the 180 degree seam: from 170 to -170 is 20
  // counter-clockwise, which lowers angle_ by 20, a turn to the left.
  turnTo(angle_ - mathf::deltaAngle(grabAngle_, now));
  // Moving the grab point at each event means a finger that went past the lock turns the wheel
  // back as soon as it reverses.
  grabAngle_ = now;
}

void SteeringWheelControl::onPointerUp(const PointerEventData& event) {
  if (event.pointerId == pointer_) held_ = false;
}

void SteeringWheelControl::fixedUpdate() {
  if (!held_ && angle_ != 0) turnTo(mathf::moveTowards(angle_, 0, releaseSpeed * time().deltaTime));
}

void SteeringWheelControl::onDisable() {
  held_ = false;
  turnTo(0);
}

SteeringMethod DrivingControls::method() const {
  VehicleSettings& settings = VehicleSettings::of(world());
  // Until a method has been chosen the two flags below are ignored; afterwards tilt wins if both
  // are set.
  if (!settings.steeringChosen) return SteeringMethod::Buttons;
  if (settings.useAccelerometerForSteering) return SteeringMethod::Tilt;
  return settings.useSteeringWheelForSteering ? SteeringMethod::SteeringWheel : SteeringMethod::Buttons;
}

float DrivingControls::tiltSteer() const {
  Input* input = world().findSystem<Input>();
  if (!input) return 0;
  // asin gives NaN outside -1 to 1, hence the clamp. A sideways tilt of 0.5 is 30 degrees, which
  // is half steer when full steer takes 60.
  float sideways = mathf::clamp(input->tilt().x, -1.0f, 1.0f);
  float degrees = std::asin(sideways) * mathf::Rad2Deg;
  return mathf::clamp(degrees / VehicleSettings::of(world()).tiltForFullSteer, -1.0f, 1.0f);
}

VehicleController* DrivingControls::target() {
  // Searched again on each call while empty, so a player that appears later is still found.
  if (!vehicle)
    if (GameObject* player = world().findWithTag("Player")) vehicle = player->getComponent<VehicleController>();
  return vehicle.get();
}

void DrivingControls::show(SteeringMethod m) {
  if (steeringWheel) setShown(&steeringWheel->gameObject(), m == SteeringMethod::SteeringWheel);
  for (TouchPedal* button : {leftButton.get(), rightButton.get()})
    if (button) setShown(&button->gameObject(), m == SteeringMethod::Buttons);
}

void DrivingControls::reportPedalPresses() {
  // Compares each pedal's running count with the last one seen, so a tap that starts and ends
  // between two frames is still reported.
  auto newPresses = [](const Ref<TouchPedal>& pedal, uint64_t& seen) {
    if (!pedal) return uint64_t{0};
    uint64_t fresh = pedal->pressCount() - seen;
    seen = pedal->pressCount();
    return fresh;
  };
  uint64_t presses = newPresses(gasPedal, gasPresses_) + newPresses(brakePedal, brakePresses_);
  for (uint64_t i = 0; i < presses; ++i) onPedalPressed.invoke();
}

DrivingControls::DesktopInput DrivingControls::desktopInput() const {
  DesktopInput d;
  const Input* input = world().findSystem<Input>();
  if (!input) return d;
  auto held = [input](std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
      if (input->getKey(k)) return true;
    return false;
  };
  // With a modifier held the arrow keys tilt the device instead (the window's desktop tilt).
  const bool tilting = held({"left ctrl", "right ctrl", "left alt", "right alt"});
  d.gas = std::max(held({"w"}) || (!tilting && held({"up"})) ? 1.0f : 0.0f, input->getAxis(kGasAxis));
  d.brake = std::max(held({"s"}) || (!tilting && held({"down"})) ? 1.0f : 0.0f, input->getAxis(kBrakeAxis));
  const float keys = (held({"d"}) || (!tilting && held({"right"})) ? 1.0f : 0.0f) -
                     (held({"a"}) || (!tilting && held({"left"})) ? 1.0f : 0.0f);
  // Opposite keys cancel to 0, and a key plus the axis can reach 2, hence the clamp.
  d.steer = mathf::clamp(keys + input->getAxis(kSteerAxis), -1.0f, 1.0f);
  return d;
}

void DrivingControls::update() {
  const SteeringMethod m = method();
  show(m);
  reportPedalPresses();
  VehicleController* car = target();
  // Raised on each frame in which the wheel is what steers the car, even while it is centred.
  if (car && car->canControl && m == SteeringMethod::SteeringWheel && steeringWheel && desktopInput().steer == 0)
    onSteeringWheelRead.invoke();
}

void DrivingControls::fixedUpdate() {
  const SteeringMethod m = method();
  VehicleController* car = target();
  // Without control the controller clears its inputs itself; writing them would fight it.
  if (!car || !car->canControl) return;
  const DesktopInput desk = desktopInput();
  car->gasInput = std::max(gasPedal ? gasPedal->input() : 0.0f, desk.gas);
  car->brakeInput = std::max(brakePedal ? brakePedal->input() : 0.0f, desk.brake);
  if (desk.steer != 0) {
    car->steerInput = desk.steer;
    return;
  }
  switch (m) {
    case SteeringMethod::SteeringWheel:
      if (steeringWheel) car->steerInput = steeringWheel->input();
      break;
    case SteeringMethod::Buttons:
      // Pressing both sides cancels out: right at 1 with left at 0.4 steers 0.6 to the right.
      car->steerInput = (rightButton ? rightButton->input() : 0) - (leftButton ? leftButton->input() : 0);
      break;
    case SteeringMethod::Tilt:
      car->steerInput = tiltSteer();
      break;
  }
}

}  // namespace th
