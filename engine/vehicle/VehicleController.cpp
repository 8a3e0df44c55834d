/*
 * Simulates a truck's engine, clutch, gearbox, brakes and driving aids on top of its wheel
 * colliders. Each physics step takes speed and engine speed from the body and wheels, lets the
 * gearbox react, writes torque, brake and steering to the wheels, and finally scales those torques
 * for slip. The inputs are plain fields read afresh each step, and gas always passes through
 * effectiveGas. Gear changes and engine starts run as sequences over several steps, with
 * changingGear and engineRunning telling the rest to wait. The frame update only derives sound
 * levels, and collisions go to registered listeners.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleSettings.h"

namespace th {

namespace {

constexpr float kMsToKmh = 3.6f;
// At or below this fuelInput the engine gets no gas.
constexpr float kFuelNeeded = 0.25f;
constexpr float kHandbrakeOn = 0.1f;
constexpr float kHandbrakeFactor = 1.5f;
// Rear and extra wheels brake with half the torque of the front ones.
constexpr float kRearBrakeShare = 0.5f;
// The gap between shifting up and down keeps gears from flipping back and forth: with a shift
// speed of 20 km/h the box goes up at 20 and back down below 16.
constexpr float kDownshiftShare = 0.8f;
// Engine torque against engine speed: share of peak at idle, at the peak and at the limit.
constexpr float kIdleTorque = 0.7f, kPeakAt = 0.6f, kLimitTorque = 0.75f;
// How fast the engine speed and clutch follow their targets, per second.
constexpr float kRpmResponse = 6, kClutchResponse = 8;
// A launching clutch bites this much at full throttle.
constexpr float kLaunchBite = 0.7f;
// With a top engine speed of 7000 the gas is cut from 6860 and returns below 6510.
constexpr float kLimiterCut = 0.98f, kLimiterResume = 0.93f;
// A gear reaches this far past its shift speed before the limiter, so the shift speed is met.
constexpr float kGearReach = 1.2f;
// Sound shaping.
constexpr float kIdleVolume = 0.35f, kMinPitch = 0.8f, kMaxPitch = 2.0f;
// Speeds in km/h and the slip at which each sound reaches full volume.
constexpr float kBrakeSoundSpeed = 40, kWindFullSpeed = 100, kSkidFullSlip = 2;

// Speed of the tyre surface, signed by direction of rotation: 10 rad/s on a 0.5 m wheel is 5 m/s,
// or 18 km/h.
float wheelSpeedKmh(const WheelCollider& w) { return w.angularVelocity() * w.radius * kMsToKmh; }

}  // namespace

// Copies the setup and the driver's inputs. Engine speed, a gear change under way, sounds and
// impact listeners are left out, so a copy does not report to the listeners of its source.
VehicleController::VehicleController(const VehicleController& o)
    : Behaviour(o), def(o.def), gasInput(o.gasInput), brakeInput(o.brakeInput), steerInput(o.steerInput),
      handbrakeInput(o.handbrakeInput), boostInput(o.boostInput), canControl(o.canControl), steerAngle(o.steerAngle),
      frontLeftWheel(o.frontLeftWheel), frontRightWheel(o.frontRightWheel), rearLeftWheel(o.rearLeftWheel),
      rearRightWheel(o.rearRightWheel), extraRearWheels(o.extraRearWheels) {}

void VehicleController::awake() {
  settings_ = &VehicleSettings::of(world());
  engineRPM = engineRunning ? def.minEngineRPM : 0;
}

Rigidbody* VehicleController::body() const { return gameObject().getComponent<Rigidbody>(); }

// Empty wheel slots are skipped, so callers can use the pointers without a null check.
std::vector<WheelCollider*> VehicleController::allWheels() const {
  std::vector<WheelCollider*> out;
  for (const Ref<WheelCollider>* w : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
    if (*w) out.push_back(w->get());
  for (const auto& w : extraRearWheels)
    if (w) out.push_back(w.get());
  return out;
}

// The one gate for gas: no fuel, a gear change and the limiter each bring it to 0, which also
// reaches the clutch, engine speed and sound.
float VehicleController::effectiveGas() const {
  if (fuelInput <= kFuelNeeded || changingGear || cutGas_) return 0;
  return mathf::clamp01(gasInput);
}

float VehicleController::effectiveBrake() const {
  if (cutGas_ && settings_ && settings_->useAutomaticGear && !def.semiAutomaticGear) return 0;
  return mathf::clamp01(brakeInput);
}

// Share of engine torque at a wheel speed, including the gearing. With shift speeds 20 and 40,
// gear 1 reaches 48 km/h; at 24 the share is 0.5, the curve gives 0.95, and the gearing 24/48
// halves that to 0.475. Beyond the reach it is 0. The sign of the speed is ignored, so reverse
// uses the same curve.
float VehicleController::torqueCurve(int gear, float wheelSpeedKmh) const {
  if (def.targetSpeedForGear.empty()) return 0;
  int g = std::clamp(gear, 0, static_cast<int>(def.targetSpeedForGear.size()) - 1);
  float top = std::max(def.targetSpeedForGear[g], 1.0f) * kGearReach;
  float share = std::fabs(wheelSpeedKmh) / top;
  if (share > 1) return 0;
  // Engine speed across its band as the wheel speed rises through this gear.
  float shape = share < kPeakAt ? mathf::lerp(kIdleTorque, 1, share / kPeakAt)
                                : mathf::lerp(1, kLimitTorque, (share - kPeakAt) / (1 - kPeakAt));
  // Lower gears multiply the torque in proportion to how much lower their reach is.
  return shape * std::max(def.targetSpeedForGear.front(), 1.0f) * kGearReach / top;
}

// A clutchInput of 1 is fully open and passes nothing on; direction turns the result negative in
// reverse.
float VehicleController::driveTorque(const WheelCollider& wheel, float torque) const {
  if (!engineRunning || speed > def.maxspeed) return 0;
  return torque * (1 - clutchInput) * boostInput * effectiveGas() * torqueCurve(currentGear, wheelSpeedKmh(wheel)) *
         static_cast<float>(direction);
}

void VehicleController::startGearChange(int gear) { startSequence(gearChange(gear)); }

// changingGear stays true through the delay, which cuts the gas, opens the clutch and stops
// updateGearbox from starting a second change.
Sequence VehicleController::gearChange(int gear) {
  changingGear = true;
  gearChangeStarted(gear);
  co_await waitFixedSeconds(def.gearShiftingDelay);
  // -1 asks for reverse, which uses the first gear's reach with the direction turned round;
  // currentGear itself never becomes -1 here, so it stays usable as an index.
  if (gear == -1) {
    currentGear = 0;
    direction = -1;
  } else {
    currentGear = gear;
    direction = 1;
  }
  changingGear = false;
}

void VehicleController::startEngine() { startSequence(engineStart()); }

// The engine stays off during the delay. Setting fuelInput to 1 afterwards undoes the 0 left by
// killEngine, without which effectiveGas would stay at 0.
Sequence VehicleController::engineStart() {
  engineRunning = false;
  co_await waitFixedSeconds(def.engineStartDelay);
  engineRunning = true;
  fuelInput = 1;
}

void VehicleController::killEngine() {
  engineRunning = false;
  fuelInput = 0;
}

void VehicleController::killOrStartEngine() {
  if (engineRunning)
    killEngine();
  else
    startEngine();
}

// Extra rear wheels follow their own flag, whatever wheels the drive type names.
bool VehicleController::isDriven(const WheelCollider& w) const {
  bool front = &w == frontLeftWheel.get() || &w == frontRightWheel.get();
  bool rear = &w == rearLeftWheel.get() || &w == rearRightWheel.get();
  if (!front && !rear) return def.applyEngineTorqueToExtraRearWheelColliders;
  switch (def._wheelTypeChoise) {
    case WheelType::FWD: return front;
    case WheelType::RWD: return rear;
    case WheelType::AWD:
    case WheelType::BIASED: return true;
  }
  return false;
}

// The order matters: the gearbox and torques use the speed, clutch and limiter state from
// updateEngine, and applyAids reads the torques that applyInputs has just set. Without canControl
// only the automatic shifting stops here.
void VehicleController::fixedUpdate() {
  float dt = time().deltaTime;
  updateEngine(dt);
  if (canControl) updateGearbox();
  if (def.applyWheelInputs) applyInputs();
  applyAntiRoll(frontLeftWheel.get(), frontRightWheel.get(), def.antiRollFrontHorizontal);
  applyAntiRoll(rearLeftWheel.get(), rearRightWheel.get(), def.antiRollRearHorizontal);
  applyAids();
}

void VehicleController::updateEngine(float dt) {
  Rigidbody* b = body();
  // The length of the velocity, so it is positive in reverse and counts sideways sliding too.
  speed = b ? b->velocity().magnitude() * kMsToKmh : 0;
  // Goes from the low-speed to the high-speed angle: from 40 to 10 degrees at 100 km/h, it is 25
  // at 50 km/h.
  steerAngle = mathf::lerp(def.lowSpeedSteerAngle, def.highSpeedSteerAngle,
                           speed / std::max(def.highSpeedSteerAngleAtSpeed, 1.0f));

  // The engine turns with the driven wheels that carry the truck: one spinning in the air would
  // otherwise race it onto the limiter and cut the gas to the wheels that could pull.
  float wheelKmh = 0, airborneKmh = 0;
  int driven = 0, airborne = 0;
  for (WheelCollider* w : allWheels()) {
    if (!isDriven(*w)) continue;
    const float kmh = std::fabs(wheelSpeedKmh(*w));
    if (w->isGrounded()) {
      wheelKmh += kmh;
      ++driven;
    } else {
      airborneKmh += kmh;
      ++airborne;
    }
  }
  // Airborne wheels count only when no driven wheel touches the ground. Without any driven wheels
  // the speed stays 0 and nothing is divided.
  if (driven > 0) wheelKmh /= static_cast<float>(driven);
  else if (airborne > 0) wheelKmh = airborneKmh / static_cast<float>(airborne);

  float gas = effectiveGas();
  // 1 is open and 0 closed. At full gas from standstill the target is 0.3; with an engage speed of
  // 10 km/h it falls to 0.15 at 5 and 0 from 10 on. Without gas it starts at 1, so the idling
  // engine does not push the truck.
  float clutchTarget = 1;
  if (engineRunning && !changingGear)
    clutchTarget = wheelKmh < def.clutchEngageSpeed
                       ? mathf::lerp(1 - gas * kLaunchBite, 0, wheelKmh / std::max(def.clutchEngageSpeed, 0.1f))
                       : 0;
  clutchInput = mathf::moveTowards(clutchInput, clutchTarget, kClutchResponse * dt);

  float band = def.maxEngineRPM - def.minEngineRPM;
  // The same reach as in torqueCurve, so engine speed gets to its maximum where that gear's torque
  // runs out.
  float top = def.targetSpeedForGear.empty()
                  ? 1.0f
                  : std::max(def.targetSpeedForGear[std::clamp(currentGear, 0,
                                                               static_cast<int>(def.targetSpeedForGear.size()) - 1)],
                             1.0f) *
                        kGearReach;
  // Between 1000 and 7000 with a reach of 48 km/h, wheels at 24 km/h give 4000. A closed clutch
  // follows this figure, an open one the gas alone, and a slipping one a mix.
  float fromWheels = def.minEngineRPM + wheelKmh / top * band;
  float free = def.minEngineRPM + gas * band;
  float wanted = engineRunning ? mathf::lerpUnclamped(fromWheels, free, clutchInput) : 0;
  engineRPM = mathf::lerp(engineRPM, wanted, kRpmResponse * dt);
  // A running engine does not drop below idle; a stopped one is left to sink towards 0.
  if (engineRunning) engineRPM = mathf::clamp(engineRPM, def.minEngineRPM, def.maxEngineRPM);

  // Between the two limits cutGas_ keeps its value, so the gas does not flicker on and off at the
  // limiter.
  if (engineRPM >= def.maxEngineRPM * kLimiterCut && gasInput > 0)
    cutGas_ = true;
  else if (engineRPM < def.maxEngineRPM * kLimiterResume)
    cutGas_ = false;
}

void VehicleController::updateGearbox() {
  if (!settings_ || !settings_->useAutomaticGear || changingGear) return;
  // The highest usable gear index, bounded by both the gear count and the speed table.
  int last = std::min(def.totalGears, static_cast<int>(def.targetSpeedForGear.size())) - 1;
  WheelCollider* frontLeft = frontLeftWheel.get();
  // Speed has no sign, so the front left wheel tells whether the truck is really rolling forward
  // before it shifts up.
  bool rollingForward = frontLeft && frontLeft->rpm() > 0;
  if (currentGear < last && speed >= def.targetSpeedForGear[currentGear] && rollingForward &&
      (!def.semiAutomaticGear || direction != -1)) {
    startGearChange(currentGear + 1);
    return;
  }
  if (currentGear > 0 && speed < kDownshiftShare * def.targetSpeedForGear[currentGear - 1] && direction != -1)
    startGearChange(currentGear - 1);
}

void VehicleController::applyInputs() {
  float brake = effectiveBrake();
  float front = def.brakeTorque * brake;
  for (WheelCollider* w : allWheels()) {
    bool isFront = w == frontLeftWheel.get() || w == frontRightWheel.get();
    bool isRear = w == rearLeftWheel.get() || w == rearRightWheel.get();
    // FWD and RWD give each driven wheel the full torque, and AWD gives half to each of the four
    // main wheels. In BIASED, biasedWheelTorque is the rear percentage and the front gets the
    // rest. Extra wheels keep 1.
    float share = 1;
    if (def._wheelTypeChoise == WheelType::AWD && (isFront || isRear)) share = 0.5f;
    if (def._wheelTypeChoise == WheelType::BIASED && (isFront || isRear))
      share = (isFront ? 100 - def.biasedWheelTorque : def.biasedWheelTorque) / 100;
    // Wheels that are not driven are set to 0 explicitly, so torque from an earlier drive type
    // does not linger.
    w->motorTorque = isDriven(*w) ? driveTorque(*w, def.engineTorque * share) : 0;
    if (handbrakeInput > kHandbrakeOn) {
      if (!isFront) w->brakeTorque = def.brakeTorque * kHandbrakeFactor * handbrakeInput;
    } else {
      w->brakeTorque = isFront ? front : front * kRearBrakeShare;
    }
    if (isFront) w->steerAngle = steerAngle * mathf::clamp(steerInput, -1.0f, 1.0f);
  }
}

void VehicleController::applyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness) {
  Rigidbody* b = body();
  // An axle missing a wheel gets no force. A wheel in the air counts as zero travel and is not
  // pushed itself.
  if (!b || !left || !right) return;
  float travelLeft = left->isGrounded() ? left->compression() : 0;
  float travelRight = right->isGrounded() ? right->compression() : 0;
  float force = (travelLeft - travelRight) * stiffness;
  Vector3 up = b->transform().up();
  if (left->isGrounded()) b->addForceAtPosition(up * -force, left->transform().position());
  if (right->isGrounded()) b->addForceAtPosition(up * force, right->transform().position());
}

void VehicleController::applyAids() {
  ABSAct = TCSAct = ESPAct = false;
  float worstSideways = 0;
  std::vector<WheelCollider*> wheels = allWheels();
  for (WheelCollider* w : wheels) {
    // Scales start from 1 in every step; otherwise the ESP factor below would multiply up from
    // step to step.
    w->motorTorqueScale = 1;
    w->brakeTorqueScale = 1;
    WheelHit hit;
    if (!w->getGroundHit(hit)) continue;
    worstSideways = std::max(worstSideways, std::fabs(hit.sidewaysSlip));
    // Only negative forward slip counts as locking up: with a threshold of 0.3 and a strength of
    // 0.5, a slip of -0.4 halves the brake torque.
    if (def.ABS && w->brakeTorque > 0 && hit.forwardSlip < -def.ABSThreshold) {
      w->brakeTorqueScale = 1 - def.ABSStrength;
      ABSAct = true;
    }
    // Slip in either direction counts, so traction control also works in reverse.
    if (def.TCS && w->motorTorque != 0 && std::fabs(hit.forwardSlip) > def.TCSThreshold) {
      w->motorTorqueScale = 1 - def.TCSStrength;
      TCSAct = true;
    }
  }
  if (def.ESP && worstSideways > def.ESPThreshold) {
    // Needs its own loop, as the worst slip is known only after all wheels are read. It multiplies
    // with traction control: strengths of 0.5 and 0.4 leave 0.5 * 0.6 = 0.3 of the torque.
    for (WheelCollider* w : wheels) w->motorTorqueScale *= 1 - def.ESPStrength;
    ESPAct = true;
  }
}

void VehicleController::update() {
  float gas = effectiveGas();
  float band = std::max(def.maxEngineRPM - def.minEngineRPM, 1.0f);
  sound_.engineVolume = engineRunning ? mathf::lerp(kIdleVolume, 1, gas) : 0;
  sound_.enginePitch = engineRunning ? mathf::lerp(kMinPitch, kMaxPitch, (engineRPM - def.minEngineRPM) / band) : 0;
  // Grows with both pedal and speed: half brake at 40 km/h gives 0.5, and a standing truck is
  // silent.
  sound_.brakeVolume = mathf::clamp01(effectiveBrake() * speed / kBrakeSoundSpeed);
  sound_.windVolume = mathf::clamp01(speed / kWindFullSpeed) * (settings_ ? settings_->maxWindSoundVolume : 0);
  float slip = 0;
  for (WheelCollider* w : allWheels()) {
    WheelHit hit;
    // Takes the worst slip of any grounded wheel in either direction; a slip of 1 plays the ground
    // sound at half volume.
    if (w->getGroundHit(hit)) slip = std::max({slip, std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)});
  }
  sound_.groundVolume = mathf::clamp01(slip / kSkidFullSlip);
}

// Keeps the owner's liveness beside the callback, so listeners need not unregister; reportImpact
// drops those whose owner is gone.
void VehicleController::addImpactListener(const Object& owner, std::function<void(const Collision&)> listener) {
  impactListeners_.push_back({owner.liveness(), std::move(listener)});
}

void VehicleController::reportImpact(const Collision& collision) {
  if (collision.contacts.empty() || collision.relativeVelocity.magnitude() < def.minimumCollisionForce) return;
  std::erase_if(impactListeners_, [](const Listener& l) { return l.owner.expired() || !l.owner.lock()->alive; });
  // Calls go through a copy, because a listener that adds another during its call would otherwise
  // invalidate the loop.
  auto listeners = impactListeners_;
  for (auto& l : listeners) l.call(collision);
}

void VehicleController::onCollisionEnter(const Collision& collision) { reportImpact(collision); }

}  // namespace th
