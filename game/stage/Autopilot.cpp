/*
 * Writes a truck's gas, brake and steering inputs at each physics step from its position, heading
 * and speed. start() takes the inputs over from the touch controls; fixedUpdate() then waits for
 * the engine, selects drive once, skips reached points and turns the errors in angle and speed
 * into inputs. The index next carries the progress between steps, and follow() resets it with the
 * points.
 */
#include "game/stage/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/truck/GearScript.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/WheelSelector.h"

namespace game {

namespace {

/// Throttle and brake per km/h away from the wanted speed.
constexpr float kSpeedGain = 0.15f;

// Height is left out, so a point above or below the truck still counts as reached.
float groundDistance(th::Vector3 a, th::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

template <typename Control>
void hide(const th::Ref<Control>& control) {
  if (control) control->gameObject().setActive(false);
}

}  // namespace

void Autopilot::follow(const th::GameObject& route) {
  points.clear();
  for (th::Transform* child : route.transform().children()) points.push_back(child->position());
  next = 0;
}

TRK_CarControllerV3* Autopilot::car() {
  // Looked up again for as long as the reference is empty, so the order of first calls does not
  // matter.
  if (!car_) car_ = th::Ref<TRK_CarControllerV3>(gameObject().getComponent<TRK_CarControllerV3>());
  return car_.get();
}

void Autopilot::start() {
  TRK_CarControllerV3* c = car();
  if (!c) {
    log().error("Autopilot on \"" + name() + "\": no truck controller on this object");
    return;
  }
  if (points.empty()) log().warning("Autopilot on \"" + name() + "\": no route points; the truck stays put");
  c->AIController = true;
  // The touch controls would write their idle inputs over ours every frame; switched off they no
  // longer pick which steering controls show, so the steering controls are hidden here.
  for (th::DrivingControls* controls : world().findObjectsOfType<th::DrivingControls>(true)) {
    controls->setEnabled(false);
    hide(controls->steeringWheel);
    hide(controls->leftButton);
    hide(controls->rightButton);
  }
}

void Autopilot::moveLever(int position) {
  auto* lever = world().findObjectOfType<GearScript>();
  if (lever && lever->GearSlider)
    lever->GearSlider->setValue(static_cast<float>(position));
  else
    car()->GearKnob(position);
}

void Autopilot::pickWheels(int mode) {
  auto* selector = world().findObjectOfType<WheelSelector>();
  if (selector && selector->mys)
    selector->mys->setValue(static_cast<float>(mode));
  else
    car()->ChangeWheel(mode);
}

void Autopilot::fixedUpdate() {
  TRK_CarControllerV3* c = car();
  if (!c || !c->engineRunning) return;
  if (!inDrive_) {
    moveLever(TRK_CarControllerV3::kLeverDrive);
    inDrive_ = true;
  }
  // The loop that follows may pass several points in one step; arrived() is tested first, so
  // points[next] is not read past the end.
  const th::Vector3 at = transform().position();
  while (!arrived() && groundDistance(at, points[next]) < kReachRadius) ++next;
  // With no points this holds at once, and the truck stands on its brake.
  if (arrived()) {
    c->gasInput = 0;
    c->brakeInput = 1;
    c->steerInput = 0;
    return;
  }
  const th::Vector3 to = points[next] - at;
  const th::Vector3 forward = transform().forward();
  const float heading = std::atan2(forward.x, forward.z) * th::mathf::Rad2Deg;
  const float bearing = std::atan2(to.x, to.z) * th::mathf::Rad2Deg;
  // The signed shortest turn: heading 350 and bearing 10 give 20, not -340, and so a steering
  // input of 20 / 30 = 0.67.
  const float off = th::mathf::deltaAngle(heading, bearing);
  c->steerInput = th::mathf::clamp(off / kFullLockAngle, -1.0f, 1.0f);

  const bool last = next + 1 == points.size();
  const bool slow = (last && groundDistance(at, points[next]) < kBrakeDistance) || std::fabs(off) > kSlowTurnAngle;
  // Cruising at 24 km/h leaves an error of 4, so gas 0.6 and brake 0; at 38 the error is -10 and
  // the brake is clamped to 1.
  const float error = (slow ? kArrivalSpeed : kCruiseSpeed) - c->speed;
  c->gasInput = th::mathf::clamp(error * kSpeedGain, 0.0f, 1.0f);
  c->brakeInput = th::mathf::clamp(-error * kSpeedGain, 0.0f, 1.0f);
  // The gap between 8 and 20 km/h keeps the selector from flipping back and forth.
  const bool labouring = c->speed < kAllWheelsBelow && c->gasInput > 0.5f;
  if (labouring && !c->fourByFour())
    pickWheels(TRK_CarControllerV3::kDrive4x);
  else if (c->speed > kTwoWheelsAbove && c->fourByFour())
    pickWheels(0);
}

}  // namespace game
